/*
 * Opens a file in the desktop's plain-text program through GIO, whose functions are looked up at
 * run time and kept in one table. A launch loads that table if needed, picks a program, hands it
 * the file and turns a failure into a message for the user. The GIO objects are reference counted
 * by hand, so each path past the lookup of a program has to release what it obtained.
 */
#include "platform/gio/text_editor_launcher.h"

#include <dlfcn.h>
#include <gio/gio.h>

#include <string>

namespace skeda {

namespace {

constexpr const char* kPlainText = "text/plain";

// GIO is loaded on the first "Open it", not with the program: its libraries and their set-up
// would lengthen every start.
struct Gio {
  // decltype takes only the type from the GIO headers and never uses the function, so the program
  // does not need the library at link time.
  decltype(&g_app_info_get_default_for_type) get_default_for_type = nullptr;
  decltype(&g_app_info_get_all_for_type) get_all_for_type = nullptr;
  decltype(&g_app_info_get_name) get_name = nullptr;
  decltype(&g_app_info_launch) launch = nullptr;
  decltype(&g_file_new_for_path) file_new_for_path = nullptr;
  decltype(&g_list_free_full) list_free_full = nullptr;
  decltype(&g_object_ref) object_ref = nullptr;
  decltype(&g_object_unref) object_unref = nullptr;
  decltype(&g_error_free) error_free = nullptr;
  bool loaded = false;
};

template <class Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

const Gio& LoadGio() {
  // The static is initialized once, even with several threads; a failed load is kept too and not
  // tried again before the program restarts.
  static const Gio gio = [] {
    Gio g;
    void* library = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return g;
    // The list and object functions belong to GLib and GObject; dlsym finds them through this
    // handle because it also searches the library's dependencies.
    g.loaded = Find(library, "g_app_info_get_default_for_type", g.get_default_for_type) &&
               Find(library, "g_app_info_get_all_for_type", g.get_all_for_type) &&
               Find(library, "g_app_info_get_name", g.get_name) &&
               Find(library, "g_app_info_launch", g.launch) &&
               Find(library, "g_file_new_for_path", g.file_new_for_path) &&
               Find(library, "g_list_free_full", g.list_free_full) &&
               Find(library, "g_object_ref", g.object_ref) &&
               Find(library, "g_object_unref", g.object_unref) &&
               Find(library, "g_error_free", g.error_free);
    return g;
  }();
  return gio;
}

// The default for text/plain, else the first program that says it opens plain text.
GAppInfo* PlainTextProgram(const Gio& gio) {
  // FALSE also admits programs that accept only local paths, not URIs. The caller owns the
  // reference returned here, as it does the one below.
  if (GAppInfo* chosen = gio.get_default_for_type(kPlainText, FALSE)) return chosen;
  GList* all = gio.get_all_for_type(kPlainText);
  // Freeing the list drops one reference from every entry, so the first needs its own beforehand:
  // its count goes up by one, then down by one, and the program outlives the list.
  GAppInfo* first = all != nullptr ? static_cast<GAppInfo*>(gio.object_ref(all->data)) : nullptr;
  gio.list_free_full(all, gio.object_unref);
  return first;
}

}  // namespace

FileStatus TextEditorLauncher::OpenInEditor(const std::string& path) {
  const Gio& gio = LoadGio();
  if (!gio.loaded)
    return FileError{"GIO (libgio-2.0.so.0), which finds the text editor, is missing"};
  GAppInfo* program = PlainTextProgram(gio);
  if (program == nullptr) return FileError{"no program for plain text (text/plain) was found"};
  GFile* file = gio.file_new_for_path(path.c_str());
  // A one-element list on the stack: launch only reads it, so the list itself must not be freed.
  GList files{file, nullptr, nullptr};
  GError* error = nullptr;
  // The program is started by its desktop entry, with the path as an argument: no shell.
  FileStatus status;
  if (!gio.launch(program, &files, nullptr, &error)) {
    // The message is copied into the status before the error that holds it is freed.
    status = FileError{std::string("can't start ") + gio.get_name(program) + ": " + error->message};
    gio.error_free(error);
  }
  gio.object_unref(file);
  gio.object_unref(program);
  return status;
}

}  // namespace skeda
