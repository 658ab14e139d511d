#include "conversion/export_writer.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

class StringFile final : public OutputFile {
 public:
  explicit StringFile(std::string& bytes) : bytes_(bytes) {}
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  FileStatus Close() override { return FileError{"closed"}; }

 private:
  std::string& bytes_;
};

TEST(ExportWriter, EncodesTheConcatenatedResults) {
  std::string bytes;
  ExportWriter writer(std::make_unique<StringFile>(bytes));
  // The first result fills a block and ends in the first half of a surrogate pair; the pair
  // is completed by the next result and must come out as one character.
  writer.Write(Text(65535, u'a') + char16_t{0xD83D});
  writer.Write(Text(1, char16_t{0xDE00}) + u"b\u00e4");
  EXPECT_EQ(writer.Close()->reason, "closed");
  EXPECT_EQ(bytes, std::string(65535, 'a') + "\xF0\x9F\x98\x80" + "b\xC3\xA4");
}

}  // namespace
}  // namespace skeda
