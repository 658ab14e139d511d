// Typing into the programs users type into, each started once for all tests: LibreOffice Writer
// under its gtk3 and its own X11 plugin, a textarea in Chromium and in Firefox, and web forms in
// both browsers. What each received is read back from the program itself and compared byte for
// byte; a line cut short fails the send.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_targets.h"
#include "routed_sender.h"
#include "send_text.h"
#include "targets.h"
#include "wait_until.h"

namespace skeda {
namespace {

// A browser just started may drop every key of a send although its page has focused the field:
// Firefox did in the first quarter of a second after it showed its window. A word typed into the
// field until the page tells it holds the word whole shows when the page takes keys; it is then
// emptied again. False when the word never came back or the field was not emptied.
bool AwaitTakesKeys(RoutedSender& keys, const std::string& title,
                    const std::function<std::string()>& field) {
  using namespace std::chrono_literals;
  const bool taken = WaitUntil(
      [&] {
        return keys.Send(title, u"ready") &&
               WaitUntil([&] { return field().ends_with("ready"); }, 5s);
      },
      60s);
  return taken && keys.Send(title, u"^a{DEL}") && WaitUntil([&] { return field().empty(); }, 30s);
}

struct Targets {
  WriterTarget writer_gtk3{"gtk3"};
  WriterTarget writer_x11{"gen"};
  ChromiumTarget chromium{"Skeda Chromium textarea"};
};

class AppTyping : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RunShell("setxkbmap us");
    targets_ = new Targets;
  }
  static void TearDownTestSuite() {
    delete targets_;
    targets_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(Installed("soffice") && Installed("chromium") && Installed("firefox-esr"))
        << "LibreOffice Writer, Chromium and Firefox are installed by scripts/bootstrap";
    ASSERT_TRUE(RunShell("setxkbmap us"));
    keyboard_before_ = KeyboardDump();
    // LibreOffice and Chromium take their time on the first start.
    for (TypingTarget* target : All()) {
      ASSERT_TRUE(WaitForWindow(target->title(), std::chrono::seconds(90))) << target->title();
    }
  }
  void TearDown() override {
    EXPECT_FALSE(AnyKeyDown());
    EXPECT_TRUE(KeyboardDump() == keyboard_before_) << "the keyboard map changed";
    RunShell("setxkbmap us");
  }

  std::vector<TypingTarget*> All() {
    return {&targets_->writer_gtk3, &targets_->writer_x11, &targets_->chromium};
  }

  bool Clear(TypingTarget* target) {
    if (target == &targets_->chromium) return targets_->chromium.Clear();
    return static_cast<WriterTarget*>(target)->Clear();
  }

  bool Send(const std::string& title, const std::string& text) {
    return keys_.Send(title, FromUtf8(text));
  }

  // Into every target: the lines in one send, read back whole.
  void ExpectEveryTargetReceives(const std::vector<std::string>& lines) {
    for (TypingTarget* target : All()) {
      SCOPED_TRACE(target->title());
      ASSERT_TRUE(Clear(target));
      ASSERT_TRUE(Send(target->title(), SendText(lines))) << ToUtf8(keys_.sender.FailureReason());
      EXPECT_EQ(target->WaitFor(Joined(lines)), Joined(lines));
    }
  }

  static Targets* targets_;
  std::string keyboard_before_;
  RoutedSender keys_;
};

Targets* AppTyping::targets_ = nullptr;

const std::string kAscii = "ASCII !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ 0123456789 az AZ";
const std::string kLatin = "Latin äöüÄÖÜß àéîõç ñ Å ø € £ ¥ « »";

// Line breaks stay between their lines, a repeated key arrives as often as it was typed
// (TAB TAB, "00", two spaces), and characters lent key codes (Cyrillic, Greek, CJK, emoji
// outside the BMP) stay in their places.
TEST_F(AppTyping, FiveLinesWithTabsRepeatedKeysAndEmojiArriveExactly) {
  ExpectEveryTargetReceives({
      "First of five lines",
      "TAB\t\tTAB 00 000  two spaces, xx yyy",
      "Cyrillic Привет, Greek Ελληνικά, CJK 漢字かな",
      "emoji 😀🎉👍🚀 between 🚀 words 👍",
      kAscii,
  });
}

TEST_F(AppTyping, PunctuationAccentsAndALongLineArriveExactly) {
  std::string long_line;
  while (long_line.size() < 500) long_line += "long line of words ";
  long_line.resize(500);
  ExpectEveryTargetReceives({kAscii, kLatin, long_line});
}

// The de layout has the umlauts on its own keys, some characters behind AltGr and dead keys
// for ^ and `.
TEST_F(AppTyping, AsciiAndLatinArriveUnderTheGermanLayout) {
  ASSERT_TRUE(RunShell("setxkbmap de"));
  keyboard_before_ = KeyboardDump();
  ExpectEveryTargetReceives({kAscii, kLatin});
}

// Each send changes the map right before its first key, which is on a lent key code: the
// target must have taken the new map in by then, or that character is lost.
TEST_F(AppTyping, ALineStartingWithALentCharacterRightAfterTheMapChanged) {
  const std::vector<std::string> starts = {"Ж", "λ", "€", "漢", "ß", "ё", "Ω", "ü"};
  for (TypingTarget* target : All()) {
    SCOPED_TRACE(target->title());
    ASSERT_TRUE(Clear(target));
    std::string expected;
    for (const std::string& start : starts) {
      ASSERT_TRUE(Send(target->title(), Notation(start + "x\n")));
      expected += start + "x\n";
    }
    EXPECT_EQ(target->WaitFor(expected), expected);
  }
}

