// The main window: every control, its layout, and the wiring of each event to its handler.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "definitions/macro_definition.h"
#include "window/frm_skeda_controls.h"
#include "window/layout.h"
#include "window/qt_text_box.h"
#include "window/text_box_set.h"

namespace skeda {

class DefinitionPanel;
class KeyPreview;
struct KeyPress;

class FrmSkeda final : public QWidget {
 public:
  FrmSkeda();
  ~FrmSkeda() override;

  const FrmSkedaControls& controls() const { return c_; }
  const MacroDefinition& definition() const { return definition_; }
  // The outer size the resize rules last ran for.
  TwipSize outer_size() const { return applied_outer_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void Load();
  void SetOuterSize(TwipSize outer);
  TwipSize OuterSize() const;
  QSize FrameSize() const;
  bool KeepRequestedSize();
  void RunResizeRules();
  void PlaceResizedControls();
  void WirePanel();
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
  KeyPreview* key_preview_ = nullptr;

  WindowLayout layout_ = DefinedLayout();
  int current_buffer_ = 0;
  // The outer size last asked for in twips, kept exactly while the window has its pixels.
  TwipSize requested_outer_{};
  QSize requested_pixels_;
  QSize requested_frame_;
  TwipSize applied_outer_{};
};

}  // namespace skeda
