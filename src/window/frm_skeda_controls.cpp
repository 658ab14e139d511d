/*
 * Creates the window's controls with their names, places, captions and tooltips, and returns them
 * as a struct of pointers. BuildControls runs four builders, each filling its own part of the
 * struct through small helpers that set what controls of one kind share. The widgets belong to
 * their Qt parents, so the pointers are valid only as long as the window lives. Places are in
 * twips from the parent's top left corner. Siblings created later lie on top, so the order of
 * creation matters wherever places overlap.
 */
#include "window/frm_skeda_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <limits>

#include "window/fonts.h"
#include "window/frame_box.h"
#include "window/icons.h"
#include "window/layout.h"
#include "window/marker_shape.h"
#include "window/twips.h"
#include "window/wrapping_buttons.h"

namespace skeda {

namespace {

// Every control is created here. Widget is the concrete class, which lets a helper build a
// subclass such as WrappingPushButton and return it as its Qt base.
template <class Widget>
Widget* Make(QWidget* parent, const QString& name, TwipRect place) {
  auto* widget = new Widget(parent);
  widget->setObjectName(name);
  PlaceInTwips(widget, place);
  return widget;
}

// Indexed("cmdVal", 2) gives "cmdVal(2)".
QString Indexed(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The frame gets no title, which FrameBox needs for its quick way of painting.
QGroupBox* MakeFrame(QWidget* window, const char* name, TwipRect place) {
  return Make<FrameBox>(window, QString::fromLatin1(name), place);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        TwipRect place, const QString& tooltip = {}) {
  auto* button = Make<WrappingPushButton>(parent, name, place);
  button->setText(caption);
  button->setToolTip(tooltip);
  // Keeps a button from becoming the default button just because it has the focus.
  button->setAutoDefault(false);
  return button;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& caption,
                            Picture picture, TwipRect place, const QString& tooltip) {
  auto* button = Make<QToolButton>(parent, QString::fromLatin1(name), place);
  button->setText(caption);
  button->setToolTip(tooltip);
  button->setIcon(PictureIcon(picture));
  button->setIconSize(QSize(24, 24));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // A QToolButton takes the focus only by Tab unless told otherwise; this lets a click move it
  // there too.
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption,
                        TwipRect place, const QString& tooltip = {}) {
  auto* box = Make<WrappingCheckBox>(parent, name, place);
  box->setText(caption);
  box->setToolTip(tooltip);
  return box;
}

QLineEdit* MakeLineEdit(QWidget* parent, const QString& name, TwipRect place,
                        const QString& tooltip = {}, const QString& text = {}) {
  auto* edit = Make<QLineEdit>(parent, name, place);
  // A stored value is never cut to Qt's default limit of 32767 characters.
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->setToolTip(tooltip);
  // Set after the limit, because a line edit cuts its text to the limit in force.
  edit->setText(text);
  return edit;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, TwipRect place) {
  auto* label = Make<QLabel>(parent, name, place);
  label->setText(caption);
  // Without this QLabel guesses the format and would render a caption that looks like markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPlainTextEdit* MakeTextBox(QWidget* parent, const QString& name, TwipRect place,
                            const QString& tooltip) {
  auto* box = Make<QPlainTextEdit>(parent, name, place);
  box->setFont(CourierFont());
  // Each line of text stays on one row; long ones scroll sideways.
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setToolTip(tooltip);
  return box;
}

// Base and Text are the roles a text edit paints its background and its characters with. The
// palette is changed as a copy and has to be set again to take effect.
void UseTooltipColours(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
  widget->setPalette(palette);
}

QFrame* MakeLine(QWidget* parent, const char* name, QFrame::Shape shape, TwipRect place) {
  auto* line = Make<QFrame>(parent, QString::fromLatin1(name), place);
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Plain);
  QPalette palette = line->palette();
  // A plain frame line is drawn in the WindowText colour, so the dark shade goes into that role.
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Dark));
  line->setPalette(palette);
  return line;
}

