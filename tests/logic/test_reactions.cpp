// Object reactions: their XML, the event and action data, and how an event matches a reaction.
#include "logic/objects/ObjReaction.h"

#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

using Reactions = LogFixture;

// Checks a reaction as a pair of event and action, each a type number with optional data of a
// class that fits the type. This test reads a list from XML and writes one reaction back; later
// ones send each data class through a file, match reactions against events in a table and turn
// type names into numbers and back. Tests that expect errors, or none, use the log fixture, and
// the plain ones look at results alone.
TEST_F(Reactions, ReadFromXml) {
    start_logging("[!] =* [*] e=*");
    dir.write("r.xml", "<o><s><reactions>"
                       "<reaction_0><event type=\"take\"/><action type=\"play_sound\" "
                       "file_path_relative=\"a.ogg\"/></reaction_0>"
                       "<reaction_1><event type=\"lighting_changed\" lighting_is_on=\"false\"/>"
                       "<action type=\"tooltip\" lang_xml_path=\"t/x\" times_num=\"2\" "
                       "dtime=\"1.5\"/></reaction_1>"
                       "<reaction_2><event type=\"Click\"/><action type=\"compound_set_part\" "
                       "compound_obj_name=\"box\" "
                       "part_index=\"1\" need_appear_compound_part_and_disappear_obj=\"true\" "
                       "pos_shift_dst=\"1.5;2\"/></reaction_2>"
                       "<reaction_3><event type=\"click\"/></reaction_3>"
                       "<reaction_4><event type=\"click\"/><action type=\"set_state\" "
                       "state_index=\"1\"/></reaction_4>"
                       "</reactions></s></o>");
    // Paths given to the reader start below the root element, so "s/reactions/reaction_0" leaves
    // out the outer "o".
    popcap::XmlValues values(dir / "r.xml");
    std::vector<ObjReaction> list;
    // The loop has no bound of its own and relies on load_xml() returning false. The numbering
    // must therefore run without gaps: reaction_4 is well formed but is never reached.
    for (int m = 0;; ++m) {
        ObjReaction r;
        if (!r.load_xml(values, "s/reactions/reaction_" + std::to_string(m)))
            break;
        list.push_back(r);
    }
    ASSERT_EQ(list.size(), 3u); // reaction_3 has no action: the list ends there
    EXPECT_EQ(list[0].event.type, obj_event_take);
    // This event type carries no data here, so the pointer stays null.
    EXPECT_FALSE(list[0].event.m_data);
    EXPECT_EQ(list[0].action.type, obj_action_play_sound);
    ASSERT_TRUE(list[0].action.data<ObjActionData_PlaySound>());
    // The XML holds a path relative to the sound folder of the objects, and sound_path() puts that
    // folder in front.
    EXPECT_EQ(list[0].action.data<ObjActionData_PlaySound>()->sound_path(),
              "data/Sound/Game/Objects/a.ogg");

    ASSERT_TRUE(list[1].event.data<ObjEventLightingChanged>());
    EXPECT_FALSE(list[1].event.data<ObjEventLightingChanged>()->lighting_is_on);
    auto tooltip = list[1].action.data<ObjActionTooltip>();
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->times_num, 2);
    EXPECT_FLOAT_EQ(tooltip->dtime, 1.5f);
    // No "position" attribute was given, and that absence is kept as a flag of its own.
    EXPECT_TRUE(tooltip->no_position);

    // "Click" with a capital is no event name. The type becomes -1 and an error is logged, yet the
    // reaction still loads, because its action is present.
    EXPECT_EQ(list[2].event.type, -1);
    EXPECT_FALSE(list[2].event.m_data);
    auto part = list[2].action.data<ObjActionDataCompoundSetPart>();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->compound_obj_name.str(), "box");
    EXPECT_TRUE(part->has_pos_shift_dst);
    EXPECT_FLOAT_EQ(part->pos_shift_dst.x, 1.5f);
    // Asking for a class other than the stored one gives null and also logs an error, which is the
    // second line expected below.
    EXPECT_FALSE(list[2].action.data<ObjActionSetState>());
    EXPECT_EQ(log_text(), "[] error: EXPECT: Wrong obj_event_type: Click\n"
                          "[] error: EXPECT: dynamic_cast<T*>(m_data.get())\n");

    // Written back: the same type names and the data's attributes.
    popcap::xml::Node element;
    list[1].save_xml(element);
    // The event is written first and the action second; the checks below go by these positions.
    ASSERT_EQ(element.children.size(), 2u);
    EXPECT_EQ(element.children[0]->name, "event");
    EXPECT_EQ(element.children[0]->find_attribute("type")->value, L"lighting_changed");
    EXPECT_EQ(element.children[0]->find_attribute("lighting_is_on")->value, L"false");
    EXPECT_EQ(element.children[1]->find_attribute("type")->value, L"tooltip");
    EXPECT_EQ(element.children[1]->find_attribute("times_num")->value, L"2");
    // A tooltip without a position leaves the key out instead of writing a made-up point.
    EXPECT_FALSE(element.children[1]->find_attribute("position"));
}

