#include "window/frm_skeda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "window/check_value.h"
#include "window/definition_panel.h"
#include "window/focus_events.h"
#include "window/fonts.h"
#include "window/icons.h"
#include "window/key_capture.h"
#include "window/key_preview.h"
#include "window/panel_rules.h"
#include "window/qt_strings.h"
#include "window/twips.h"

namespace skeda {

namespace {

int ToPixelCount(float twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace

FrmSkeda::FrmSkeda() {
  setObjectName(QStringLiteral("FrmSkeda"));
  setWindowTitle(QStringLiteral("Skeda"));
  setWindowIcon(PictureIcon(Picture::kWindow));
  setFont(DialogFont());
  resize(ToPixelCount(kDefinedClientSize.width), ToPixelCount(kDefinedClientSize.height));
  c_ = BuildControls(this);
  for (std::size_t i = 0; i < 3; ++i) {
    templates_[i] = std::make_unique<QtTextBox>(c_.txt_skeda[i]);
    boxes_.Add(templates_[i].get());
  }
  output_ = std::make_unique<QtTextBox>(c_.txt_out);
  boxes_.Add(output_.get());
  panel_ = std::make_unique<DefinitionPanel>(
      c_, std::array<QtTextBox*, 3>{templates_[0].get(), templates_[1].get(), templates_[2].get()},
      definition_);
  WirePanel();
  key_preview_ = new KeyPreview(
      this, [this](const KeyPress& key) { WindowKeyDown(key); },
      [this](QWidget* control, const KeyPress& key) { return ControlKeyDown(control, key); },
      [this](QWidget* control, const KeyPress& key) { return TakesKeyFirst(control, key); });
  Load();
}

FrmSkeda::~FrmSkeda() = default;

void FrmSkeda::Load() {
  SetOuterSize(kStartSize);
  c_.txt_skeda[1]->setFocus(Qt::OtherFocusReason);
}

void FrmSkeda::SetOuterSize(TwipSize outer) {
  requested_outer_ = outer;
  requested_pixels_ = QSize(ToPixelCount(outer.width), ToPixelCount(outer.height));
  requested_frame_ = FrameSize();
  resize(requested_pixels_ - requested_frame_);
  RunResizeRules();
}

QSize FrmSkeda::FrameSize() const {
  return frameGeometry().size() - size();
}

bool FrmSkeda::KeepRequestedSize() {
  // The frame of the window manager is known only once the window is shown; the outer size
  // asked for before then is set again around it, unless the user has resized meanwhile.
  const QSize frame = FrameSize();
  if (frame == requested_frame_) return false;
  const bool untouched = size() == requested_pixels_ - requested_frame_;
  requested_frame_ = frame;
  if (!untouched) return false;
  resize(requested_pixels_ - frame);
  return true;
}

TwipSize FrmSkeda::OuterSize() const {
  const QSize pixels = frameGeometry().size();
  if (pixels == requested_pixels_) return requested_outer_;
  return {static_cast<float>(pixels.width()) * kTwipsPerPixel,
          static_cast<float>(pixels.height()) * kTwipsPerPixel};
}

void FrmSkeda::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RunResizeRules();
}

void FrmSkeda::moveEvent(QMoveEvent* event) {
  // The window manager's frame becomes known late, with a move; it changes the outer size.
  QWidget::moveEvent(event);
  RunResizeRules();
}

void FrmSkeda::RunResizeRules() {
  if (KeepRequestedSize()) return;
  const TwipSize outer = OuterSize();
  if (outer.width == applied_outer_.width && outer.height == applied_outer_.height) return;
  applied_outer_ = outer;
  ApplyResizeRules(layout_, outer, current_buffer_);
  PlaceResizedControls();
}

void FrmSkeda::PlaceResizedControls() {
  PlaceInTwips(c_.frame2, layout_.frame2);
  PlaceInTwips(c_.txt_skeda[1], layout_.iteration);
  PlaceInTwips(c_.txt_skeda[2], layout_.lead_out);
  PlaceInTwips(c_.frame4, layout_.frame4);
  PlaceInTwips(c_.chk_file[0], layout_.export_option);
  for (std::size_t i = 0; i < 5; ++i) PlaceInTwips(c_.cmd_clip[i], layout_.buffer_buttons[i]);
  PlaceInTwips(c_.shape1, layout_.marker);
  PlaceInTwips(c_.txt_out, layout_.output);
}

void FrmSkeda::WirePanel() {
  for (int i = 0; i < 2; ++i) {
    QCheckBox* changed = c_.chk_file[i];
    QCheckBox* other = c_.chk_file[1 - i];
    connect(changed, &QCheckBox::stateChanged, this, [changed, other] {
      SetCheckValue(other, OtherRunOptionValue(CheckValue(changed), CheckValue(other)));
    });
  }
  for (std::size_t i = 0; i < 7; ++i) {
    connect(c_.cmd_val[i], &QPushButton::clicked, this,
            [this, i] { c_.txt_val[i]->setFocus(Qt::OtherFocusReason); });
    connect(c_.cmd_case[i], &QPushButton::clicked, this,
            [this, i] { c_.lst_case[i]->setFocus(Qt::OtherFocusReason); });
  }
  connect(c_.chk_keys, &QCheckBox::stateChanged, this,
          [this] { c_.txt_skeda[1]->setFocus(Qt::OtherFocusReason); });
  for (QLineEdit* box : {c_.start_val, c_.skip_val}) {
    new FocusEvents(
        box, [box] { box->selectAll(); },
        [box] { box->setText(ToQString(WholeNumberText(ViewOf(box->text())))); });
  }
}

bool FrmSkeda::KeysAsText() const {
  return CheckValue(c_.chk_keys) != kUnchecked;
}

int FrmSkeda::TemplateIndexOf(const QWidget* control) const {
  for (int i = 0; i < 3; ++i) {
    if (control == c_.txt_skeda[i] || control == c_.txt_skeda[i]->viewport()) return i;
  }
  return -1;
}

void FrmSkeda::WindowKeyDown(const KeyPress& /*key*/) {}

bool FrmSkeda::TakesKeyFirst(QWidget* control, const KeyPress& key) const {
  // A key recorded as a token must reach the editor, not an access key or shortcut.
  return TemplateIndexOf(control) >= 0 && !KeyToken(key.key_code, key.shift, KeysAsText()).empty();
}

bool FrmSkeda::ControlKeyDown(QWidget* control, const KeyPress& key) {
  const int index = TemplateIndexOf(control);
  if (index < 0) return false;
  QtTextBox& editor = *templates_[static_cast<std::size_t>(index)];
  Text token = KeyToken(key.key_code, key.shift, KeysAsText());
  if (token.empty() && key.text.size() == 1) {
    token = EscapedCharacter(key.text.at(0).unicode()).value_or(Text());
  }
  if (token.empty()) return false;
  editor.ReplaceSelection(token);
  editor.Refresh();
  return true;
}

}  // namespace skeda
