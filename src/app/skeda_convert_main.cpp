// skeda-convert [--lf] DEFINITION [INPUT]: a conversion run for scripts and pipelines. The
// results stream to standard output exactly as the export file would hold them, or with LF line
// ends. --list names the definitions of the application folder.
#include <fcntl.h>
#include <sys/stat.h>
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
#include "definitions/definition_names.h"
#include "platform/application_folder.h"

namespace skeda {
namespace {

// The usage, with the folder where definitions are looked up by name on this machine.
std::string Usage(const std::string& folder) {
  return "usage: skeda-convert [--lf] DEFINITION [INPUT]\n"
         "       skeda-convert --list\n"
         "\n"
         "Converts the lines of INPUT (standard input when it is missing or \"-\") with the macro\n"
         "definition DEFINITION and writes the generated text to standard output as UTF-8,\n"
         "exactly as the export file would hold it. INPUT is read as UTF-8, a byte that is not\n"
         "UTF-8 as Windows-1252, and its line ends are taken like clipboard text: a LF without a "
         "CR\n"
         "in front becomes CR LF, except inside a quoted cell.\n"
         "\n"
         "DEFINITION is the path of a definition file, or the name of a definition that Skeda\n"
         "lists (NAME.skd in the application folder); a path wins when both exist.\n"
         "Definitions are looked up in " +
         folder +
         "\n"
         "\n"
         "  --lf       writes LF line ends, each CR LF of the results as a LF, for a shell or\n"
         "             another Linux program: skeda-convert --lf DEFINITION rows.tsv | sh\n"
         "  --list     prints the names of the definitions there, one a line, in Skeda's order\n"
         "  --help     prints this text\n"
         "  --version  prints the version\n"
         "\n"
         "Exit status: 0 done, 1 the output could not be written, 2 bad usage or a definition or\n"
         "input that cannot be read.\n";
}

// These two numbers are promised to scripts by the exit status lines of Usage, so both places have
// to change together.
constexpr int kWriteFailed = 1;
constexpr int kCannotStart = 2;

// The bytes of a path, "-" for standard input, through read(fd, error).
template <typename Read>
auto ReadPath(const std::string& path, FileError* error, Read read) -> decltype(read(0, error)) {
  // Standard input is not opened here, so it is not closed here either.
  if (path == "-") return read(STDIN_FILENO, error);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = FileError{std::strerror(errno)};
    // An empty result of whatever type read returns: no value for ReadAllBytes, a null pointer for
    // InputText::Open. Callers test for it and then take the reason from error.
    return {};
  }
  // The descriptor is closed as soon as read returns, so a reader that goes on later needs one of
  // its own; InputText::Open duplicates it for that case.
  auto bytes = read(fd, error);
  ::close(fd);
  return bytes;
}

// Only ENOENT counts as missing. A path that stat cannot reach for another reason, such as a
// folder without access, counts as there, so its own error is reported.
bool NoSuchPath(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) != 0 && errno == ENOENT;
}

// The bytes of DEFINITION: the file at that path, else the definition of that name in the
// application folder. A failure is reported on standard error.
std::optional<std::string> ReadDefinition(const std::string& definition) {
  FileError error;
  if (auto bytes = ReadPath(definition, &error, ReadAllBytes)) return bytes;
  const Text name = FromUtf8(definition);
  // The name is looked up only when nothing lies at the path and the name passes the check for a
  // file name. A directory called rows, for example, opens but cannot be read, and is reported as
  // such instead of being passed over for a definition named rows.
  if (definition == "-" || name.empty() || !IsSafeDefinitionName(name) || !NoSuchPath(definition)) {
    PrintError("can't read " + definition + ": " + error.reason);
    return std::nullopt;
  }
  const std::string folder = ApplicationFolder();
  std::string path = DefinitionFilePath(folder, name);
  RealFileSystem files;
  for (const DefinitionFile& file : ListDefinitionFiles(files, folder)) {
    // The listing has the last word on the file name that belongs to a definition. Without a
    // match, the path made from the name stays and is tried below, where its failure chooses the
    // message.
    if (file.name == name) path = JoinPath(folder, file.file_name);
  }
  if (auto bytes = ReadPath(path, &error, ReadAllBytes)) return bytes;
  if (NoSuchPath(path)) {
    PrintError("no file \"" + definition + "\", and no definition \"" + definition + "\" in " +
               folder + " (skeda-convert --list names them)");
  } else {
    PrintError("can't read " + path + ": " + error.reason);
  }
  return std::nullopt;
}

