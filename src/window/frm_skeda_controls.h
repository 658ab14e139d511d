// Every control of the main window, as the window's builder creates them.
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace skeda {

struct FrmSkedaControls {
  // Tool buttons.
  QGroupBox* frame3 = nullptr;
  std::array<QToolButton*, 2> cmd_file{};  // "&new", "&save"
  QToolButton* command1 = nullptr;         // "con&vert"
  QToolButton* command2 = nullptr;         // "c&opy"

  // Definition panel.
  QGroupBox* frame1 = nullptr;
  std::array<QPushButton*, 7> cmd_val{};
  std::array<QLineEdit*, 7> txt_val{};
  std::array<QPushButton*, 7> cmd_case{};
  std::array<QListWidget*, 7> lst_case{};
  QFrame* line1 = nullptr;
  QFrame* line2 = nullptr;
  QCheckBox* chk_keys = nullptr;
  QLabel* label5 = nullptr;
  QLineEdit* txt_line_sep = nullptr;
  QCheckBox* chk_tab = nullptr;
  QLabel* label3 = nullptr;
  QLineEdit* txt_fld_sep = nullptr;
  QCheckBox* chk_distinct = nullptr;
  QLabel* label1 = nullptr;
  std::array<QLabel*, 2> label2{};
  QLineEdit* start_val = nullptr;
  QLineEdit* skip_val = nullptr;

  // Saved definitions and the template editors.
  QGroupBox* frame2 = nullptr;
  QComboBox* cmb_skeda = nullptr;
  std::array<QPlainTextEdit*, 3> txt_skeda{};

  // Output workspace.
  QGroupBox* frame4 = nullptr;
  std::array<QCheckBox*, 2> chk_file{};
  QPushButton* command8 = nullptr;  // "Open it"
  QLabel* label4 = nullptr;
  QLineEdit* txt_anwendung = nullptr;
  QPushButton* command3 = nullptr;  // "&now"
  QPushButton* command6 = nullptr;  // "&Insert"
  std::array<QPushButton*, 2> command4{};
  QPushButton* command10 = nullptr;  // "&Text C/AL"
  QPushButton* command7 = nullptr;   // "Find (Ctrl-F)"
  QPushButton* command5 = nullptr;   // "Clear"
  std::array<QPushButton*, 5> cmd_clip{};
  QWidget* shape1 = nullptr;
  QPlainTextEdit* txt_out = nullptr;
  QPushButton* command9 = nullptr;  // cancel picture, shown while a run lasts
};

// Creates every control in the window at its defined place, in the order of the Tab key.
FrmSkedaControls BuildControls(QWidget* window);

}  // namespace skeda
