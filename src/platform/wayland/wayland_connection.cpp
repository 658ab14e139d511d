/*
 * Holds one client connection to the compositor: it binds the seat, the toplevel manager and the
 * virtual keyboard manager from the registry and mirrors the open windows in a map keyed by id.
 * The listeners change that state, and they run only while Dispatch handles events, so the map and
 * flags move only during a wait, a roundtrip or a DispatchPending call. Requests written elsewhere
 * on the connection leave with the next Flush, which Dispatch also does before it sleeps. A
 * failure in reading or sending ends in Lose, after which ok() stays false and a new object is
 * needed.
 */
#include "platform/wayland/wayland_connection.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "foreign-toplevel-management-v1-client.h"
#include "virtual-keyboard-v1-client.h"

namespace skeda {
namespace {

// Ids stay unique across reconnections, so a window of a lost connection never matches one of
// the next.
std::atomic<std::uint64_t> next_toplevel_id{1};

// The user data of one toplevel handle. The pointer to the entry stays good while other windows
// come and go, because a std::map does not move its nodes. HandleClosed or the connection's
// destructor frees the record, whichever comes first.
struct ToplevelListener {
  WaylandConnection::Toplevel* toplevel;
  std::map<std::uint64_t, WaylandConnection::Toplevel>* toplevels;
  std::uint64_t id;
  std::uint64_t* activations;
};

void HandleTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title) {
  static_cast<ToplevelListener*>(data)->toplevel->title = title;
}

void HandleAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* app_id) {
  static_cast<ToplevelListener*>(data)->toplevel->app_id = app_id;
}

void HandleOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

// The event carries the full set of states, so a missing activated entry means the window lost it.
void HandleState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
  auto* listener = static_cast<ToplevelListener*>(data);
  bool activated = false;
  const auto* state = static_cast<const std::uint32_t*>(states->data);
  for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
    if (state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) activated = true;
  }
  WaylandConnection::Toplevel& toplevel = *listener->toplevel;
  // Only the change to activated takes a new number; a repeated state event keeps the old one.
  // Activating A, B and A again gives A 1, B 2, then A 3.
  if (activated && !toplevel.activated) toplevel.activated_order = ++*listener->activations;
  toplevel.activated = activated;
}

// Nothing is left to apply here, since each field is stored as its own event arrives.
void HandleDone(void*, zwlr_foreign_toplevel_handle_v1*) {}

void HandleClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
  auto* listener = static_cast<ToplevelListener*>(data);
  // This frees the Toplevel the listener points to, so references to the entry end here. The
  // listener supplies the id and must outlive the call.
  listener->toplevels->erase(listener->id);
  zwlr_foreign_toplevel_handle_v1_destroy(handle);
  delete listener;
}

void HandleParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

const zwlr_foreign_toplevel_handle_v1_listener kToplevelListener = {
    HandleTitle, HandleAppId, HandleOutput, HandleOutput,
    HandleState, HandleDone,  HandleClosed, HandleParent,
};

}  // namespace

WaylandConnection::WaylandConnection() {
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) return;
  // Static because libwayland keeps the pointer to a listener and does not copy it.
  static const wl_registry_listener registry_listener = {HandleGlobal, HandleGlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &registry_listener, this);
  // The globals, then the seat's capabilities and the toplevels that are open.
  Roundtrip();
  // The binds are sent while the first roundtrip is handling events, after its sync request, so
  // their answers are only certain to be in after a second one.
  Roundtrip();
}

// Proxies go before the display they belong to. A WaylandKeyboard keeps a reference to this object
// and flushes through it when destroyed, so it has to go first.
WaylandConnection::~WaylandConnection() {
  if (display_ == nullptr) return;
  for (auto& [id, toplevel] : toplevels_) {
    delete static_cast<ToplevelListener*>(
        zwlr_foreign_toplevel_handle_v1_get_user_data(toplevel.handle));
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
  }
  if (toplevel_manager_ != nullptr) zwlr_foreign_toplevel_manager_v1_destroy(toplevel_manager_);
  if (keyboards_ != nullptr) zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandConnection::HandleGlobal(void* data, wl_registry* registry, std::uint32_t name,
                                     const char* interface, std::uint32_t version) {
  auto* self = static_cast<WaylandConnection*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
    static const wl_seat_listener seat_listener = {HandleCapabilities, HandleSeatName};
    // The version is capped at what the listener has handlers for: a seat offered at 7 is bound at
    // 2, which has just the capabilities and name events.
    self->seat_ = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 2u)));
    wl_seat_add_listener(self->seat_, &seat_listener, self);
  } else if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 &&
             self->toplevel_manager_ == nullptr) {
    static const zwlr_foreign_toplevel_manager_v1_listener manager_listener = {HandleToplevel,
                                                                               HandleFinished};
    self->toplevel_manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
        registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u)));
    zwlr_foreign_toplevel_manager_v1_add_listener(self->toplevel_manager_, &manager_listener, self);
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0 &&
             self->keyboards_ == nullptr) {
    self->keyboards_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  }
}

