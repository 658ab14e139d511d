/*
 * Passes key presses on to the buffers and the search. Both work on the same output box as the
 * text tools, so a buffer step or a find acts on the text those tools change.
 */
#include "workspace/output_workspace.h"

#include "workspace/key_codes.h"

namespace skeda {

OutputWorkspace::OutputWorkspace(const WorkspaceDesktop& desktop,
                                 std::function<Text()> clipboard_input,
                                 const std::string& application_folder)
    : buffers_(desktop.output_box, desktop.buffer_bar),
      find_(desktop.output_box, desktop.input_box),
      tools_(desktop.output_box, desktop.clipboard, desktop.messages, desktop.launcher,
             std::move(clipboard_input), application_folder) {}

void OutputWorkspace::OnWindowKeyDown(int key_code, int shift) {
  // The shift state is compared for equality, so Ctrl held with another modifier does nothing
  // here.
  if (shift != kCtrlDown) return;
  if (key_code == kKeyPageDown) buffers_.StepBuffer(+1);
  if (key_code == kKeyPageUp) buffers_.StepBuffer(-1);
  if (key_code == kKeyF) find_.PromptAndFind();
}

void OutputWorkspace::OnOutputBoxKeyDown(int key_code, int shift) {
  if (key_code != kKeyF3) return;
  if (shift == 0) find_.FindNext();
  if (shift == kShiftDown) find_.FindPrevious();
}

}  // namespace skeda
