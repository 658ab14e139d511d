// skeda-convert DEFINITION [INPUT]: a conversion run for scripts and pipelines. The results
// stream to standard output exactly as the export file would hold them.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/input_text.h"
#include "app/standard_streams.h"
#include "conversion/run_conversion.h"
#include "definitions/definition_file.h"

namespace skeda {
namespace {

constexpr char kUsage[] =
    "usage: skeda-convert DEFINITION [INPUT]\n"
    "\n"
    "Converts the lines of INPUT (standard input when it is missing or \"-\") with the macro\n"
    "definition file DEFINITION and writes the generated text to standard output as UTF-8,\n"
    "exactly as the export file would hold it. INPUT is read as UTF-8, a byte that is not\n"
    "UTF-8 as Windows-1252, and its line ends are taken like clipboard text: a LF without a CR\n"
    "in front becomes CR LF, except inside a quoted cell.\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 bad usage or a file that\n"
    "cannot be read.\n";

constexpr int kWriteFailed = 1;
constexpr int kCannotStart = 2;

// The bytes of a path, "-" for standard input, through read(fd, error).
template <typename Read>
auto ReadPath(const std::string& path, FileError* error, Read read) -> decltype(read(0, error)) {
  if (path == "-") return read(STDIN_FILENO, error);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = FileError{std::strerror(errno)};
    return {};
  }
  auto bytes = read(fd, error);
  ::close(fd);
  return bytes;
}

int BadUsage(const std::string& problem) {
  PrintError(problem + " (usage: skeda-convert DEFINITION [INPUT]; --help tells more)");
  return kCannotStart;
}

int Main(int argc, char** argv) {
  std::vector<std::string> operands;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_ended && (arg == "--help" || arg == "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && arg.size() > 1 && arg.front() == '-') {
      return BadUsage("unknown option " + std::string(arg));
    } else {
      operands.emplace_back(arg);
    }
  }
  if (operands.empty()) return BadUsage("a definition file is needed");
  if (operands.size() > 2) return BadUsage("too many arguments");

  FileError error;
  const std::string& definition_path = operands[0];
  const auto definition_bytes = ReadPath(definition_path, &error, ReadAllBytes);
  if (!definition_bytes) {
    PrintError("can't read " + definition_path + ": " + error.reason);
    return kCannotStart;
  }
  MacroDefinition definition;
  ReadDefinitionFile(*definition_bytes, definition);

  const std::string input_path = operands.size() == 2 ? operands[1] : "-";
  const std::string input_name = input_path == "-" ? "standard input" : input_path;
  auto input_text = ReadPath(input_path, &error, InputText::Open);
  if (!input_text) {
    PrintError("can't read " + input_name + ": " + error.reason);
    return kCannotStart;
  }

  const RunOptions options{.export_to_file = true, .send_directly = false};
  DistinctList distinct_list;
  InMemoryTextBox output_box;
  StandardErrorMessages messages;
  NoFocus focus;
  NoBusyIndicator busy;
  StandardOutputDestination standard_output;
  RunConversion(ConversionContext{definition, options, distinct_list, output_box, messages, focus,
                                  busy, standard_output},
                *input_text, [](const Text&) { return true; });
  if (input_text->failure()) {
    PrintError("can't read " + input_name + ": " + input_text->failure()->reason);
    return kCannotStart;
  }
  return messages.count() == 0 ? 0 : kWriteFailed;
}

}  // namespace
}  // namespace skeda

int main(int argc, char** argv) {
  return skeda::Main(argc, argv);
}
