#include "platform/wayland/wayland_keyboard.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>

#include "virtual-keyboard-v1-client.h"

namespace skeda {
namespace {

// The keymap format and key states of wl_keyboard, which the virtual keyboard shares.
constexpr std::uint32_t kXkbV1Format = 1;
constexpr std::uint32_t kReleased = 0;
constexpr std::uint32_t kPressed = 1;

std::uint32_t NowMilliseconds() {
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// A sealed memory file with the text and its closing zero, as the compositor maps it.
int KeymapFile(const std::string& text) {
  int fd = memfd_create("skeda-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  const char* data = text.c_str();
  std::size_t left = text.size() + 1;
  while (left > 0) {
    ssize_t written = write(fd, data, left);
    if (written <= 0) {
      close(fd);
      return -1;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  return fd;
}

}  // namespace

WaylandKeyboard::~WaylandKeyboard() {
  if (keyboard_ == nullptr) return;
  if (connection_.ok()) ReleaseAll();
  zwp_virtual_keyboard_v1_destroy(keyboard_);
  connection_.Flush();
}

bool WaylandKeyboard::Open() {
  if (keyboard_ != nullptr) return connection_.ok();
  if (!connection_.ok() || connection_.keyboards() == nullptr || connection_.seat() == nullptr) {
    return false;
  }
  keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(connection_.keyboards(),
                                                                      connection_.seat());
  // A key needs a map; an empty one serves until the first line brings its own.
  if (!UseKeymap(VirtualKeymap({}))) return false;
  // Where the seat had no keyboard before, the clients learn of one now and ask for it; the
  // seat's new capability reaching this connection shows the compositor has announced it.
  return connection_.WaitUntil([&] { return connection_.seat_has_keyboard(); },
                               std::chrono::seconds(5)) &&
         connection_.Roundtrip();
}

bool WaylandKeyboard::UseKeymap(VirtualKeymap keymap) {
  if (keyboard_ == nullptr || keymap.text().empty()) return false;
  int fd = KeymapFile(keymap.text());
  if (fd < 0) return false;
  zwp_virtual_keyboard_v1_keymap(keyboard_, kXkbV1Format, fd,
                                 static_cast<std::uint32_t>(keymap.text().size() + 1));
  close(fd);
  keymap_ = std::move(keymap);
  // The modifiers go again under the new map: this makes the virtual keyboard the seat's
  // active one now, so the compositor hands the map to the focused window before the next key,
  // on the same ordered stream as the keys.
  zwp_virtual_keyboard_v1_modifiers(keyboard_, modifiers_, 0, 0, 0);
  return connection_.Roundtrip();
}

void WaylandKeyboard::SetModifiers(std::uint32_t mask) {
  if (keyboard_ == nullptr || mask == modifiers_) return;
  modifiers_ = mask;
  zwp_virtual_keyboard_v1_modifiers(keyboard_, mask, 0, 0, 0);
}

void WaylandKeyboard::Key(std::uint32_t key, std::uint32_t state) {
  zwp_virtual_keyboard_v1_key(keyboard_, NowMilliseconds(), key, state);
}

void WaylandKeyboard::Tap(std::uint32_t key) {
  if (keyboard_ == nullptr) return;
  Key(key, kPressed);
  Key(key, kReleased);
}

void WaylandKeyboard::ReleaseAll() {
  if (keyboard_ == nullptr) return;
  SetModifiers(0);
  connection_.Flush();
}

}  // namespace skeda
