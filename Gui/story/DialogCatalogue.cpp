#include "Gui/story/DialogCatalogue.h"

namespace tarvo::game::gui {

popcap::quests::SubQuest* dialog_sub_quest(const std::string&) { return nullptr; }

std::string dialog_text_key(const popcap::quests::SubQuest& sub_quest) {
    const popcap::quests::Quest* quest = sub_quest.quest();
    return "menu/dialogs/quests/" + (quest ? quest->name() : std::string()) + "/sub_quests/" +
           sub_quest.name() + "/dialog";
}

void set_dialog_catalogue_load_hook(std::function<void()>) {}
void reset_dialog_catalogue_for_tests() {}

} // namespace tarvo::game::gui
