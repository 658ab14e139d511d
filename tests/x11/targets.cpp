/*
 * Starts real programs as typing targets, reads back the text they received, and asks the X server
 * about its windows and keys. A target's program is given a temporary file as its last argument,
 * and that file is the only way its text comes back: the terminal's file is read as it grows, the
 * Qt window's is requested anew by signal. Polling loops bounded by a deadline bridge the delay
 * between a key sent and text written. Process owns the child behind each target and behind the
 * bare X server.
 */
#include "targets.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/keystroke_router.h"
#include "platform/x11/x11_backend.h"
#include "platform/x11/x11_display.h"
#include "wait_until.h"

extern char** environ;

namespace skeda {
namespace {

std::vector<std::string> Appended(std::vector<std::string> words, const std::string& last) {
  words.push_back(last);
  return words;
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TempFile(const std::string& stem) {
  // The process id keeps test runs apart and the counter keeps calls apart: in process 4711, stem
  // "skeda-qt" gives "skeda-qt-4711-1" first, and the next call ends in "-2" whatever its stem.
  // Only the name is made, not the file.
  static int counter = 0;
  return (std::filesystem::temp_directory_path() /
          (stem + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
      .string();
}

Process::Process(const std::vector<std::string>& command,
                 const std::vector<std::string>& environment) {
  std::vector<std::string> variables = environment;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.push_back(*variable);
  std::vector<char*> argv;
  // The arrays point into the strings of command and variables, so variables must be complete
  // before this: growing it later could move the strings.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
}

bool Process::Signal(int number) const {
  // The check matters because kill takes -1 as every process it may signal and 0 as the caller's
  // own group.
  return pid_ > 0 && kill(pid_, number) == 0;
}

bool Process::Running() {
  if (pid_ <= 0) return false;
  // With WNOHANG, 0 means the child still runs. Any other result ends its use: the pid is
  // forgotten, since the system may give a reaped number to another process.
  if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
  pid_ = -1;
  return false;
}

void Process::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Blocks until the child is gone, however long it takes to act on SIGTERM. Clearing the pid
  // makes a second call, such as the destructor's after Close, do nothing.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string TypingTarget::WaitFor(const std::string& expected, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string text = Received();
  while (text != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    text = Received();
  }
  return text;
}

// The program starts within the initialiser list, so file_ must stay declared before process_: the
// command is built from it.
TypingTarget::TypingTarget(const std::string& title, std::string file,
                           std::vector<std::string> command,
                           const std::vector<std::string>& environment)
    : title_(title),
      file_(std::move(file)),
      process_(Appended(std::move(command), file_), environment) {}

// The file appended after the script becomes its $0, so the path needs no quoting inside it.
// Without -icanon the terminal would hold text back until Enter, and without -ixon it would
// swallow Ctrl+S and Ctrl+Q.
TerminalTarget::TerminalTarget(const std::string& title)
    : TypingTarget(
          title, TempFile("skeda-terminal"),
          {"xterm", "-u8", "-T", title, "-e", "sh", "-c", "stty -icanon -ixon; exec cat > \"$0\""},
          {"LC_ALL=C.UTF-8"}) {}

std::string TypingTarget::ReadReceived() const {
  return ReadFile(file_);
}

std::string TypingTarget::ReceivedOnSignal() {
  // The old answer goes first, so that the file's existence marks a new one. No answer within five
  // seconds gives an empty string.
  std::filesystem::remove(file_);
  if (!process_.Signal(SIGUSR1)) return {};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(file_) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return ReadFile(file_);
}

std::string TerminalTarget::Received() {
  return ReadReceived();
}

QtTarget::QtTarget(const std::string& title)
    : TypingTarget(title, TempFile("skeda-qt"), {SKEDA_QT_TEXT_TARGET, title}, {}) {}

std::string QtTarget::Received() {
  return ReceivedOnSignal();
}

BareServer::BareServer() {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return;
  // The server writes the display number it chose to the descriptor once it accepts clients.
  server_ = std::make_unique<Process>(
      std::vector<std::string>{"sh", "-c",
                               "exec Xvfb -displayfd " + std::to_string(pipe_ends[1]) +
                                   " -nolisten tcp -screen 0 800x600x24 2>/dev/null"},
      std::vector<std::string>{});
  // The parent's copy of the write end must be closed, or the read below would never see the end
  // of the pipe if the server fails to start.
  close(pipe_ends[1]);
  std::string number;
  char c = 0;
  while (read(pipe_ends[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(pipe_ends[0]);
  if (!number.empty()) name_ = ":" + number;
}

void BareServer::Kill() {
  // The shell replaced itself with Xvfb through exec, so the signal hits the server itself. The
  // name stays set, and ok() stays true.
  if (server_) server_->Signal(SIGKILL);
}

bool WatchedTyper::Type(const std::vector<KeyAction>& actions) {
  typing_ = true;
  started_ = true;
  bool typed = keys_.Type(actions);
  typing_ = false;
  return typed;
}

bool WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
  X11Display display;
  X11Backend x11(display);
  KeystrokeRouter router({&x11});
  Text wanted = FromUtf8(title);
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // Each try activates the window, so success also moves the focus to it.
  while (!router.Activate(wanted)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::string KeyboardDump() {
  std::string dump;
  FILE* pipe = popen("xkbcomp -xkb \"$DISPLAY\" - 2>/dev/null", "r");
  if (pipe == nullptr) return dump;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    dump.append(buffer.data(), n);
  pclose(pipe);
  return dump;
}

bool AnyKeyDown() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  XCloseDisplay(display);
  // The server reports one bit per key code: code 50 held down sets bit 2 of byte 6.
  for (char byte : keys) {
    if (byte != 0) return true;
  }
  return false;
}

// The standard output of a shell command, its last line end removed.
std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  if (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// Searched again and again rather than with xdotool's --sync: xdotool ends with an X error when a
// window of another program goes away while it searches.
std::string AwaitVisibleWindow(const std::string& title_pattern,
                               std::chrono::milliseconds timeout) {
  std::string window;
  WaitUntil(
      [&] {
        // The pattern stands in single quotes, so it must not contain one itself.
        window = Shell("xdotool search --onlyvisible --name '" + title_pattern +
                       "' 2>/dev/null | head -1");
        return !window.empty();
      },
      timeout);
  return window;
}

bool RunShell(const std::string& command) {
  return std::system(command.c_str()) == 0;
}

}  // namespace skeda
