#pragma once
// The quests' texts in a language texts file, under fixed key paths below a prefix; and the
// writer of dialog items as XML.
#include "Gui/story/Quest.h"

#include <iosfwd>
#include <string>

namespace tarvo::popcap::quests {

// False when the file cannot be loaded; texts not found keep those of the quests file.
bool load_quest_texts(const std::string& path, const std::string& prefix,
                      QuestCatalogue& catalogue);
// Replaces the prefix's node of the file (kept otherwise) with the catalogue's texts; the file
// is wholly old or wholly new afterwards. False when it could not be written.
bool save_quest_texts(const std::string& path, const std::string& prefix,
                      const QuestCatalogue& catalogue);

// Writes each visited item as XML at the given indent.
class DialogFlusher : public QuestDialogEvents {
public:
    DialogFlusher(std::ostream& out, int indent, bool with_texts)
        : m_out(out), m_indent(indent), m_with_texts(with_texts) {}

    void fill_phrase(const QuestDialogPhrase& phrase, const std::string& key) override;
    void fill_question(const QuestDialogQuestion& question) override;

private:
    std::ostream& m_out;
    int m_indent;
    bool m_with_texts;
};

} // namespace tarvo::popcap::quests
