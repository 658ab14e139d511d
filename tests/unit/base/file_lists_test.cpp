/*
 * Runs tables of inputs through the functions that turn a file URL, GNOME's copied-files list and
 * a URI list into local paths. The first table fixes the rules for one URL. The list tests build
 * on them: an entry without a local path is dropped and the others keep their order.
 */
#include "base/file_lists.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

using Paths = std::vector<std::string>;

TEST(FileUrl, GivesLocalPathsOnly) {
  struct Case {
    std::string_view url;
    std::optional<std::string> path;
  };
  // The URL is cut at ? or # before percent-decoding, so %3F and %23 still put those characters
  // into a name. A % without two hex digits stays as written, and a decoded zero byte rejects the
  // whole URL.
  const Case cases[] = {
      {"file:///home/u/a.txt", "/home/u/a.txt"},
      {"file://localhost/a", "/a"},
      {"FILE://LocalHost/a", "/a"},
      {"file:/a", "/a"},
      {"file:///", "/"},
      // Percent-decoding gives bytes, whatever their encoding.
      {"file:///a%20b%2Fc%C3%A4%e4", "/a b/c\xC3\xA4\xE4"},
      {"file:///100%25%zz%4", "/100%%zz%4"},
      {"file:///a?query#fragment", "/a"},
      {"file:///a%3Fb%23c", "/a?b#c"},
      {"file:///a%00b", std::nullopt},
      {"file://server/a", std::nullopt},
      {"file://", std::nullopt},
      {"file:a", std::nullopt},
      {"file:", std::nullopt},
      {"http://host/a", std::nullopt},
      {"sftp:///a", std::nullopt},
      {"/a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalPathOfFileUrl(c.url), c.path) << c.url;
}

TEST(GnomeCopiedFiles, NeedsCopyOrCutThenTakesFileUrlsInOrder) {
  struct Case {
    std::string_view list;
    Paths paths;
  };
  // The explicit length 23 carries the view past the NUL, where a plain literal would stop; the
  // list must end at that NUL.
  const Case cases[] = {
      {"copy\nfile:///b\nfile:///a", {"/b", "/a"}},
      {"cut\r\nfile:///a\r\nfile:///b%20c\r\n", {"/a", "/b c"}},
      {"copy\nhttp://host/x\nfile:///c\n\n", {"/c"}},
      {std::string_view("copy\nfile:///a\0garbage", 23), {"/a"}},
      {"copy", {}},
      {"copy\n", {}},
      {"paste\nfile:///a", {}},
      {"Copy\nfile:///a", {}},
      {"file:///a\nfile:///b", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PathsOfGnomeCopiedFiles(c.list), c.paths) << c.list;
}

TEST(UriList, TakesFileUrlsAndSkipsCommentsAndOtherUrls) {
  struct Case {
    std::string_view list;
    Paths paths;
  };
  const Case cases[] = {
      {"# copied\r\nfile:///a\r\nhttps://host/b\r\nfile:///c%20d\r\n", {"/a", "/c d"}},
      {"file:///a\nfile:///b", {"/a", "/b"}},
      {"https://host/only", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PathsOfUriList(c.list), c.paths) << c.list;
}

}  // namespace
}  // namespace skeda
