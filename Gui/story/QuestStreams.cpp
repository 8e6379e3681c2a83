// The quest catalogue on object streams.
#include "Gui/story/Quest.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"

namespace tarvo::popcap::quests {

void write_diary_record(io::OStream&, const DiaryRecord&) {}
DiaryRecord read_diary_record(io::IStream&) { return {}; }
void QuestElement::write(io::OStream&) const {}
void QuestElement::read(io::IStream&) {}
void QuestDialogPhrase::write(io::OStream&) const {}
void QuestDialogPhrase::read(io::IStream&) {}
void QuestDialogAnswer::write(io::OStream&, int) const {}
void QuestDialogAnswer::read(io::IStream&, int) {}
void QuestDialogQuestion::write(io::OStream&, int) const {}
void QuestDialogQuestion::read(io::IStream&, int) {}
void QuestDialogItem::write(io::OStream&, int) const {}
void QuestDialogItem::read(io::IStream&, SubQuest*, int) {}
void QuestDialog::write(io::OStream&, int) const {}
void QuestDialog::read(io::IStream&, SubQuest*, int) {}
void SubQuest::write(io::OStream&) const {}
void SubQuest::read(io::IStream&) {}
void Quest::write(io::OStream&) const {}
void Quest::read(io::IStream&) {}
void QuestCatalogue::write(io::OStream&) const {}
void QuestCatalogue::read(io::IStream&) {}

} // namespace tarvo::popcap::quests
