/*
 * Moves the catalogue's texts from and to a language file. One walk builds the node path of each
 * text and hands it to a visitor, which either reads the attribute into the object or writes it
 * out. Since both directions share the walk, a saved text is found again under the same path.
 * Loading comes after the quests exist, because the walk follows the catalogue and not the file.
 */
#include "Gui/story/QuestTexts.h"

#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "base/xml/XmlDocument.h"

#include <string>

namespace tarvo::popcap::quests {

namespace {

// Visits every text of the catalogue with its node path, in the loader's order: quest header,
// then each sub-quest's header and its dialog's phrases, questions and answers, answer dialogs
// under their answer's path.
template <class Visit> class TextWalk {
public:
    // Holds only a reference, so the visitor must outlive the walk.
    explicit TextWalk(Visit& visit) : m_visit(visit) {}

    void catalogue(const QuestCatalogue& catalogue, const std::string& prefix) {
        for (const auto& [name, quest] : catalogue.quests()) {
            // With prefix "ui" and quest "q1" the base is "ui/quests/q1"; with an empty prefix it
            // is "quests/q1", without a leading slash.
            const std::string base = (prefix.empty() ? "" : prefix + "/") + "quests/" + name;
            // The catalogue is const, but its shared pointers lead to quests that can be changed,
            // which is how the reader sets texts during this walk.
            m_visit(base, *quest);
            for (const auto& [sub_name, sub_quest] : quest->sub_quests()) {
                const std::string path = base + "/sub_quests/" + sub_name;
                m_visit(path, *sub_quest);
                if (sub_quest->dialog())
                    dialog(*sub_quest->dialog(), path + "/dialog");
            }
        }
    }

private:
    void dialog(QuestDialog& dialog, const std::string& key) {
        for (std::size_t i = 0; i < dialog.item_count(); ++i) {
            QuestDialogItem& item = dialog.items()[i];
            if (item.phrase) {
                // Numbers follow the item's place among all items, from 1, the same as in
                // QuestDialog::visit_item. The two must stay in step or the keys given to
                // listeners miss the texts saved here.
                m_visit(key + "/phrase_" + std::to_string(i + 1), item.phrase->text);
            } else if (item.question) {
                const std::string question = key + "/question";
                m_visit(question, item.question->phrase().text);
                for (std::size_t j = 0; j < item.question->answer_count(); ++j) {
                    QuestDialogAnswer& answer = *item.question->answers()[j];
                    const std::string path = question + "/answer_" + std::to_string(j + 1);
                    m_visit(path, answer);
                    if (answer.dialog())
                        this->dialog(*answer.dialog(), path);
                }
            }
        }
    }

    Visit& m_visit;
};

template <class Visit>
void walk_texts(const QuestCatalogue& catalogue, const std::string& prefix, Visit& visit) {
    TextWalk<Visit>(visit).catalogue(catalogue, prefix);
}

// The overloads are chosen by the type the walk passes. A quest, sub-quest or answer is set only
// when its attribute was found, so a partial translation leaves the other texts standing.
struct TextsReader {
    const xml::Document& document;

    bool found(const std::string& path, const char* attribute, std::wstring& text) const {
        return document.try_attribute(path, attribute, text);
    }
    void operator()(const std::string& path, Quest& quest) const {
        std::wstring text;
        if (found(path, "header", text))
            quest.set_header(text);
    }
    void operator()(const std::string& path, SubQuest& sub_quest) const {
        std::wstring text;
        if (found(path, "header", text))
            sub_quest.set_header(text);
    }
    void operator()(const std::string& path, QuestDialogAnswer& answer) const {
        std::wstring text;
        if (found(path, "text", text))
            answer.set_text(text);
    }
    void operator()(const std::string& path, std::wstring& phrase_text) const {
        found(path, "text", phrase_text);
    }
};

struct TextsWriter {
    xml::Document& document;

    void operator()(const std::string& path, const Quest& quest) const {
        document.set_attribute(path, "header", quest.header());
    }
    void operator()(const std::string& path, const SubQuest& sub_quest) const {
        document.set_attribute(path, "header", sub_quest.header());
    }
    void operator()(const std::string& path, const QuestDialogAnswer& answer) const {
        document.set_attribute(path, "text", answer.text());
    }
    void operator()(const std::string& path, const std::wstring& phrase_text) const {
        document.set_attribute(path, "text", phrase_text);
    }
};

} // namespace

bool load_quest_texts(const std::string& path, const std::string& prefix,
                      QuestCatalogue& catalogue) {
    xml::Document document;
    if (!document.load(path))
        return false;
    TextsReader reader{document};
    // The document is a local that the reader refers to; the texts are copied out before it goes.
    walk_texts(catalogue, prefix, reader);
    return true;
}

bool save_quest_texts(const std::string& path, const std::string& prefix,
                      const QuestCatalogue& catalogue) {
    xml::Document document;
    // A missing file is fine and starts an empty document. An existing one must load without any
    // error, even one that load itself lets pass.
    if (file_exists(path) && (!document.load(path) || !document.load_error().empty())) {
        // Writing over a file read only in part would lose the texts after the fault.
        log_error_channel.record() << "Cannot save the quest texts: cannot read " << path << ": "
                                   << document.load_error() << std::endl;
        return false;
    }
    if (prefix.empty()) {
        // Without a prefix the quests stand at the top level, so only the "quests" nodes are
        // removed. erase returns the following position, which is why the loop steps on only when
        // nothing was erased.
        for (auto at = document.begin(); at != document.end();)
            at = (*at)->name == "quests" ? document.erase(at) : at + 1;
    } else if (const xml::NodePtr node = document.find_node(prefix)) {
        // Emptying the node before the walk drops texts of quests that are gone from the
        // catalogue; nodes outside the prefix are kept.
        node->attributes.clear();
        node->children.clear();
    }
    TextsWriter writer{document};
    walk_texts(catalogue, prefix, writer);
    return document.save(path);
}

} // namespace tarvo::popcap::quests
