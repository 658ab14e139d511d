/*
 * Paints a push button and a check box from the style's own parts but draws their captions
 * separately, with word wrap. Both start from initStyleOption, so the drawing follows the widget's
 * state, and both take their text flags from CaptionFlags.
 */
#include "window/wrapping_buttons.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace skeda {

namespace {

int CaptionFlags(const QWidget* widget, const QStyleOption& option, int alignment) {
  // The style decides whether the access key is underlined; either flag keeps its "&" out of the
  // drawn caption.
  const bool underline = widget->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, widget);
  return alignment | Qt::TextWordWrap | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
}

}  // namespace

void WrappingPushButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // Without its text the control draws everything but the caption, which would otherwise appear
  // twice.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.drawItemText(area, CaptionFlags(this, option, Qt::AlignCenter), option.palette,
                       isEnabled(), caption, QPalette::ButtonText);
}

void WrappingCheckBox::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  // Centred over the full height: an indicator 13 high in a control 33 high starts at 10.
  option.rect.moveTop((height() - option.rect.height()) / 2);
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
  QRect area = rect();
  // QRect::right() is the last column inside the rectangle, hence the + 1.
  area.setLeft(option.rect.right() + 1 + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
  painter.drawItemText(area, CaptionFlags(this, option, Qt::AlignLeft | Qt::AlignVCenter),
                       palette(), isEnabled(), text(), QPalette::WindowText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The same area and flags as for the caption, so that the frame fits the wrapped lines.
    focus.rect = painter.boundingRect(
        area, CaptionFlags(this, option, Qt::AlignLeft | Qt::AlignVCenter), text());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace skeda
