/*
 * Checks that LocalClientProcess gives the id of the process that runs a named executable on the
 * current compositor's socket, and 0 when none or two fit. The tests start real sleep processes
 * whose environment names a socket, while the fixture points the test's own environment at
 * wayland-7. A forked child becomes sleep only after its execle, so the tests poll up to a
 * deadline.
 */
#include "platform/wayland/client_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace skeda {
namespace {

namespace fs = std::filesystem;

// `sleep` started with the compositor's display and runtime folder in its environment.
class Client {
 public:
  Client(const std::string& display, const fs::path& runtime_dir) : pid_(fork()) {
    if (pid_ == 0) {
      std::string wayland = "WAYLAND_DISPLAY=" + display;
      std::string runtime = "XDG_RUNTIME_DIR=" + runtime_dir.string();
      // The child gets these two variables and nothing else, so the test's own display cannot leak
      // in.
      char* environment[] = {wayland.data(), runtime.data(), nullptr};
      execle("/bin/sleep", "sleep", "600", static_cast<char*>(nullptr), environment);
      // Reached only when execle fails; _exit skips the exit handlers and stream buffers copied
      // from the test.
      _exit(127);
    }
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  ~Client() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  int pid() const { return pid_; }

 private:
  int pid_;
};

class ClientProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "skeda-client-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so folder_ is set only afterwards.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    folder_ = folder;
    // The compositor's folder holds its socket; a client's folder links to it, as a sandbox's
    // or a test session's does.
    fs::create_directories(folder_ / "compositor");
    fs::create_directories(folder_ / "client");
    std::ofstream(folder_ / "compositor" / "wayland-7");
    std::ofstream(folder_ / "compositor" / "wayland-8");
    fs::create_symlink(folder_ / "compositor" / "wayland-7", folder_ / "client" / "wayland-7");
    setenv("WAYLAND_DISPLAY", "wayland-7", 1);
    setenv("XDG_RUNTIME_DIR", (folder_ / "compositor").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The process found once every child runs its executable.
  static int FoundOnceStarted(int wanted) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int found = LocalClientProcess("sleep");
    while (found != wanted && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      found = LocalClientProcess("sleep");
    }
    return found;
  }

  fs::path folder_;
};

TEST_F(ClientProcessTest, TheOneProcessOfTheExecutableOnTheSameSocketIsFound) {
  Client other_compositor("wayland-8", folder_ / "compositor");
  Client client("wayland-7", folder_ / "client");
  EXPECT_EQ(FoundOnceStarted(client.pid()), client.pid());
  EXPECT_EQ(LocalClientProcess("soffice.bin"), 0);
  EXPECT_EQ(LocalClientProcess(""), 0);
}

TEST_F(ClientProcessTest, TwoProcessesOfTheExecutableOnTheSocketAreNoneFound) {
  Client first("wayland-7", folder_ / "client");
  ASSERT_EQ(FoundOnceStarted(first.pid()), first.pid());
  // An absolute display path needs no runtime folder and names the same socket. As the first
  // client was already found, a 0 now means two matches, not none started yet.
  Client second(folder_ / "compositor" / "wayland-7", "");
  EXPECT_EQ(FoundOnceStarted(0), 0);
}

}  // namespace
}  // namespace skeda
