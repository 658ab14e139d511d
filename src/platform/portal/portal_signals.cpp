/*
 * Records what the portal signals, then ends the loop that waits for it.
 */
#include "platform/portal/portal_signals.h"

namespace skeda {

void RequestWatch::Response(uint response, const QVariantMap& values) {
  code = response;
  results = values;
  loop.quit();
}

void RequestWatch::PortalGone() {
  portal_gone = true;
  loop.quit();
}

}  // namespace skeda
