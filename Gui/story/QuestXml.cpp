// The quests XML file: reading it into the catalogue and writing the catalogue back.
#include "Gui/story/Quest.h"
#include "Gui/story/QuestTexts.h"

#include "base/log/Log.h"
#include "base/util/Text.h"
#include "base/util/XmlEscape.h"
#include "base/xml/XmlDocument.h"

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace tarvo::popcap::quests {

namespace {

using xml::Node;
using xml::NodePtr;

// Answer dialogs nested deeper than QuestDialog::max_depth.
struct TooDeep : std::runtime_error {
    // Thrown from any depth of read_dialog and caught in QuestCatalogue::load, so the readers
    // between need no error result.
    TooDeep() : std::runtime_error("dialogs nested too deeply") {}
};

// A missing attribute and an empty one look the same to the caller.
std::string narrow_attribute(const Node& node, const char* name) {
    const xml::Attribute* a = node.find_attribute(name);
    return a ? a->value.narrow() : std::string();
}

std::wstring wide_attribute(const Node& node, const char* name) {
    const xml::Attribute* a = node.find_attribute(name);
    return a ? a->value.wide() : std::wstring();
}

QuestElement read_element(const Node& node) {
    QuestElement element;
    element.name = node.name.str();
    for (const xml::Attribute& a : node.attributes)
        element.attributes[a.name.str()] = a.value.narrow();
    return element;
}

// Every child element of each child of node named name, in order.
void read_elements(const Node& node, std::string_view name, QuestElements& into) {
    // Matching children are joined: two "actions" nodes with two and one elements give three.
    // Nodes without a name are skipped, and into is added to, not cleared.
    for (const NodePtr& child : node.children)
        if (child->name == name)
            for (const NodePtr& element : child->children)
                if (!element->name.empty())
                    into.push_back(read_element(*element));
}

void read_phrase(const Node& node, QuestDialogPhrase& phrase) {
    phrase.talker = narrow_attribute(node, "talker");
    phrase.text = wide_attribute(node, "text");
    phrase.background = narrow_attribute(node, "background");
    phrase.voice_file_path = narrow_attribute(node, "voice_file_path");
}

boost::shared_ptr<QuestDialog> read_dialog(const Node& node, SubQuest* sub_quest, int depth);

// Builds the question before its answers, as each answer keeps a raw pointer to it. That pointer
// stays good while the shared pointer is passed along, because the question itself does not move.
boost::shared_ptr<QuestDialogQuestion> read_question(const Node& node, SubQuest* sub_quest,
                                                     int depth) {
    auto question = boost::shared_ptr<QuestDialogQuestion>(new QuestDialogQuestion(sub_quest));
    read_phrase(node, question->phrase());
    for (const NodePtr& child : node.children) {
        if (child->name != "answer")
            continue;
        auto answer = boost::shared_ptr<QuestDialogAnswer>(new QuestDialogAnswer(question.get()));
        answer->set_text(wide_attribute(*child, "text"));
        read_elements(*child, "active_if", answer->active_if());
        // Only the first "dialog" child counts. It is one level deeper but belongs to the same
        // sub-quest as the question.
        if (const NodePtr dialog = child->children.first_named("dialog"))
            answer->set_dialog(read_dialog(*dialog, sub_quest, depth + 1));
        read_elements(*child, "actions", answer->actions());
        question->answers().push_back(answer);
    }
    return question;
}

boost::shared_ptr<QuestDialog> read_dialog(const Node& node, SubQuest* sub_quest, int depth) {
    // The same limit as the stream reader's, with the sub-quest's own dialog at depth 0, so
    // nesting accepted here is also accepted when read back from a stream.
    if (depth > QuestDialog::max_depth)
        throw TooDeep();
    auto dialog = boost::shared_ptr<QuestDialog>(new QuestDialog);
    for (const NodePtr& child : node.children) {
        QuestDialogItem item;
        if (child->name == "phrase") {
            item.phrase.reset(new QuestDialogPhrase);
            read_phrase(*child, *item.phrase);
        } else if (child->name == "question") {
            item.question = read_question(*child, sub_quest, depth);
        } else {
            // Other children, the diary record among them, make no item, so they do not shift the
            // numbers in the phrase keys.
            continue;
        }
        dialog->items().push_back(item);
    }
    if (const NodePtr record = node.children.first_named("diary_record"))
        dialog->set_diary_record(load_diary_record(*record));
    return dialog;
}

boost::shared_ptr<SubQuest> read_sub_quest(const Node& node, Quest* quest) {
    // The tag name is the sub-quest's name. The object must exist before its dialog is read,
    // because the questions take a pointer to it.
    auto sub_quest = boost::shared_ptr<SubQuest>(new SubQuest(quest, node.name.str()));
    sub_quest->set_holder(narrow_attribute(node, "holder"));
    sub_quest->set_header(wide_attribute(node, "header"));
    if (const NodePtr dialog = node.children.first_named("dialog"))
        sub_quest->set_dialog(read_dialog(*dialog, sub_quest.get(), 0));
    QuestElements actions;
    read_elements(node, "actions", actions);
    for (const QuestElement& action : actions)
        sub_quest->add_action(action);
    return sub_quest;
}

// Compares with four plain characters, so the bytes of non-English letters are never taken for
// spaces, whatever the locale.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmed(const std::string& text) {
    std::size_t from = 0;
    std::size_t to = text.size();
    // For text made only of spaces, from runs up to to and the result is empty.
    while (from < to && is_space(text[from]))
        ++from;
    while (to > from && is_space(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// "a; b;c" gives a, b, c; "a;" gives a; "a;;b" gives a, "", b.
std::vector<std::string> split_names(const std::string& text) {
    std::vector<std::string> names;
    std::size_t at = 0;
    for (;;) {
        const std::size_t semicolon = text.find(';', at);
        if (semicolon == std::string::npos)
            break;
        // A name between two semicolons is kept even when empty, unlike the rest after the last
        // one.
        names.push_back(trimmed(text.substr(at, semicolon - at)));
        at = semicolon + 1;
        while (at < text.size() && is_space(text[at]))
            ++at;
    }
    // After a closing semicolon, at equals the text's size, which substr allows; the rest is then
    // empty and adds nothing. For "a; b" at is 3 here and the rest is "b".
    const std::string rest = trimmed(text.substr(std::min(at, text.size())));
    if (!rest.empty())
        names.push_back(rest);
    return names;
}

// Builds a quest from its node without adding it to the catalogue, so load can still drop it. The
// enabled names are handed over last, when the quest has all its sub-quests.
boost::shared_ptr<Quest> read_quest(const Node& node, QuestCatalogue* catalogue) {
    auto quest = boost::shared_ptr<Quest>(new Quest(catalogue, node.name.str()));
    quest->set_header(wide_attribute(node, "header"));
    QuestElements conditions;
    read_elements(node, "enable_condition", conditions);
    for (const QuestElement& condition : conditions)
        quest->add_enable_condition(condition);
    for (const NodePtr& child : node.children)
        if (child->name == "sub_quests")
            for (const NodePtr& sub_quest : child->children)
                if (!sub_quest->name.empty())
                    quest->add_sub_quest(read_sub_quest(*sub_quest, quest.get()));
    for (const std::string& name : split_names(narrow_attribute(node, "enabled_sub_quests")))
        quest->enable_sub_quest_name(name);
    return quest;
}

std::string escaped(const std::string& text) {
    return xml::escape_markup(text);
}
// Wide text is narrowed first, so both overloads escape the same kind of string.
std::string escaped(const std::wstring& text) {
    return xml::escape_markup(to_narrow(text));
}

void line_break(std::ostream& out) {
    out << '\n' << std::flush;
}
// A negative width gives no spaces; without the max it would turn into a huge unsigned length.
std::string indent(int n) {
    return std::string(std::size_t(std::max(n, 0)), ' ');
}

// Writes one empty tag, such as <give item="key" />, with attributes in key order. No line break
// follows; write_elements adds it.
void write_element(std::ostream& out, const QuestElement& element) {
    out << '<' << escaped(element.name);
    for (const auto& [name, value] : element.attributes)
        out << ' ' << escaped(name) << "=\"" << escaped(value) << '"';
    out << " />";
}

void write_elements(std::ostream& out, const QuestElements& elements, int at) {
    for (const QuestElement& element : elements) {
        out << indent(at);
        write_element(out, element);
        line_break(out);
    }
}

// Ends right after the closing tag, without a line break, so each caller must add its own. Calls
// itself through DialogFlusher::fill_question when an answer has a dialog.
void write_dialog(std::ostream& out, const QuestDialog& dialog, int at, bool with_texts) {
    out << indent(at) << "<dialog>";
    line_break(out);
    DialogFlusher flusher(out, at + 2, with_texts);
    for (std::size_t i = 0; i < dialog.item_count(); ++i) {
        // visit_item appends to the key, so each item needs a fresh one. The flusher makes no use
        // of it.
        std::string key;
        dialog.visit_item(flusher, i, key);
        // The flusher leaves the line open after an item, and it is ended here.
        line_break(out);
    }
    out << indent(at) << "</dialog>";
}

void write_sub_quest(std::ostream& out, const SubQuest& sub_quest, int at, bool with_texts) {
    line_break(out);
    out << indent(at) << "<!-- " << escaped(sub_quest.name()) << " -->";
    line_break(out);
    out << indent(at) << '<' << escaped(sub_quest.name()) << " holder=\""
        << escaped(sub_quest.holder()) << '"';
    // Without texts the header is left out altogether; read back, it is empty until a language
    // file fills it.
    if (with_texts)
        out << " header=\"" << escaped(sub_quest.header()) << '"';
    out << '>';
    line_break(out);
    if (sub_quest.dialog())
        write_dialog(out, *sub_quest.dialog(), at + 2, with_texts);
    line_break(out);
    // The block is written even with no actions, and reads back as an empty list.
    out << indent(at + 2) << "<actions>";
    line_break(out);
    write_elements(out, sub_quest.actions(), at + 4);
    out << indent(at + 2) << "</actions>";
    line_break(out);
    out << indent(at) << "</" << escaped(sub_quest.name()) << '>';
    line_break(out);
}

// The reverse of split_names: "a" and "b" give "a; b", and the space is trimmed on reading. Names
// must hold no semicolon, since that is the separator.
std::string joined(const Quest::Names& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i > 0 ? "; " : "") + names[i];
    return text;
}

} // namespace

DiaryRecord load_diary_record(const xml::Node& element) {
    DiaryRecord record;
    const xml::Attribute* key = element.find_attribute("lang_xml_path");
    const xml::Attribute* chapter = element.find_attribute("diary_chapter");
    const bool lang_xml_path_loaded = key != nullptr;
    const bool diary_chapter_loaded = chapter != nullptr;
    if (key)
        record.lang_xml_path = key->value.narrow();
    // atol gives 0 for text that does not start with a number.
    if (chapter)
        record.diary_chapter = std::int32_t(std::atol(chapter->value.narrow().c_str()));
    if (lang_xml_path_loaded && diary_chapter_loaded)
        return record;
    // The expected condition is false here, as exactly one attribute is present, and that is how
    // the fault gets reported. With neither attribute nothing is logged.
    if (lang_xml_path_loaded || diary_chapter_loaded)
        TARVO_EXPECT(!lang_xml_path_loaded && !diary_chapter_loaded);
    // An empty path is what marks a dialog as having no record.
    record.lang_xml_path.clear();
    return record;
}

// Works in two passes: the first builds all quests in a list, the second puts them into the
// catalogue. A file that cannot be loaded, has no root element or nests too deeply returns false
// from before the second pass.
bool QuestCatalogue::load(const std::string& path) {
    xml::Document document;
    if (!document.load(path)) {
        log_error_channel.record() << "Cannot load the quests file " << path << std::endl;
        return false;
    }
    const NodePtr root = document.find_node("quests");
    if (!root) {
        log_error_channel.record() << "No \"quests\" element in " << path << std::endl;
        return false;
    }
    // Read wholly before anything changes, so that a refused file leaves the catalogue alone.
    std::vector<boost::shared_ptr<Quest>> read;
    try {
        for (const NodePtr& child : root->children)
            if (!child->name.empty())
                read.push_back(read_quest(*child, this));
    } catch (const TooDeep& e) {
        log_error_channel.record()
            << "Cannot load the quests file " << path << ": " << e.what() << std::endl;
        return false;
    }
    for (const boost::shared_ptr<Quest>& quest : read) {
        // Reloading keeps the progress of a quest that is already there. The earlier one has to be
        // looked up before add, while the catalogue still holds it under that name.
        if (const Quest* earlier = find(quest->name()))
            quest->take_state_from(*earlier);
        add(quest);
    }
    return true;
}

void QuestCatalogue::save(std::ostream& out, bool with_texts) const {
    // An empty catalogue writes nothing at all, not even the root element.
    if (m_quests.empty())
        return;
    out << "<quests>";
    line_break(out);
    line_break(out);
    // Depths follow from this: quest 2, sub-quest 6, dialog 8, its items 10, answers 12, blocks
    // inside an answer 14 and their elements 16.
    const int a = 2;
    for (const auto& [name, quest] : m_quests) {
        out << indent(a) << "<!-- //////////////////// " << escaped(name)
            << " //////////////////// -->";
        line_break(out);
        out << indent(a) << '<' << escaped(name);
        if (with_texts)
            out << " header=\"" << escaped(quest->header()) << '"';
        // Stored as one attribute that read_quest splits again.
        out << " enabled_sub_quests=\"" << escaped(joined(quest->enabled_names())) << "\">";
        line_break(out);
        line_break(out);
        out << indent(a + 2) << "<enable_condition>";
        line_break(out);
        write_elements(out, quest->enable_conditions(), a + 4);
        out << indent(a + 2) << "</enable_condition>";
        line_break(out);
        line_break(out);
        out << indent(a + 2) << "<sub_quests>";
        line_break(out);
        for (const auto& [sub_name, sub_quest] : quest->sub_quests())
            write_sub_quest(out, *sub_quest, a + 4, with_texts);
        line_break(out);
        out << indent(a + 2) << "</sub_quests>";
        line_break(out);
        line_break(out);
        // The two spaces are written out by hand and match a; change both together.
        out << "  </" << escaped(name) << '>';
        line_break(out);
        line_break(out);
    }
    // No line break follows the closing root tag, so the caller decides how the output ends.
    line_break(out);
    out << "</quests>";
}

// Puts each attribute on its own line inside the open tag, which XML allows. The tag is closed
// without a line break, as write_dialog ends the line.
void DialogFlusher::fill_phrase(const QuestDialogPhrase& phrase, const std::string&) {
    const int f = m_indent;
    m_out << indent(f) << "<phrase";
    line_break(m_out);
    m_out << indent(f + 2) << "talker=\"" << escaped(phrase.talker) << '"';
    line_break(m_out);
    if (m_with_texts) {
        m_out << indent(f + 2) << "text=\"" << escaped(phrase.text) << '"';
        line_break(m_out);
    }
    m_out << indent(f) << "/>";
}

void DialogFlusher::fill_question(const QuestDialogQuestion& question) {
    const int f = m_indent;
    m_out << indent(f) << "<question";
    line_break(m_out);
    m_out << indent(f + 2) << "talker=\"" << escaped(question.phrase().talker) << '"';
    line_break(m_out);
    // The answers' texts below follow the same switch, so a file saved without texts has none at
    // any depth.
    if (m_with_texts) {
        m_out << indent(f + 2) << "text=\"" << escaped(question.phrase().text) << '"';
        line_break(m_out);
    }
    m_out << indent(f) << '>';
    line_break(m_out);
    for (const auto& answer : question.answers()) {
        m_out << indent(f + 2) << "<answer";
        if (m_with_texts)
            m_out << " text=\"" << escaped(answer->text()) << '"';
        // An answer with nothing inside is closed at once as an empty tag; the rest of the loop
        // can then count on at least one block.
        if (answer->active_if().empty() && !answer->dialog() && answer->actions().empty()) {
            m_out << " />";
            line_break(m_out);
            continue;
        }
        m_out << '>';
        // Each block ends the line left open by the tag or block before it, and leaves its own
        // last line open. Any of the three can therefore be missing without leaving a blank line.
        if (!answer->active_if().empty()) {
            line_break(m_out);
            m_out << indent(f + 4) << "<active_if>";
            line_break(m_out);
            write_elements(m_out, answer->active_if(), f + 6);
            m_out << indent(f + 4) << "</active_if>";
        }
        if (answer->dialog()) {
            line_break(m_out);
            // A new flusher is made for the nested dialog, so this one's indent stays as it is.
            // With f at 10 the nested dialog tag stands at 14 and its items at 16.
            write_dialog(m_out, *answer->dialog(), f + 4, m_with_texts);
        }
        if (!answer->actions().empty()) {
            line_break(m_out);
            m_out << indent(f + 4) << "<actions>";
            line_break(m_out);
            write_elements(m_out, answer->actions(), f + 6);
            m_out << indent(f + 4) << "</actions>";
        }
        // Ends the line of whichever block came last, so the closing tag starts on its own line.
        line_break(m_out);
        m_out << indent(f + 2) << "</answer>";
        line_break(m_out);
    }
    m_out << indent(f) << "</question>";
}

} // namespace tarvo::popcap::quests
