/*
 * Runs the library's start, new, load and save commands on real files below the temp directory and
 * checks what reaches the disk, the list, the panel and the user. A Scene owns one such folder and
 * the fakes around the library. The library works on the Scene's own objects, so a test changes
 * the panel or the selection directly, calls a command and then reads the recorders. Answers for
 * the name prompt must be queued before NewCommand, and StartUpFill has to come first where a test
 * relies on listed files.
 */
#include "definitions/definition_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "definitions/definition_file.h"
#include "scratch_mount.h"

namespace skeda {
namespace {

// Plays the user at the name prompt. Prompt, title and default are joined with "|", so a single
// string comparison checks the whole call. An empty answer stands for Cancel in these tests.
class ScriptedInput final : public InputBox {
 public:
  Text Ask(const Text& prompt, const Text& title, const Text& default_answer) override {
    asked.push_back(prompt + u"|" + title + u"|" + default_answer);
    // front() on an empty deque is undefined behaviour, so a test must queue one answer for each
    // prompt it triggers.
    Text answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<Text> answers;
  std::vector<Text> asked;
};

class RecordedMessages final : public MessageBox {
 public:
  void Show(const Text& message) override { shown.push_back(message); }
  std::vector<Text> shown;
};

class RecordedFocus final : public Focus {
 public:
  void MoveTo(FocusTarget target) override { moves.push_back(target); }
  std::vector<FocusTarget> moves;
};

class RecordedCaption final : public Caption {
 public:
  void Set(const Text& caption) override { text = caption; }
  // Starts with a text of its own, so that a caption left alone can be told from one that was set:
  // the tests with an empty folder expect exactly this value afterwards.
  Text text = u"export to file";
};

// The real file system, except that a replacement can be made to fail.
class FallibleFileSystem final : public FileSystem {
 public:
  std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix) override {
    return real_.ListFiles(folder, suffix);
  }
  std::optional<std::string> ReadFile(const std::string& path) override {
    return real_.ReadFile(path);
  }
  FileStatus ReplaceFile(const std::string& path, std::string_view bytes) override {
    // A FileStatus is empty on success, so by default saves go through to the disk. Once a test
    // assigns a FileError, it is returned before the real file system is called, and the old file
    // can't have changed.
    if (replace_failure) return replace_failure;
    return real_.ReplaceFile(path, bytes);
  }
  std::unique_ptr<OutputFile> OpenForWriting(const std::string& path, FileError* error) override {
    return real_.OpenForWriting(path, error);
  }
  std::optional<FileFacts> Examine(const std::string& path) override { return real_.Examine(path); }
  FileStatus replace_failure;

 private:
  RealFileSystem real_;
};

// The process id keeps test programs running side by side apart, and the counter does so for
// several Scenes in one process: process 812 gets "skeda-library-812-1", then
// "skeda-library-812-2".
std::filesystem::path MakeRoot() {
  static int count = 0;
  auto root = std::filesystem::temp_directory_path() /
              ("skeda-library-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  std::filesystem::create_directories(root);
  return root;
}

// A library over a fresh folder holding the given files, with the window's parts faked.
class Scene {
 public:
  // The files are written into root, not into the library's folder, when folder_below_root is
  // given. That subfolder isn't created here either: a test creates it, or names one of the files
  // to get a folder path that is no folder.
  explicit Scene(const std::map<std::string, std::string>& files = {},
                 const std::string& folder_below_root = "")
      : root(MakeRoot()),
        folder(folder_below_root.empty() ? root.string()
                                         : JoinPath(root.string(), folder_below_root)) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // test starts the library. Binary mode keeps line ends as given, and names are passed on as
    // raw bytes, which lets a test use one that isn't UTF-8.
    for (const auto& [name, bytes] : files) std::ofstream(root / name, std::ios::binary) << bytes;
  }
  ~Scene() { std::filesystem::remove_all(root); }

  std::vector<Text> Entries() const {
    std::vector<Text> entries;
    for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Entry(i));
    return entries;
  }
  Text Selected() const { return list.Entry(list.SelectedIndex()); }
  std::optional<std::string> File(const std::string& name) {
    return files.ReadFile(JoinPath(folder, name));
  }
  // What a second start of the program lists.
  std::vector<Text> ListedAtNextStart() {
    // Only the fakes of this second Scene are used, so that the restarted library begins with an
    // empty list and a fresh panel. It reads the folder of the outer Scene, and the outer list
    // stays as it is.
    Scene next_start;
    DefinitionLibrary again(files, folder, next_start.definition, next_start.list, next_start.input,
                            next_start.messages, next_start.focus, next_start.caption);
    again.StartUpFill();
    return next_start.Entries();
  }

