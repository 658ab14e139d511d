// A small tmpfs of the test's own, for faults that a plain folder cannot show to root: a
// read-only file system and a full one.
#pragma once

#include <string>

namespace skeda {

class ScratchMount {
 public:
  // Mounts a tmpfs of the size at the folder (which must exist), in a mount namespace of the
  // process's own so nothing outside the test sees it. Works only for root.
  ScratchMount(const std::string& folder, std::size_t bytes);
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;
  ~ScratchMount();

  // Empty when the mount is there, else why not (the test then skips).
  const std::string& failure() const { return failure_; }
  // Turns the file system read-only.
  void MakeReadOnly();
  // Fills the file system until no byte fits any more.
  void Fill();

 private:
  std::string folder_;
  std::string failure_;
};

}  // namespace skeda
