// The GotFocus and LostFocus events of controls, as the desktop's forms raise them: a focus
// that moves between controls of the window, not one that leaves with the window or a menu.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace skeda {

class FocusEvents final : public QObject {
 public:
  using Handler = std::function<void()>;
  // Calls got when the widget gets the focus and lost when it loses it.
  FocusEvents(QWidget* widget, Handler got, Handler lost);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler got_;
  Handler lost_;
};

}  // namespace skeda
