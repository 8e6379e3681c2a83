#pragma once
// The optional dialog window of the level editor: a shared library beside the program, loaded on
// the first show or hide, handed the editor's record once, and freed with the desktop that owns
// it. Without the library every call does nothing and the editor works on keys and mouse alone.
#include <cstdint>
#include <string>

namespace tarvo::game::gui {

class EditorDialogLibrary {
public:
    EditorDialogLibrary();
    ~EditorDialogLibrary();
    EditorDialogLibrary(const EditorDialogLibrary&) = delete;
    EditorDialogLibrary& operator=(const EditorDialogLibrary&) = delete;

    // The editor's record (an EditorDialogData, which begins with its uint32 version); handed to
    // the library when it loads. A library whose "editor_dialog_record_version" differs from
    // that version, or that lacks the export, is refused and freed.
    void set_user_data(void* record);
    // Only the first call does anything.
    void load();
    void show();
    void hide();
    bool loaded() const { return m_module != nullptr; }

    // Where the library is looked for: beside the program unless a test names another file.
    static void set_library_path_for_tests(const std::string& absolute_path);

private:
    void* m_module = nullptr;
    void (*m_init)(void*) = nullptr;
    void (*m_show)() = nullptr;
    void (*m_hide)() = nullptr;
    bool (*m_inited)() = nullptr;
    bool m_load_tried = false;
    void* m_user_data = nullptr;
};

} // namespace tarvo::game::gui
