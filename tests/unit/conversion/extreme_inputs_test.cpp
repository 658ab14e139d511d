// Inputs far beyond what a person types: each run finishes with the expected text.
#include <gtest/gtest.h>

#include "conversion/run_conversion.h"
#include "fakes.h"

namespace skeda {
namespace {

// The fakes come from the base class and so exist before the context that is built from them.
class ExtremeRun : public ::testing::Test, protected RecordedDesktop {
 protected:
  // Runs an export conversion over the input and gives the export file's bytes.
  const std::string& Export(Text input) {
    options.export_to_file = true;
    // The input is moved out, so the run can ask for it only once.
    RunConversion(
        context, [&] { return std::move(input); }, [](const Text&) { return true; });
    EXPECT_TRUE(messages.shown.empty());
    return exports.bytes;
  }

  MacroDefinition definition;
  RunOptions options;
  // Tests fill the definition and the options after this is built, so the context has to refer to
  // them, and both must be declared before it.
  ConversionContext context = Context(definition, options);
};

TEST_F(ExtremeRun, FiftyMegabytesOfInput) {
  definition.templates[kIteration] = u"$2;";
  Text row = u"name\t12345678\tvalue of some length for the row\r\n";
  Text input;
  while (input.size() * sizeof(char16_t) < 50u << 20) input += row;
  // Counted before the input is moved away. Each row gives "12345678;", which is 9 bytes.
  const std::size_t rows = input.size() / row.size();
  const std::string& out = Export(std::move(input));
  EXPECT_EQ(out.size(), rows * 9);
  EXPECT_EQ(out.substr(0, 18), "12345678;12345678;");
}

TEST_F(ExtremeRun, ALineOfAMillionFieldsKeepsTheFirstNine) {
  definition.templates[kIteration] = u"$1 $9|";
  Text line;
  for (int i = 1; i <= 1000000; ++i) line += DecimalText(i) + u"\t";
  EXPECT_EQ(Export(std::move(line)), "1 9|");
}

TEST_F(ExtremeRun, ATemplateOfAHundredThousandCodes) {
  Text many;
  // Each "$1$T" gives "ab" and six spaces up to the next tab stop, so 100000 of them make 800000
  // characters.
  for (int i = 0; i < 100000; ++i) many += u"$1$T";
  definition.templates[kIteration] = many;
  const std::string& out = Export(u"ab");
  EXPECT_EQ(out.size(), 800000u);
  EXPECT_EQ(out.substr(0, 16), "ab      ab      ");
}

TEST_F(ExtremeRun, TheIteratorCountsPast32767) {
  // The third template is expanded once, after the 40000 lines, when the iterator stands one past
  // the last.
  definition.templates = {u"", u"", u"$I"};
  Text input;
  for (int i = 0; i < 40000; ++i) input += u"x\r\n";
  EXPECT_EQ(Export(std::move(input)), "40001");
}

TEST_F(ExtremeRun, ASkipCountBeyond16BitsStopsAtTheLimit) {
  definition.templates[kIteration] = u"$1;";
  definition.skip_lines = u"40000";
  Text input;
  // Skipping stops after 32767 lines, so three of the 32770 remain.
  for (int i = 1; i <= 32770; ++i) input += DecimalText(i) + u"\r\n";
  EXPECT_EQ(Export(std::move(input)), "32768;32769;32770;");
}

}  // namespace
}  // namespace skeda
