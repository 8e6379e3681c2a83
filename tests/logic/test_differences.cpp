// The differences mode: its clicks over the real object map with two mirrored windows, the
// count on the differences list, its stored record, its level generator, and the demo
// differences level played to its end.
#include "tests/support/SceneFixture.h"

#include "base/io/Containers.h"
#include "base/io/SharedRefs.h"
#include "logic/modes/ModeSearchDifferences.h"
#include "logic/modes/NecessaryObjectsDifferences.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TasksListDifferences.h"
#include "platform/os/Random.h"
#include "tests/logic/ContentFixture.h"
#include "tests/support/LogFixture.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace tarvo::test {
namespace {

using P = math::Point2<float>;

// A 10 x 10 picture at the object's place in its window, the plane lying at the window's corner.
class SquareShape : public Shape {
public:
    SquareShape(const Game& game, const MaterialObj& obj) : m_game(game), m_obj(obj) {}
    bool is_valid() const override { return true; }
    math::Rect box() const override {
        const ObjPlacement& p = m_obj.placement();
        const LevelWindow& w = m_game.windows()[std::size_t(p.window_index)];
        return math::Rect(w.x + p.position.x, w.y + p.position.y, w.x + p.position.x + 10,
                          w.y + p.position.y + 10);
    }
    math::Rect visible_box() const override { return box(); }
    bool contains(const P& q) const override {
        const math::Rect b = box();
        return b.x0 <= q.x && q.x < b.x1 && b.y0 <= q.y && q.y < b.y1;
    }
    P point(unsigned) const override { return P(); }
    void reset() override {}

private:
    const Game& m_game;
    const MaterialObj& m_obj;
};

// Counts its own click handling; answers true from the given call on.
class ClickCountingObj : public StaticObj {
public:
    bool on_click() override { return ++clicks >= handled_from; }
    int clicks = 0;
    int handled_from = 1000;
};

class DifferencesMode : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        Game& game = *scene.game;
        game.windows() = {LevelWindow{0, 0, 100, 100}, LevelWindow{200, 0, 100, 100}};
        game.planes().clear();
        game.planes().push_back(Refs<Plane>(new Plane(P(0, 0), P(100, 100))));
        game.set_obj_shape_function([&game](MaterialObj& obj) {
            return boost::shared_ptr<Shape>(boost::make_shared<SquareShape>(game, obj));
        });
        scene.answers[GamePacketType::take_obj] = [this](const GameAction& a) {
            taken.push_back(a.data<GameActionTakeObj>()->obj->obj_data_id().str());
        };
        list = boost::make_shared<TasksListDifferences>(3);
        game.set_task_list(list, false);
        mode.set_game(&game);
    }

    // An object of its own name (or a shared one) at a place of a window.
    template <class T = StaticObj>
    boost::shared_ptr<T> put(const char* name, int window, float x, float y, int level = 0) {
        if (!scene.data->obj_datas.count(Id(name))) {
            scene.presentation(name);
            scene.obj_data(name, {Scene::state(name)});
        }
        auto obj = boost::make_shared<T>();
        obj->set_obj_data_id(BasicStrDup<char>(name));
        obj->set_placement(ObjPlacement(window, 0, P(x, y), level, true));
        scene.game->add_obj(obj);
        return obj;
    }
    // Objects added or gone take effect on the next step.
    bool click(const P& at) {
        scene.step(0);
        return mode.on_click(at);
    }

    Scene scene;
    ModeSearchDifferences mode;
    boost::shared_ptr<TasksListDifferences> list;
    std::vector<std::string> taken;
};

TEST_F(DifferencesMode, ADifferenceIsFoundFromEitherWindowAndCountedOnce) {
    // "lamp" stands in window 1 only; "cup" in window 0 only; "vase" in both.
    put("lamp", 1, 40, 40);
    put("cup", 0, 10, 60);
    put("vase", 0, 70, 10);
    put("vase", 1, 70, 10);
    // The lamp's place in window 0 is empty: the mirrored point finds it.
    EXPECT_TRUE(click(P(45, 45)));
    // And the cup's place in window 1.
    EXPECT_TRUE(click(P(215, 65)));
    EXPECT_EQ(taken, (std::vector<std::string>{"lamp", "cup"}));
    EXPECT_EQ(list->differences_left(), 1u);
    EXPECT_TRUE(mode.differences_objs().empty());
    // The twin of a common object is never taken: no handling, so a bad click.
    EXPECT_FALSE(click(P(275, 15)));
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_EQ(log_count("EXPECT"), 0u);
}

