// The GNOME portal's consent dialog answered as a user would, by tests/gnome/answer-consent,
// which waits for the dialog to take the focus and presses keys through the outer X server. The
// portal of GNOME 43 keeps no consent, so every session a send opens asks again.
#pragma once

#include <string>

#include "targets.h"

namespace skeda {

enum class Consent { kAllow, kRefuse };

class ConsentAnswer {
 public:
  // Answers the next dialog; a dialog not yet answered when this object goes stays open.
  explicit ConsentAnswer(Consent consent)
      : answerer_({SKEDA_ANSWER_CONSENT, consent == Consent::kAllow ? "allow" : "refuse"}, {}) {}

 private:
  Process answerer_;
};

}  // namespace skeda
