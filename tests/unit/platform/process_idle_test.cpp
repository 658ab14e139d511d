/*
 * Runs real forked children to see when the wait for an idle process reports true. A busy child
 * uses up the limit, and the same child settles once it is stopped.
 */
#include "platform/process_idle.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace skeda {
namespace {

using std::chrono::milliseconds;

// A child that computes until it is stopped or killed.
class BusyChild {
 public:
  BusyChild() : pid_(fork()) {
    if (pid_ == 0) {
      // The volatile counter is what keeps the endless loop as real work that uses processor time.
      volatile unsigned long n = 0;
      for (;;) {
        n = n + 1;
      }
    }
  }
  ~BusyChild() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

TEST(ProcessIdleTest, ABusyProcessIsWaitedForUpToTheLimitAndAStoppedOneSettles) {
  BusyChild child;
  ASSERT_GT(child.pid(), 0);
  EXPECT_FALSE(WaitUntilProcessIdle(child.pid(), milliseconds(50), milliseconds(300)));
  ASSERT_EQ(kill(child.pid(), SIGSTOP), 0);
  EXPECT_TRUE(WaitUntilProcessIdle(child.pid(), milliseconds(5), milliseconds(10000)));
}

TEST(ProcessIdleTest, AProcessThatIsNotThereCannotBeWatched) {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  // Reaping the child frees its pid; until then it would linger as a zombie that still has an
  // entry.
  waitpid(pid, nullptr, 0);
  EXPECT_FALSE(WaitUntilProcessIdle(pid, milliseconds(5), milliseconds(10000)));
  EXPECT_FALSE(WaitUntilProcessIdle(0, milliseconds(5), milliseconds(10000)));
}

}  // namespace
}  // namespace skeda