// Prints the names of the application folder's definitions, one a line.
int ListDefinitions() {
  RealFileSystem files;
  std::unique_ptr<OutputFile> out = StandardOutputFile();
  for (const DefinitionFile& file : ListDefinitionFiles(files, ApplicationFolder())) {
    out->Write(ToUtf8(file.name) + "\n");
  }
  // Write returns nothing, so a failed write can only be noticed here, when the output is closed.
  if (FileStatus failure = out->Close()) {
    PrintError("can't write standard output: " + failure->reason);
    return kWriteFailed;
  }
  return 0;
}

// Returns the exit status, so that a caller can report the problem and leave in one statement.
int BadUsage(const std::string& problem) {
  PrintError(problem +
             " (usage: skeda-convert [--lf] DEFINITION [INPUT] or --list; --help tells more)");
  return kCannotStart;
}

// Options may stand before, between or behind the operands, which are counted only after the loop.
// The definition is read before the input is opened, so a bad definition leaves the input
// untouched.
int Main(int argc, char** argv) {
  std::vector<std::string> operands;
  bool options_ended = false;
  bool list = false;
  bool line_feeds = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_ended && (arg == "--help" || arg == "-h")) {
      std::fputs(Usage(ChooseApplicationFolder(RunningProgramFacts()).folder).c_str(), stdout);
      return 0;
    }
    if (!options_ended && arg == "--version") {
      std::puts("skeda-convert " SKEDA_VERSION);
      return 0;
    }
    if (!options_ended && arg == "--list") {
      list = true;
    } else if (!options_ended && arg == "--lf") {
      line_feeds = true;
    } else if (!options_ended && arg == "--") {
      // From here on everything is an operand, so a file called --lf can be given as "-- --lf".
      options_ended = true;
    } else if (!options_ended && arg.size() > 1 && arg.front() == '-') {
      // The size check lets a single "-" through as an operand, which stands for standard input.
      return BadUsage("unknown option " + std::string(arg));
    } else {
      operands.emplace_back(arg);
    }
  }
  if (list) return operands.empty() ? ListDefinitions() : BadUsage("--list takes no arguments");
  if (operands.empty()) return BadUsage("a definition is needed");
  if (operands.size() > 2) return BadUsage("too many arguments");

  const auto definition_bytes = ReadDefinition(operands[0]);
  if (!definition_bytes) return kCannotStart;
  MacroDefinition definition;
  ReadDefinitionFile(*definition_bytes, definition);

  const std::string input_path = operands.size() == 2 ? operands[1] : "-";
  const std::string input_name = input_path == "-" ? "standard input" : input_path;
  FileError error;
  // A null result means that nothing could be read at the start. A regular file with CR LF line
  // ends only is still read while the run goes on, so a later error shows up in failure() instead.
  auto input_text = ReadPath(input_path, &error, InputText::Open);
  if (!input_text) {
    PrintError("can't read " + input_name + ": " + error.reason);
    return kCannotStart;
  }

  // The results go to the export destination, which here is standard output, and no keystrokes are
  // sent.
  const RunOptions options{.export_to_file = true, .send_directly = false};
  DistinctList distinct_list;
  InMemoryTextBox output_box;
  StandardErrorMessages messages;
  NoFocus focus;
  NoBusyIndicator busy;
  StandardOutputDestination standard_output(line_feeds);
  RunConversion(ConversionContext{definition, options, distinct_list, output_box, messages, focus,
                                  busy, standard_output},
                *input_text, [](const Text&) { return true; });
  // This can be known only after the run, which takes a read error for the end of the text.
  // Results of the rows before it may already be out, so the status is what tells a script that
  // they are incomplete.
  if (input_text->failure()) {
    PrintError("can't read " + input_name + ": " + input_text->failure()->reason);
    return kCannotStart;
  }
  // A message shown during the run went to standard error, and a single one is enough to turn the
  // status into 1.
  return messages.count() == 0 ? 0 : kWriteFailed;
}

}  // namespace
}  // namespace skeda

int main(int argc, char** argv) {
  return skeda::Main(argc, argv);
}
