/*
 * Fetches the compositor's keymap over a short-lived Wayland connection and turns one of its
 * layouts into a set of keysyms. The listeners run only inside the roundtrips and leave what they
 * learn in a State on the caller's stack. Each roundtrip waits for the events the next request
 * depends on: first the seat, then its capabilities, then the keymap. The text received is then
 * compiled with xkbcommon and its keys are walked level by level.
 */
#include "platform/portal/wayland_keymap.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace skeda {
namespace {

struct State {
  wl_seat* seat = nullptr;
  bool has_keyboard = false;
  std::string keymap;
  std::uint32_t group = 0;
  bool have_keymap = false;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
  auto* state = static_cast<State*>(data);
  // Only the first seat announced is bound, at version 1. The later events of seat and keyboard
  // (name, repeat_info) are therefore not sent, which is why their listener entries can be null;
  // binding a higher version needs handlers there.
  if (!state->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
    state->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistry{Global, GlobalRemove};

void Capabilities(void* data, wl_seat*, std::uint32_t capabilities) {
  static_cast<State*>(data)->has_keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
}
const wl_seat_listener kSeat{Capabilities, nullptr};

// The descriptor belongs to the receiver, so it is closed on every path, also when the format is
// unknown or mapping fails. The text is copied out before the unmapping, and strnlen keeps the
// read within size even without a closing NUL.
void Keymap(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
  auto* state = static_cast<State*>(data);
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      // The map ends with a NUL.
      state->keymap.assign(static_cast<const char*>(map),
                           strnlen(static_cast<const char*>(map), size));
      state->have_keymap = true;
      munmap(map, size);
    }
  }
  close(fd);
}
void Enter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void Leave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void Key(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
               std::uint32_t group) {
  static_cast<State*>(data)->group = group;
}
const wl_keyboard_listener kKeyboard{Keymap, Enter, Leave, Key, Modifiers, nullptr};

}  // namespace

ActiveKeymap ActiveKeymapOf(xkb_keymap* keymap, std::uint32_t group) {
  ActiveKeymap active;
  // A group the keymap lacks falls back to the first layout: group 2 of a keymap with two layouts
  // becomes 0.
  const xkb_layout_index_t layout = group < xkb_keymap_num_layouts(keymap) ? group : 0;
  if (const char* name = xkb_keymap_layout_get_name(keymap, layout)) active.layout = name;
  if (const char* name = xkb_keymap_layout_get_name(keymap, 0)) active.first_layout = name;
  const xkb_keycode_t min = xkb_keymap_min_keycode(keymap), max = xkb_keymap_max_keycode(keymap);
  xkb_level_index_t most = 0;
  // Keys differ in their number of levels, so the highest count bounds the outer loop below; keys
  // with fewer levels yield no keysyms there and are skipped.
  for (xkb_keycode_t key = min; key <= max; ++key)
    most = std::max(most, xkb_keymap_num_levels_for_key(keymap, key, layout));
  // Levels outside, so that a keysym is reached at its lowest level.
  for (xkb_level_index_t level = 0; level < most; ++level) {
    for (xkb_keycode_t key = min; key <= max; ++key) {
      const xkb_keysym_t* syms = nullptr;
      const int count = xkb_keymap_key_get_syms_by_level(keymap, key, layout, level, &syms);
      if (count <= 0) continue;
      const xkb_keysym_t* first = nullptr;
      const bool on_first = xkb_keymap_key_get_syms_by_level(keymap, key, 0, level, &first) > 0;
      for (int i = 0; i < count; ++i) {
        active.keysyms.insert(syms[i]);
        // try_emplace keeps the first entry, so the lowest level and then the lowest keycode win.
        // With a Russian layout active over a US one, the key that gives Cyrillic_ef at level 0
        // maps it to the keysym of "a". Where the first layout has several keysyms at that place,
        // only its first is taken.
        if (on_first) active.first_layout_keysym.try_emplace(syms[i], first[0]);
      }
    }
  }
  return active;
}

std::optional<ActiveKeymap> ReadActiveKeymap(std::optional<std::uint32_t> group) {
  // Owning the display this way disconnects it on every return; the proxies made from it have to
  // be destroyed before that.
  std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(wl_display_connect(nullptr),
                                                                        &wl_display_disconnect);
  if (!display) return std::nullopt;
  State state;
  wl_registry* registry = wl_display_get_registry(display.get());
  wl_registry_add_listener(registry, &kRegistry, &state);
  wl_display_roundtrip(display.get());
  if (!state.seat) return std::nullopt;
  wl_seat_add_listener(state.seat, &kSeat, &state);
  // Capabilities arrive only after the seat is bound, so has_keyboard means nothing before this
  // second roundtrip.
  wl_display_roundtrip(display.get());
  // A seat without a keyboard has no keymap to give (and some compositors fail on the request).
  if (!state.has_keyboard) {
    wl_seat_destroy(state.seat);
    wl_registry_destroy(registry);
    return std::nullopt;
  }
  wl_keyboard* keyboard = wl_seat_get_keyboard(state.seat);
  wl_keyboard_add_listener(keyboard, &kKeyboard, &state);
  // The keymap comes right after the keyboard is made.
  wl_display_roundtrip(display.get());
  wl_keyboard_destroy(keyboard);
  wl_seat_destroy(state.seat);
  wl_registry_destroy(registry);
  if (!state.have_keymap) return std::nullopt;

  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
      xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
  if (!context) return std::nullopt;
  std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
      xkb_keymap_new_from_string(context.get(), state.keymap.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                 XKB_KEYMAP_COMPILE_NO_FLAGS),
      &xkb_keymap_unref);
  if (!keymap) return std::nullopt;
  // A given group wins even when it is 0. Without one, state.group is used, which stays 0 if no
  // modifiers event came.
  return ActiveKeymapOf(keymap.get(), group ? *group : state.group);
}

}  // namespace skeda
