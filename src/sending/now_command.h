// The "&now" command: types the whole output box into the target window.
#pragma once

#include "definitions/macro_definition.h"
#include "platform/dialogs.h"
#include "platform/text_box.h"
#include "sending/keystroke_sender.h"

namespace skeda {

// The message of a send that failed: "can't send", followed by the reason where one is known.
Text CantSendMessage(TextView reason);

// The Click handler of Command3 ("&now"): sends a copy of the output box text and shows
// "can't send" when the target title is empty or the send returns false. Ignored while a
// send is running.
void Command3Click(KeystrokeSender& sender, const MacroDefinition& definition,
                   const TextBox& output_box, MessageBox& message_box);

}  // namespace skeda
