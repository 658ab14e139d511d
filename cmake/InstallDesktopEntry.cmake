# Installs the desktop entry with Exec set to the installed skeda. Runs at install time, where
# CMAKE_INSTALL_PREFIX is the prefix being installed into; data/CMakeLists.txt sets the rest.
set(program "${CMAKE_INSTALL_PREFIX}/${SKEDA_BINDIR}/skeda")
# A path of plain characters stands as it is; any other is quoted, with the escapes of the
# Exec key inside the quotes and those of a desktop entry's string value around them.
if(program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(exec "${program}")
else()
  string(REPLACE "\\" "\\\\\\\\" exec "${program}")
  string(REPLACE "\"" "\\\\\"" exec "${exec}")
  string(REPLACE "`" "\\\\`" exec "${exec}")
  string(REPLACE "$" "\\\\$" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
file(READ "${SKEDA_DESKTOP_ENTRY}" entry)
string(REPLACE "@EXEC@" "${exec}" entry "${entry}")
# One staging folder for each destination, so that installs side by side never share a file.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staged "${SKEDA_STAGING}/${destination}/skeda.desktop")
file(WRITE "${staged}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${SKEDA_APPLICATIONS_DIR}" TYPE FILE
     FILES "${staged}")
