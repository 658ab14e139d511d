// Real windows that receive typing in tests and benchmarks, a look at the keyboard, and a
// typer that can be watched.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/keystrokes.h"

namespace skeda {

// A program started for a test, ended when this object goes.
class Process {
 public:
  Process(const std::vector<std::string>& command, const std::vector<std::string>& environment);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { Stop(); }
  // Sends the signal; false when the program has ended.
  bool Signal(int number) const;
  // True while the program runs; one that has ended is reaped.
  bool Running();
  // Ends the program and waits for it.
  void Stop();

 private:
  pid_t pid_ = -1;
};

// A window that receives typing and tells what arrived: a program that writes what it got to
// a file.
class TypingTarget {
 public:
  TypingTarget(const TypingTarget&) = delete;
  TypingTarget& operator=(const TypingTarget&) = delete;
  virtual ~TypingTarget() = default;
  // Its window title.
  const std::string& title() const { return title_; }
  // The text that has arrived so far, as UTF-8.
  virtual std::string Received() = 0;
  // Closes the window.
  void Close() { process_.Stop(); }
  // Polls until the text equals expected or the time is up; the last text read. The bound is
  // generous: a loaded machine can take seconds to pass keys through XWayland.
  std::string WaitFor(const std::string& expected,
                      std::chrono::milliseconds timeout = std::chrono::seconds(30));

 protected:
  // The command gets the file as its last word.
  TypingTarget(const std::string& title, std::string file, std::vector<std::string> command,
               const std::vector<std::string>& environment);
  // The file's text.
  std::string ReadReceived() const;
  // The text a target writes to the file when it gets SIGUSR1.
  std::string ReceivedOnSignal();

  const std::string title_;
  const std::string file_;
  Process process_;
};

// An xterm running `cat` into a file in a UTF-8 locale, its terminal without line editing.
class TerminalTarget final : public TypingTarget {
 public:
  explicit TerminalTarget(const std::string& title);
  std::string Received() override;
};

// A Qt window with a plain text box (the qt_text_target helper).
class QtTarget final : public TypingTarget {
 public:
  explicit QtTarget(const std::string& title);
  std::string Received() override;
};

// A file name of its own in the temporary folder, for a target's text.
std::string TempFile(const std::string& stem);

// An X server of its own without a window manager, for the fallback without EWMH.
class BareServer {
 public:
  BareServer();
  // False when the server did not start.
  bool ok() const { return !name_.empty(); }
  // Its display name, as DISPLAY takes it.
  const std::string& name() const { return name_; }
  // Ends the server at once, as a crash would: it closes no connection in an orderly way.
  void Kill();

 private:
  std::string name_;
  std::unique_ptr<Process> server_;
};

// A typer that tells whether it is in the middle of a line, for acting during one.
class WatchedTyper final : public KeyExecutor {
 public:
  explicit WatchedTyper(KeyExecutor& keys) : keys_(keys) {}
  Text Untypable(const std::vector<std::vector<KeyAction>>& lines) override {
    return keys_.Untypable(lines);
  }
  bool Type(const std::vector<KeyAction>& actions) override;
  Text FailureReason() const override { return keys_.FailureReason(); }
  // True while a line is being typed.
  bool typing() const { return typing_; }
  // True once a line has begun, for waiting on it without missing a short one.
  bool started() const { return started_; }

 private:
  KeyExecutor& keys_;
  std::atomic<bool> typing_{false};
  std::atomic<bool> started_{false};
};

// Waits until a window with the title is on the desktop and has the focus; false on time-out.
bool WaitForWindow(const std::string& title,
                   std::chrono::milliseconds timeout = std::chrono::seconds(15));

// The server's whole keyboard description, for comparing before and after.
std::string KeyboardDump();

// True when the server has any key down.
bool AnyKeyDown();

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Runs a shell command; true when it exits with 0.
bool RunShell(const std::string& command);

// The standard output of a shell command, its last line end removed.
std::string Shell(const std::string& command);

// The id of the first visible window whose title matches the pattern (an extended regular
// expression), once there is one; empty when none came in time.
std::string AwaitVisibleWindow(const std::string& title_pattern, std::chrono::milliseconds timeout);

}  // namespace skeda
