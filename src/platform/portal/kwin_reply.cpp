/*
 * Stores a KWin script's answer and ends the wait for it, once the sender proves to be KWin.
 */
#include "platform/portal/kwin_reply.h"

#include <QDBusMessage>

namespace skeda {

void KWinReply::Answer(const QString& json) {
  if (!calledFromDBus() || message().service() != kwin) return;
  answer = json;
  loop.quit();
}

}  // namespace skeda
