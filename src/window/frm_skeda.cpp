#include "window/frm_skeda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cmath>

#include "conversion/clipboard_input.h"
#include "window/definition_panel.h"
#include "window/fonts.h"
#include "window/icons.h"
#include "window/theme_icons.h"
#include "window/twips.h"

namespace skeda {

namespace {

int ToPixelCount(float twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace

FrmSkeda::FrmSkeda(const FrmSkedaServices& services)
    : qt_messages_(this, boxes_),
      qt_input_(this, boxes_),
      messages_(services.messages != nullptr ? *services.messages : qt_messages_),
      input_(services.input != nullptr ? *services.input : qt_input_),
      files_(services.files),
      clipboard_(services.clipboard),
      export_file_(services.files, JoinPath(services.application_folder, kExportFileName)) {
  setObjectName(QStringLiteral("FrmSkeda"));
  setWindowTitle(QStringLiteral("Skeda"));
  setWindowIcon(PictureIcon(Picture::kWindow));
  setFont(DialogFont());
  resize(ToPixelCount(kDefinedClientSize.width), ToPixelCount(kDefinedClientSize.height));
  c_ = BuildControls(this);
  new ThemeIconsAfterFirstPaint(this,
                                {{c_.cmd_file[0], Picture::kNew},
                                 {c_.cmd_file[1], Picture::kSave},
                                 {c_.command1, Picture::kConvert},
                                 {c_.command2, Picture::kCopy},
                                 {c_.command9, Picture::kCancel}},
                                Picture::kWindow);
  for (std::size_t i = 0; i < 3; ++i) {
    templates_[i] = std::make_unique<QtTextBox>(c_.txt_skeda[i]);
    boxes_.Add(templates_[i].get());
  }
  output_ = std::make_unique<QtTextBox>(c_.txt_out);
  boxes_.Add(output_.get());
  panel_ = std::make_unique<DefinitionPanel>(
      c_, std::array<QtTextBox*, 3>{templates_[0].get(), templates_[1].get(), templates_[2].get()},
      definition_);
  focus_ = std::make_unique<QtFocus>(
      std::array<QWidget*, 3>{c_.txt_anwendung, c_.txt_skeda[1], c_.txt_out});
  definition_list_ = std::make_unique<QtDefinitionList>(c_.cmb_skeda);
  // "Open it" lies over the right end of "export to file".
  export_caption_ = std::make_unique<QtButtonCaption>(
      c_.chk_file[0], [this] { ++loads_; },
      [this] { return c_.command8->x() - c_.chk_file[0]->x(); });
  buffer_bar_ =
      std::make_unique<QtBufferBar>(c_.cmd_clip, [this](int index) { MoveMarker(index); });
  library_ = std::make_unique<DefinitionLibrary>(services.files, services.application_folder,
                                                 definition_, *definition_list_, input_, messages_,
                                                 *focus_, *export_caption_);
  workspace_ = std::make_unique<OutputWorkspace>(
      WorkspaceDesktop{*output_, *buffer_bar_, input_, messages_, clipboard_, services.launcher},
      [this] { return ClipboardGetInput(clipboard_, files_); }, services.application_folder);
  busy_ = std::make_unique<QtBusyIndicator>(c_.command9);
  event_pump_ = std::make_unique<QtEventPump>(boxes_);
  sender_ = std::make_unique<KeystrokeSender>(definition_, services.activator, services.keys,
                                              services.sleeper, *event_pump_);
  WireEvents();
  Load();
}

// Defined here because the header only declares DefinitionPanel, and unique_ptr needs the complete
// type to delete it.
FrmSkeda::~FrmSkeda() = default;

void FrmSkeda::Load() {
  const QSize available = screen()->availableGeometry().size();
  SetOuterSize(StartSizeWithin({static_cast<float>(available.width()) * kTwipsPerPixel,
                                static_cast<float>(available.height()) * kTwipsPerPixel}));
  WithLibrary([](DefinitionLibrary& library) { library.StartUpFill(); });
  workspace_->buffers().SwitchBuffer(0);
  boxes_.RefreshAll();
  c_.txt_skeda[1]->setFocus(Qt::OtherFocusReason);
}

void FrmSkeda::SetOuterSize(TwipSize outer) {
  requested_outer_ = outer;
  requested_pixels_ = QSize(ToPixelCount(outer.width), ToPixelCount(outer.height));
  resize(start_size_.Request(requested_pixels_, FrameSize()));
  RunResizeRules();
}

QSize FrmSkeda::FrameSize() const {
  return frameGeometry().size() - size();
}

bool FrmSkeda::Exposed() const {
  return windowHandle() != nullptr && windowHandle()->isExposed();
}

bool FrmSkeda::KeepStartSize() {
  const std::optional<QSize> again = start_size_.Check(size(), FrameSize(), Exposed());
  if (!again) return false;
  resize(*again);
  return true;
}

void FrmSkeda::KeepMinimumSize() {
  // The minimum is an outer size too: the client's follows the frame.
  const QSize frame = FrameSize();
  if (minimum_frame_ == frame) return;
  minimum_frame_ = frame;
  setMinimumSize(QSize(ToPixelCount(kMinimumSize.width), ToPixelCount(kMinimumSize.height)) -
                 frame);
}

TwipSize FrmSkeda::OuterSize() const {
  const QSize pixels = frameGeometry().size();
  // Converting pixels back to twips would bring in the rounding of ToPixelCount, so the size asked
  // for is returned as it was given.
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

void FrmSkeda::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The first paint may be the first sign that the window is on the screen; a size asked for
  // again waits until the paint is done.
  if (const std::optional<QSize> again = start_size_.Check(size(), FrameSize(), Exposed())) {
    QTimer::singleShot(0, this, [this, again] { resize(*again); });
  }
}

void FrmSkeda::RunResizeRules() {
  KeepMinimumSize();
  if (KeepStartSize()) return;
  const TwipSize outer = OuterSize();
  if (outer.width == applied_outer_.width && outer.height == applied_outer_.height) return;
  applied_outer_ = outer;
  ApplyResizeRules(layout_, outer, workspace_->buffers().CurrentBuffer());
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

// Expects an index from 0 to 4. Only left and width follow the button; top and height stay as the
// resize rules left them.
void FrmSkeda::MoveMarker(int index) {
  const TwipRect& button = layout_.buffer_buttons[static_cast<std::size_t>(index)];
  layout_.marker.left = button.left;
  layout_.marker.width = button.width;
  PlaceInTwips(c_.shape1, layout_.marker);
}

}  // namespace skeda
