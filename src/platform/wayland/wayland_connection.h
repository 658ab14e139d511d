// A connection to the Wayland compositor: its seat, the toplevel windows it lists and the
// virtual keyboard manager, with bounded waits for what it answers.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;
struct zwp_virtual_keyboard_manager_v1;

namespace skeda {

class WaylandConnection {
 public:
  struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string title;   // UTF-8
    std::string app_id;  // the program's, as it names itself
    bool activated = false;
    std::uint64_t activated_order = 0;  // higher: activated more recently
  };

  // Connects to the compositor that WAYLAND_DISPLAY names and learns its globals and windows.
  WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;
  ~WaylandConnection();

  // False when no compositor answered or the connection has been lost since.
  bool ok() const { return display_ != nullptr && !lost_; }
  bool connected() const { return display_ != nullptr; }
  bool lost() const { return lost_; }

  wl_display* display() const { return display_; }
  wl_seat* seat() const { return seat_; }
  bool lists_toplevels() const { return toplevel_manager_ != nullptr; }
  zwp_virtual_keyboard_manager_v1* keyboards() const { return keyboards_; }
  // True while the seat has a keyboard, the user's or a virtual one.
  bool seat_has_keyboard() const { return seat_has_keyboard_; }

  // The windows that are open, by an id that no other window of this process ever gets.
  const std::map<std::uint64_t, Toplevel>& toplevels() const { return toplevels_; }

  // Handles what has arrived without waiting; false when the connection is lost.
  bool DispatchPending();
  // Handles events until the condition holds; false when the time ran out first or the
  // connection was lost.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
  // Waits until the compositor has handled every request sent so far.
  bool Roundtrip(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Sends the requests written so far; false when the connection is lost.
  bool Flush();

 private:
  static void HandleGlobal(void* data, wl_registry* registry, std::uint32_t name,
                           const char* interface, std::uint32_t version);
  static void HandleGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  static void HandleCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  static void HandleSeatName(void* data, wl_seat* seat, const char* name);
  static void HandleToplevel(void* data, zwlr_foreign_toplevel_manager_v1* manager,
                             zwlr_foreign_toplevel_handle_v1* handle);
  static void HandleFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager);
  void AddToplevel(zwlr_foreign_toplevel_handle_v1* handle);
  // Waits up to the time for events and handles them.
  bool Dispatch(int timeout_ms);
  bool Lose();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_foreign_toplevel_manager_v1* toplevel_manager_ = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
  bool seat_has_keyboard_ = false;
  bool lost_ = false;
  std::map<std::uint64_t, Toplevel> toplevels_;
  std::uint64_t activations_ = 0;
};

}  // namespace skeda
