/*
 * Looks for the dialog library once, checks that it shares the game's record layout, and then
 * passes show and hide to it or to the linked dialog. The record and the linked dialog should be
 * set before the first show or hide: that call runs load, which hands the record over, while a
 * later set_user_data only stores the pointer. The linked dialog steps in only when no library
 * could be loaded, not when one was refused.
 */
#include "Gui/game/editor/EditorDialogLibrary.h"

#include "base/log/Log.h"
#include "platform/os/DynamicLibrary.h"

#include <cstring>

namespace tarvo::game::gui {

namespace {

// One path for all instances, built at first use; empty means no test has set it.
std::string& test_library_path() {
    static std::string path;
    return path;
}

std::string library_path() {
    const std::string& test_path = test_library_path();
    return test_path.empty() ? os::library_path_beside_program("editor") : test_path;
}

// The record begins with its version (EditorDialogData::version).
std::uint32_t record_version_of(const void* record) {
    std::uint32_t version = 0;
    // Copies the first four bytes, so the record needs no known type here. The pointer must not be
    // null; load checks it before each call.
    std::memcpy(&version, record, sizeof version);
    return version;
}

template <class F> F symbol(void* module, const char* name) {
    // The cast trusts F to be the export's exact signature; nothing verifies it.
    return reinterpret_cast<F>(os::find_library_symbol(module, name));
}

} // namespace

LinkedEditorDialog::~LinkedEditorDialog() = default;

EditorDialogLibrary::EditorDialogLibrary() = default;

EditorDialogLibrary::~EditorDialogLibrary() {
    // The stored entry points lie inside the module and are unusable from here on. The linked
    // dialog is not owned and is left alone.
    if (m_module)
        os::free_library(m_module);
}

void EditorDialogLibrary::set_user_data(void* record) {
    m_user_data = record;
}

void EditorDialogLibrary::load() {
    if (m_load_tried)
        return;
    // Set before the attempt, so a failure is not tried again on every show and hide.
    m_load_tried = true;
    const std::string path = library_path();
    std::string error;
    void* module = os::load_library(path, &error);
    if (!module) {
        if (m_linked) {
            log_info_channel.record() << "Editor dialog: the program's own panel (no library at "
                                      << (path.empty() ? "no path" : path) << ")" << std::endl;
            // Set nowhere else, so a dialog linked in only after a failed load is not taken up.
            m_use_linked = true;
            if (m_user_data)
                m_linked->init(m_user_data);
            return;
        }
        // The dialog is optional: the editor works on keys, mouse and the skin's buttons.
        log_info_channel.record() << "Editor dialog off: " << (path.empty() ? "no path" : path)
                                  << ": " << error << std::endl;
        return;
    }
    // The record is shared in memory: a library built for another layout must not touch it.
    using Version = std::uint32_t (*)();
    const auto version = symbol<Version>(module, "editor_dialog_record_version");
    // A library that reports 3 for a record that begins with 4 is refused. Without a record there
    // is nothing to compare, and having the export is enough.
    if (!version || (m_user_data && version() != record_version_of(m_user_data))) {
        log_error_channel.record()
            << "Editor dialog library " << path << " refused: its record version is "
            << (version ? std::to_string(version()) : std::string("missing")) << ", the game's is "
            << (m_user_data ? std::to_string(record_version_of(m_user_data)) : std::string("unset"))
            << std::endl;
        // The entry points are still null at this point, so later shows and hides do nothing.
        os::free_library(module);
        return;
    }
    m_module = module;
    // Each pointer is checked before use, so a missing export disables only the calls that need
    // it.
    m_init = symbol<void (*)(void*)>(module, "init_editor_dialog");
    m_show = symbol<void (*)()>(module, "show_editor_dialog");
    m_hide = symbol<void (*)()>(module, "hide_editor_dialog");
    m_inited = symbol<bool (*)()>(module, "inited_editor_dialog");
    if (m_user_data && m_init)
        m_init(m_user_data);
}

void EditorDialogLibrary::set_linked_dialog(LinkedEditorDialog* dialog) {
    m_linked = dialog;
}

void EditorDialogLibrary::show() {
    load();
    if (uses_linked_dialog()) {
        if (m_linked->inited())
            m_linked->show();
        return;
    }
    if (m_show && m_inited && m_inited())
        m_show();
}

void EditorDialogLibrary::hide() {
    load();
    if (uses_linked_dialog()) {
        if (m_linked->inited())
            m_linked->hide();
        return;
    }
    if (m_hide && m_inited && m_inited())
        m_hide();
}

void EditorDialogLibrary::set_library_path_for_tests(const std::string& absolute_path) {
    test_library_path() = absolute_path;
}

} // namespace tarvo::game::gui
