# Every target links skeda_warnings; CI turns warnings into errors.
add_library(skeda_warnings INTERFACE)
target_compile_options(skeda_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI})
  target_compile_options(skeda_warnings INTERFACE -Werror)
endif()
