// The sample definitions that ship with the program are definition files as Skeda writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "definitions/definition_file.h"

namespace skeda {
namespace {

TEST(Examples, AreDefinitionFilesAsSkedaWritesThem) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SKEDA_EXAMPLES)) {
    if (entry.path().extension() != ".skd") continue;
    ++count;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    MacroDefinition definition;
    ReadDefinitionFile(bytes.str(), definition);
    EXPECT_FALSE(definition.templates[kIteration].empty()) << entry.path();
    EXPECT_EQ(WriteDefinitionFile(definition), bytes.str()) << entry.path();
  }
  EXPECT_GE(count, 4);
  EXPECT_LE(count, 6);
}

}  // namespace
}  // namespace skeda
