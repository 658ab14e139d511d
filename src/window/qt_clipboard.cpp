/*
 * Reads and writes the system clipboard, converting line ends in both directions for plain text.
 * Each call fetches the MIME data anew, so no pointer to it is kept between calls. HasFiles relies
 * on GetFilePaths, which parses the lists in full, so asking costs as much as fetching.
 */
#include "window/qt_clipboard.h"

#include <QClipboard>
#include <QMimeData>
#include <QString>
#include <string_view>

#include "base/file_lists.h"
#include "base/line_ends.h"

namespace skeda {
namespace {

constexpr char kGnomeCopiedFiles[] = "x-special/gnome-copied-files";
constexpr char kUriList[] = "text/uri-list";

// The view borrows the array's bytes and must not outlive it.
std::string_view Bytes(const QByteArray& data) {
  return std::string_view(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace

QtClipboard::QtClipboard(QClipboard& clipboard) : clipboard_(clipboard) {}

bool QtClipboard::HasText() {
  const QMimeData* data = clipboard_.mimeData();
  return data && data->hasText();
}

Text QtClipboard::GetText() {
  const QMimeData* data = clipboard_.mimeData();
  if (!data) return {};
  const QString text = data->text();
  return ToSystemLineEnds(TextView(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size())));
}

std::optional<std::string> QtClipboard::GetData(std::string_view mime_type) {
  const QMimeData* data = clipboard_.mimeData();
  const QString format =
      QString::fromUtf8(mime_type.data(), static_cast<qsizetype>(mime_type.size()));
  // A missing format gives nullopt, while a format present without bytes gives an empty string.
  if (!data || !data->hasFormat(format)) return std::nullopt;
  const QByteArray bytes = data->data(format);
  return std::string(Bytes(bytes));
}

// A URI list that names no local file (a link copied in a browser) is no file list, so the
// text that comes with it stays the input.
bool QtClipboard::HasFiles() {
  return !GetFilePaths().empty();
}

std::vector<std::string> QtClipboard::GetFilePaths() {
  const QMimeData* data = clipboard_.mimeData();
  if (!data) return {};
  if (data->hasFormat(kGnomeCopiedFiles)) {
    // The temporary array lives until the end of this statement, long enough for the parser to
    // read the view.
    std::vector<std::string> paths = PathsOfGnomeCopiedFiles(Bytes(data->data(kGnomeCopiedFiles)));
    // A GNOME list without usable paths falls through to the URI list instead of ending the
    // search.
    if (!paths.empty()) return paths;
  }
  if (data->hasFormat(kUriList)) return PathsOfUriList(Bytes(data->data(kUriList)));
  return {};
}

void QtClipboard::SetText(const Text& text) {
  clipboard_.setText(QString::fromStdU16String(ToLinuxLineEnds(text)));
}

}  // namespace skeda
