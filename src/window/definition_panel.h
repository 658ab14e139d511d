// Keeps the one MacroDefinition in step with the controls of the definition panel: every
// edit changes its field at once, and Show puts the record into the controls.
#pragma once

#include <array>

#include "definitions/macro_definition.h"
#include "window/frm_skeda_controls.h"
#include "window/qt_text_box.h"

namespace skeda {

class DefinitionPanel {
 public:
  DefinitionPanel(const FrmSkedaControls& controls, std::array<QtTextBox*, 3> templates,
                  MacroDefinition& definition);
  DefinitionPanel(const DefinitionPanel&) = delete;
  DefinitionPanel& operator=(const DefinitionPanel&) = delete;

  // Sets every control from the record.
  void Show();

 private:
  const FrmSkedaControls& c_;
  std::array<QtTextBox*, 3> templates_;
  MacroDefinition& definition_;
  bool showing_ = false;
};

}  // namespace skeda