// The data's fields written into the element "d" below the root of a saved file and read back from
// it into a fresh object of the class.
template <class T> T written_and_read(const T& original, TempFolder& dir) {
    popcap::xml::Document document;
    // Creates the root "r" and its child "d" in one call; the fields become attributes of "d".
    // When reading, the path is just "d", since the root is not part of it.
    original.write_fields(*document.create_node("r/d"));
    // Every call writes the same file name, so the calls have to run one after another, as they do
    // below.
    EXPECT_TRUE(document.save(dir / "fields.xml"));
    popcap::XmlValues values(dir / "fields.xml");
    // T needs a default constructor. Whatever read() does not fill keeps its default, so a check
    // proves something only for a field whose original value differs from that default.
    T back;
    back.read(values, "d");
    return back;
}

TEST_F(Reactions, EveryDataClassReadsBackWhatItWrites) {
    start_logging("[!] =* [*] e=*");
    ObjEventLightingChanged off(false);
    EXPECT_FALSE(written_and_read(off, dir).lighting_is_on);
    ObjEventTaskElementComplete task(BasicStrDup<char>("find_cup"));
    EXPECT_EQ(written_and_read(task, dir).task_element_id.str(), "find_cup");
    ObjEventMiniGameComplete game(BasicStrDup<char>("puzzle_1"));
    EXPECT_EQ(written_and_read(game, dir).mini_game_id.str(), "puzzle_1");

    ObjActionSetState set_state;
    set_state.obj_name = BasicStrDup<char>("door");
    set_state.state_index = 2;
    set_state.item_required_obj_name = BasicStrDup<char>("key");
    const ObjActionSetState set_state_back = written_and_read(set_state, dir);
    EXPECT_EQ(set_state_back.obj_name.str(), "door");
    EXPECT_EQ(set_state_back.state_index, 2);
    EXPECT_EQ(set_state_back.item_required_obj_name.str(), "key");

    ObjActionData_CursorType cursor;
    cursor.cursor_id = "hand";
    EXPECT_EQ(written_and_read(cursor, dir).cursor_id, "hand");

    ObjActionTooltip tooltip;
    // The ampersand and the angle brackets are special in XML: they must be escaped on saving and
    // restored on reading.
    tooltip.lang_xml_path = "tips/a&b <c>";
    tooltip.position = math::Point2<int>(3, -4);
    // The flag goes with the point. Left at its default of true, it keeps the position from being
    // written, as the unplaced tooltip below shows.
    tooltip.no_position = false;
    tooltip.times_num = 2;
    tooltip.dtime = 1.25f;
    const ObjActionTooltip tooltip_back = written_and_read(tooltip, dir);
    EXPECT_EQ(tooltip_back.lang_xml_path, "tips/a&b <c>");
    EXPECT_FALSE(tooltip_back.no_position);
    EXPECT_EQ(tooltip_back.position.x, 3);
    EXPECT_EQ(tooltip_back.position.y, -4);
    EXPECT_EQ(tooltip_back.times_num, 2);
    EXPECT_FLOAT_EQ(tooltip_back.dtime, 1.25f);
    ObjActionTooltip unplaced;
    unplaced.lang_xml_path = "tips/x";
    const ObjActionTooltip unplaced_back = written_and_read(unplaced, dir);
    EXPECT_TRUE(unplaced_back.no_position);
    // A count that was never set comes back as -1, not as 0.
    EXPECT_EQ(unplaced_back.times_num, -1);

    ObjActionDataCompoundSetPart part;
    part.compound_obj_name = BasicStrDup<char>("box");
    part.part_index = 1;
    part.need_appear_compound_part_and_disappear_obj = true;
    // The shift also has its own flag; the plain part below leaves it unset and reads back without
    // a shift.
    part.has_pos_shift_dst = true;
    part.pos_shift_dst = math::Vector2<float>(-1.5f, 2.25f);
    part.sound_moving_start_file_path_relative = "move.ogg";
    part.sound_appearance_start_file_path_relative = "appear.ogg";
    const ObjActionDataCompoundSetPart part_back = written_and_read(part, dir);
    EXPECT_EQ(part_back.compound_obj_name.str(), "box");
    EXPECT_EQ(part_back.part_index, 1);
    EXPECT_TRUE(part_back.need_appear_compound_part_and_disappear_obj);
    EXPECT_TRUE(part_back.has_pos_shift_dst);
    EXPECT_FLOAT_EQ(part_back.pos_shift_dst.x, -1.5f);
    EXPECT_FLOAT_EQ(part_back.pos_shift_dst.y, 2.25f);
    EXPECT_EQ(part_back.sound_moving_start_file_path_relative, "move.ogg");
    EXPECT_EQ(part_back.sound_appearance_start_file_path_relative, "appear.ogg");
    ObjActionDataCompoundSetPart plain;
    plain.compound_obj_name = BasicStrDup<char>("box");
    plain.part_index = 0;
    EXPECT_FALSE(written_and_read(plain, dir).has_pos_shift_dst);

    ObjActionData_PlaySound sound;
    sound.file_path_relative = "ding.ogg";
    EXPECT_EQ(written_and_read(sound, dir).file_path_relative, "ding.ogg");
    ObjActionData_RunMiniGame run;
    run.mini_game_type = "Puzzle";
    run.mini_game_id = BasicStrDup<char>("puzzle_1");
    const ObjActionData_RunMiniGame run_back = written_and_read(run, dir);
    EXPECT_EQ(run_back.mini_game_type, "Puzzle");
    EXPECT_EQ(run_back.mini_game_id.str(), "puzzle_1");
    // Every required key was written.
    EXPECT_EQ(log_text(), "");
}

