/*
 * Runs a dialog for its listeners. visit_item hands one page to a QuestDialogEvents, while an
 * answer checks its conditions and carries out its actions. Both of these climb the raw question
 * pointer to the sub-quest or its quest, and turn to the listener when that link is null or the
 * call declines.
 */
#include "Gui/story/QuestDialog.h"

#include "Gui/story/Quest.h"

namespace tarvo::popcap::quests {

QuestDialogAnswer* QuestDialogQuestion::answer(std::size_t i) const {
    return i < m_answers.size() ? m_answers[i].get() : nullptr;
}

int QuestDialogQuestion::answer_index(const QuestDialogAnswer* answer) const {
    // Testing i-- > 0 stops the unsigned index at 0 without wrapping, and an empty list falls
    // through to -1.
    for (std::size_t i = m_answers.size(); i-- > 0;)
        if (m_answers[i].get() == answer)
            return int(i);
    return -1;
}

void QuestDialogAnswer::do_actions(QuestsEvents& listener) const {
    SubQuest* sub_quest = m_question ? m_question->sub_quest() : nullptr;
    // The copy keeps the loop valid if a handled action changes this answer's own list.
    const QuestElements actions = m_actions;
    for (const QuestElement& action : actions)
        if (!sub_quest || !sub_quest->do_action(listener, action))
            listener.unhandled_action(action);
}

bool QuestDialogAnswer::is_active(QuestsEvents& listener) const {
    const SubQuest* sub_quest = m_question ? m_question->sub_quest() : nullptr;
    const Quest* quest = sub_quest ? sub_quest->quest() : nullptr;
    // All conditions must hold; the first one that fails ends the check.
    for (const QuestElement& condition : m_active_if) {
        bool result = false;
        if (!quest || !quest->check_condition(condition, result))
            result = listener.check_condition(condition);
        if (!result)
            return false;
    }
    return true;
}

const QuestDialogPhrase* QuestDialog::phrase(std::size_t i) const {
    return i < m_items.size() ? m_items[i].phrase.get() : nullptr;
}

const QuestDialogQuestion* QuestDialog::question(std::size_t i) const {
    return i < m_items.size() ? m_items[i].question.get() : nullptr;
}

void QuestDialog::visit_item(QuestDialogEvents& listener, std::size_t index,
                             std::string& key) const {
    if (index >= m_items.size())
        return;
    const QuestDialogItem& item = m_items[index];
    if (item.phrase) {
        // The number counts items of both kinds, so a phrase after one question is phrase_2.
        key += "/phrase_" + std::to_string(index + 1) + "/@text";
        listener.fill_phrase(*item.phrase, key);
    } else if (item.question) {
        key += "/question/@text";
        listener.fill_question(*item.question);
    }
}

} // namespace tarvo::popcap::quests
