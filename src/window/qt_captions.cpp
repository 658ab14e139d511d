/*
 * Puts captions on buttons so that they read literally. Set keeps the whole caption for the tool
 * tip and accessible name, while Show derives the visible, possibly elided text from it. The event
 * filter repeats Show when the button's size, font or style changes, always starting from the
 * stored caption.
 */
#include "window/qt_captions.h"

#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "window/qt_strings.h"

namespace skeda {

QtButtonCaption::QtButtonCaption(QAbstractButton* button, std::function<void()> set,
                                 std::function<int()> uncovered)
    : button_(button),
      set_(std::move(set)),
      uncovered_(std::move(uncovered)),
      tooltip_(button->toolTip()) {
  button_->installEventFilter(this);
}

void QtButtonCaption::Set(const Text& caption) {
  caption_ = ToQString(caption);
  // Built from the tool tip saved at construction, so repeated calls do not pile up old captions.
  button_->setToolTip(tooltip_ + QLatin1Char('\n') + caption_);
  button_->setAccessibleName(caption_);
  Show();
  set_();
}

bool QtButtonCaption::eventFilter(QObject* watched, QEvent* event) {
  if (watched == button_ &&
      (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
       event->type() == QEvent::StyleChange)) {
    Show();
  }
  // False lets the button still handle the event itself.
  return false;
}

void QtButtonCaption::Show() {
  // Null until the first Set, so earlier events leave the button's own text alone.
  if (caption_.isNull()) return;
  // The caption starts right of the check box's indicator.
  QStyleOptionButton option;
  option.initFrom(button_);
  const int left =
      button_->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button_).left();
  const int width = std::min(uncovered_(), button_->width()) - left;
  const QString shown = button_->fontMetrics().elidedText(caption_, Qt::ElideMiddle, width);
  // Ampersands are doubled only after eliding, so the doubling neither counts towards the width
  // nor gets cut apart.
  button_->setText(LiteralCaption(ViewOf(shown)));
}

void QtBufferBar::SetCaption(int index, const Text& caption) {
  buttons_[static_cast<std::size_t>(index)]->setText(LiteralCaption(caption));
}

}  // namespace skeda
