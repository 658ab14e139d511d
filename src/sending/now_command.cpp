#include "sending/now_command.h"

namespace skeda {

Text CantSendMessage(TextView reason) {
  Text message = u"can't send";
  if (!reason.empty()) {
    message += u": ";
    message += reason;
  }
  return message;
}

void Command3Click(KeystrokeSender& sender, const MacroDefinition& definition,
                   const TextBox& output_box, MessageBox& message_box) {
  // A second send started from inside a running one would interleave their keystrokes.
  if (sender.Sending()) return;
  bool title_empty = definition.target_application.empty();
  bool sent = sender.SendToApplication(output_box.GetText());
  if (title_empty || !sent) message_box.Show(CantSendMessage(sender.FailureReason()));
}

}  // namespace skeda
