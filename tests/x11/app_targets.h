// The programs users type into beside the terminal and the Qt window: LibreOffice Writer under
// either of its plugins and a textarea in Chromium, each telling what it received.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keystroke_backend.h"
#include "targets.h"

namespace skeda {

// A Writer document on a text file; what it holds is read from its own save (Ctrl+S).
class WriterTarget final : public TypingTarget {
 public:
  // plugin: "gtk3" or "gen", LibreOffice's own X11 plugin.
  explicit WriterTarget(const std::string& plugin);
  // The gtk3 plugin on GTK's Wayland back end; its save and Clear are typed through the back end,
  // which must outlive the target.
  explicit WriterTarget(KeystrokeBackend& wayland);
  // Ends Writer and removes its folder, profile and document.
  ~WriterTarget() override;
  // The text of the document, its paragraphs ended by LF but the last.
  std::string Received() override;
  // Empties the document and waits until it is empty; false when it did not become so.
  bool Clear();

 private:
  WriterTarget(const std::string& plugin, const std::filesystem::path& document,
               const std::vector<std::string>& environment, KeystrokeBackend* keys);

  KeystrokeBackend* keys_;  // null: the X server's
};

// A focused textarea on a local page in Chromium; its value is posted back at every change.
class ChromiumTarget final : public TypingTarget {
 public:
  // On Chromium's X11 platform, or on its Wayland one where the session has a compositor.
  explicit ChromiumTarget(const std::string& title, bool wayland = false);
  // Ends Chromium and removes its folder and profile.
  ~ChromiumTarget() override;
  std::string Received() override;
  // Empties the textarea and waits until it is empty; false when it did not become so.
  bool Clear();

 private:
  ChromiumTarget(const std::string& title, bool wayland, const std::filesystem::path& folder);
};

// A focused textarea on a local page in Firefox ESR, in a fresh profile with its first-run pages
// and its own network traffic off; its value is posted back at every change.
class FirefoxTarget final : public TypingTarget {
 public:
  explicit FirefoxTarget(const std::string& title);
  // Ends Firefox and removes its folder and profile.
  ~FirefoxTarget() override;
  std::string Received() override;
  // Empties the textarea and waits until it is empty; false when it did not become so.
  bool Clear();

 private:
  FirefoxTarget(const std::string& title, const std::filesystem::path& folder);
};

// A web form on a local page: three inputs, the first focused, a textarea and a submit button.
// Received() is what the last submission posted, its four values joined by TAB, the textarea's
// line breaks as LF; after each submission the page comes back empty.
class FormTarget final : public TypingTarget {
 public:
  enum class Browser { kFirefox, kChromium };
  FormTarget(Browser browser, const std::string& title);
  // Ends the browser and removes its folder and profile.
  ~FormTarget() override;
  std::string Received() override;
  // What the first input held at the last change typed into it.
  std::string FirstField();
  // Waits until the page has loaded that many times; false when it has not in time.
  bool WaitForLoads(std::size_t loads);

 private:
  FormTarget(Browser browser, const std::string& title, const std::filesystem::path& folder);
};

// A Mousepad window on a text file; it marks a modified document with "*" before its title.
// What it holds is read from its own save (Ctrl+S).
class MousepadTarget final : public TypingTarget {
 public:
  // title() is the title of the unmodified document.
  MousepadTarget();
  // Ends Mousepad and removes its folder and document.
  ~MousepadTarget() override;
  std::string Received() override;

 private:
  explicit MousepadTarget(const std::filesystem::path& document);
};

// True when the program is installed.
bool Installed(const std::string& program);

}  // namespace skeda
