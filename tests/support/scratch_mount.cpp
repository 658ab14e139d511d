/*
 * Puts a tmpfs of limited size over a folder and makes it read-only or full on demand. A failed
 * setup does not throw but leaves its reason in failure_. Callers check that before using the
 * fault methods, and the destructor unmounts only when it is empty.
 */
#include "scratch_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace skeda {

ScratchMount::ScratchMount(const std::string& folder, std::size_t bytes) : folder_(folder) {
  // The mounts are made private before the tmpfs is added, because unshare alone can leave them
  // shared with the old namespace.
  if (::geteuid() != 0) {
    failure_ = "needs root to mount a tmpfs";
  } else if (::unshare(CLONE_NEWNS) != 0 ||
             ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    failure_ = std::string("no mount namespace: ") + std::strerror(errno);
  } else if (::mount("tmpfs", folder.c_str(), "tmpfs", 0,
                     ("size=" + std::to_string(bytes)).c_str()) != 0) {
    failure_ = std::string("no tmpfs: ") + std::strerror(errno);
  }
}

ScratchMount::~ScratchMount() {
  // MNT_DETACH lets the unmount succeed even while something still uses the folder.
  if (failure_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
}

void ScratchMount::MakeReadOnly() {
  if (::mount("tmpfs", folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    throw std::runtime_error(std::string("remount read-only: ") + std::strerror(errno));
  }
}

void ScratchMount::Fill() {
  int fd = ::open((folder_ + "/.filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) throw std::runtime_error(std::string("filler: ") + std::strerror(errno));
  char block[4096] = {};
  while (::write(fd, block, sizeof block) > 0) {
  }
  // Once writing blocks fails, single bytes use up any remainder smaller than a block.
  while (::write(fd, block, 1) > 0) {
  }
  ::close(fd);
}

}  // namespace skeda
