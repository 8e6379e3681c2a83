#pragma once
// The demo level in edit mode, every message box answered by the test and remembered, and the
// places of the editor's document at hand by id.
#include "Gui/game/desktop/GameDesktop.h"
#include "platform/os/MessageBox.h"
#include "tests/editor/EditorFixture.h"

#include <string>
#include <vector>

namespace tarvo::test {

class EditorOpsFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        if (HasFatalFailure())
            return;
        previous_hook = os::set_message_box_hook([this](const os::MessageBoxRequest& r) {
            boxes.push_back(r);
            return answer;
        });
        ed = &enter_edit_mode_of_demo();
        ed->select_place(places().end());
        boxes.clear();
        packets.clear();
    }
    void TearDown() override {
        os::set_message_box_hook(previous_hook);
        EditorFixture::TearDown();
    }

    game::logic::Game& game() { return desktop->game(); }
    EditorInterface::Places& places() { return ed->document().places(); }
    EditorInterface::PlaceIt place_with_id(std::int32_t id) {
        auto it = places().begin();
        while (it != places().end() && it->place_id != id)
            ++it;
        return it;
    }
    // Selects the place of that id and answers its current placement.
    game::logic::ObjPlacement& select(std::int32_t id) {
        const auto it = place_with_id(id);
        EXPECT_NE(it, places().end()) << id;
        ed->select_place(it);
        return *ed->selected_placement();
    }

    EditorInterface* ed = nullptr;
    std::vector<os::MessageBoxRequest> boxes;
    int answer = os::id_yes;
    os::MessageBoxHook previous_hook;
};

} // namespace tarvo::test
