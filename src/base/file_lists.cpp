#include "base/file_lists.h"

namespace skeda {
namespace {

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = AsciiLower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "%XX" becomes the byte XX; a '%' without two hex digits stays as it is.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = HexValue(text[i + 1]);
      int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// The lines of a list: LF ends a line, a CR in front of it is dropped, empty lines are left
// out. The list ends at a NUL, which some programs put behind clipboard text.
std::vector<std::string_view> ListLines(std::string_view list) {
  list = list.substr(0, list.find('\0'));
  std::vector<std::string_view> lines;
  while (!list.empty()) {
    std::size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Comment lines of a URI list are no file URLs, so they fall out here too.
void AppendLocalPaths(const std::vector<std::string_view>& urls, std::size_t first,
                      std::vector<std::string>& paths) {
  for (std::size_t i = first; i < urls.size(); ++i) {
    if (auto path = LocalPathOfFileUrl(urls[i])) paths.push_back(std::move(*path));
  }
}

}  // namespace

std::optional<std::string> LocalPathOfFileUrl(std::string_view url) {
  constexpr std::string_view kScheme = "file:";
  if (url.size() < kScheme.size() || !EqualsIgnoringAsciiCase(url.substr(0, 5), kScheme)) {
    return std::nullopt;
  }
  std::string_view rest = url.substr(kScheme.size());
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !EqualsIgnoringAsciiCase(host, "localhost")) return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with('/')) return std::nullopt;
  std::string path = PercentDecoded(rest);
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

std::vector<std::string> PathsOfGnomeCopiedFiles(std::string_view list) {
  std::vector<std::string> paths;
  std::vector<std::string_view> lines = ListLines(list);
  if (lines.empty() || (lines[0] != "copy" && lines[0] != "cut")) return paths;
  AppendLocalPaths(lines, 1, paths);
  return paths;
}

std::vector<std::string> PathsOfUriList(std::string_view list) {
  std::vector<std::string> paths;
  AppendLocalPaths(ListLines(list), 0, paths);
  return paths;
}

}  // namespace skeda