  // Members are initialized in the order of declaration. root must stay ahead of folder, whose
  // initializer joins onto it.
  const std::filesystem::path root;
  const std::string folder;
  FallibleFileSystem files;
  MacroDefinition definition;
  InMemoryDefinitionList list;
  ScriptedInput input;
  RecordedMessages messages;
  RecordedFocus focus;
  RecordedCaption caption;
  // Must stay the last member: it is built from the ones above, so they have to exist before it
  // and outlive it.
  DefinitionLibrary library{files, folder, definition, list, input, messages, focus, caption};
};

// The other fields keep their defaults, so comparing a panel with this result also proves that
// nothing else was left over in it, such as an edit in constants[1].
MacroDefinition WithConstantA(const Text& value) {
  MacroDefinition d;
  d.constants[0] = value;
  return d;
}

std::string FileWithConstantA(const Text& value) {
  return WriteDefinitionFile(WithConstantA(value));
}

// With nothing to select, start-up must not load anything: the panel keeps the value set
// beforehand instead of going to reset values.
TEST(DefinitionLibrary, AnEmptyFolderLeavesListCaptionAndPanel) {
  Scene scene;
  scene.definition.constants[0] = u"initial";
  scene.library.StartUpFill();
  EXPECT_EQ(scene.list.Count(), 0);
  EXPECT_EQ(scene.list.SelectedIndex(), -1);
  EXPECT_EQ(scene.caption.text, u"export to file");
  EXPECT_EQ(scene.definition, WithConstantA(u"initial"));
}

// Three files must stay out of the list: "upper.SKD" because the suffix is compared with its case,
// "notes.txt" for its other suffix, and "..skd", which would leave "." as its name. The order
// disregards case, so "Gamma" comes behind "beta", although a capital sorts first by code unit.
TEST(DefinitionLibrary, ListsDefinitionFilesSortedAndLoadsTheFirst) {
  Scene scene({{"beta.skd", FileWithConstantA(u"b")},
               {"alpha.skd", FileWithConstantA(u"a")},
               {"Gamma.skd", FileWithConstantA(u"g")},
               {"upper.SKD", ""},
               {"notes.txt", ""},
               {"..skd", ""}});
  scene.library.StartUpFill();
  EXPECT_EQ(scene.Entries(), (std::vector<Text>{u"alpha", u"beta", u"Gamma"}));
  EXPECT_EQ(scene.list.SelectedIndex(), 0);
  EXPECT_EQ(scene.definition, WithConstantA(u"a"));
  // The caption follows the folder, with "macro.txt" as the file name, and doesn't depend on the
  // definition loaded.
  EXPECT_EQ(scene.caption.text, u"export to " + FromUtf8(scene.folder) + u"/macro.txt");
}

TEST(DefinitionLibrary, LoadingReadsTheSelectedFileAfreshOrGivesResetValues) {
  Scene scene({{"alpha.skd", FileWithConstantA(u"a")}, {"beta.skd", FileWithConstantA(u"b")}});
  scene.library.StartUpFill();
  // Set in a field that alpha.skd leaves at its default, so the comparison fails if loading merges
  // the file into the panel instead of replacing the panel.
  scene.definition.constants[1] = u"unsaved edit";
  scene.library.LoadDefinition();
  EXPECT_EQ(scene.definition, WithConstantA(u"a"));

  // The entry stays in the list when its file goes. Loading it must then give the defaults without
  // a message, which is also how an entry just added by NewCommand gets its empty panel.
  std::filesystem::remove(scene.root / "beta.skd");
  scene.definition.skip_lines = u"9";
  scene.list.Select(1);
  scene.library.LoadDefinition();
  EXPECT_EQ(scene.definition, MacroDefinition{});
  EXPECT_TRUE(scene.messages.shown.empty());
}

// Each case starts from entry 1 with an edit in the panel, so both the move of the selection and
// the reload show. The answer is compared as typed with the entries in small letters: "alpha"
// finds "Alpha", while "Alpha" finds nothing and is added behind the equal entry, at index 1.
TEST(DefinitionLibrary, NewSelectsAnEqualEntryOrAddsTheName) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    Text answer;
    std::vector<Text> entries;
    int selected;
    Text loaded;  // constant A of the definition loaded
  };
  const Case cases[] = {
      {"the listed name", {"alpha", "beta"}, u"alpha", {u"alpha", u"beta"}, 0, u"alpha"},
      {"a listed name typed in small letters",
       {"Alpha", "beta"},
       u"alpha",
       {u"Alpha", u"beta"},
       0,
       u"Alpha"},
      // The entry goes into small letters, the answer not: "Alpha" equals no entry.
      {"a listed name with a capital",
       {"Alpha", "beta"},
       u"Alpha",
       {u"Alpha", u"Alpha", u"beta"},
       1,
       u"Alpha"},
      {"a name without a file", {"alpha", "gamma"}, u"beta", {u"alpha", u"beta", u"gamma"}, 1, u""},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> files;
    for (const std::string& name : c.files)
      files[name + ".skd"] = FileWithConstantA(FromUtf8(name));
    Scene scene(files);
    scene.library.StartUpFill();
    // Moves away from the entry that start-up selected. Otherwise the cases expecting index 0
    // would pass even if NewCommand never selected anything.
    scene.list.Select(1);
    scene.definition.constants[1] = u"unsaved edit";
    scene.input.answers = {c.answer};

    scene.library.NewCommand();
    EXPECT_EQ(scene.input.asked, std::vector<Text>{u"please enter name:|New Macro|"}) << c.what;
    // The name is kept as the user typed it, even if the entry selected for it is spelled with
    // other capitals.
    EXPECT_EQ(scene.library.NewDefinitionName(), c.answer) << c.what;
    EXPECT_EQ(scene.Entries(), c.entries) << c.what;
    EXPECT_EQ(scene.list.SelectedIndex(), c.selected) << c.what;
    EXPECT_EQ(scene.definition, WithConstantA(c.loaded)) << c.what;
    EXPECT_EQ(scene.focus.moves, std::vector<FocusTarget>{FocusTarget::kIterationTemplate})
        << c.what;
    // NewCommand only touches the list and the panel. The number of files must not grow until a
    // save.
    EXPECT_EQ(scene.files.ListFiles(scene.folder, ".skd").size(), c.files.size()) << c.what;
  }
}

