/*
 * Request records the outer size and restarts the count; Check then repeats the request until the
 * window settles.
 */
#include "window/start_size.h"

namespace skeda {

QSize StartSize::Request(QSize outer, QSize frame) {
  outer_ = outer;
  requests_ = 0;
  settled_ = false;
  return outer - frame;
}

std::optional<QSize> StartSize::Check(QSize client, QSize frame, bool exposed) {
  if (settled_) return std::nullopt;
  const QSize wanted = outer_ - frame;
  if (client == wanted) {
    // A matching size before exposure leaves later changes still open to correction.
    settled_ = exposed;
    return std::nullopt;
  }
  if (requests_ == kMaxRequests) {
    settled_ = true;
    return std::nullopt;
  }
  ++requests_;
  return wanted;
}

}  // namespace skeda
