// The quests XML file: reading it into the catalogue and writing the catalogue back.
#include "Gui/story/Quest.h"

#include <ostream>

namespace tarvo::popcap::quests {

DiaryRecord load_diary_record(const xml::Node&) { return {}; }
bool QuestCatalogue::load(const std::string&) { return false; }
void QuestCatalogue::save(std::ostream&, bool) const {}

} // namespace tarvo::popcap::quests
