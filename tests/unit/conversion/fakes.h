// Recording fakes of the desktop that a conversion run talks to.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/export_destination.h"
#include "conversion/run_conversion.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

namespace skeda {

// A clipboard that offers a plain text, formats by MIME type and copied files, as a test sets them.
class FakeClipboard : public Clipboard {
 public:
  bool HasText() override { return text.has_value(); }
  Text GetText() override { return text.value_or(Text()); }
  std::optional<std::string> GetData(std::string_view mime_type) override {
    auto format = formats.find(std::string(mime_type));
    if (format == formats.end()) return std::nullopt;
    return format->second;
  }
  bool HasFiles() override { return files.has_value(); }
  std::vector<std::string> GetFilePaths() override { return files.value_or(Paths()); }
  void SetText(const Text& new_text) override { text = new_text; }

  using Paths = std::vector<std::string>;
  std::optional<Text> text;
  std::map<std::string, std::string> formats;
  std::optional<Paths> files;
};

class RecordingMessages final : public MessageBox {
 public:
  void Show(const Text& message) override { shown.push_back(message); }
  std::vector<Text> shown;
};

class RecordingFocus final : public Focus {
 public:
  void MoveTo(FocusTarget target) override { targets.push_back(target); }
  std::vector<FocusTarget> targets;
};

class RecordingBusy final : public BusyIndicator {
 public:
  void Show() override { events += "show "; }
  void Hide() override { events += "hide "; }
  std::string events;
};

// An export destination in memory; it can refuse to open or fail its writes.
class MemoryExport final : public ExportDestination {
 public:
  std::unique_ptr<OutputFile> Open(FileError* error) override {
    ++opened;
    if (!open_failure.empty()) {
      *error = FileError{open_failure};
      return nullptr;
    }
    bytes.clear();
    return std::make_unique<File>(*this);
  }
  std::string Name() const override { return "/app/macro.txt"; }

  std::string bytes;
  std::string open_failure;
  std::string write_failure;
  int opened = 0;
  bool closed = false;

 private:
  class File final : public OutputFile {
   public:
    explicit File(MemoryExport& owner) : owner_(owner) {}
    void Write(std::string_view bytes) override { owner_.bytes.append(bytes); }
    FileStatus Close() override {
      owner_.closed = true;
      if (owner_.write_failure.empty()) return std::nullopt;
      return FileError{owner_.write_failure};
    }

   private:
    MemoryExport& owner_;
  };
};

// Everything a run talks to besides its definition and options, in memory and recorded.
struct RecordedDesktop {
  // A run over the definition and the options with this desktop.
  ConversionContext Context(const MacroDefinition& definition, const RunOptions& options,
                            ExpansionBound bound = {}) {
    return {definition, options, distinct, box, messages, focus, busy, exports, bound};
  }

  DistinctList distinct;
  InMemoryTextBox box;
  RecordingMessages messages;
  RecordingFocus focus;
  RecordingBusy busy;
  MemoryExport exports;
};

}  // namespace skeda
