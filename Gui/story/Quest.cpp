/*
 * Runs the quest model: an enabling pass checks the quests' conditions and reports a quest and its
 * pending sub-quests to the listener, while a sub-quest's actions reach their targets by name
 * through the owning quest. Enabling or disabling a sub-quest is only announced, not recorded in
 * the sub-quest. The name-keyed maps share ownership of their entries, but the pointers back to
 * the quest and the catalogue are plain, so those owners must outlive any use through them.
 */
#include "Gui/story/Quest.h"

#include "base/util/Text.h"

#include <algorithm>

namespace tarvo::popcap::quests {

namespace {

bool find_name_attribute(const QuestElement& action, std::string& name) {
    return action.attribute("name", name);
}

} // namespace

// The result tells whether the action's name is known, not whether it had an effect: an unknown
// target still gives true, which keeps the action away from unhandled_action.
bool SubQuest::do_action(QuestsEvents& listener, const QuestElement& action) {
    Quest* q = m_quest;
    const auto find = [q](const std::string& name) -> SubQuest* {
        return q ? q->find_sub_quest(name) : nullptr;
    };
    std::string value;
    if (action.name == "enable_sub_quest") {
        if (find_name_attribute(action, value))
            if (SubQuest* s = find(value))
                listener.sub_quest_enabled(*s);
        return true;
    }
    if (action.name == "disable_sub_quest") {
        if (find_name_attribute(action, value)) {
            // An attribute that is present but empty means the running sub-quest; a missing one
            // disables nothing.
            if (value.empty())
                value = m_name;
            if (SubQuest* s = find(value))
                listener.sub_quest_disabled(s);
        }
        return true;
    }
    if (action.name == "next_sub_quest" || action.name == "open_next_sub_quest") {
        if (find_name_attribute(action, value)) {
            if (SubQuest* s = find(value)) {
                listener.sub_quest_enabled(*s);
                if (action.name == "open_next_sub_quest")
                    s->set_opened(true);
            }
            // Reached even when the named target was not found, so the running sub-quest is
            // reported as disabled either way.
            listener.sub_quest_disabled(find(m_name));
        }
        return true;
    }
    if (action.name == "set_detail") {
        if (action.attribute("text", value) && q)
            q->set_detail(widen(value));
        return true;
    }
    if (action.name == "set_quest_status") {
        if (action.attribute("status", value) && q) {
            // "done" also ends the running sub-quest; a value other than these two changes
            // nothing.
            if (value == "done") {
                q->set_status(1);
                listener.sub_quest_disabled(find(m_name));
            } else if (value == "none") {
                q->set_status(0);
            }
        }
        return true;
    }
    return false;
}

void SubQuest::do_actions(QuestsEvents& listener) {
    // A copy: a listener may change the sub-quest while its actions run.
    const QuestElements actions = m_actions;
    for (const QuestElement& action : actions)
        if (!do_action(listener, action))
            listener.unhandled_action(action);
}

SubQuest* Quest::find_sub_quest(const std::string& name) const {
    const auto found = m_sub_quests.find(name);
    return found == m_sub_quests.end() ? nullptr : found->second.get();
}

void Quest::add_sub_quest(const boost::shared_ptr<SubQuest>& sub_quest) {
    if (!sub_quest)
        return;
    sub_quest->set_quest(this);
    m_sub_quests[sub_quest->name()] = sub_quest;
}

void Quest::remove_sub_quest(const std::string& name) {
    m_sub_quests.erase(name);
}

void Quest::enable_sub_quest_name(const std::string& name) {
    // Erasing before appending keeps a name single and moves a repeated one to the end: a, b with
    // a added again becomes b, a.
    for (Names* names : {&m_enabled_names, &m_pending_names}) {
        names->erase(std::remove(names->begin(), names->end(), name), names->end());
        names->push_back(name);
    }
}

// The return value says whether the condition is of a known kind, and the verdict goes into
// result. A missing attribute, an unknown quest or another status word leaves result untouched,
// which in try_enable means false.
bool Quest::check_condition(const QuestElement& condition, bool& result) const {
    if (condition.name != "quest_status")
        return false;
    std::string name;
    std::string status;
    if (condition.attribute("name", name) && condition.attribute("status", status) && m_catalogue) {
        if (const Quest* other = m_catalogue->find(name)) {
            if (status == "done")
                result = other->status() == 1;
            else if (status == "none")
                result = other->status() == 0;
        }
    }
    return true;
}

void Quest::try_enable(QuestsEvents& listener) {
    if (m_enabled)
        return;
    // All conditions must hold, and a quest without conditions passes at once. The listener is
    // asked only about kinds the model does not know.
    for (const QuestElement& condition : m_enable_conditions) {
        bool result = false;
        if (!check_condition(condition, result))
            result = listener.check_condition(condition);
        if (!result)
            return;
    }
    listener.quest_enabled(*this);
    // Iterating over a copy keeps the loop valid if a listener adds names to this quest meanwhile.
    const Names pending = m_pending_names;
    for (const std::string& name : pending)
        if (SubQuest* s = find_sub_quest(name))
            listener.sub_quest_enabled(*s);
    m_pending_names.clear();
    m_enabled = true;
}

void Quest::take_state_from(const Quest& earlier) {
    // With the same list of names, those already enabled do not become pending again; with a
    // changed list, this quest keeps its own pending names.
    if (m_enabled_names == earlier.m_enabled_names)
        m_pending_names = earlier.m_pending_names;
    m_status = earlier.m_status;
    m_enabled = earlier.m_enabled;
}

Quest* QuestCatalogue::find(const std::string& name) const {
    const auto found = m_quests.find(name);
    return found == m_quests.end() ? nullptr : found->second.get();
}

void QuestCatalogue::add(const boost::shared_ptr<Quest>& quest) {
    if (!quest)
        return;
    quest->set_catalogue(this);
    m_quests[quest->name()] = quest;
}

void QuestCatalogue::remove(const std::string& name) {
    m_quests.erase(name);
}

// One pass in name order: a quest whose condition turns true only after its turn waits for the
// next call. A listener must not remove the quest being visited, since the loop still stands on
// its map entry.
void QuestCatalogue::enable_quests(QuestsEvents& listener) {
    for (auto& [name, quest] : m_quests)
        quest->try_enable(listener);
}

bool QuestCatalogue::open_all_locations() const {
    // A catalogue without this quest counts as open. The enabled names outlast the enabling, so
    // the answer turns on the quest's status and not on what is still pending.
    for (const auto& [name, quest] : m_quests)
        if (name == "open_all_locations" && quest->status() == 0 && !quest->enabled_names().empty())
            return false;
    return true;
}

} // namespace tarvo::popcap::quests
