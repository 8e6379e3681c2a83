#include "Gui/modal/LevelRecordsScreen.h"

#include "Core/PlayResults.h"
#include "Core/ResultsManager.h"
#include "Core/Session.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "platform/os/CodePage.h"
#include "popcap/Skin.h"

#include <string>

namespace tarvo::game::gui {

boost::shared_ptr<LevelRecordsScreen> LevelRecordsScreen::create(popcap::ScreenSystem* system,
                                                                 const core::LevelActionID& level) {
    core::Session* run = session();
    return boost::shared_ptr<LevelRecordsScreen>(
        new LevelRecordsScreen(system, level, run ? &run->results_manager() : nullptr));
}

LevelRecordsScreen::LevelRecordsScreen(popcap::ScreenSystem* system,
                                       const core::LevelActionID& level,
                                       const core::ResultsManager* results)
    : ScreenWithTextAndButtons(system, skin_path_name), m_level(level) {
    add_button("close", nullptr, true);
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return;
    const std::string path = skin_path_name;
    std::wstring text;
    int place = 0;
    if (results)
        for (const core::LevelResultPtr& result : results->level_top(level.level_id, rows)) {
            const auto& score = static_cast<const core::ScoreLevelResult&>(*result);
            if (!text.empty())
                text += L"\n";
            text += skin->text_with_values(
                path + "/row",
                {{L"%place%", std::to_wstring(++place)},
                 {L"%name%", os::cp1251_to_wide(
                                 score.player_name().c_str() ? score.player_name().c_str() : "")},
                 {L"%score%", std::to_wstring(score.score())}});
        }
    set_text(place == 0 ? skin->text(path + "/empty") : text);
}

void LevelRecordsScreen::on_forward() {
    on_button(close_button);
}

void LevelRecordsScreen::on_back() {
    on_button(close_button);
}

} // namespace tarvo::game::gui
