#include "platform/gio/text_editor_launcher.h"

#include <gio/gio.h>

#include <memory>

namespace skeda {

namespace {

constexpr const char* kPlainText = "text/plain";

template <class T>
struct Unref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using Ref = std::unique_ptr<T, Unref<T>>;

// The default for text/plain, else the first program that says it opens plain text.
Ref<GAppInfo> PlainTextProgram() {
  if (GAppInfo* chosen = g_app_info_get_default_for_type(kPlainText, FALSE)) {
    return Ref<GAppInfo>(chosen);
  }
  GList* all = g_app_info_get_all_for_type(kPlainText);
  Ref<GAppInfo> first(all != nullptr ? G_APP_INFO(g_object_ref(all->data)) : nullptr);
  g_list_free_full(all, g_object_unref);
  return first;
}

}  // namespace

FileStatus TextEditorLauncher::OpenInEditor(const std::string& path) {
  const Ref<GAppInfo> program = PlainTextProgram();
  if (!program) return FileError{"no program for plain text (text/plain) was found"};
  const Ref<GFile> file(g_file_new_for_path(path.c_str()));
  GList files{file.get(), nullptr, nullptr};
  GError* error = nullptr;
  // The program is started by its desktop entry, with the path as an argument: no shell.
  if (g_app_info_launch(program.get(), &files, nullptr, &error)) return std::nullopt;
  FileError failure{std::string("can't start ") + g_app_info_get_name(program.get()) + ": " +
                    error->message};
  g_error_free(error);
  return failure;
}

}  // namespace skeda
