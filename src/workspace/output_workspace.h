// The output workspace as the window wires it: buffers, find, text tools and their keys.
#pragma once

#include <functional>
#include <string>

#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/text_box.h"
#include "workspace/buffer_bar.h"
#include "workspace/output_buffers.h"
#include "workspace/output_find.h"
#include "workspace/output_tools.h"

namespace skeda {

// What the workspace works through; the window owns all of it.
struct WorkspaceDesktop {
  TextBox& output_box;
  BufferBar& buffer_bar;
  InputBox& input_box;
  MessageBox& messages;
  Clipboard& clipboard;
  Launcher& launcher;
};

class OutputWorkspace {
 public:
  // clipboard_input gives the text of "&Insert"; the export file lies in application_folder.
  OutputWorkspace(const WorkspaceDesktop& desktop, std::function<Text()> clipboard_input,
                  const std::string& application_folder);
  OutputWorkspace(const OutputWorkspace&) = delete;
  OutputWorkspace& operator=(const OutputWorkspace&) = delete;

  OutputBuffers& buffers() { return buffers_; }
  OutputFind& find() { return find_; }
  OutputTools& tools() { return tools_; }

  // The window's key preview, for every key in any control; the key is never consumed:
  // Ctrl+PgDn / Ctrl+PgUp step the buffers, Ctrl+F prompts and finds.
  void OnWindowKeyDown(int key_code, int shift);
  // A key down in the output box: F3 finds forward, Shift+F3 backward.
  void OnOutputBoxKeyDown(int key_code, int shift);
  // The output box lost the focus: refreshes the current buffer's caption.
  void OnOutputBoxLostFocus() { buffers_.RefreshCaption(); }

 private:
  OutputBuffers buffers_;
  OutputFind find_;
  OutputTools tools_;
};

}  // namespace skeda
