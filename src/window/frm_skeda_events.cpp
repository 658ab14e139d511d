// The event table of the window: every control's event reaches its handler.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "conversion/clipboard_input.h"
#include "conversion/run_conversion.h"
#include "sending/now_command.h"
#include "window/check_value.h"
#include "window/definition_panel.h"
#include "window/focus_events.h"
#include "window/frm_skeda.h"
#include "window/key_capture.h"
#include "window/key_preview.h"
#include "window/panel_rules.h"
#include "window/qt_strings.h"

namespace skeda {

// Expects the controls, the library, the workspace and the sender to exist already, and to be
// called once, since a second call would connect every handler twice. The key preview is a child
// of the window, which deletes it, so its pointer is not kept.
void FrmSkeda::WireEvents() {
  WirePanel();
  WireCommands();
  WireRunAndSend();
  new KeyPreview(
      this, [this](const KeyPress& key) { WindowKeyDown(key); },
      [this](QWidget* control, const KeyPress& key) { return ControlKeyDown(control, key); },
      [this](QWidget* control, const KeyPress& key) { return TakesKeyFirst(control, key); });
}

// The refresh comes after the handler, so the boxes are brought up to date with whatever the
// handler changed. Handlers that pass through here need no refresh of their own.
void FrmSkeda::Command(const std::function<void()>& handler) {
  handler();
  boxes_.RefreshAll();
}

void FrmSkeda::OnClick(QAbstractButton* button, std::function<void()> handler) {
  connect(button, &QAbstractButton::clicked, this,
          [this, handler = std::move(handler)] { Command(handler); });
}

// The count is set back first, so that the test afterwards sees only loads made during this
// command. However many there were, the panel is shown once; with none it is left alone.
void FrmSkeda::WithLibrary(const std::function<void(DefinitionLibrary&)>& command) {
  loads_ = 0;
  command(*library_);
  if (loads_ > 0) panel_->Show();
}

void FrmSkeda::WirePanel() {
  for (int i = 0; i < 2; ++i) {
    QCheckBox* changed = c_.chk_file[i];
    QCheckBox* other = c_.chk_file[1 - i];
    OnCheckValueChanged(changed, this, [this, changed, other] {
      SetCheckValue(other, OtherRunOptionValue(CheckValue(changed), CheckValue(other)));
      run_options_.export_to_file = CheckValue(c_.chk_file[0]) != kUnchecked;
      run_options_.send_directly = CheckValue(c_.chk_file[1]) != kUnchecked;
    });
  }
  for (std::size_t i = 0; i < 7; ++i) {
    connect(c_.cmd_val[i], &QPushButton::clicked, this,
            [this, i] { c_.txt_val[i]->setFocus(Qt::OtherFocusReason); });
    connect(c_.cmd_case[i], &QPushButton::clicked, this,
            [this, i] { c_.lst_case[i]->setFocus(Qt::OtherFocusReason); });
  }
  OnCheckValueChanged(c_.chk_keys, this,
                      [this] { c_.txt_skeda[1]->setFocus(Qt::OtherFocusReason); });
  for (QLineEdit* box : {c_.start_val, c_.skip_val}) {
    new FocusEvents(
        box, [box] { box->selectAll(); },
        [box] { box->setText(ToQString(WholeNumberText(ViewOf(box->text())))); });
  }
  // The list changes by itself only on a choice of the user; the library selects silently.
  connect(c_.cmb_skeda, &QComboBox::currentIndexChanged, this, [this] {
    Command([this] { WithLibrary([](DefinitionLibrary& library) { library.LoadDefinition(); }); });
  });
}

void FrmSkeda::WireCommands() {
  OnClick(c_.cmd_file[0],
          [this] { WithLibrary([](DefinitionLibrary& library) { library.NewCommand(); }); });
  OnClick(c_.cmd_file[1], [this] { library_->SaveCommand(); });
  // The click handlers below keep a reference to this object, so it must live as long as the
  // connections do. The find and buffer handlers ask the workspace anew at each click.
  OutputTools& tools = workspace_->tools();
  OnClick(c_.command2, [&tools] { tools.Copy(); });
  OnClick(c_.command4[0], [&tools] { tools.Indent(IndentDirection::kRight); });
  OnClick(c_.command4[1], [&tools] { tools.Indent(IndentDirection::kLeft); });
  OnClick(c_.command5, [&tools] { tools.Clear(); });
  OnClick(c_.command6, [&tools] { tools.Insert(); });
  OnClick(c_.command8, [&tools] { tools.OpenExportFile(); });
  OnClick(c_.command10, [&tools] { tools.InsertUnindentCopy(); });
  OnClick(c_.command7, [this] { workspace_->find().PromptAndFind(); });
  for (std::size_t i = 0; i < 5; ++i) {
    OnClick(c_.cmd_clip[i],
            [this, i] { workspace_->buffers().ClickBufferButton(static_cast<std::int16_t>(i)); });
  }
  // Only the loss of the focus matters here, hence the null first handler.
  new FocusEvents(c_.txt_out, nullptr,
                  [this] { Command([this] { workspace_->OnOutputBoxLostFocus(); }); });
}

void FrmSkeda::WireRunAndSend() {
  // Command wraps OneAtATime, so the boxes are refreshed even after a click that was ignored
  // because a run was going on.
  OnClick(c_.command1, [this] { OneAtATime([this] { ConvertCommand(); }); });
  OnClick(c_.command3, [this] {
    OneAtATime([this] { Command3Click(*sender_, definition_, *output_, messages_); });
  });
  // Gaining the focus is what triggers this, not a click. It goes through neither Command nor
  // OneAtATime, so it still gets through while running_ is set.
  new FocusEvents(
      c_.command9, [this] { sender_->Command9GotFocus(); }, nullptr);
}

void FrmSkeda::OneAtATime(const std::function<void()>& run_or_send) {
  // Events processed while keys are typed could start a second run or send, whose keystrokes
  // would interleave with the first; it is ignored. The buffers stay put meanwhile.
  if (running_) return;
  running_ = true;
  workspace_->buffers().AllowSwitching(false);
  run_or_send();
  workspace_->buffers().AllowSwitching(true);
  running_ = false;
}

void FrmSkeda::ConvertCommand() {
  const ConversionContext context{definition_, run_options_, distinct_list_, *output_,
                                  messages_,   *focus_,      *busy_,         export_file_};
  bool told = false;
  RunConversion(
      context, [this] { return ClipboardGetConversionInput(clipboard_, files_); },
      [this, &told](const Text& text) {
        bool sent = sender_->SendToApplication(text);
        // A run stops silently at a title that matches nothing, but not when the desktop is
        // why; the lead-out handed over after the stop does not say it twice.
        if (!sent && !told && !sender_->FailureReason().empty()) {
          messages_.Show(CantSendMessage(sender_->FailureReason()));
          told = true;
        }
        return sent;
      });
}

bool FrmSkeda::KeysAsText() const {
  return CheckValue(c_.chk_keys) != kUnchecked;
}

// Returns 0 to 2 for a template editor and -1 for any other control; the callers take a negative
// index as "not an editor".
int FrmSkeda::TemplateIndexOf(const QWidget* control) const {
  for (int i = 0; i < 3; ++i) {
    if (control == c_.txt_skeda[i]) return i;
  }
  return -1;
}

void FrmSkeda::WindowKeyDown(const KeyPress& key) {
  // Capturing the key by reference is fine because Command calls the handler before it returns.
  Command([this, &key] { workspace_->OnWindowKeyDown(key.key_code, key.shift); });
}

bool FrmSkeda::TakesKeyFirst(QWidget* control, const KeyPress& key) const {
  // A key recorded as a token must reach the editor, not an access key or a shortcut.
  return TemplateIndexOf(control) >= 0 && !KeyToken(key.key_code, key.shift, KeysAsText()).empty();
}

bool FrmSkeda::ControlKeyDown(QWidget* control, const KeyPress& key) {
  if (control == c_.txt_out) {
    Command([this, &key] { workspace_->OnOutputBoxKeyDown(key.key_code, key.shift); });
    // The workspace only watches the output box's keys; false lets the box still act on them.
    return false;
  }
  const int index = TemplateIndexOf(control);
  if (index < 0) return false;
  Text token = KeyToken(key.key_code, key.shift, KeysAsText());
  // Tried only when the key gave no token, and only for a single UTF-16 unit: a typed "+" becomes
  // "(+)", while longer or empty text is left to the editor.
  if (token.empty() && key.text.size() == 1) {
    token = EscapedCharacter(key.text.at(0).unicode()).value_or(Text());
  }
  if (token.empty()) return false;
  // A key turned into a token inserts nothing more.
  Command([this, index, &token] {
    // The index found among the editors also selects the entry in templates_, so both arrays must
    // keep the same order.
    templates_[static_cast<std::size_t>(index)]->ReplaceSelection(token);
  });
  return true;
}

}  // namespace skeda
