// The window's start size, kept while the window manager is still taking the window in.
#pragma once

#include <QSize>
#include <optional>

namespace skeda {

// The outer size asked for at start is the layout's. The window manager's frame becomes known
// late, and a window manager that is still busy (a flood of key map changes keeps one busy for
// seconds) may size the new window itself: when a window of another program closed shortly
// before, the server can give its id to this window while the window manager's requests for the
// old one are still to come. Until the window is on the screen at the outer size asked for,
// every other size is answered with the request again, a few times at most, so that a window
// manager that insists on its own size wins in the end. Once there, a size change is the user's.
class StartSize {
 public:
  // The client size for the outer size, less the frame as known so far.
  QSize Request(QSize outer, QSize frame);
  // The size, frame or exposure of the window may have changed: the client size to ask for
  // again, or nothing.
  std::optional<QSize> Check(QSize client, QSize frame, bool exposed);

 private:
  static constexpr int kMaxRequests = 4;
  QSize outer_;
  int requests_ = 0;
  bool settled_ = false;
};

}  // namespace skeda
