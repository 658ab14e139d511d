// The main window: every control, its layout, and the wiring of each event to its handler.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/waiting.h"
#include "conversion/conversion_state.h"
#include "conversion/distinct_list.h"
#include "conversion/export_destination.h"
#include "definitions/definition_library.h"
#include "definitions/macro_definition.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/keystrokes.h"
#include "sending/keystroke_sender.h"
#include "window/frm_skeda_controls.h"
#include "window/layout.h"
#include "window/qt_captions.h"
#include "window/qt_definition_list.h"
#include "window/qt_desktop.h"
#include "window/qt_dialogs.h"
#include "window/qt_text_box.h"
#include "window/start_size.h"
#include "window/text_box_set.h"
#include "workspace/output_workspace.h"

namespace skeda {

class DefinitionPanel;
struct KeyPress;

// What the window works with beyond its own controls.
struct FrmSkedaServices {
  FileSystem& files;
  // The folder of the definition files and the export file.
  std::string application_folder;
  Clipboard& clipboard;
  Launcher& launcher;
  // Keystrokes into the target application.
  WindowActivator& activator;
  KeyExecutor& keys;
  Sleeper& sleeper;
  // Stand-ins for the window's own message and prompt boxes; none in the real program.
  MessageBox* messages = nullptr;
  InputBox* input = nullptr;
};

class FrmSkeda final : public QWidget {
 public:
  explicit FrmSkeda(const FrmSkedaServices& services);
  ~FrmSkeda() override;

  const FrmSkedaControls& controls() const { return c_; }
  const MacroDefinition& definition() const { return definition_; }
  const TextBox& output_box() const { return *output_; }
  OutputWorkspace& workspace() { return *workspace_; }
  // The outer size the resize rules last ran for.
  TwipSize outer_size() const { return applied_outer_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Load();
  void SetOuterSize(TwipSize outer);
  TwipSize OuterSize() const;
  QSize FrameSize() const;
  bool Exposed() const;
  bool KeepStartSize();
  void KeepMinimumSize();
  void RunResizeRules();
  void PlaceResizedControls();
  void MoveMarker(int index);

  // Event wiring (frm_skeda_events.cpp).
  void WireEvents();
  void WirePanel();
  void WireCommands();
  void WireRunAndSend();
  // Runs a conversion or a send, unless one is in progress already.
  void OneAtATime(const std::function<void()>& run_or_send);
  void ConvertCommand();
  // Runs a command's handler, then shows what it changed.
  void Command(const std::function<void()>& handler);
  void OnClick(QAbstractButton* button, std::function<void()> handler);
  // Runs a command of the library and shows the definition when the command loaded one.
  void WithLibrary(const std::function<void(DefinitionLibrary&)>& command);
  void WindowKeyDown(const KeyPress& key);
  bool ControlKeyDown(QWidget* control, const KeyPress& key);
  bool TakesKeyFirst(QWidget* control, const KeyPress& key) const;
  int TemplateIndexOf(const QWidget* control) const;
  bool KeysAsText() const;

  FrmSkedaControls c_;
  MacroDefinition definition_;
  TextBoxSet boxes_;
  std::array<std::unique_ptr<QtTextBox>, 3> templates_;
  std::unique_ptr<QtTextBox> output_;
  std::unique_ptr<DefinitionPanel> panel_;

  QtMessageBox qt_messages_;
  QtInputBox qt_input_;
  MessageBox& messages_;
  InputBox& input_;
  std::unique_ptr<QtFocus> focus_;
  std::unique_ptr<QtDefinitionList> definition_list_;
  std::unique_ptr<QtButtonCaption> export_caption_;
  std::unique_ptr<QtBufferBar> buffer_bar_;
  std::unique_ptr<DefinitionLibrary> library_;
  // Every load sets the caption of "export to file"; counted to know when one happened.
  int loads_ = 0;
  std::unique_ptr<OutputWorkspace> workspace_;

  FileSystem& files_;
  Clipboard& clipboard_;
  RunOptions run_options_;
  DistinctList distinct_list_;
  ExportFileDestination export_file_;
  std::unique_ptr<QtBusyIndicator> busy_;
  std::unique_ptr<QtEventPump> event_pump_;
  std::unique_ptr<KeystrokeSender> sender_;
  bool running_ = false;

  WindowLayout layout_ = DefinedLayout();
  // The outer size last asked for in twips, kept exactly while the window has its pixels.
  TwipSize requested_outer_{};
  QSize requested_pixels_;
  StartSize start_size_;
  // The frame that the minimum client size was last set for.
  std::optional<QSize> minimum_frame_;
  TwipSize applied_outer_{};
};

}  // namespace skeda
