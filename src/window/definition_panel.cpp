#include "window/definition_panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "window/check_value.h"
#include "window/qt_strings.h"

namespace skeda {

namespace {

// The handler keeps references to the field and the flag, and the connection lasts as long as the
// widget, so both must stay alive while the widget can still change.
void Bind(QLineEdit* edit, Text& field, const bool& showing) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [&field, &showing](const QString& text) {
    if (!showing) field = ToText(text);
  });
}

void Bind(QCheckBox* box, bool& flag, const bool& showing) {
  OnCheckValueChanged(box, box, [box, &flag, &showing] {
    if (!showing) flag = CheckValue(box) != kUnchecked;
  });
}

void ShowText(QLineEdit* edit, const Text& text) {
  edit->setText(ToQString(text));
  // Setting the text leaves the cursor at the end, where a long value would show only its tail.
  edit->setCursorPosition(0);
}

}  // namespace

DefinitionPanel::DefinitionPanel(const FrmSkedaControls& controls,
                                 std::array<QtTextBox*, 3> templates, MacroDefinition& definition)
    : c_(controls), templates_(templates), definition_(definition) {
  for (std::size_t i = 0; i < 7; ++i) {
    Bind(c_.txt_val[i], definition_.constants[i], showing_);
    QObject::connect(c_.lst_case[i], &QListWidget::currentRowChanged, c_.lst_case[i],
                     [this, i](int row) {
                       // The row number is the stored CaseMode value, so the list order must match
                       // the enum. With no current row Qt reports -1, which is stored as 0.
                       if (!showing_)
                         definition_.case_modes[i] = static_cast<CaseMode>(row < 0 ? 0 : row);
                     });
  }
  Bind(c_.start_val, definition_.iterator_start, showing_);
  Bind(c_.skip_val, definition_.skip_lines, showing_);
  Bind(c_.txt_fld_sep, definition_.field_separators, showing_);
  Bind(c_.txt_line_sep, definition_.line_separators, showing_);
  Bind(c_.txt_anwendung, definition_.target_application, showing_);
  Bind(c_.chk_tab, definition_.tab_separates_lines, showing_);
  Bind(c_.chk_distinct, definition_.distinct_results, showing_);
  for (std::size_t i = 0; i < 3; ++i) {
    QtTextBox* box = templates_[i];
    box->OnTextChanged([this, box, i] {
      if (!showing_) definition_.templates[i] = box->GetText();
    });
  }
}

void DefinitionPanel::Show() {
  // The widgets signal during the calls below, before those return. The flag has to stay up until
  // the last one is filled, and a return in between would leave later edits unrecorded.
  showing_ = true;
  for (std::size_t i = 0; i < 7; ++i) {
    ShowText(c_.txt_val[i], definition_.constants[i]);
    c_.lst_case[i]->setCurrentRow(static_cast<int>(definition_.case_modes[i]));
  }
  ShowText(c_.start_val, definition_.iterator_start);
  ShowText(c_.skip_val, definition_.skip_lines);
  ShowText(c_.txt_fld_sep, definition_.field_separators);
  ShowText(c_.txt_line_sep, definition_.line_separators);
  ShowText(c_.txt_anwendung, definition_.target_application);
  SetCheckValue(c_.chk_tab, definition_.tab_separates_lines ? kChecked : kUnchecked);
  SetCheckValue(c_.chk_distinct, definition_.distinct_results ? kChecked : kUnchecked);
  for (std::size_t i = 0; i < 3; ++i) templates_[i]->SetText(definition_.templates[i]);
  showing_ = false;
}

}  // namespace skeda
