#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "conversion/run_conversion.h"
#include "definitions/definition_file.h"
#include "fakes.h"

// A whole conversion run: the first byte picks the run options and how the hand-over
// answers, the bytes up to the first NUL are a definition file, the rest is the input text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using namespace skeda;
  const std::uint8_t mode = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t nul = rest.find('\0');
  std::string_view definition_bytes = rest.substr(0, nul);
  std::string_view input_bytes = nul == std::string_view::npos ? "" : rest.substr(nul + 1);

  MacroDefinition definition;
  ReadDefinitionFile(definition_bytes, definition);
  RunOptions options{(mode & 1) != 0, (mode & 3) == 2};
  RecordedDesktop desktop;
  int hand_overs = 0;
  // A lower bound than the program's keeps runaway templates within the time of one input.
  const ExpansionBound bound{4096, 1 << 16};
  RunConversion(
      desktop.Context(definition, options, bound), [&] { return FromUtf8(input_bytes); },
      [&](const Text&) { return (mode & 4) == 0 || ++hand_overs % 3 != 0; });
  // Export runs leave the output box empty; the busy indicator is always switched off again.
  if (options.export_to_file && !desktop.box.GetText().empty()) std::abort();
  if (desktop.busy.events != "" && desktop.busy.events != "show hide ") std::abort();
  return 0;
}