// Cancel is not without effect here: the selection goes from 1 back to 0 and the unsaved edit is
// lost to the reload. With an empty list there is no first entry, so panel and caption stay. The
// focus doesn't move in either case.
TEST(DefinitionLibrary, CancelAtTheNamePromptLoadsTheFirstEntry) {
  Scene scene({{"alpha.skd", FileWithConstantA(u"a")}, {"beta.skd", FileWithConstantA(u"b")}});
  scene.library.StartUpFill();
  scene.list.Select(1);
  scene.library.LoadDefinition();
  scene.definition.constants[1] = u"unsaved edit";
  scene.input.answers = {u""};
  scene.library.NewCommand();
  EXPECT_EQ(scene.list.SelectedIndex(), 0);
  EXPECT_EQ(scene.definition, WithConstantA(u"a"));
  EXPECT_TRUE(scene.focus.moves.empty());

  Scene empty;
  empty.definition.constants[0] = u"initial";
  empty.input.answers = {u""};
  empty.library.NewCommand();
  EXPECT_EQ(empty.list.Count(), 0);
  EXPECT_EQ(empty.definition, WithConstantA(u"initial"));
  EXPECT_EQ(empty.caption.text, u"export to file");
  EXPECT_TRUE(empty.focus.moves.empty());
}

