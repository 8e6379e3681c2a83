#pragma once
// The game's one dialog catalogue: quest "q" of "dialogs.xml" in the levels folder with the
// texts of the player's language, loaded once on the first lookup from any thread.
#include "Gui/story/Quest.h"

#include <functional>
#include <string>

namespace tarvo::game::gui {

// The sub-quest of quest "q" named id; empty when there is none (also when the file is missing:
// no second attempt is made in the run).
popcap::quests::SubQuest* dialog_sub_quest(const std::string& id);

// The language key of a sub-quest's dialog:
// "menu/dialogs/quests/" + quest + "/sub_quests/" + sub-quest + "/dialog".
std::string dialog_text_key(const popcap::quests::SubQuest& sub_quest);

// For tests: a hook called once per load of the catalogue (before the file is read), and a
// reset that forgets the loaded catalogue (only while no lookup runs).
void set_dialog_catalogue_load_hook(std::function<void()> hook);
void reset_dialog_catalogue_for_tests();

} // namespace tarvo::game::gui
