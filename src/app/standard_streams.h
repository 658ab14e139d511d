// The desktop of skeda-convert: standard output for the results, standard error for messages.
#pragma once

#include <memory>
#include <string>

#include "conversion/export_destination.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

namespace skeda {

// Messages go to standard error, one line each, behind the program's name.
class StandardErrorMessages final : public MessageBox {
 public:
  void Show(const Text& message) override;
  // How many messages were shown.
  int count() const { return count_; }

 private:
  int count_ = 0;
};

// The results of an exporting run stream to standard output, their line ends as they are or
// each CR LF as a LF.
class StandardOutputDestination final : public ExportDestination {
 public:
  explicit StandardOutputDestination(bool line_feeds) : line_feeds_(line_feeds) {}
  std::unique_ptr<OutputFile> Open(FileError*) override;
  std::string Name() const override { return "standard output"; }

 private:
  bool line_feeds_;
};

// A command line has no pointer to change and no control to focus.
class NoBusyIndicator final : public BusyIndicator {
 public:
  void Show() override {}
  void Hide() override {}
};

class NoFocus final : public Focus {
 public:
  void MoveTo(FocusTarget) override {}
};

// Writes one line to standard error behind the program's name.
void PrintError(const std::string& line);

}  // namespace skeda