TEST(DefinitionLibrary, RefusesNamesThatWouldLeaveTheFolder) {
  // The length is given for the last name because a constructor taking only the pointer would stop
  // at the null character and leave the valid name "a".
  const Text names[] = {u"/", u"a/b", u"../escape", u"/tmp/x", u".", u"..", Text(u"a\0b", 3)};
  for (const Text& name : names) {
    // The library gets a subfolder, so that a file written for "../escape" would land in root,
    // where the count at the end finds it.
    Scene scene({{"alpha.skd", FileWithConstantA(u"a")}}, "library");
    std::filesystem::create_directory(scene.folder);
    // Scene has put alpha.skd into root, as the subfolder didn't exist yet.
    std::filesystem::rename(scene.root / "alpha.skd", JoinPath(scene.folder, "alpha.skd"));
    scene.library.StartUpFill();
    scene.definition.constants[1] = u"unsaved edit";
    const MacroDefinition panel = scene.definition;
    scene.input.answers = {name};

    scene.library.NewCommand();
    // An assertion that ends the test, since the next line reads shown[0].
    ASSERT_EQ(scene.messages.shown.size(), 1u) << ToUtf8(name);
    EXPECT_NE(scene.messages.shown[0].find(u"\"/\""), Text::npos);
    EXPECT_EQ(scene.Entries(), std::vector<Text>{u"alpha"}) << ToUtf8(name);
    EXPECT_EQ(scene.list.SelectedIndex(), 0);
    EXPECT_EQ(scene.definition, panel);
    EXPECT_TRUE(scene.focus.moves.empty());

    // A refused name must not linger as the target of the next save. The save goes to alpha, which
    // is still selected, so the recursive count stays at two entries: the folder and its one file.
    scene.library.SaveCommand();
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(scene.root), {}), 2)
        << "only the library folder and alpha.skd: " << ToUtf8(name);
  }
}

TEST(DefinitionLibrary, SaveWritesTheSelectedDefinitionForTheNextStart) {
  Scene scene({{"alpha.skd", FileWithConstantA(u"a")}});
  scene.library.StartUpFill();
  scene.input.answers = {u"Carrot"};
  scene.library.NewCommand();
  // The new entry exists only in the list so far; the file appears with the save below.
  EXPECT_FALSE(scene.File("Carrot.skd"));
  scene.definition.templates[kIteration] = u"$1";
  scene.library.SaveCommand();

  EXPECT_EQ(scene.File("Carrot.skd"), WriteDefinitionFile(scene.definition));
  EXPECT_EQ(scene.File("alpha.skd"), FileWithConstantA(u"a"));
  // One move comes from NewCommand, the other from SaveCommand.
  EXPECT_EQ(scene.focus.moves.size(), 2u);
  EXPECT_TRUE(scene.messages.shown.empty());
  EXPECT_EQ(scene.ListedAtNextStart(), (std::vector<Text>{u"alpha", u"Carrot"}));

  // Without a selected entry there is no file name to save under, so nothing is written, but the
  // focus still goes to the iteration template.
  Scene empty;
  empty.library.SaveCommand();
  EXPECT_TRUE(std::filesystem::is_empty(empty.root));
  EXPECT_EQ(empty.focus.moves, std::vector<FocusTarget>{FocusTarget::kIterationTemplate});
}

// A file name saved in Windows-1252 ("caf\xE9") is listed as read through it, loads, and is
// saved onto its own file; a UTF-8 file of the same name is the one listed.
TEST(DefinitionLibrary, ANameThatIsNotUtf8IsListedAndKeepsItsFile) {
  Scene scene({{"caf\xE9.skd", FileWithConstantA(u"legacy")}, {"alpha.skd", ""}});
  scene.library.StartUpFill();
  ASSERT_EQ(scene.Entries(), (std::vector<Text>{u"alpha", u"caf\u00E9"}));
  scene.list.Select(1);
  scene.library.LoadDefinition();
  EXPECT_EQ(scene.definition, WithConstantA(u"legacy"));
  scene.definition.constants[0] = u"saved";
  scene.library.SaveCommand();
  EXPECT_TRUE(scene.messages.shown.empty());
  EXPECT_EQ(scene.File("caf\xE9.skd"), FileWithConstantA(u"saved"));
  // Saving must go back to the bytes the name was read from. Building the path from the shown text
  // would create a second file in UTF-8 and leave the old one stale.
  EXPECT_FALSE(scene.File("caf\u00E9.skd"));
  EXPECT_EQ(scene.ListedAtNextStart(), (std::vector<Text>{u"alpha", u"caf\u00E9"}));

  Scene both({{"caf\xE9.skd", FileWithConstantA(u"legacy")},
              {"caf\u00E9.skd", FileWithConstantA(u"utf-8")}});
  both.library.StartUpFill();
  // One entry for two files: listing both would give two equal texts that the user couldn't tell
  // apart.
  EXPECT_EQ(both.Entries(), std::vector<Text>{u"caf\u00E9"});
  EXPECT_EQ(both.definition, WithConstantA(u"utf-8"));
}

