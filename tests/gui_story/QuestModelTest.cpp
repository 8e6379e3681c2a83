// The quest model: the sub-quest actions, conditions, enabling and the dialog's text keys.
#include "Gui/story/Quest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::popcap::quests {
namespace {

// Every event as one line: "+name" enabled, "-name" disabled ("-" alone: empty), "?action".
struct Recorder : QuestsEvents {
    std::vector<std::string> events;
    bool condition_answer = true;
    // Counts the conditions that reach the listener. A quest_status condition is decided by the
    // quest and does not show up here.
    int conditions_asked = 0;

    void quest_enabled(Quest& q) override { events.push_back("quest " + q.name()); }
    void sub_quest_enabled(SubQuest& s) override { events.push_back("+" + s.name()); }
    // Takes a pointer where the enabling event takes a reference, so null is recorded as a bare
    // "-" instead of being followed.
    void sub_quest_disabled(SubQuest* s) override {
        events.push_back("-" + (s ? s->name() : std::string()));
    }
    void unhandled_action(const QuestElement& e) override { events.push_back("?" + e.name); }
    bool check_condition(const QuestElement&) override {
        ++conditions_asked;
        return condition_answer;
    }
};

QuestElement element(const std::string& name, std::map<std::string, std::string> attributes = {}) {
    return QuestElement{name, std::move(attributes)};
}

// Quest "main" with the sub-quests "run" (the one acting), "other" and "third"; quest "side".
struct Story {
    QuestCatalogue catalogue;
    // Both pointers lead into objects that the catalogue holds, so they are good for as long as
    // this Story.
    Quest* main = nullptr;
    SubQuest* run = nullptr;

    Story() {
        auto quest = boost::shared_ptr<Quest>(new Quest(nullptr, "main"));
        for (const char* name : {"run", "other", "third"})
            quest->add_sub_quest(boost::shared_ptr<SubQuest>(new SubQuest(nullptr, name)));
        // The quests are built with a null first argument. Adding both to one catalogue is what
        // lets "main" find "side" by name in a quest_status condition.
        catalogue.add(quest);
        catalogue.add(boost::shared_ptr<Quest>(new Quest(nullptr, "side")));
        main = catalogue.find("main");
        run = main->find_sub_quest("run");
    }
};

TEST(QuestModel, SubQuestActionsTellTheListenerWhatTheyEnableAndDisable) {
    struct Case {
        QuestElement action;
        bool handled;
        std::vector<std::string> events;
        int status_after; // the quest's status starts at 5
    };
    // "Handled" means that the action's name is known, not that it had an effect: enabling a
    // missing sub-quest is handled without an event. next_sub_quest enables its target first and
    // then disables "run", even when the target is missing, but does nothing without a name.
    // Status "done" stores 1 and disables "run", "none" stores 0, and "Done" leaves the 5, since
    // case matters.
    const Case cases[] = {
        {element("enable_sub_quest", {{"name", "other"}}), true, {"+other"}, 5},
        {element("enable_sub_quest", {{"name", "missing"}}), true, {}, 5},
        {element("enable_sub_quest"), true, {}, 5},
        {element("disable_sub_quest", {{"name", "other"}}), true, {"-other"}, 5},
        {element("disable_sub_quest", {{"name", ""}}), true, {"-run"}, 5},
        {element("next_sub_quest", {{"name", "other"}}), true, {"+other", "-run"}, 5},
        {element("next_sub_quest", {{"name", "missing"}}), true, {"-run"}, 5},
        {element("next_sub_quest"), true, {}, 5},
        {element("open_next_sub_quest", {{"name", "third"}}), true, {"+third", "-run"}, 5},
        {element("set_quest_status", {{"status", "done"}}), true, {"-run"}, 1},
        {element("set_quest_status", {{"status", "none"}}), true, {}, 0},
        {element("set_quest_status", {{"status", "Done"}}), true, {}, 5},
        {element("set_detail", {{"text", "found"}}), true, {}, 5},
        {element("Enable_sub_quest", {{"name", "other"}}), false, {}, 5},
        {element("give_item", {{"name", "key"}}), false, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.name);
        // Built anew for each case, because the actions change the status and the opened mark.
        Story story;
        // 5 is neither of the values that "none" and "done" store, so an untouched status can be
        // told from a written one.
        story.main->set_status(5);
        Recorder listener;
        EXPECT_EQ(story.run->do_action(listener, c.action), c.handled);
        EXPECT_EQ(listener.events, c.events);
        EXPECT_EQ(story.main->status(), c.status_after);
        EXPECT_EQ(story.main->find_sub_quest("third")->opened(),
                  c.action.name == "open_next_sub_quest");
    }
}

TEST(QuestModel, DoActionsRunsInOrderAndPassesOnWhatItDoesNotKnow) {
    Story story;
    story.run->add_action(element("set_detail", {{"text", "next clue"}}));
    story.run->add_action(element("Enable_sub_quest", {{"name", "other"}}));
    story.run->add_action(element("enable_sub_quest", {{"name", "other"}}));
    Recorder listener;
    story.run->do_actions(listener);
    // Three actions give two events: set_detail is handled without telling the listener. The name
    // with the capital E is passed on, and the action after it still runs.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"?Enable_sub_quest", "+other"}));
    // The detail is stored on the quest, although a sub-quest ran the action.
    EXPECT_EQ(story.main->detail(), L"next clue");
}

TEST(QuestModel, QuestStatusConditionReadsTheNamedQuest) {
    Story story;
    story.catalogue.find("side")->set_status(1);
    struct Case {
        QuestElement condition;
        bool handled;
        bool result; // starting from false
    };
    // "side" has status 1, so "done" matches and "none" does not; "main" was never set and matches
    // "none". An unknown quest or a missing status is still handled, with the result false.
    const Case cases[] = {
        {element("quest_status", {{"name", "side"}, {"status", "done"}}), true, true},
        {element("quest_status", {{"name", "side"}, {"status", "none"}}), true, false},
        {element("quest_status", {{"name", "main"}, {"status", "none"}}), true, true},
        {element("quest_status", {{"name", "missing"}, {"status", "none"}}), true, false},
        {element("quest_status", {{"name", "side"}}), true, false},
        {element("has_item", {{"name", "key"}}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition.attributes.count("name") ? c.condition.attributes.at("name")
                                                          : c.condition.name);
        // Set again for each case, so a true result from an earlier case cannot carry over into
        // one that leaves it alone.
        bool result = false;
        EXPECT_EQ(story.main->check_condition(c.condition, result), c.handled);
        EXPECT_EQ(result, c.result);
    }
}

TEST(QuestModel, TryEnableEnablesThePendingSubQuestsOnce) {
    Story story;
    story.main->enable_sub_quest_name("other");
    // Names are taken without checking that such a sub-quest exists; a missing one is passed over
    // when the quest is enabled.
    story.main->enable_sub_quest_name("missing");
    story.main->enable_sub_quest_name("third");
    story.main->enable_sub_quest_name("other"); // moves to the end, once
    EXPECT_EQ(story.main->enabled_names(), (std::vector<std::string>{"missing", "third", "other"}));

    Recorder listener;
    // Quests are tried in the order they were added. "main" reports itself, then "third" and
    // "other" in list order; "side" has no conditions and follows at once.
    story.catalogue.enable_quests(listener);
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"quest main", "+third", "+other", "quest side"}));
    EXPECT_TRUE(story.main->enabled());
    // "missing" leaves the pending list too, though nothing was enabled for it, so it is not tried
    // again. The enabled list keeps all three names.
    EXPECT_TRUE(story.main->pending_names().empty());
    EXPECT_EQ(story.main->enabled_names().size(), 3u);

    listener.events.clear();
    story.main->try_enable(listener);
    EXPECT_TRUE(listener.events.empty());
}

