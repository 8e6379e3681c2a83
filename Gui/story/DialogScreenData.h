#pragma once
// The screen data of a quest dialog (kind 0): the dialog's sub-quest, looked up in the dialog
// catalogue while the data loads, and the pictures and animations of its first page loaded
// into the data's own cache, so that the dialog screen opens without waiting for files. The
// load may run on the preloader's worker: it makes memory images only.
#include "popcap/ScreenDataBasic.h"
#include "support/ImagesCache.h"

#include <string>

namespace tarvo::popcap::quests {
class SubQuest;
}

namespace tarvo::game::gui {

class DialogScreenData : public ScreenDataBasic {
public:
    // skin_path: the resource group the data loads ("menu/quest_dialog" from the openers);
    // borders_open: the screen starts with its opening animation at its end.
    DialogScreenData(popcap::ScreenSystem* screen_system, std::string skin_path,
                     std::string dialog_id, bool borders_open);
    ~DialogScreenData() override;

    // Also the same dialog id.
    bool equals(const ScreenDataBasic& other) const override;
    void load() override;
    // "DialogScreenData(" + dialog id + ")".
    std::string describe() const override;

    const std::string& dialog_id() const { return m_dialog_id; }
    bool borders_open() const { return m_borders_open; }
    // Null before the load and when the catalogue has no such sub-quest.
    popcap::quests::SubQuest* sub_quest() const { return m_sub_quest; }
    lib::ImagesCache& cache() { return m_cache; }
    const lib::ImagesCache& cache() const { return m_cache; }

private:
    std::string m_dialog_id;
    bool m_borders_open;
    popcap::quests::SubQuest* m_sub_quest = nullptr;
    lib::ImagesCache m_cache;
};

} // namespace tarvo::game::gui
