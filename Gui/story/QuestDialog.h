#pragma once
// A sub-quest's dialog: phrases spoken by talkers and questions with answers, visited one item
// at a time by a listener; and the diary record a dialog may carry.
#include "Core/CampaignProgressBase.h"
#include "Gui/story/QuestElement.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace tarvo::popcap::xml {
class Node;
}

namespace tarvo::popcap::quests {

class Quest;
class QuestsEvents;
class SubQuest;
class QuestDialog;
class QuestDialogQuestion;

// The campaign progress keeps these records; a dialog carries one (empty key: none).
using DiaryRecord = game::core::DiaryRecord;

// Reads the "lang_xml_path" and "diary_chapter" attributes of a "diary_record" element; with
// only one of them the record is cleared and the fault logged.
DiaryRecord load_diary_record(const xml::Node& element);
void write_diary_record(io::OStream& out, const DiaryRecord& record);
DiaryRecord read_diary_record(io::IStream& in);

struct QuestDialogPhrase {
    std::string talker;
    std::wstring text;
    std::string background;
    std::string voice_file_path;

    void write(io::OStream& out) const;
    void read(io::IStream& in);
};

class QuestDialogAnswer {
public:
    explicit QuestDialogAnswer(QuestDialogQuestion* question = nullptr) : m_question(question) {}

    QuestDialogQuestion* question() const { return m_question; }
    void set_question(QuestDialogQuestion* question) { m_question = question; }
    const std::wstring& text() const { return m_text; }
    void set_text(const std::wstring& text) { m_text = text; }
    // The dialog that follows the answer; may be empty.
    const boost::shared_ptr<QuestDialog>& dialog() const { return m_dialog; }
    void set_dialog(const boost::shared_ptr<QuestDialog>& dialog) { m_dialog = dialog; }
    const QuestElements& actions() const { return m_actions; }
    QuestElements& actions() { return m_actions; }
    const QuestElements& active_if() const { return m_active_if; }
    QuestElements& active_if() { return m_active_if; }

    // Actions through the question's sub-quest; the ones it does not handle go to the listener.
    void do_actions(QuestsEvents& listener) const;
    // An answer without conditions is active.
    bool is_active(QuestsEvents& listener) const;

    void write(io::OStream& out, int depth = 0) const;
    void read(io::IStream& in, int depth = 0);

private:
    QuestDialogQuestion* m_question;
    std::wstring m_text;
    boost::shared_ptr<QuestDialog> m_dialog;
    QuestElements m_actions;
    QuestElements m_active_if;
};

class QuestDialogQuestion {
public:
    using Answers = std::vector<boost::shared_ptr<QuestDialogAnswer>>;

    explicit QuestDialogQuestion(SubQuest* sub_quest = nullptr) : m_sub_quest(sub_quest) {}

    SubQuest* sub_quest() const { return m_sub_quest; }
    void set_sub_quest(SubQuest* sub_quest) { m_sub_quest = sub_quest; }
    // The question's own talker, text, background and voice.
    const QuestDialogPhrase& phrase() const { return m_phrase; }
    QuestDialogPhrase& phrase() { return m_phrase; }
    const Answers& answers() const { return m_answers; }
    Answers& answers() { return m_answers; }
    std::size_t answer_count() const { return m_answers.size(); }
    QuestDialogAnswer* answer(std::size_t i) const;
    // Looked up from the last answer down; -1 when not an answer of this question.
    int answer_index(const QuestDialogAnswer* answer) const;

    void write(io::OStream& out, int depth = 0) const;
    void read(io::IStream& in, int depth = 0);

private:
    SubQuest* m_sub_quest;
    QuestDialogPhrase m_phrase;
    Answers m_answers;
};

// One page of a dialog: a phrase or a question (the other one empty).
struct QuestDialogItem {
    boost::shared_ptr<QuestDialogPhrase> phrase;
    boost::shared_ptr<QuestDialogQuestion> question;

    void write(io::OStream& out, int depth = 0) const;
    void read(io::IStream& in, SubQuest* sub_quest, int depth = 0);
};

// Visits dialog items; the base does nothing.
class QuestDialogEvents {
public:
    virtual ~QuestDialogEvents() = default;
    // key: the path of the phrase's text in the language texts, ending "/@text".
    virtual void fill_phrase(const QuestDialogPhrase&, const std::string& /*key*/) {}
    virtual void fill_question(const QuestDialogQuestion&) {}
};

class QuestDialog {
public:
    using Items = std::vector<QuestDialogItem>;

    // Answer dialogs nest inside questions; readers refuse deeper nesting than this.
    static constexpr int max_depth = 32;

    const Items& items() const { return m_items; }
    Items& items() { return m_items; }
    std::size_t item_count() const { return m_items.size(); }
    // Empty when out of range or the item is of the other kind.
    const QuestDialogPhrase* phrase(std::size_t i) const;
    const QuestDialogQuestion* question(std::size_t i) const;
    const DiaryRecord& diary_record() const { return m_diary_record; }
    void set_diary_record(const DiaryRecord& record) { m_diary_record = record; }

    // key: the dialog's base key on entry, the item's text key after a visit (key +
    // "/phrase_" + (index + 1) + "/@text" or key + "/question/@text"); nothing happens for an
    // index out of range or an empty item.
    void visit_item(QuestDialogEvents& listener, std::size_t index, std::string& key) const;

    void write(io::OStream& out, int depth = 0) const;
    // sub_quest: the owner the questions read get.
    void read(io::IStream& in, SubQuest* sub_quest, int depth = 0);

private:
    Items m_items;
    DiaryRecord m_diary_record;
};

} // namespace tarvo::popcap::quests