TEST(ReactionFields, OptionalKeysOnlyWhenSetAndKeysReplaced) {
    // Both objects write into this one node, so a key left out by the first must not be added by
    // the second either.
    popcap::xml::Node node;
    ObjActionTooltip tooltip;
    tooltip.write_fields(node);
    EXPECT_FALSE(node.find_attribute("position"));
    ObjActionDataCompoundSetPart part;
    part.write_fields(node);
    for (const char* key : {"pos_shift_dst", "sound_moving_start_file_path_relative",
                            "sound_appearance_start_file_path_relative"})
        EXPECT_FALSE(node.find_attribute(key)) << key;

    // A field written again replaces its key.
    popcap::xml::Node element;
    ObjActionSetState set_state;
    set_state.state_index = 1;
    set_state.write_fields(element);
    set_state.state_index = 4;
    set_state.write_fields(element);
    // Three fields written twice leave three attributes, not six, and state_index holds the later
    // value.
    EXPECT_EQ(element.attributes.size(), 3u);
    EXPECT_EQ(element.find_attribute("state_index")->value, L"4");
}

// Fills in only the event half, the one matches() is tested on; the action keeps its defaults. The
// data pointer may be empty.
ObjReaction reaction(int type, boost::shared_ptr<ObjEventData> data) {
    ObjReaction r;
    r.event.type = type;
    r.event.m_data = std::move(data);
    return r;
}

TEST(ReactionMatching, Table) {
    typedef boost::shared_ptr<ObjEventData> D;
    const D none;
    const D on(new ObjEventLightingChanged(true));
    const D off(new ObjEventLightingChanged(false));
    const D task_a(new ObjEventTaskElementComplete(BasicStrDup<char>("a")));
    // The same text as task_a in a separate data object, so a match has to come from comparing ids
    // and not from comparing pointers.
    const D task_a2(new ObjEventTaskElementComplete(BasicStrDup<char>(std::string("a"))));
    const D task_b(new ObjEventTaskElementComplete(BasicStrDup<char>("b")));
    const D game_a(new ObjEventMiniGameComplete(BasicStrDup<char>("a")));
    // The rule behind the rows: the types must be equal, and the data is compared only when both
    // sides have some. A side without data matches any data of the same type, so "off" against
    // "on" fails while an empty pointer against "on" passes. Two types of -1 also count as equal.
    const struct {
        int reaction_type;
        D reaction_data;
        int event_type;
        D event_data;
        bool matches;
    } cases[] = {
        {obj_event_click, none, obj_event_click, none, true},
        {obj_event_click, none, obj_event_take, none, false},
        {obj_event_lighting_changed, off, obj_event_lighting_changed, off, true},
        {obj_event_lighting_changed, off, obj_event_lighting_changed, on, false},
        {obj_event_lighting_changed, none, obj_event_lighting_changed, on, true},
        {obj_event_lighting_changed, on, obj_event_lighting_changed, none, true},
        {obj_event_task_element_complete, task_a, obj_event_task_element_complete, task_a2, true},
        {obj_event_task_element_complete, task_a, obj_event_task_element_complete, task_b, false},
        // Same id, other class: no match.
        {obj_event_task_element_complete, task_a, obj_event_task_element_complete, game_a, false},
        {obj_event_mini_game_complete, game_a, obj_event_task_element_complete, task_a, false},
        {-1, none, -1, none, true},
    };
    // A failing row is named by its two type numbers. Several rows share the same pair, so the
    // data has to be looked up in the table as well.
    for (const auto& c : cases)
        EXPECT_EQ(reaction(c.reaction_type, c.reaction_data)
                      .matches(ObjEvent(c.event_type, c.event_data)),
                  c.matches)
            << c.reaction_type << " " << c.event_type;
}

TEST(ReactionNames, BothWays) {
    // The counts are exclusive upper bounds, so every type number from 0 up gets its round trip.
    for (int i = 0; i < obj_events_num; ++i)
        EXPECT_EQ(obj_event_type_from_str(obj_event_type_to_str(i)), i);
    for (int i = 0; i < obj_actions_num; ++i)
        EXPECT_EQ(obj_action_type_from_str(obj_action_type_to_str(i)), i);
    // A round trip would still succeed if two names had changed places, so one name is pinned to
    // its number.
    EXPECT_EQ(obj_action_type_from_str("run_mini_game"), 5);
    // An unknown action name gives -1, unlike the presentation enum lookups, which return the
    // number of names.
    EXPECT_EQ(obj_action_type_from_str("fly"), -1);
}

} // namespace
} // namespace tarvo::test