void WaylandConnection::HandleGlobalRemove(void*, wl_registry*, std::uint32_t) {}

// The mask is complete each time, so the flag also falls back when the last keyboard leaves.
// WaylandKeyboard::Open waits on it.
void WaylandConnection::HandleCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
  static_cast<WaylandConnection*>(data)->seat_has_keyboard_ =
      (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
}

void WaylandConnection::HandleSeatName(void*, wl_seat*, const char*) {}

void WaylandConnection::HandleToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                                       zwlr_foreign_toplevel_handle_v1* handle) {
  static_cast<WaylandConnection*>(data)->AddToplevel(handle);
}

// Clearing the pointer makes lists_toplevels() false and keeps the destructor from destroying the
// manager twice. Windows already listed keep their entries.
void WaylandConnection::HandleFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
  auto* self = static_cast<WaylandConnection*>(data);
  zwlr_foreign_toplevel_manager_v1_destroy(manager);
  self->toplevel_manager_ = nullptr;
}

void WaylandConnection::AddToplevel(zwlr_foreign_toplevel_handle_v1* handle) {
  // Ids start at 1, so 0 never names a window.
  std::uint64_t id = next_toplevel_id++;
  Toplevel& toplevel = toplevels_[id];
  toplevel.handle = handle;
  zwlr_foreign_toplevel_handle_v1_add_listener(
      handle, &kToplevelListener, new ToplevelListener{&toplevel, &toplevels_, id, &activations_});
}

// Returns false so that a caller can record the loss and report it in one statement.
bool WaylandConnection::Lose() {
  lost_ = true;
  return false;
}

bool WaylandConnection::Flush() {
  if (!ok()) return false;
  while (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN) return Lose();
    // The socket is full: wait until the compositor has read some of it.
    pollfd out{wl_display_get_fd(display_), POLLOUT, 0};
    // The five seconds apply to each wait, not to the whole flush; a compositor that reads nothing
    // for that long counts as lost.
    if (poll(&out, 1, 5000) <= 0 || (out.revents & (POLLERR | POLLHUP)) != 0) return Lose();
  }
  return true;
}

// True means the connection is still usable, not that an event came. Once wl_display_prepare_read
// succeeds, every path must either read or cancel.
bool WaylandConnection::Dispatch(int timeout_ms) {
  if (!ok()) return false;
  // Preparing fails while events are still queued, so those are handled first.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return Lose();
  }
  // Requests must be out before the poll, or it could wait for the answer to something never sent.
  if (!Flush()) {
    wl_display_cancel_read(display_);
    return false;
  }
  pollfd in{wl_display_get_fd(display_), POLLIN, 0};
  int ready = poll(&in, 1, timeout_ms);
  if (ready <= 0) {
    wl_display_cancel_read(display_);
    return ready == 0 || errno == EINTR;
  }
  if (wl_display_read_events(display_) < 0) return Lose();
  if (wl_display_dispatch_pending(display_) < 0) return Lose();
  return true;
}

bool WaylandConnection::DispatchPending() {
  return Dispatch(0);
}

bool WaylandConnection::WaitUntil(const std::function<bool()>& condition,
                                  std::chrono::milliseconds timeout) {
  // One fixed deadline keeps unrelated events from extending the wait: with 5000 ms, an event
  // after 1200 ms leaves 3800 for the next poll.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  if (!DispatchPending()) return false;
  while (!condition()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Also keeps a negative time from poll, which would take it as no limit.
    if (left.count() <= 0) return false;
    if (!Dispatch(static_cast<int>(left.count()))) return false;
  }
  return true;
}

// The compositor handles requests in order, so the answer to the sync comes after the events that
// earlier requests caused.
bool WaylandConnection::Roundtrip(std::chrono::milliseconds timeout) {
  if (!ok()) return false;
  bool done = false;
  static const wl_callback_listener callback_listener = {
      [](void* data, wl_callback* callback, std::uint32_t) {
        if (data != nullptr) *static_cast<bool*>(data) = true;
        wl_callback_destroy(callback);
      },
  };
  wl_callback* callback = wl_display_sync(display_);
  wl_callback_add_listener(callback, &callback_listener, &done);
  // The wait can fail with done already set, when the callback ran and the connection was lost in
  // the same Dispatch. The callback is destroyed by then and must not be touched.
  if (WaitUntil([&] { return done; }, timeout)) return true;
  // The callback may still come; it must not write to this frame any more.
  if (!done) wl_proxy_set_user_data(reinterpret_cast<wl_proxy*>(callback), nullptr);
  return false;
}

}  // namespace skeda