TEST_F(DifferencesMode, OutsideBothWindowsIsNoBadClickAndAnEmptyPlaceIs) {
    put("lamp", 1, 40, 40);
    // Between the windows: every probe misses them.
    EXPECT_TRUE(click(P(150, 50)));
    // Inside a window, nothing under any probe nor under its mirror.
    EXPECT_FALSE(click(P(80, 80)));
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(scene.count(GamePacketType::before_take_obj), 0);
}

TEST_F(DifferencesMode, TheProbesReachHalfTheSearchSizeAndRunColumnByColumn) {
    // Lone differences that cover the corners (x - 2.5, y + 2.5) and (x, y - 2.5) of a click
    // at (50, 50) only: the left column is probed first, top to bottom.
    put("low_left", 0, 38, 52);
    put("top", 0, 48, 38);
    EXPECT_TRUE(click(P(50, 50)));
    EXPECT_EQ(taken, (std::vector<std::string>{"low_left"}));
    // The first probe alone reaches (x - 2.5, y - 2.5).
    put("corner", 0, 68, 68);
    EXPECT_TRUE(click(P(80, 80)));
    EXPECT_EQ(taken, (std::vector<std::string>{"low_left", "corner"}));
}

TEST_F(DifferencesMode, TwoDifferentObjectsTakeTheOneWithoutATwin) {
    struct Case {
        const char* name;
        bool left_twin;  // the object under the click has a twin in the other window
        bool right_twin; // the object under the mirrored point has one in the clicked window
        const char* taken;
    };
    for (const Case& c : {Case{"left", false, true, "a"}, Case{"right", true, false, "b"},
                          Case{"both", true, true, ""}}) {
        SCOPED_TRACE(c.name);
        for (const Game::ObjPtr& o : scene.game->objs())
            scene.game->remove_obj(o.get());
        taken.clear();
        // a under the click in window 0, b under the mirrored point in window 1; a twin is
        // the same name at the same place, hidden below in the other window.
        auto a = put<ClickCountingObj>("a", 0, 40, 40, 2);
        auto b = put<ClickCountingObj>("b", 1, 40, 40, 2);
        if (c.left_twin)
            put("a", 1, 40, 40, 1);
        if (c.right_twin)
            put("b", 0, 40, 40, 1);
        const std::size_t before = log_count("EXPECT: difference_found");
        EXPECT_EQ(click(P(45, 45)), *c.taken != 0);
        EXPECT_EQ(taken, *c.taken ? std::vector<std::string>{c.taken} : std::vector<std::string>{});
        if (!*c.taken) {
            // Nothing to take: each probe still lets both objects hear the click.
            EXPECT_EQ(log_count("EXPECT: difference_found"), before + 9);
            EXPECT_EQ(a->clicks, 9);
            EXPECT_EQ(b->clicks, 9);
        } else {
            // The object not taken hears the click, which ends it there.
            EXPECT_EQ(a->clicks + b->clicks, 1);
        }
    }
}

TEST_F(DifferencesMode, ACommonObjectHearsEachProbeUntilItHandlesTheClick) {
    auto left = put<ClickCountingObj>("clock", 0, 40, 40);
    auto right = put<ClickCountingObj>("clock", 1, 40, 40);
    right->handled_from = 2;
    EXPECT_TRUE(click(P(45, 45)));
    // Probe 1: left then right (1, 1); probe 2: left (2), then right handles it (2).
    EXPECT_EQ(left->clicks, 2);
    EXPECT_EQ(right->clicks, 2);
    EXPECT_TRUE(taken.empty());
}