TEST(QuestModel, TryEnableWaitsForEveryCondition) {
    Story story;
    Quest& side = *story.catalogue.find("side");
    // Order matters: this condition is decided from the status of "main", and the next one goes to
    // the listener only once this one holds.
    side.add_enable_condition(element("quest_status", {{"name", "main"}, {"status", "done"}}));
    side.add_enable_condition(element("has_item"));
    Recorder listener;
    side.try_enable(listener);
    EXPECT_FALSE(side.enabled());
    EXPECT_EQ(listener.conditions_asked, 0); // stopped at the first false

    // Status 1 is "done", so the first condition now holds and the second is asked for the first
    // time.
    story.main->set_status(1);
    listener.condition_answer = false;
    side.try_enable(listener);
    EXPECT_FALSE(side.enabled());
    EXPECT_EQ(listener.conditions_asked, 1);

    listener.condition_answer = true;
    side.try_enable(listener);
    EXPECT_TRUE(side.enabled());
    // One event after three tries: the two that failed told the listener nothing.
    EXPECT_EQ(listener.events, std::vector<std::string>{"quest side"});
}

TEST(QuestModel, AnswersAskTheirQuestAndActThroughTheirSubQuest) {
    Story story;
    QuestDialogQuestion question(story.run);
    auto answer = boost::shared_ptr<QuestDialogAnswer>(new QuestDialogAnswer(&question));
    // Takes index 0, so the answer under test sits at 1 and its index differs from both 0 and the
    // -1 for "not found".
    question.answers().push_back(boost::shared_ptr<QuestDialogAnswer>(new QuestDialogAnswer));
    question.answers().push_back(answer);
    EXPECT_EQ(question.answer_index(answer.get()), 1);
    EXPECT_EQ(question.answer_index(nullptr), -1);

    Recorder listener;
    // With no conditions an answer is active. The one added next is false while "main" has status
    // 0 and true once it is 1.
    EXPECT_TRUE(answer->is_active(listener));
    answer->active_if().push_back(element("quest_status", {{"name", "main"}, {"status", "done"}}));
    EXPECT_FALSE(answer->is_active(listener));
    story.main->set_status(1);
    EXPECT_TRUE(answer->is_active(listener));

    answer->actions().push_back(element("next_sub_quest", {{"name", "other"}}));
    answer->actions().push_back(element("say"));
    answer->do_actions(listener);
    // The answer's actions run through "run", found by way of the question. "say" is still passed
    // on after "run" was disabled, so disabling does not cut the list short.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"+other", "-run", "?say"}));
}

