/*
 * Checks the order of the in-memory list and that its selection follows the entry, not the index,
 * when others are added.
 */
#include "definitions/definition_list.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

std::vector<Text> Entries(const DefinitionList& list) {
  std::vector<Text> entries;
  for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Entry(i));
  return entries;
}

TEST(InMemoryDefinitionList, SortsWithoutRegardToLetterCase) {
  InMemoryDefinitionList list;
  EXPECT_EQ(list.SelectedIndex(), -1);
  // Names equal but for case keep the order in which they were added: "Beta" comes behind "beta"
  // here, yet the expected list has it first, so capitals decide between them.
  for (const char16_t* name : {u"gamma", u"beta", u"Alpha", u"Beta", u"alpha", u"Zeta", u"a b"}) {
    list.Add(name);
  }
  EXPECT_EQ(Entries(list),
            (std::vector<Text>{u"a b", u"Alpha", u"alpha", u"Beta", u"beta", u"gamma", u"Zeta"}));
}

TEST(InMemoryDefinitionList, AddsBehindEqualEntriesAndKeepsTheSelection) {
  InMemoryDefinitionList list;
  list.Add(u"beta");
  list.Add(u"delta");
  list.Select(1);
  // The new "delta" lands behind the selected one at 1; "alpha" at 0 then shifts the selection to
  // 2.
  EXPECT_EQ(list.Add(u"delta"), 2);
  EXPECT_EQ(list.Add(u"alpha"), 0);
  EXPECT_EQ(list.SelectedIndex(), 2);
  EXPECT_EQ(list.Entry(list.SelectedIndex()), u"delta");
  EXPECT_EQ(list.Add(u"zeta"), 4);
  EXPECT_EQ(list.SelectedIndex(), 2);
}

}  // namespace
}  // namespace skeda