TEST_F(DifferencesMode, ARefusedTakeIsStillHandledAndCountsWhenTheObjectGoesLater) {
    auto lamp = put("lamp", 1, 40, 40);
    bool refuse = true;
    scene.answers[GamePacketType::before_take_obj] = [&refuse](const GameAction& a) {
        if (refuse)
            a.data<GameActionBeforeTakeObj>()->accept = false;
    };
    EXPECT_TRUE(click(P(45, 45)));
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(list->differences_left(), 3u);
    ASSERT_EQ(mode.differences_objs().size(), 1u);
    // Clicked again: one entry still.
    EXPECT_TRUE(click(P(45, 45)));
    EXPECT_EQ(mode.differences_objs().size(), 1u);
    // Taken later by another road: counted then.
    refuse = false;
    EXPECT_TRUE(scene.game->take(lamp.get(), nullptr));
    EXPECT_EQ(list->differences_left(), 2u);
    EXPECT_TRUE(mode.differences_objs().empty());
    // A take of an object the mode never asked for counts nothing.
    auto other = put("cup", 0, 10, 10);
    EXPECT_TRUE(scene.game->take(other.get(), nullptr));
    EXPECT_EQ(list->differences_left(), 2u);
}

TEST_F(DifferencesMode, SoftChecksOfItemsListsAndBinding) {
    put("key", 1, 40, 40);
    scene.data->obj_datas[Id("key")]->item = true;
    EXPECT_TRUE(click(P(45, 45)));
    EXPECT_EQ(log_count("EXPECT: !obj1 || !obj1->obj_data().item"), 1u);

    // A take packet without its payload, and a game whose list is of another kind.
    mode.on_take_obj(GameAction(GamePacketType::take_obj));
    EXPECT_EQ(log_count("EXPECT: game_action.data<GameActionTakeObj>()"), 1u);
    scene.game->set_task_list(boost::make_shared<TasksListDifferences>(1), false);
    EXPECT_TRUE(mode.task_list());
    Game bare;
    ModeSearchDifferences unbound;
    EXPECT_FALSE(unbound.on_click(P(45, 45)));
    EXPECT_EQ(log_count("EXPECT: m_game\n"), 1u);
    EXPECT_FALSE(unbound.task_list());
    EXPECT_EQ(log_count("EXPECT: tasks_list"), 1u);
    // No sender behind the game: bound, but deaf.
    bare.set_action_handler([](const GameAction&) {});
    unbound.set_game(&bare);
    EXPECT_EQ(log_count("EXPECT: game_packet_sender_"), 1u);
}

TEST_F(DifferencesMode, BindingTwiceStillCountsATakeOnce) {
    mode.set_game(scene.game.get());
    EXPECT_EQ(log_count("EXPECT: !m_game"), 1u);
    put("lamp", 1, 40, 40);
    EXPECT_TRUE(click(P(45, 45)));
    EXPECT_EQ(list->differences_left(), 2u);
}

TEST_F(DifferencesMode, TheRecordKeepsTheRefusedTakesAsSharedReferences) {
    // Empty: version 1 and a count of 0.
    MemoryStreams empty;
    mode.write(*empty.out);
    EXPECT_EQ(empty.bytes(), u8(1) + le32(0));

    auto lamp = put("lamp", 1, 40, 40);
    scene.answers[GamePacketType::before_take_obj] = [](const GameAction& a) {
        a.data<GameActionBeforeTakeObj>()->accept = false;
    };
    EXPECT_TRUE(click(P(45, 45)));
    // Stored as the game stores it: its objects first, then the mode, once, as a shared object.
    MemoryStreams s;
    io::write_shared(*s.out, boost::shared_ptr<MaterialObj>(lamp));
    io::write_shared(*s.out, boost::make_shared<ModeSearchDifferences>(mode));
    boost::shared_ptr<MaterialObj> lamp_back;
    boost::shared_ptr<ModeSearchDifferences> back;
    io::read_shared(s.reader(), lamp_back);
    io::read_shared(*s.in, back);
    ASSERT_TRUE(back);
    ASSERT_TRUE(lamp_back);
    ASSERT_EQ(back->differences_objs().size(), 1u);
    EXPECT_EQ(back->differences_objs()[0].lock(), lamp_back);
    EXPECT_EQ(back->difference_index(lamp_back.get()), 0);

    // Version 0 empties the list; the count may come behind the -2 marker.
    ByteStream old(u8(0));
    back->read(*old);
    EXPECT_TRUE(back->differences_objs().empty());
    ByteStream marked(u8(1) + le32(-2) + le32(0));
    back->read(*marked);
    EXPECT_FALSE(marked->fail());
    ByteStream truncated(u8(1) + le32(3));
    EXPECT_THROW(back->read(*truncated), std::exception);
}

