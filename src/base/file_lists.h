// Lists of copied files as file managers put them on the clipboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skeda {

// The local path (bytes) of a "file:" URL with an empty or "localhost" host, percent-decoded;
// nothing for another scheme, a remote host or a path that cannot exist (empty, relative, NUL).
std::optional<std::string> LocalPathOfFileUrl(std::string_view url);

// The local paths of an x-special/gnome-copied-files list: "copy" or "cut", then one URL a
// line; empty when the first line is neither. Other URLs are skipped.
std::vector<std::string> PathsOfGnomeCopiedFiles(std::string_view list);

// The local paths of a text/uri-list: one URL a line, lines beginning with '#' are comments.
// Other URLs are skipped.
std::vector<std::string> PathsOfUriList(std::string_view list);

}  // namespace skeda
