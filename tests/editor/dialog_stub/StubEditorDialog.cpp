// A stand-in of the optional editor dialog library, built beside the editor tests: it counts
// the game's calls in exported counters, answers "inited" as the test switches it, and sets
// the record's `changed` slot, which proves both sides read one record. Built a second time
// with another record version, which the game must refuse.
#include "editor/EditorDialogData.h"

#include <cstdint>

using tarvo::game::gui::EditorDialogData;

extern "C" {

__attribute__((visibility("default"))) int stub_init_calls = 0;
__attribute__((visibility("default"))) int stub_show_calls = 0;
__attribute__((visibility("default"))) int stub_hide_calls = 0;
__attribute__((visibility("default"))) int stub_changed_calls = 0;
__attribute__((visibility("default"))) bool stub_inited_answer = false;
__attribute__((visibility("default"))) void* stub_record = nullptr;

__attribute__((visibility("default"))) std::uint32_t editor_dialog_record_version() {
    return EditorDialogData::record_version + STUB_VERSION_OFFSET;
}

__attribute__((visibility("default"))) void init_editor_dialog(void* record) {
    ++stub_init_calls;
    stub_record = record;
    auto* data = static_cast<EditorDialogData*>(record);
    if (data->version == EditorDialogData::record_version && data->size == sizeof *data)
        data->callbacks.changed = [] { ++stub_changed_calls; };
}

__attribute__((visibility("default"))) void show_editor_dialog() {
    ++stub_show_calls;
}

__attribute__((visibility("default"))) void hide_editor_dialog() {
    ++stub_hide_calls;
}

__attribute__((visibility("default"))) bool inited_editor_dialog() {
    return stub_inited_answer;
}
}
