#include "sending/now_command.h"

namespace skeda {

void Command3Click(KeystrokeSender& sender, const MacroDefinition& definition,
                   const TextBox& output_box, MessageBox& message_box) {
  // A second send started from inside a running one would interleave their keystrokes.
  if (sender.Sending()) return;
  bool title_empty = definition.target_application.empty();
  bool sent = sender.SendToApplication(output_box.GetText());
  if (title_empty || !sent) message_box.Show(u"can't send");
}

}  // namespace skeda
