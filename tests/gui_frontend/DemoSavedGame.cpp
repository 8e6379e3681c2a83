/*
 * Produces a saved game's bytes by creating the demo level in a play desktop and writing its
 * starting state through a SavedLevelRecord into a memory stream.
 */
#include "tests/gui_frontend/DemoSavedGame.h"

#include "Gui/game/LevelLaunchData.h"
#include "Gui/game/SavedLevelRecord.h"
#include "Gui/game/StreamFile.h"
#include "Gui/scene/FoulBlot.h"
#include "tests/logic/PlayFixture.h"

namespace tarvo::test {

bool write_demo_folder(const std::string& root) {
    return write_demo_data(root);
}

std::string demo_saved_game(const std::string& data_root, const game::core::LevelId& id,
                            std::int32_t& objs_left) {
    PlayDesktop played(data_root, data_root + "/Data/Logic/Levels/demo");
    played.create();
    const auto& tasks = played.game().task_list();
    // A level without a task list gives -1, which can't be confused with a finished list's 0.
    objs_left = tasks ? tasks->num_left() : -1;
    game::gui::LevelLaunchData info({id, 0}, "demo");
    game::gui::FoulBlot blot;
    return game::gui::stream_file_bytes([&](io::OStream& out) {
        game::gui::SavedLevelRecord(info, played.game(), blot, "demo").write(out);
    });
}

} // namespace tarvo::test
