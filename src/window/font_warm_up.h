// Loads the window's fonts on a worker thread while the window is built and mapped, so that its
// first paint finds them ready instead of loading them itself.
#pragma once

#include <thread>

namespace skeda {

class FontWarmUp {
 public:
  // Starts the work; the application object must exist and outlive this one.
  FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;
  ~FontWarmUp() { worker_.join(); }

 private:
  std::thread worker_;
};

}  // namespace skeda
