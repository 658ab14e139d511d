/*
 * Writes messages to standard error as UTF-8 and counts them for the exit status.
 */
#include "app/standard_streams.h"

#include <cstdio>

namespace skeda {

void PrintError(const std::string& line) {
  std::fprintf(stderr, "skeda-convert: %s\n", line.c_str());
}

void StandardErrorMessages::Show(const Text& message) {
  ++count_;
  PrintError(ToUtf8(message));
}

}  // namespace skeda
