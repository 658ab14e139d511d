// The GNOME portal's consent dialog answered as a user would, by tests/gnome/answer-consent,
// which waits for the dialog to take the focus and presses keys as a user would. The portal of
// GNOME 43 keeps no consent, so every session asks again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "targets.h"

namespace skeda {

enum class Consent { kAllow, kRefuse };

// Answers the next dialog while the process lives; a dialog not yet answered when it ends stays
// open.
inline std::unique_ptr<Process> AnswerConsent(Consent consent) {
  return std::make_unique<Process>(
      std::vector<std::string>{SKEDA_ANSWER_CONSENT,
                               consent == Consent::kAllow ? "allow" : "refuse"},
      std::vector<std::string>{});
}

}  // namespace skeda
