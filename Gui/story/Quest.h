#pragma once
// The story's quests: a catalogue of quests, each with named sub-quests holding a dialog and the
// actions that enable, disable or open other sub-quests. The model only keeps the data; what the
// game does on those events it learns through a QuestsEvents listener.
#include "Gui/story/QuestDialog.h"
#include "Gui/story/QuestElement.h"

#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace tarvo::popcap::quests {

class QuestCatalogue;

// The base does nothing and handles no condition.
class QuestsEvents {
public:
    virtual ~QuestsEvents() = default;
    virtual void quest_enabled(Quest&) {}
    virtual void sub_quest_enabled(SubQuest&) {}
    // May be empty (the running sub-quest was not found).
    virtual void sub_quest_disabled(SubQuest*) {}
    virtual void unhandled_action(const QuestElement&) {}
    virtual bool check_condition(const QuestElement&) { return false; }
};

class SubQuest {
public:
    SubQuest(Quest* quest, const std::string& name) : m_quest(quest), m_name(name) {}

    Quest* quest() const { return m_quest; }
    void set_quest(Quest* quest) { m_quest = quest; }
    const std::string& name() const { return m_name; }
    const std::wstring& header() const { return m_header; }
    void set_header(const std::wstring& header) { m_header = header; }
    const std::string& holder() const { return m_holder; }
    void set_holder(const std::string& holder) { m_holder = holder; }
    // Set by "open_next_sub_quest" on the sub-quest it enables; never stored.
    bool opened() const { return m_opened; }
    void set_opened(bool opened) { m_opened = opened; }
    const boost::shared_ptr<QuestDialog>& dialog() const { return m_dialog; }
    void set_dialog(const boost::shared_ptr<QuestDialog>& dialog) { m_dialog = dialog; }
    const QuestElements& actions() const { return m_actions; }
    void add_action(const QuestElement& action) { m_actions.push_back(action); }

    // True for the six actions the model knows, even when their attribute is missing.
    bool do_action(QuestsEvents& listener, const QuestElement& action);
    // The actions in order; those not handled go to unhandled_action.
    void do_actions(QuestsEvents& listener);

    void write(io::OStream& out) const;
    void read(io::IStream& in);

private:
    Quest* m_quest;
    std::string m_name;
    std::wstring m_header;
    std::string m_holder;
    bool m_opened = false;
    boost::shared_ptr<QuestDialog> m_dialog;
    QuestElements m_actions;
};

class Quest {
public:
    using SubQuests = std::map<std::string, boost::shared_ptr<SubQuest>>;
    using Names = std::vector<std::string>;

    Quest(QuestCatalogue* catalogue, const std::string& name)
        : m_catalogue(catalogue), m_name(name) {}

    QuestCatalogue* catalogue() const { return m_catalogue; }
    void set_catalogue(QuestCatalogue* catalogue) { m_catalogue = catalogue; }
    const std::string& name() const { return m_name; }
    const std::wstring& header() const { return m_header; }
    void set_header(const std::wstring& header) { m_header = header; }
    const std::wstring& detail() const { return m_detail; }
    void set_detail(const std::wstring& detail) { m_detail = detail; }
    bool enabled() const { return m_enabled; }
    // 0 none, 1 done.
    int status() const { return m_status; }
    void set_status(int status) { m_status = status; }
    const QuestElements& enable_conditions() const { return m_enable_conditions; }
    void add_enable_condition(const QuestElement& c) { m_enable_conditions.push_back(c); }
    const SubQuests& sub_quests() const { return m_sub_quests; }
    // The file's "enabled_sub_quests", in file order; kept after the quest is enabled.
    const Names& enabled_names() const { return m_enabled_names; }
    // Enabled when the quest becomes enabled.
    const Names& pending_names() const { return m_pending_names; }

    SubQuest* find_sub_quest(const std::string& name) const;
    // Replaces one of the same name.
    void add_sub_quest(const boost::shared_ptr<SubQuest>& sub_quest);
    void remove_sub_quest(const std::string& name);
    void enable_sub_quest_name(const std::string& name);
    void try_enable(QuestsEvents& listener);
    // Handled only for "quest_status"; result is left alone when the condition cannot decide.
    bool check_condition(const QuestElement& condition, bool& result) const;
    // A reload over a catalogue that already held this quest keeps the player's state.
    void take_state_from(const Quest& earlier);

    void write(io::OStream& out) const;
    void read(io::IStream& in);

private:
    QuestCatalogue* m_catalogue;
    std::string m_name;
    std::wstring m_header;
    std::wstring m_detail;
    bool m_enabled = false;
    int m_status = 0;
    QuestElements m_enable_conditions;
    SubQuests m_sub_quests;
    Names m_enabled_names;
    Names m_pending_names;
};

class QuestCatalogue {
public:
    using Quests = std::map<std::string, boost::shared_ptr<Quest>>;

    QuestCatalogue() = default;
    QuestCatalogue(const QuestCatalogue&) = delete;
    QuestCatalogue& operator=(const QuestCatalogue&) = delete;

    const Quests& quests() const { return m_quests; }
    bool empty() const { return m_quests.empty(); }
    Quest* find(const std::string& name) const;
    // Replaces one of the same name; the quest's catalogue becomes this one.
    void add(const boost::shared_ptr<Quest>& quest);
    void remove(const std::string& name);
    void clear() { m_quests.clear(); }
    void enable_quests(QuestsEvents& listener);
    bool open_all_locations() const;

    // Reads a quests file over the catalogue; quests already held keep their state. A file
    // that cannot be loaded leaves the catalogue as it was (false).
    bool load(const std::string& path);
    // Writes the catalogue as XML; nothing for an empty catalogue.
    void save(std::ostream& out, bool with_texts) const;

    void write(io::OStream& out) const;
    void read(io::IStream& in);

private:
    Quests m_quests;
};

} // namespace tarvo::popcap::quests
