#include "platform/keystroke_router.h"

namespace skeda {

bool KeystrokeRouter::Activate(TextView title) {
  failure_.clear();
  typist_ = nullptr;
  if (title.empty()) return false;
  bool kept = target_ && target_->title == title && target_->backend->Exists(target_->id);
  if (!kept) target_ = Find(title);
  if (!target_) return false;
  if (!target_->backend->Activate(target_->id)) {
    failure_ = target_->backend->FailureReason();
    return false;
  }
  typist_ = target_->backend;
  // The compositor reports a window active before XWayland's server gives it the X focus; keys
  // sent before that reach no X window.
  for (KeystrokeBackend* backend : backends_) {
    if (backend != typist_) backend->AwaitFocus(target_->window_title);
  }
  return true;
}

std::optional<KeystrokeRouter::Target> KeystrokeRouter::Find(TextView title) {
  std::vector<std::vector<KeystrokeBackend::Window>> windows;
  Text unavailable;
  bool first_unavailable = false;
  for (KeystrokeBackend* backend : backends_) {
    Text reason = backend->Unavailable();
    if (backend == backends_.front()) first_unavailable = !reason.empty();
    if (!reason.empty()) {
      if (!unavailable.empty()) unavailable += u' ';
      unavailable += reason;
    }
    windows.push_back(reason.empty() ? backend->Windows()
                                     : std::vector<KeystrokeBackend::Window>{});
  }
  for (bool exact : {true, false}) {
    for (std::size_t i = 0; i < backends_.size(); ++i) {
      for (const KeystrokeBackend::Window& window : windows[i]) {
        if (exact ? window.title == title : window.title.starts_with(title)) {
          return Target{backends_[i], window.id, Text(title), window.title};
        }
      }
    }
  }
  // No match: the title is wrong, unless the back end of the session's own windows could not
  // be asked; a reason of another one (no X server in a Wayland session) would only mislead.
  if (first_unavailable) failure_ = unavailable;
  return std::nullopt;
}

void KeystrokeRouter::EndSend() {
  for (KeystrokeBackend* backend : backends_) backend->EndSend();
  target_.reset();
  typist_ = nullptr;
}

Text KeystrokeRouter::Untypable(const std::vector<std::vector<KeyAction>>& lines) {
  return typist_ ? typist_->Untypable(lines) : Text();
}

bool KeystrokeRouter::Type(const std::vector<KeyAction>& actions) {
  failure_.clear();
  if (typist_ == nullptr) return false;
  if (typist_->Type(actions)) return true;
  failure_ = typist_->FailureReason();
  return false;
}

}  // namespace skeda
