#pragma once
// The optional dialog window of the level editor: a shared library beside the program, loaded on
// the first show or hide, handed the editor's record once, and freed with the desktop that owns
// it. Without a library file the dialog linked into the program answers the same four entry
// points; with neither every call does nothing and the editor works on keys and mouse alone.
#include <cstdint>
#include <string>

namespace tarvo::game::gui {

// The library's four exports as one object, for the dialog the program links in.
class LinkedEditorDialog {
public:
    virtual ~LinkedEditorDialog();
    // "init_editor_dialog": the editor's record.
    virtual void init(void* record) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool inited() const = 0;
};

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
    // Used when no library file loads; not owned, null takes it back. Its owner clears it
    // before it goes.
    void set_linked_dialog(LinkedEditorDialog* dialog);
    bool uses_linked_dialog() const { return m_use_linked && m_linked; }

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
    LinkedEditorDialog* m_linked = nullptr;
    bool m_use_linked = false;
};

} // namespace tarvo::game::gui