TEST_F(DifferencesMode, TwinsAreTheSameNameOnThePlaneAtExactlyThePlace) {
    put("vase", 1, 70, 10);
    const ObjPlacement here(0, 0, P(70, 10), 0, true);
    EXPECT_TRUE(has_twin_in_window(*scene.game, 1, here, BasicStrDup<char>("vase")));
    EXPECT_FALSE(has_twin_in_window(*scene.game, 0, here, BasicStrDup<char>("vase")));
    EXPECT_FALSE(has_twin_in_window(*scene.game, 1, ObjPlacement(0, 0, P(70, 10.5f), 0, true),
                                    BasicStrDup<char>("vase")));
    EXPECT_FALSE(has_twin_in_window(*scene.game, 1, ObjPlacement(0, 1, P(70, 10), 0, true),
                                    BasicStrDup<char>("vase")));
    EXPECT_FALSE(has_twin_in_window(*scene.game, 1, here, BasicStrDup<char>("cup")));
}

// The generator over places built by hand.
class DifferencesGenerator : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }

    // Fixed places of objects of the catalogue, one per name, at x = 10 × index.
    std::vector<Place> fixed(const std::vector<std::string>& names) {
        std::vector<Place> places;
        for (const std::string& name : names) {
            if (!c.manager.obj_data_exists(Id(name.c_str())))
                c.add(name.c_str(), {});
            places.push_back(at(places.size(), name.c_str()));
        }
        return places;
    }
    static Place at(std::size_t i, const char* obj = nullptr, const char* key = nullptr) {
        Place place(std::int32_t(i), ObjPlacement(0, 0, P(10.0f * float(i), 0), 0, true));
        if (obj)
            place.m_obj_creation_data.obj_name = Id(obj);
        if (key)
            place.keys.insert(key);
        return place;
    }
    GeneratedLevelContent generate(const std::vector<Place>& places, int num, float rf, float ne,
                                   unsigned seed = 7) {
        NecessaryObjectsDifferences objs;
        objs.num = num;
        objs.output_group = 1;
        Game game(c.manager);
        os::srand(seed);
        GeneratedLevelContent out;
        objs.generate_objs(out, game, places, {}, rf, ne);
        return out;
    }
    // Per object name, the windows it stands in, in record order.
    static std::map<std::string, std::vector<int>> windows_of(const GeneratedLevelContent& out) {
        std::map<std::string, std::vector<int>> result;
        for (const ObjCreationData& record : out.objs)
            result[record.obj_name.str()].push_back(record.first_position().window_index);
        return result;
    }
    static std::uint32_t differences(const GeneratedLevelContent& out) {
        const auto* list = dynamic_cast<const TasksListDifferences*>(out.task_list.get());
        return list ? list->differences_left() : 99u;
    }

    Catalogue c;
};