// Lines past the focus checks of typing (every 32 keys) into a Firefox textarea, each send
// raising Firefox anew from the window the user works in: Firefox moves the focus from its
// top-level window to a window of its own a few milliseconds after it gets it.
TEST(FirefoxTextarea, LinesOf40100And500CharactersArriveWhole) {
  ASSERT_TRUE(Installed("firefox-esr")) << "Firefox is installed by scripts/bootstrap";
  ASSERT_TRUE(RunShell("setxkbmap us"));
  const std::string keyboard_before = KeyboardDump();
  FirefoxTarget firefox("Skeda Firefox textarea");
  QtTarget user_window("Skeda Firefox user window");
  ASSERT_TRUE(WaitForWindow(firefox.title(), std::chrono::seconds(90)));
  RoutedSender keys;
  ASSERT_TRUE(AwaitTakesKeys(keys, firefox.title(), [&] { return firefox.Received(); }));
  const std::string words = "Grüße aus Köln, Привет из Москвы, 東京から 😀 ";
  std::string expected;
  for (std::size_t length : {40, 100, 500}) {
    std::u16string line;
    for (Text pattern = FromUtf8(words); line.size() < length;) line += pattern;
    line.resize(length);
    // Not in the middle of a character outside the Basic Multilingual Plane.
    if (IsHighSurrogate(line.back())) line.back() = u'.';
    SCOPED_TRACE(length);
    ASSERT_TRUE(WaitForWindow(user_window.title()));
    ASSERT_TRUE(keys.Send(firefox.title(), FromUtf8(Notation(ToUtf8(line) + "\n"))))
        << ToUtf8(keys.sender.FailureReason());
    expected += ToUtf8(line) + "\n";
    EXPECT_EQ(firefox.WaitFor(expected), expected);
  }
  EXPECT_FALSE(AnyKeyDown());
  EXPECT_TRUE(KeyboardDump() == keyboard_before) << "the keyboard map changed";
}

// Web forms filled from spreadsheet rows, one send a row: TAB from field to field, the last cell
// into the textarea with its line break, then TAB to the button and Enter to submit it. Each
// field is read back from what the page posted.
class WebForms : public ::testing::TestWithParam<FormTarget::Browser> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Installed("chromium") && Installed("firefox-esr"))
        << "Chromium and Firefox are installed by scripts/bootstrap";
    ASSERT_TRUE(RunShell("setxkbmap us"));
    keyboard_before_ = KeyboardDump();
  }
  void TearDown() override {
    EXPECT_FALSE(AnyKeyDown());
    EXPECT_TRUE(KeyboardDump() == keyboard_before_) << "the keyboard map changed";
  }

  std::string keyboard_before_;
  RoutedSender keys_;
};

TEST_P(WebForms, EveryRowFillsEveryFieldExactly) {
  const std::vector<std::vector<std::string>> rows = {
      {"Müller", "Ärztin", "42", "Zeile eins\nZeile zwei"},
      {"O'Brien & Söhne", "ops+billing@example.com", "+49 (0)30 1234-567",
       "Bestellung #1001: 3 × 19,99 € = 59,97 €"},
      {"Жуков Дмитрий", "Москва", "ул. Тверская, д. 7", "Клиент с 2019 года\nСкидка 5%"},
      {"山田太郎", "東京都", "〒100-0001", "注文番号：12345\n配送済み"},
      {"Zoë Ørsted", "Ærøskøbing", "Łódź / Ĳsselmeer", "naïve café — déjà vu"},
      {"Emoji 😀", "🚀 launch", "👍", "🎉 party\n🎂 cake"},
      {"A name of forty characters, quite exact", std::string(100, 'b'), "ÄÖÜ äöü ß",
       "Line of a textarea with more than sixty-three keys in it, so that it is checked twice\n"
       "and a second line"},
  };
  FormTarget form(GetParam(), GetParam() == FormTarget::Browser::kFirefox ? "Skeda Firefox form"
                                                                          : "Skeda Chromium form");
  // The window the user works in before each send, as in Skeda: every send raises the browser
  // anew, and Firefox moves the focus to a window of its own a few milliseconds later.
  QtTarget user_window("Skeda form user window");
  ASSERT_TRUE(WaitForWindow(form.title(), std::chrono::seconds(90))) << form.title();
  ASSERT_TRUE(AwaitTakesKeys(keys_, form.title(), [&] { return form.FirstField(); }));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i][0]);
    // The empty form is ready and its first field has the focus.
    ASSERT_TRUE(form.WaitForLoads(i + 1));
    ASSERT_TRUE(WaitForWindow(user_window.title()));
    ASSERT_TRUE(keys_.Send(form.title(), FromUtf8(Notation(Joined(rows[i], "\t")) + "{TAB}~")))
        << ToUtf8(keys_.sender.FailureReason());
    EXPECT_EQ(form.WaitFor(Joined(rows[i], "\t")), Joined(rows[i], "\t"));
  }
}

INSTANTIATE_TEST_SUITE_P(Browsers, WebForms,
                         ::testing::Values(FormTarget::Browser::kFirefox,
                                           FormTarget::Browser::kChromium),
                         [](const auto& info) {
                           return info.param == FormTarget::Browser::kFirefox ? "Firefox"
                                                                              : "Chromium";
                         });

}  // namespace
}  // namespace skeda