TEST(QuestModel, OpenAllLocationsHoldsUntilItsQuestHasNamesAndIsNotDone) {
    QuestCatalogue catalogue;
    // True while no quest of that name exists, and still true once it is added without names. The
    // name "map" turns it false, and status 1 turns it true again.
    EXPECT_TRUE(catalogue.open_all_locations());
    catalogue.add(boost::shared_ptr<Quest>(new Quest(nullptr, "open_all_locations")));
    EXPECT_TRUE(catalogue.open_all_locations());
    catalogue.find("open_all_locations")->enable_sub_quest_name("map");
    EXPECT_FALSE(catalogue.open_all_locations());
    catalogue.find("open_all_locations")->set_status(1);
    EXPECT_TRUE(catalogue.open_all_locations());
}

struct KeyRecorder : QuestDialogEvents {
    std::vector<std::string> keys;
    void fill_phrase(const QuestDialogPhrase& p, const std::string& key) override {
        keys.push_back(p.talker + " " + key);
    }
    // This callback gets no key, so a question mark is recorded in its place; the key built for a
    // question is checked through the caller's string.
    void fill_question(const QuestDialogQuestion& q) override {
        keys.push_back(q.phrase().talker + " ?");
    }
};

TEST(QuestModel, VisitItemBuildsTheTextKeyOfTheItem) {
    QuestDialog dialog;
    // Phrase, question, phrase, question, and an item that holds neither.
    for (const char* kind : {"p", "q", "p", "q", ""}) {
        QuestDialogItem item;
        if (kind == std::string("p")) {
            item.phrase.reset(new QuestDialogPhrase{"ann", L"", "", ""});
        } else if (kind == std::string("q")) {
            item.question.reset(new QuestDialogQuestion);
            item.question->phrase().talker = "bob";
        }
        dialog.items().push_back(item);
    }
    const std::string base = "menu/dialogs/quests/q/sub_quests/s/dialog";
    // A phrase is numbered by its place among all items, counted from one, so items 0 and 2 give
    // phrase_1 and phrase_3. Questions carry no number, so items 1 and 3 share one key.
    const std::string expected[] = {base + "/phrase_1/@text", base + "/question/@text",
                                    base + "/phrase_3/@text", base + "/question/@text"};
    KeyRecorder listener;
    for (std::size_t i = 0; i < 4; ++i) {
        // The key goes in as the dialog's path and comes out extended, so it has to start from the
        // base again for each item.
        std::string key = base;
        dialog.visit_item(listener, i, key);
        EXPECT_EQ(key, expected[i]);
    }
    EXPECT_EQ(listener.keys, (std::vector<std::string>{"ann " + expected[0], "bob ?",
                                                       "ann " + expected[2], "bob ?"}));
    // An empty item and an index past the end: no visit, the key as given.
    for (std::size_t i : {std::size_t(4), std::size_t(9)}) {
        std::string key = base;
        dialog.visit_item(listener, i, key);
        EXPECT_EQ(key, base);
    }
    EXPECT_EQ(listener.keys.size(), 4u);
    // Item 1 is a question, so asking for it as a phrase gives null, as does an index past the
    // end.
    EXPECT_EQ(dialog.phrase(1), nullptr);
    EXPECT_NE(dialog.question(1), nullptr);
    EXPECT_EQ(dialog.question(7), nullptr);
}

TEST(QuestModel, ElementAttributes) {
    const QuestElement e = element("x", {{"n", "42abc"}, {"yes", "true"}, {"no", "True"}});
    std::string value = "kept";
    EXPECT_FALSE(e.attribute("missing", value));
    // A missing attribute leaves the caller's value alone, so a default can be set before the
    // call.
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(e.attribute("n", value));
    EXPECT_EQ(value, "42abc");
    // The leading digits are read and the rest ignored, so "42abc" gives 42. A missing attribute
    // gives 0, which looks the same as a stored 0; attribute() tells the two apart.
    EXPECT_EQ(e.int_attribute("n"), 42);
    EXPECT_EQ(e.int_attribute("missing"), 0);
    EXPECT_TRUE(e.bool_attribute("yes"));
    // The comparison minds case: "true" counts as true and "True" does not.
    EXPECT_FALSE(e.bool_attribute("no"));
    EXPECT_FALSE(e.bool_attribute("missing"));
}

} // namespace
} // namespace tarvo::popcap::quests
