// The skeda program asked for its usage and version, and started without a display: each answers
// in an empty environment and never aborts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace skeda {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string ReadAll(FILE* file) {
  std::string bytes;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  return bytes;
}

// Runs skeda under env -i with the variables and arguments given (shell words).
Outcome RunSkeda(const std::string& environment, const std::string& arguments) {
  char err_path[] = "/tmp/skeda-command-line-XXXXXX";
  const int err_fd = ::mkstemp(err_path);
  EXPECT_GE(err_fd, 0);
  const std::string command = "env -i " + environment + " '" SKEDA_BINARY "' " + arguments + " 2>" +
                              err_path + " </dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  Outcome outcome{-1, ReadAll(pipe), ""};
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  FILE* err = ::fdopen(err_fd, "r");
  outcome.err = ReadAll(err);
  std::fclose(err);
  std::remove(err_path);
  return outcome;
}

TEST(SkedaCommandLine, HelpAndVersionNeedNoDisplay) {
  const Outcome help = RunSkeda("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: skeda [--help | --version]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("macro.txt"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const Outcome version = RunSkeda("", "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "skeda " SKEDA_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST(SkedaCommandLine, WithoutADisplayOneLineSaysWhy) {
  struct Case {
    const char* environment;
    const char* line;
  };
  const Case cases[] = {
      {"",
       "skeda: no display to open the window on: DISPLAY and WAYLAND_DISPLAY are not set "
       "(skeda-convert converts without one)\n"},
      // No X server listens at display 65000.
      {"DISPLAY=:65000", "skeda: can't open the window: no display answers at DISPLAY=:65000\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunSkeda(c.environment, "");
    EXPECT_EQ(outcome.status, 1) << c.environment;
    EXPECT_EQ(outcome.err, c.line) << c.environment;
    EXPECT_EQ(outcome.out, "") << c.environment;
  }
}

}  // namespace
}  // namespace skeda