TEST_F(DifferencesGenerator, ThreeOfEightCandidatesDifferAndTheFourthDrawnStandsInBoth) {
    const std::vector<Place> places = fixed({"a", "b", "c", "d", "e", "f", "g", "h"});
    for (unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        const GeneratedLevelContent out = generate(places, 3, 0, 50, seed);
        // lo = 8 × 50 % = 4 drawn: three lone ones in draw order, then the common pair.
        ASSERT_EQ(out.objs.size(), 5u);
        EXPECT_EQ(out.objs[3].obj_name, out.objs[4].obj_name);
        EXPECT_EQ(out.objs[3].first_position().window_index, 0);
        EXPECT_EQ(out.objs[4].first_position().window_index, 1);
        const auto windows = windows_of(out);
        EXPECT_EQ(windows.size(), 4u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(windows.at(out.objs[std::size_t(i)].obj_name.str()).size(), 1u);
        EXPECT_EQ(differences(out), 3u);
        EXPECT_EQ(out.task_list->output_group_0_capacity(), 1);
        // The draws: four picks of the sampler, then one window per difference.
        os::srand(seed);
        const std::vector<std::uint32_t> drawn = sample_objects({0, 1, 2, 3, 4, 5, 6, 7}, 4);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(out.objs[i].obj_name.str(),
                      places[drawn[i]].m_obj_creation_data.obj_name.str());
    }
}

TEST_F(DifferencesGenerator, TheCountFollowsNumTheShareAndTheCandidates) {
    struct Case {
        int candidates;
        int num;
        float ne;
        std::size_t records;
        std::uint32_t differences;
    };
    // lo = 3 < num 5: five drawn, all differences. Fewer candidates than num: all differ and
    // the list counts them. NE 100 with num 2 of 4: two lone ones and two pairs.
    for (const Case& k : {Case{6, 5, 50, 5, 5}, Case{2, 4, 50, 2, 2}, Case{4, 2, 100, 6, 2}}) {
        SCOPED_TRACE(k.candidates);
        std::vector<std::string> names;
        for (int i = 0; i < k.candidates; ++i)
            names.push_back(std::string(1, char('a' + i)));
        const GeneratedLevelContent out = generate(fixed(names), k.num, 0, k.ne);
        EXPECT_EQ(out.objs.size(), k.records);
        EXPECT_EQ(differences(out), k.differences);
    }
    // No places at all: 0 ÷ 0 fills nothing whatever RF says.
    const GeneratedLevelContent none = generate({}, 3, 100, 50);
    EXPECT_TRUE(none.objs.empty());
    EXPECT_EQ(differences(none), 0u);
}

TEST_F(DifferencesGenerator, ItemsAndUntakeableObjectsAlwaysStandInBothWindows) {
    c.add("key", {}, "", true, true);
    c.add("wall", {}, "", true, false, false);
    std::vector<Place> places = fixed({"a", "b"});
    places.push_back(at(2, "key"));
    places.push_back(at(3, "wall"));
    // An object the catalogue does not know produces nothing.
    places.push_back(at(4, "ghost"));
    const GeneratedLevelContent out = generate(places, 2, 0, 50);
    const auto windows = windows_of(out);
    EXPECT_EQ(windows.at("a").size(), 1u);
    EXPECT_EQ(windows.at("b").size(), 1u);
    EXPECT_EQ(windows.at("key"), (std::vector<int>{0, 1}));
    EXPECT_EQ(windows.at("wall"), (std::vector<int>{0, 1}));
    EXPECT_EQ(windows.count("ghost"), 0u);
    EXPECT_EQ(differences(out), 2u);
}

TEST_F(DifferencesGenerator, RandomFillingPutsFittingCandidatesOnFreePlaces) {
    c.add("cup", {"glass"});
    c.add("jar", {"glass"});
    c.add("pear", {"fruit"});
    c.add("fixed", {});
    // The fixed object is no candidate; two free glass places and one that nothing fits.
    const std::vector<Place> places = {at(0, "fixed"), at(1, nullptr, "glass"),
                                       at(2, nullptr, "glass"), at(3, nullptr, "stone")};
    struct Case {
        float rf;
        std::set<std::string> shown;
    };
    // RF 50: one of four used, 1 / 4 < 0.5 fills one, 2 / 4 stops. RF 100 fills what fits.
    for (const Case& k : {Case{0, {"fixed"}}, Case{100, {"fixed", "cup", "jar"}}}) {
        SCOPED_TRACE(k.rf);
        const GeneratedLevelContent out = generate(places, 9, k.rf, 100);
        std::set<std::string> shown;
        for (const ObjCreationData& record : out.objs)
            shown.insert(record.obj_name.str());
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(differences(out), std::uint32_t(k.shown.size()));
    }
    const GeneratedLevelContent half = generate(places, 9, 50, 100);
    EXPECT_EQ(half.objs.size(), 2u);
}

TEST_F(DifferencesGenerator, TheMarkingCheckCountsFixedPlacesThenMatchesFreeOnes) {
    c.add("cup", {"glass"});
    c.add("jar", {"glass"});
    c.add("fixed", {});
    NecessaryObjectsDifferences objs;
    Game game(c.manager);
    const std::vector<Place> places = {at(0, "fixed"), at(1, nullptr, "glass"),
                                       at(2, nullptr, "glass"), at(3, nullptr, "stone")};
    for (const auto& [num, ok] :
         std::vector<std::pair<int, bool>>{{1, true}, {3, true}, {4, false}}) {
        objs.num = num;
        EXPECT_EQ(objs.check_marking(game, places), ok) << num;
    }
    // A negative num never passes the fixed-place test; nothing more is then wanted.
    objs.num = -1;
    EXPECT_TRUE(objs.check_marking(game, places));
    EXPECT_EQ(log_count("EXPECT: task_list_elements_need() >= 0"), 1u);
}

TEST_F(DifferencesGenerator, TheRecordIsTheCommonOneAndAVersionByte) {
    NecessaryObjectsDifferences objs;
    objs.num = 4;
    objs.output_group = 2;
    MemoryStreams s;
    io::write_shared(*s.out,
                     boost::shared_ptr<NecessaryObjects>(new NecessaryObjectsDifferences(objs)));
    boost::shared_ptr<NecessaryObjects> back;
    io::read_shared(s.reader(), back);
    ASSERT_TRUE(dynamic_cast<NecessaryObjectsDifferences*>(back.get()));
    EXPECT_EQ(back->num, 4);
    EXPECT_EQ(back->output_group, 2);
    MemoryStreams plain;
    objs.write(*plain.out);
    EXPECT_EQ(plain.bytes(), u8(0) + le32(4) + le32(2) + u8(0));
    popcap::xml::Document document;
    EXPECT_THROW(objs.save_xml(document, "root/n"), Exception);
}

// The demo differences level made from its files and played to its end by a player who clicks
// each difference, every second one at its empty place in the other picture.
class PlayDifferences : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        ASSERT_TRUE(write_demo_data(dir.path()));
    }

    PreferPlayMode differences{"search_differences"};
};

