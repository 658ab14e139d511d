#include "app/standard_streams.h"

#include <cstdio>

#include "app/line_feed_output.h"

namespace skeda {

void PrintError(const std::string& line) {
  std::fprintf(stderr, "skeda-convert: %s\n", line.c_str());
}

std::unique_ptr<OutputFile> StandardOutputDestination::Open(FileError*) {
  if (!line_feeds_) return StandardOutputFile();
  return std::make_unique<LineFeedOutputFile>(StandardOutputFile());
}

void StandardErrorMessages::Show(const Text& message) {
  ++count_;
  PrintError(ToUtf8(message));
}

}  // namespace skeda