// The buttons are children of Frame3. Within each pair they stand 105 apart, with a wider gap of
// 825 between save and convert; the last ends at 5535, leaving the same margin of 120 as on the
// left.
void BuildToolButtons(QWidget* window, FrmSkedaControls& c) {
  c.frame3 = MakeFrame(window, "Frame3", {0, 0, 5655, 1215});
  c.cmd_file[0] = MakeToolButton(c.frame3, "CmdFile(0)", QStringLiteral("&new"), Picture::kNew,
                                 {120, 240, 1095, 855}, QStringLiteral("define a new macro"));
  c.cmd_file[1] = MakeToolButton(c.frame3, "CmdFile(1)", QStringLiteral("&save"), Picture::kSave,
                                 {1320, 240, 1095, 855}, QStringLiteral("save the current macro"));
  c.command1 = MakeToolButton(c.frame3, "Command1", QStringLiteral("con&vert"), Picture::kConvert,
                              {3240, 240, 1095, 855},
                              QStringLiteral("convert clipboard to textbox or file"));
  c.command2 = MakeToolButton(c.frame3, "Command2", QStringLiteral("c&opy"), Picture::kCopy,
                              {4440, 240, 1095, 855}, QStringLiteral("copy textbox to clipboord"));
}

void BuildDefinitionPanel(QWidget* window, FrmSkedaControls& c) {
  c.frame1 = MakeFrame(window, "Frame1", {0, 1200, 5655, 3135});
  QWidget* f = c.frame1;
  for (int i = 0; i < 7; ++i) {
    // Rows are 240 apart, from 240 for row 0 to 1680 for row 6. The controls are 255 or 285 tall,
    // so each row slightly covers the bottom of the one above.
    const float y = 240.0f + 240.0f * static_cast<float>(i);
    // The letters run from A to G, matching $A..$G in the macros; the ampersand makes each one an
    // Alt shortcut. The second column does the same with 1 to 7 for the fields.
    c.cmd_val[i] = MakeButton(f, Indexed("cmdVal", i), QStringLiteral("&%1").arg(QChar('A' + i)),
                              {120, y, 495, 255});
    c.txt_val[i] = MakeLineEdit(f, Indexed("txtVal", i), {600, y, 3075, 285});
    c.cmd_case[i] =
        MakeButton(f, Indexed("cmdCase", i), QStringLiteral("&%1").arg(i + 1), {3960, y, 495, 255});
    // A list box of a button's height, so that little more than one choice is in view at a time.
    c.lst_case[i] = Make<QListWidget>(f, Indexed("LstCase", i), {4440, y, 975, 255});
    // The items are one line each: the view measures one of them instead of every one.
    c.lst_case[i]->setUniformItemSizes(true);
    // The order fixes the row numbers: 0 is "don't", 1 "Word", 2 "lower" and 3 "UPPER".
    c.lst_case[i]->addItems({QStringLiteral("don't\t"), QStringLiteral("Word"),
                             QStringLiteral("lower"), QStringLiteral("UPPER")});
    // No row is current until one is set.
    c.lst_case[i]->setCurrentRow(-1);
    // A horizontal bar would take up the little height there is; with eliding off, a wide item is
    // cut at the edge instead of ending in dots.
    c.lst_case[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.lst_case[i]->setTextElideMode(Qt::ElideNone);
    c.lst_case[i]->setToolTip(QStringLiteral("how to normalize fieldnames"));
  }
  c.line2 = MakeLine(f, "Line2", QFrame::VLine, {3840, 120, 15, 3000});
  c.line1 = MakeLine(f, "Line1", QFrame::HLine, {0, 2040, 5640, 15});
  c.chk_keys =
      MakeCheckBox(f, QStringLiteral("chkKeys"), QStringLiteral("&keys as text"),
                   {120, 2160, 975, 495}, QStringLiteral("insert keys as text into macro"));
  c.label5 = MakeLabel(f, QStringLiteral("Label5(0)"), QStringLiteral("Separators: Line"),
                       {1080, 2160, 1335, 255});
  // This box ends at 3015. The Tab check box is a child of the window, yet falls in the same row:
  // Frame1 starts at 1200, and 3360 - 1200 = 2160.
  c.txt_line_sep =
      MakeLineEdit(f, QStringLiteral("txtLineSep"), {2520, 2160, 495, 285},
                   QStringLiteral("additional list of charactor for separating lines"));
  c.label3 =
      MakeLabel(f, QStringLiteral("Label3"), QStringLiteral("Field"), {1920, 2520, 495, 255});
  c.txt_fld_sep =
      MakeLineEdit(f, QStringLiteral("TxtFldSep"), {2520, 2520, 1215, 285},
                   QStringLiteral("additional list of charactor for separating fields"));
  c.chk_distinct = MakeCheckBox(f, QStringLiteral("chkDistinct"),
                                QStringLiteral("Distinct results"), {120, 2640, 1095, 435});
  c.label1 =
      MakeLabel(f, QStringLiteral("Label1"), QStringLiteral("Iterator"), {4080, 2160, 615, 255});
  // DialogFont returns a fresh copy, so the underline stays with this one heading.
  QFont underlined = DialogFont();
  underlined.setUnderline(true);
  c.label1->setFont(underlined);
  c.label2[0] =
      MakeLabel(f, QStringLiteral("Label2(0)"), QStringLiteral("Start:"), {4080, 2400, 615, 255});
  // The initial text only lasts until DefinitionPanel::Show puts in the value of the record; the
  // same goes for the skip box.
  c.start_val = MakeLineEdit(f, QStringLiteral("StartVal"), {4680, 2280, 735, 285},
                             QStringLiteral("starting value for iterator $I"), QStringLiteral("1"));
  c.label2[1] =
      MakeLabel(f, QStringLiteral("Label2(1)"), QStringLiteral("Skip:"), {4080, 2640, 615, 255});
  c.skip_val = MakeLineEdit(f, QStringLiteral("SkipVal"), {4680, 2640, 735, 285},
                            QStringLiteral("no. of input line to be skipped"), QStringLiteral("0"));
  // The window-level check box that completes the row of line separators.
  c.chk_tab =
      MakeCheckBox(window, QStringLiteral("ChkTab"), QStringLiteral("Tab"), {3120, 3360, 615, 255});
}

void BuildTemplates(QWidget* window, FrmSkedaControls& c) {
  c.frame2 = MakeFrame(window, "Frame2", {0, 4320, 5655, 5295});
  c.cmb_skeda = Make<QComboBox>(c.frame2, QStringLiteral("cmbSkeda"), {120, 240, 5415, 315});
  c.cmb_skeda->setEditable(false);
  // Lead-in and lead-out are placed in the window, the iteration box in Frame2, which starts at
  // 4320. In window terms the iteration box begins at 4320 + 1680 = 6000, just where the lead-in
  // ends at 6015. Moving the frame alone would pull the three apart.
  c.txt_skeda[0] = MakeTextBox(
      window, Indexed("TxtSkeda", 0), {120, 5040, 5415, 975},
      QStringLiteral("here you place the leadin macro, use $A..$G for constants and $T for tabs"));
  c.txt_skeda[1] = MakeTextBox(
      c.frame2, Indexed("TxtSkeda", 1), {120, 1680, 5415, 2655},
      QStringLiteral("here you place the iteration macro, use $A..$G for constants, $1..$7 for "
                     "fields, $I for iterator and $T for tabs"));
  c.txt_skeda[2] = MakeTextBox(
      window, Indexed("TxtSkeda", 2), {120, 8640, 5415, 975},
      QStringLiteral("here you place the leadout macro, use $A..$G for constants and $T for tabs"));
}

void BuildOutput(QWidget* window, FrmSkedaControls& c) {
  c.frame4 = MakeFrame(window, "Frame4", {5760, 0, 5295, 9615});
  QWidget* f = c.frame4;
  c.chk_file[0] =
      MakeCheckBox(f, Indexed("ChkFile", 0), QStringLiteral("export to file"),
                   {120, 240, 5055, 375}, QStringLiteral("mark to export converted text to file"));
  // Lies over the right end of the check box, as both end at 5175; being created later, it is on
  // top and gets the clicks there.
  c.command8 =
      MakeButton(f, QStringLiteral("Command8"), QStringLiteral("Open it"), {4080, 240, 1095, 375});
  c.label4 =
      MakeLabel(f, QStringLiteral("Label4"), QStringLiteral("send to"), {120, 720, 735, 375});
  c.txt_anwendung = MakeLineEdit(
      f, QStringLiteral("TxtAnwendung"), {960, 600, 2175, 375},
      QStringLiteral("Name der empfangenden Applikation (lt. Taskbar). Angabe eines eindeutigen "
                     "Beginns reicht aus."));
  c.chk_file[1] =
      MakeCheckBox(f, Indexed("ChkFile", 1), QStringLiteral("directly"), {3240, 600, 855, 375},
                   QStringLiteral("mark to send immediately to application"));
  c.command3 = MakeButton(f, QStringLiteral("Command3"), QStringLiteral("&now"),
                          {4080, 600, 1095, 375}, QStringLiteral("send to application now"));
  c.command6 =
      MakeButton(f, QStringLiteral("Command6"), QStringLiteral("&Insert"), {120, 1080, 735, 495});
  c.command4[0] =
      MakeButton(f, Indexed("Command4", 0), QStringLiteral("Indent (&+)"), {960, 1080, 735, 495});
  c.command4[1] =
      MakeButton(f, Indexed("Command4", 1), QStringLiteral("Indent (&-)"), {1800, 1080, 735, 495});
  c.command10 = MakeButton(f, QStringLiteral("Command10"), QStringLiteral("&Text C/AL"),
                           {2760, 1080, 735, 495}, QStringLiteral("Insert, Indent(-), Copy"));
  c.command7 = MakeButton(f, QStringLiteral("Command7"), QStringLiteral("Find (Ctrl-F)"),
                          {3600, 1080, 735, 495});
  c.command5 =
      MakeButton(f, QStringLiteral("Command5"), QStringLiteral("Clear"), {4440, 1080, 735, 495});
  // These are starting places, which PlaceResizedControls replaces with those of the layout. The
  // buttons are 975 wide, so neighbours overlap, the first two by 135 and the others by 15.
  const float lefts[5] = {240, 1080, 2040, 3000, 3960};
  for (int i = 0; i < 5; ++i) {
    c.cmd_clip[i] = MakeButton(f, Indexed("CmdClip", i), QString(), {lefts[i], 1680, 975, 375});
  }
  // Starts under the first button with the same left and width; MoveMarker later shifts it. The
  // output box starts at 2100 and is created afterwards, so it covers the lower part of the
  // marker.
  c.shape1 = Make<MarkerShape>(f, QStringLiteral("Shape1"), {240, 2040, 975, 100});
  c.txt_out = MakeTextBox(f, QStringLiteral("TxtOut"), {120, 2100, 5055, 3615},
                          QStringLiteral("result of conversion"));
  UseTooltipColours(c.txt_out);

  // Created last in this frame, so it lies over the output box once shown. It starts hidden, and
  // FrmSkeda hands it to the busy indicator.
  c.command9 = Make<QPushButton>(f, QStringLiteral("Command9"), {120, 2040, 1935, 1695});
  c.command9->setIcon(PictureIcon(Picture::kCancel));
  c.command9->setIconSize(QSize(64, 64));
  c.command9->setToolTip(QStringLiteral("convert clipboard to textbox or file"));
  c.command9->setDefault(true);
  QPalette palette = c.command9->palette();
  palette.setColor(QPalette::Button, palette.color(QPalette::Shadow));
  c.command9->setPalette(palette);
  // Fills the whole rectangle with the Button colour set above, even where the style itself paints
  // nothing.
  c.command9->setAutoFillBackground(true);
  c.command9->hide();
}

}  // namespace

// The window must outlive the use of the result. The raises come after all four builders, so they
// hold whatever order the frames were created in.
FrmSkedaControls BuildControls(QWidget* window) {
  FrmSkedaControls controls;
  BuildToolButtons(window, controls);
  BuildDefinitionPanel(window, controls);
  BuildTemplates(window, controls);
  BuildOutput(window, controls);
  // Window-level controls lie over the frames of the left column.
  controls.chk_tab->raise();
  // The iteration box needs no raise: as a child of Frame2 it is drawn above that frame anyway.
  controls.txt_skeda[0]->raise();
  controls.txt_skeda[2]->raise();
  return controls;
}

}  // namespace skeda
