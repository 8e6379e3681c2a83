// The quest catalogue on object streams. Every record starts with its version; counts are
// checked against the bytes left before anything is made for them.
#include "Gui/story/Quest.h"

#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"

namespace tarvo::popcap::quests {

namespace {

// The fewest bytes a record of each kind takes, for checking counts.
constexpr std::int64_t min_element_bytes = 12; // version, empty name, no attributes
constexpr std::int64_t min_item_bytes = 6;     // version, two flags
// Four bytes each for the version, the text length and the two list counts, and one for the dialog
// flag: 16 + 1 = 17.
constexpr std::int64_t min_answer_bytes = 17;  // version, empty text, flag, two empty lists
// Version 4, three empty strings 12, enabled flag 1, status 4 and four counts 16 make 37. A field
// added to every quest record must be added here too.
constexpr std::int64_t min_quest_bytes = 37;   // every field empty
// Version, three empty strings and the action count take 20 bytes, the dialog flag 1.
constexpr std::int64_t min_sub_quest_bytes = 21;

void write_int(io::OStream& out, std::int32_t value) {
    io::write_pod4(out, value);
}
void write_bool(io::OStream& out, bool value) {
    io::write_pod1(out, value);
}

// Gives 0 after a failure, so callers can read several fields in a row and test the stream once at
// the end.
std::int32_t read_int(io::IStream& in) {
    std::int32_t value = 0;
    io::read_pod4(in, value);
    return in.fail() ? 0 : value;
}

// A failed read counts as false, so no optional object is made from a flag that was not there.
bool read_bool(io::IStream& in) {
    bool value = false;
    io::read_pod1(in, value);
    return !in.fail() && value;
}

// An empty result may be real text or a failed read; only in.fail() tells them apart.
std::string read_string(io::IStream& in) {
    std::string text;
    in.read_string(text);
    return text;
}

std::wstring read_wstring(io::IStream& in) {
    std::wstring text;
    in.read_wstring(text);
    return text;
}

// A plain count of records at least unit bytes long; 0 once the stream has failed.
std::int32_t read_record_count(io::IStream& in, std::int64_t unit, const char* what) {
    const std::int32_t count = read_int(in);
    // With a unit of 17, a count of 100 needs at least 1700 bytes left, so a damaged count is
    // refused before the loop that trusts it.
    if (in.fail() || !in.check_length(count, unit, what))
        return 0;
    return count;
}

// A list count, which may come after the marker -2.
std::int32_t read_list_count(io::IStream& in, std::int64_t unit, const char* what) {
    std::int32_t count = 0;
    // The writers here put a plain count without the marker, so both forms have to be accepted.
    if (!io::read_count(in, count) || !in.check_length(count, unit, what))
        return 0;
    return count;
}

void write_elements(io::OStream& out, const QuestElements& elements) {
    write_int(out, std::int32_t(elements.size()));
    for (const QuestElement& element : elements) {
        if (!out.good())
            return;
        element.write(out);
    }
}

void read_elements(io::IStream& in, QuestElements& elements) {
    elements.clear();
    // The count is read once, when the loop starts. An element joins the list only after it was
    // read whole, so a failure keeps the ones before it and drops the broken one.
    for (std::int32_t i = read_list_count(in, min_element_bytes, "Element count");
         i > 0 && !in.fail(); --i) {
        QuestElement element;
        element.read(in);
        if (in.fail())
            return;
        elements.push_back(std::move(element));
    }
}

void write_names(io::OStream& out, const Quest::Names& names) {
    write_int(out, std::int32_t(names.size()));
    for (const std::string& name : names) {
        if (!out.good())
            return;
        out.write_string(name);
    }
}

Quest::Names read_names(io::IStream& in) {
    Quest::Names names;
    // The unit of 4 is the length field of an empty string, the shortest name possible.
    for (std::int32_t i = read_list_count(in, 4, "Name count"); i > 0 && !in.fail(); --i) {
        std::string name = read_string(in);
        if (in.fail())
            break;
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

void write_diary_record(io::OStream& out, const DiaryRecord& record) {
    // The version takes one byte here, while the other records use four. The reader must take the
    // same width or every later field shifts.
    io::write_pod1(out, std::uint8_t(0));
    out.write_string(record.lang_xml_path);
    write_int(out, record.diary_chapter);
}

DiaryRecord read_diary_record(io::IStream& in) {
    std::uint8_t version = 0;
    // Read only to move past it; the fields that follow do not depend on its value.
    io::read_pod1(in, version);
    DiaryRecord record;
    record.lang_xml_path = read_string(in);
    record.diary_chapter = read_int(in);
    return record;
}

void QuestElement::write(io::OStream& out) const {
    write_int(out, 0);
    out.write_string(name);
    write_int(out, std::int32_t(attributes.size()));
    // The map goes out in key order, so equal elements give equal bytes however their attributes
    // were added.
    for (const auto& [key, value] : attributes) {
        if (!out.good())
            return;
        out.write_string(key);
        out.write_string(value);
    }
}

void QuestElement::read(io::IStream& in) {
    read_int(in);
    name = read_string(in);
    attributes.clear();
    // The unit of 8 is an empty key and an empty value, four bytes each.
    for (std::int32_t i = read_record_count(in, 8, "Attribute count"); i > 0 && !in.fail(); --i) {
        std::string key = read_string(in);
        std::string value = read_string(in);
        if (in.fail())
            return;
        // If a key comes twice, the later value wins.
        attributes[key] = std::move(value);
    }
}

void QuestDialogPhrase::write(io::OStream& out) const {
    // Version 0 held talker and text, 1 added the background and 2 the voice path. A new field
    // goes at the end, with a higher version here and a matching test in read.
    write_int(out, 2);
    out.write_string(talker);
    out.write_wstring(text);
    out.write_string(background);
    out.write_string(voice_file_path);
}

void QuestDialogPhrase::read(io::IStream& in) {
    const std::int32_t version = read_int(in);
    talker = read_string(in);
    text = read_wstring(in);
    // Fields that an older record lacks are emptied, so a reused phrase keeps nothing from before.
    background = version >= 1 ? read_string(in) : std::string();
    voice_file_path = version >= 2 ? read_string(in) : std::string();
}

void QuestDialogAnswer::write(io::OStream& out, int depth) const {
    write_int(out, 0);
    out.write_wstring(m_text);
    write_bool(out, bool(m_dialog));
    // Depth grows only here, where a dialog hangs below an answer; questions and items pass it on
    // unchanged.
    if (m_dialog)
        m_dialog->write(out, depth + 1);
    write_elements(out, m_actions);
    write_elements(out, m_active_if);
}

// Needs m_question set beforehand, because a nested dialog takes its sub-quest from there. Fields
// come in the order write puts them: text, dialog, actions, conditions.
void QuestDialogAnswer::read(io::IStream& in, int depth) {
    read_int(in);
    m_text = read_wstring(in);
    m_dialog.reset();
    if (read_bool(in)) {
        // The dialog after an answer belongs to the question's sub-quest.
        m_dialog.reset(new QuestDialog);
        m_dialog->read(in, m_question ? m_question->sub_quest() : nullptr, depth + 1);
    }
    read_elements(in, m_actions);
    read_elements(in, m_active_if);
}

void QuestDialogQuestion::write(io::OStream& out, int depth) const {
    write_int(out, 0);
    m_phrase.write(out);
    write_int(out, std::int32_t(m_answers.size()));
    for (const auto& answer : m_answers) {
        if (!out.good())
            return;
        answer->write(out, depth);
    }
}

void QuestDialogQuestion::read(io::IStream& in, int depth) {
    read_int(in);
    m_phrase.read(in);
    m_answers.clear();
    for (std::int32_t i = read_record_count(in, min_answer_bytes, "Answer count");
         i > 0 && !in.fail(); --i) {
        // The answer keeps a raw pointer back to this question, so the question must stay at its
        // address for as long as its answers use it.
        auto answer = boost::shared_ptr<QuestDialogAnswer>(new QuestDialogAnswer(this));
        answer->read(in, depth);
        m_answers.push_back(answer);
    }
}

void QuestDialogItem::write(io::OStream& out, int depth) const {
    write_int(out, 0);
    write_bool(out, bool(phrase));
    if (phrase)
        phrase->write(out);
    write_bool(out, bool(question));
    if (question)
        question->write(out, depth);
}

// Each part follows its own flag, so an item with neither is six bytes and reads back empty. The
// sub-quest is given to the question before its read, since nested dialogs ask the question for
// it.
void QuestDialogItem::read(io::IStream& in, SubQuest* sub_quest, int depth) {
    read_int(in);
    phrase.reset();
    question.reset();
    if (read_bool(in)) {
        phrase.reset(new QuestDialogPhrase);
        phrase->read(in);
    }
    if (read_bool(in)) {
        question.reset(new QuestDialogQuestion(sub_quest));
        question->read(in, depth);
    }
}

void QuestDialog::write(io::OStream& out, int depth) const {
    write_int(out, 1);
    write_int(out, std::int32_t(m_items.size()));
    for (const QuestDialogItem& item : m_items) {
        if (!out.good())
            return;
        item.write(out, depth);
    }
    // The diary record is what version 1 added, and it stands after all the items.
    write_diary_record(out, m_diary_record);
}

void QuestDialog::read(io::IStream& in, SubQuest* sub_quest, int depth) {
    m_items.clear();
    m_diary_record = DiaryRecord();
    // The first dialog has depth 0, so depth 32 is still read and 33 fails the stream before a
    // byte of it is taken. This bounds the recursion that dialog, question and answer make
    // together on damaged data.
    if (depth > max_depth) {
        in.fail_with("Quest dialogs nested too deeply.");
        return;
    }
    const std::int32_t version = read_int(in);
    // The items are made up front. After a failure the remaining ones stay empty, and visit_item
    // does nothing for those.
    m_items.resize(std::size_t(read_record_count(in, min_item_bytes, "Dialog item count")));
    for (QuestDialogItem& item : m_items) {
        if (in.fail())
            break;
        item.read(in, sub_quest, depth);
    }
    // A version 0 dialog ends after its items and keeps the blank record set above.
    if (version > 0 && !in.fail())
        m_diary_record = read_diary_record(in);
}

void SubQuest::write(io::OStream& out) const {
    write_int(out, 0);
    out.write_string(m_name);
    out.write_wstring(m_header);
    out.write_string(m_holder);
    write_elements(out, m_actions);
    write_bool(out, bool(m_dialog));
    if (m_dialog)
        m_dialog->write(out);
}

void SubQuest::read(io::IStream& in) {
    read_int(in);
    m_name = read_string(in);
    m_header = read_wstring(in);
    m_holder = read_string(in);
    read_elements(in, m_actions);
    // The opened state is not in the stream, so a sub-quest that was just read starts as not
    // opened.
    m_opened = false;
    m_dialog.reset();
    if (read_bool(in)) {
        m_dialog.reset(new QuestDialog);
        // The sub-quest hands itself down as the owner, and questions at every depth keep that raw
        // pointer.
        m_dialog->read(in, this);
    }
}

void Quest::write(io::OStream& out) const {
    write_int(out, 0);
    out.write_string(m_name);
    out.write_wstring(m_header);
    out.write_wstring(m_detail);
    write_bool(out, m_enabled);
    write_int(out, m_status);
    write_elements(out, m_enable_conditions);
    write_names(out, m_enabled_names);
    write_names(out, m_pending_names);
    write_int(out, std::int32_t(m_sub_quests.size()));
    for (const auto& [name, sub_quest] : m_sub_quests) {
        if (!out.good())
            return;
        // The map key is not written; the sub-quest's own record carries its name.
        sub_quest->write(out);
    }
}

void Quest::read(io::IStream& in) {
    read_int(in);
    m_name = read_string(in);
    m_header = read_wstring(in);
    m_detail = read_wstring(in);
    m_enabled = read_bool(in);
    m_status = read_int(in);
    read_elements(in, m_enable_conditions);
    m_enabled_names = read_names(in);
    m_pending_names = read_names(in);
    m_sub_quests.clear();
    for (std::int32_t i = read_record_count(in, min_sub_quest_bytes, "Sub-quest count");
         i > 0 && !in.fail(); --i) {
        // Made with an empty name that read then fills in, so it is added to the quest only
        // afterwards, when its name is known and it was read whole.
        auto sub_quest = boost::shared_ptr<SubQuest>(new SubQuest(this, std::string()));
        sub_quest->read(in);
        if (in.fail())
            break;
        add_sub_quest(sub_quest);
    }
}

void QuestCatalogue::write(io::OStream& out) const {
    write_int(out, 0);
    write_int(out, std::int32_t(m_quests.size()));
    for (const auto& [name, quest] : m_quests) {
        if (!out.good())
            return;
        quest->write(out);
    }
}

void QuestCatalogue::read(io::IStream& in) {
    read_int(in);
    // The old quests go first, so a stream that fails midway leaves the quests read up to then.
    // Loading from XML instead keeps the catalogue as it was.
    m_quests.clear();
    for (std::int32_t i = read_record_count(in, min_quest_bytes, "Quest count");
         i > 0 && !in.fail(); --i) {
        auto quest = boost::shared_ptr<Quest>(new Quest(this, std::string()));
        quest->read(in);
        if (in.fail())
            break;
        add(quest);
        log_info_channel.record() << quest->name()
                                  << (quest->status() == 1 ? " done" : " in progress") << std::endl;
    }
}

} // namespace tarvo::popcap::quests
