/*
 * Goes through the arguments from left to right, and the first one it knows decides: "--version
 * --help" prints the version only. It leaves argc and argv as they are, so that Qt still finds its
 * own options there when the window opens.
 */
#include "app/skeda_command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/application_folder.h"

namespace skeda {

namespace {

std::string Usage(const std::string& folder) {
  return "usage: skeda [--help | --version]\n"
         "\n"
         "Opens the Skeda window, which turns copied table rows into repetitive text for another\n"
         "program: code, SQL statements or keystrokes typed into another application's window.\n"
         "Definitions and the export file macro.txt are kept in\n"
         "  " +
         folder +
         "\n"
         "skeda-convert runs the same conversion in scripts and pipelines, without a display.\n"
         "\n"
         "  --help     prints this text\n"
         "  --version  prints the version\n"
         "\n"
         "Qt's own options, such as -platform xcb, are taken as well; man skeda tells more.\n";
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Whatever stands behind "--" is not taken as an option, so a --help there prints nothing.
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      std::fputs(Usage(ChooseApplicationFolder(RunningProgramFacts()).folder).c_str(), stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts("skeda " SKEDA_VERSION);
      return 0;
    }
  }
  // No value, unlike a status of 0, tells RunSkeda to go on and open the window.
  return std::nullopt;
}

}  // namespace skeda
