#include "Gui/story/QuestTexts.h"

#include <ostream>

namespace tarvo::popcap::quests {

bool load_quest_texts(const std::string&, const std::string&, QuestCatalogue&) { return false; }
bool save_quest_texts(const std::string&, const std::string&, const QuestCatalogue&) {
    return false;
}
void DialogFlusher::fill_phrase(const QuestDialogPhrase&, const std::string&) {}
void DialogFlusher::fill_question(const QuestDialogQuestion&) {}

} // namespace tarvo::popcap::quests