TEST_F(PlayDifferences, ClickingEveryDifferenceCompletesTheLevel) {
    PlayDesktop desktop(dir.path(), dir / "Data/Logic/Levels/demo_differences");
    desktop.create();
    Game& game = desktop.game();
    const auto list = boost::dynamic_pointer_cast<TasksListDifferences>(game.task_list());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->differences_left(), 3u);
    int aimed = 0;
    PlayOptions options;
    options.aim = [&aimed](PlayDesktop& d) -> std::string {
        Game& g = d.game();
        for (const Game::ObjPtr& o : g.objs()) {
            const auto obj = boost::dynamic_pointer_cast<MaterialObj>(o);
            if (!obj || !obj->placement().visible)
                continue;
            const ObjPlacement& p = obj->placement();
            const std::int32_t other = 1 - p.window_index;
            if (has_twin_in_window(g, other, p, obj->obj_data_id()))
                continue;
            const std::string name = aim_at(d, obj);
            if (!name.empty() && ++aimed % 2 == 0) {
                const LevelWindow& here = g.windows()[std::size_t(p.window_index)];
                const LevelWindow& there = g.windows()[std::size_t(other)];
                d.cursor = P(d.cursor.x - here.x + there.x, d.cursor.y - here.y + there.y);
            }
            return name;
        }
        return std::string();
    };
    const PlayReport report = play_to_end(desktop, options);
    ASSERT_TRUE(game.mission());
    EXPECT_EQ(game.mission()->state(), Mission::complete) << report.text();
    EXPECT_EQ(report.clicks.size(), 3u) << report.text();
    EXPECT_TRUE(desktop.unreachable.empty());
    EXPECT_EQ(list->differences_left(), 0u);
    EXPECT_EQ(desktop.count(GamePacketType::take_obj), 3);
    EXPECT_EQ(desktop.count(GamePacketType::bad_click), 0);
    EXPECT_EQ(desktop.count(GamePacketType::erase_from_task), 1);
    // What is left are the two pictures' common objects, each in both windows.
    EXPECT_TRUE(task_list_element_actions(game, *list, 0, true).empty());
    EXPECT_EQ(log_text(), "");
}

} // namespace
} // namespace tarvo::test