TEST(DefinitionLibrary, AFailedSaveNamesFileAndReasonAndChangesNothing) {
  Scene scene({{"alpha.skd", FileWithConstantA(u"a")}});
  scene.library.StartUpFill();
  scene.definition.constants[0] = u"unsaved edit";
  const MacroDefinition panel = scene.definition;
  // Set after start-up and before the save, so that only the replacement fails.
  scene.files.replace_failure = FileError{"No space left on device"};
  scene.library.SaveCommand();

  EXPECT_EQ(scene.messages.shown, std::vector<Text>{u"can't save " + FromUtf8(scene.folder) +
                                                    u"/alpha.skd: No space left on device"});
  EXPECT_EQ(scene.File("alpha.skd"), FileWithConstantA(u"a"));
  EXPECT_EQ(scene.Entries(), std::vector<Text>{u"alpha"});
  EXPECT_EQ(scene.definition, panel);
  // The focus moves after a failed save too; NewCommand isn't called here, so the one move comes
  // from SaveCommand.
  EXPECT_EQ(scene.focus.moves.size(), 1u);
}

// The folder path leads to a regular file, so opening anything below it fails with "Not a
// directory" whatever the user's rights. Taking away write permission wouldn't do, as root isn't
// bound by it. Listing such a folder gives no entries and no message.
TEST(DefinitionLibrary, ASaveIntoAFolderThatIsAFileFailsEvenForRoot) {
  Scene scene({{"plain", "not a folder"}}, "plain");
  scene.library.StartUpFill();
  scene.input.answers = {u"x"};
  scene.library.NewCommand();
  scene.library.SaveCommand();

  EXPECT_EQ(scene.messages.shown, std::vector<Text>{u"can't save " + FromUtf8(scene.folder) +
                                                    u"/x.skd: Not a directory"});
  EXPECT_EQ(scene.Entries(), std::vector<Text>{u"x"});
  EXPECT_EQ(scene.files.ReadFile((scene.root / "plain").string()), "not a folder");
}

// A save that the file system refuses for real, even to root: the old file stays byte for byte,
// the list and the panel as they were, and the message names file and reason.
void ExpectRefusedSave(void (*spoil)(ScratchMount&), const std::string& reason) {
  Scene scene({}, "mnt");
  std::filesystem::create_directory(scene.folder);
  // Declared after scene and therefore destroyed before it, so the mount object is gone when Scene
  // removes the root folder.
  ScratchMount mount(scene.folder, 64 * 1024);
  // Where the mount can't be made, the test is skipped, not failed. The macro returns from this
  // function only, so callers should do nothing after the call.
  if (!mount.failure().empty()) GTEST_SKIP() << mount.failure();
  const std::string old = FileWithConstantA(u"a");
  std::ofstream(JoinPath(scene.folder, "alpha.skd"), std::ios::binary) << old;
  scene.library.StartUpFill();
  // Has to follow the writing of alpha.skd and the start-up: on a read-only or full file system
  // the old file could not be set up.
  spoil(mount);
  scene.definition.constants[0] = u"unsaved edit";
  // 100000 characters are more than the 65536 given as the size of the mount, so the new content
  // is far larger than the old file it is to replace.
  scene.definition.templates[kIteration] = Text(100000, u'x');
  const MacroDefinition panel = scene.definition;
  scene.library.SaveCommand();

  EXPECT_EQ(scene.messages.shown, std::vector<Text>{u"can't save " + FromUtf8(scene.folder) +
                                                    u"/alpha.skd: " + FromUtf8(reason)});
  EXPECT_EQ(scene.File("alpha.skd"), old);
  EXPECT_EQ(scene.Entries(), std::vector<Text>{u"alpha"});
  EXPECT_EQ(scene.definition, panel);
}

TEST(DefinitionLibrary, ASaveIntoAReadOnlyFileSystemChangesNothing) {
  ExpectRefusedSave([](ScratchMount& mount) { mount.MakeReadOnly(); }, "Read-only file system");
}

TEST(DefinitionLibrary, ASaveOntoAFullFileSystemChangesNothing) {
  ExpectRefusedSave([](ScratchMount& mount) { mount.Fill(); }, "No space left on device");
}

}  // namespace
}  // namespace skeda
