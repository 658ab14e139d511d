// Fakes of the desktop around the output workspace, and the workspace wired to them.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/text_box.h"
#include "workspace/buffer_bar.h"
#include "workspace/output_workspace.h"

namespace skeda {

class FakeBufferBar final : public BufferBar {
 public:
  // An index outside 0 to 4 throws from at(), a negative one included, since the cast turns it
  // into a huge value. The test then fails rather than writing past the array.
  void SetCaption(int index, const Text& caption) override {
    captions.at(static_cast<std::size_t>(index)) = caption;
  }
  void MoveMarker(int index) override { marker = index; }

  std::array<Text, 5> captions;
  // -1 until the first MoveMarker, so a test can tell "never moved" from a move to 0.
  int marker = -1;
};

// Gives the same preset answer to every question, empty unless a test sets it, and keeps the
// questions in the order asked.
class FakeInputBox final : public InputBox {
 public:
  struct Question {
    Text prompt;
    Text title;
    Text default_answer;
  };
  Text Ask(const Text& prompt, const Text& title, const Text& default_answer) override {
    questions.push_back({prompt, title, default_answer});
    return answer;
  }

  Text answer;
  std::vector<Question> questions;
};

class FakeMessageBox final : public MessageBox {
 public:
  void Show(const Text& message) override { shown.push_back(message); }

  std::vector<Text> shown;
};

// An unset text and an empty one differ: after SetText(u"") HasText is true, though GetText
// returns an empty Text in both cases.
class FakeClipboard final : public Clipboard {
 public:
  bool HasText() override { return text.has_value(); }
  Text GetText() override { return text.value_or(Text()); }
  std::optional<std::string> GetData(std::string_view) override { return std::nullopt; }
  bool HasFiles() override { return false; }
  std::vector<std::string> GetFilePaths() override { return {}; }
  void SetText(const Text& new_text) override { text = new_text; }

  std::optional<Text> text;
};

class FakeLauncher final : public Launcher {
 public:
  FileStatus OpenInEditor(const std::string& path) override {
    opened.push_back(path);
    return result;
  }

  // Returned by every OpenInEditor call; a test sets it beforehand to play a failure. The path is
  // recorded either way.
  FileStatus result;
  std::vector<std::string> opened;
};

class WorkspaceTest : public ::testing::Test {
 protected:
  // The box's text with the caret or a selection.
  void Put(const Text& text, std::size_t start = 0, std::size_t length = 0) {
    // The text goes first, because start and length count in the new text.
    box.SetText(text);
    box.SetSelection(start, length);
  }

  // Members are built in this order and destroyed in reverse, so the fakes must stay above the
  // workspace that is wired to them.
  InMemoryTextBox box;
  FakeBufferBar bar;
  FakeInputBox input;
  FakeMessageBox messages;
  FakeClipboard clipboard;
  FakeLauncher launcher;
  // The clipboard input as the convert and insert commands read it.
  OutputWorkspace workspace{{box, bar, input, messages, clipboard, launcher},
                            [this] { return clipboard.GetText(); },
                            "app-folder"};
};

}  // namespace skeda
