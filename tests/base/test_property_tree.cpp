/*
 * Checks the property tree in memory and the updaters that turn property texts into typed setter
 * calls. A holder opens a node by its path; reading a property through it creates a missing one
 * from the default, registers the updater given and delivers the current value at once. Later
 * changes reach that updater directly, through a base node or through a mirrored source, for as
 * long as the holder lives. Values are kept as text, and typed readers and updaters convert them.
 * The manager used here touches no file, so saves can be counted and made to fail.
 */
#include "base/property/PropertyHolder.h"
#include "base/property/PropertyManager.h"
#include "base/property/PropertyValueUpdater.h"

#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>

#include <climits>
#include <thread>

namespace {

using namespace tarvo::properties;
using tarvo::math::Dimensions2;
using tarvo::math::Point2;

// A manager without a file format that counts its saves.
class MemoryManager : public PropertyManager {
public:
    // Leaves the tree empty, so open() here only gives the manager a file name to save under.
    void load(const std::string&) override {}
    bool save(const std::string&) override {
        // Counts attempts, refused ones included.
        ++saves;
        return save_result;
    }
    int saves = 0;
    bool save_result = true;
};

// Records every value an updater delivers.
struct Recorder {
    std::vector<std::string> seen;
    void set(const std::string& v) { seen.push_back(v); }
    UpdaterPtr updater() {
        // The bound function holds a bare pointer to this recorder, so the recorder has to be
        // alive at every delivery.
        return UpdaterPtr(new PropertyValueUpdater<const std::string&>(
            boost::bind(&Recorder::set, this, boost::placeholders::_1)));
    }
};

using Seen = std::vector<std::string>;

TEST(PropertyTree, ReadingCreatesTheDefaultMarksChangedAndCallsTheUpdater) {
    MemoryManager m;
    m.open("bound.xml");
    PropertyHolder holder(&m, "menu/title");
    // Clears whatever opening the node marked, so the flag checked after the read can come only
    // from the read.
    ASSERT_TRUE(m.save_if_changed());
    EXPECT_FALSE(m.is_changed());
    Recorder r;
    EXPECT_EQ(holder.string_property("font", "Arial", r.updater()), "Arial");
    EXPECT_EQ(r.seen, Seen{"Arial"});
    EXPECT_TRUE(m.is_changed());
    ASSERT_TRUE(m.find_node("menu/title"));
    EXPECT_EQ(m.find_node("menu/title")->find("font")->value(), "Arial");

    // Later changes reach the updater; an equal value changes nothing.
    Property* font = m.find_node("menu/title")->find("font");
    ASSERT_TRUE(m.save_if_changed());
    // Setting the value it already has neither marks the manager changed nor calls the updater:
    // "Arial" is still seen once below.
    font->set_value("Arial");
    EXPECT_FALSE(m.is_changed());
    font->set_value("Tahoma");
    EXPECT_EQ(r.seen, (Seen{"Arial", "Tahoma"}));
    EXPECT_TRUE(m.is_changed());
}

TEST(PropertyTree, BasesAnswerReadsAndRebasingDeliversTheNewValues) {
    MemoryManager m;
    PropertyHolder style_a(&m, "styles/a");
    style_a.string_property("color", "1; 2; 3");
    style_a.string_property("font", "Arial");
    // The two styles create their properties in opposite order; what a derived node receives goes
    // by name, not by position.
    PropertyHolder style_b(&m, "styles/b");
    style_b.string_property("font", "Courier");
    style_b.string_property("color", "9; 9; 9");

    PropertyHolder button(&m, "menu/button");
    // The base is itself a property: its text is the path of the base node, and the call returns
    // that node.
    ASSERT_EQ(button.base_property("base", "styles/a"), m.find_node("styles/a"));
    Recorder color, font;
    // The default "0" is not used, because the base has an answer. The updater is still
    // registered, though the button gets no color property of its own.
    EXPECT_EQ(button.string_property("color", "0", color.updater()), "1; 2; 3");
    EXPECT_EQ(button.string_property("font", "x", font.updater()), "Arial");
    EXPECT_FALSE(m.find_node("menu/button")->find("color")); // inherited, not created

    // The base's own change reaches the derived node's updaters.
    m.find_node("styles/a")->find("font")->set_value("Verdana");
    EXPECT_EQ(font.seen, (Seen{"Arial", "Verdana"}));

    // Re-basing: every property of the new base is delivered.
    m.find_node("menu/button")->find("base")->set_value("styles/b");
    EXPECT_EQ(color.seen, (Seen{"1; 2; 3", "9; 9; 9"}));
    EXPECT_EQ(font.seen, (Seen{"Arial", "Verdana", "Courier"}));
    EXPECT_EQ(button.string_property("font", "x"), "Courier");
}

TEST(PropertyTree, BaseCyclesFromDamagedFilesDoNotRecurseForever) {
    MemoryManager m;
    PropertyHolder a(&m, "a");
    PropertyHolder b(&m, "b");
    ASSERT_TRUE(b.base_property("base", "a"));
    // Closes the ring: a is based on b, and b on a.
    ASSERT_TRUE(a.base_property("base", "b"));
    Recorder r;
    EXPECT_EQ(a.string_property("x", "1", r.updater()), "1");
    // The search goes from b to a and would come back to b; it has to end there and fall back to
    // the default.
    EXPECT_EQ(b.string_property("missing_everywhere", "d"), "d");
    // The change travels to b as a derived node and from there towards a again, yet the updater
    // hears "2" only once.
    m.find_node("a")->find("x")->set_value("2");
    EXPECT_EQ(r.seen, (Seen{"1", "2"}));
}

TEST(PropertyTree, BasePropertyOrCreateMakesTheMissingBase) {
    MemoryManager m;
    PropertyHolder h(&m, "n");
    // A base path without a node gives null here; the call below creates the node at that path
    // instead.
    EXPECT_FALSE(h.base_property("base", "styles/none"));
    Properties* base = h.base_property_or_create("base", "styles/none");
    ASSERT_TRUE(base);
    EXPECT_EQ(base, m.find_node("styles/none"));
}

TEST(PropertyTree, RemovingANodeDetachesHoldersAndDerivedNodes) {
    MemoryManager m;
    PropertyHolder base(&m, "base");
    base.string_property("v", "from base");
    PropertyHolder derived(&m, "derived");
    derived.base_property("base", "base");
    EXPECT_EQ(derived.string_property("v", "own"), "from base");
    // The holder named base outlives its node. From here on it has a null node and an empty path,
    // and its reads just return the default.
    m.remove_node("base");
    EXPECT_EQ(base.node(), nullptr);
    EXPECT_EQ(base.string_property("v", "default"), "default");
    EXPECT_EQ(base.node_path(), "");
    EXPECT_TRUE(m.find_node("derived")->bases().empty());
    // With the base gone, nothing is inherited any more, so the same read that gave "from base"
    // now uses its own default.
    EXPECT_EQ(derived.string_property("v", "own"), "own");
}

TEST(PropertyTree, MirrorsFollowTheirSourceUntilSetThemselves) {
    MemoryManager m;
    auto source = boost::shared_ptr<PropertyHolder>(new PropertyHolder(&m, "src"));
    source->string_property("text", "hello");
    Recorder r;
    {
        PropertyHolder mirror(&m, "dst");
        // From now on, properties this holder creates take their value from the property of the
        // same name in the source holder.
        mirror.set_source_holder(source);
        EXPECT_EQ(mirror.string_property("text", "default", r.updater()), "hello");
        Property* p = m.find_node("dst")->find("text");
        // The property exists in dst, unlike one inherited from a base, and is linked to its
        // source.
        ASSERT_TRUE(p && p->source());
        EXPECT_TRUE(p->mirrors_saved_source());

        m.find_node("src")->find("text")->set_value("changed");
        EXPECT_EQ(p->value(), "changed");
        EXPECT_EQ(r.seen.back(), "changed");

        // Setting a mirror directly cuts the link for good, so the source's next change no longer
        // arrives.
        p->set_value("own");
        EXPECT_FALSE(p->source());
        m.find_node("src")->find("text")->set_value("again");
        EXPECT_EQ(p->value(), "own");
    }
    // The mirror's holder is gone: further changes reach nobody.
    const std::size_t before = r.seen.size();
    m.find_node("src")->find("text")->set_value("late");
    EXPECT_EQ(r.seen.size(), before);
}

// The property and the updater have different lifetimes: the mirror property belongs to the node
// and goes on following the source, while the updater leaves with the holder that registered it.
TEST(PropertyTree, AMirrorsUpdaterGoesWithItsHolderWhileTheSourceLivesOn) {
    MemoryManager m;
    auto source = boost::shared_ptr<PropertyHolder>(new PropertyHolder(&m, "src"));
    source->string_property("text", "hello");
    Recorder r;
    {
        PropertyHolder mirror(&m, "dst");
        mirror.set_source_holder(source);
        EXPECT_EQ(mirror.string_property("text", "default", r.updater()), "hello");
    } // still mirroring when it goes
    m.find_node("src")->find("text")->set_value("late");
    EXPECT_EQ(r.seen, Seen{"hello"});
    Property* p = m.find_node("dst")->find("text");
    ASSERT_TRUE(p && p->source());
    EXPECT_EQ(p->value(), "late");
    // The link runs one way: a value set on the mirror is not written back to the source.
    p->set_value("own");
    EXPECT_EQ(m.find_node("src")->find("text")->value(), "late");
}

TEST(PropertyTree, DestroyingTheSourceHolderRemovesItsMirrors) {
    MemoryManager m;
    auto source = boost::shared_ptr<PropertyHolder>(new PropertyHolder(&m, "src"));
    source->string_property("text", "hello");
    PropertyHolder mirror(&m, "dst");
    mirror.set_source_holder(source);
    mirror.string_property("text", "default");
    ASSERT_TRUE(m.find_node("dst")->find("text"));
    // The mirror shares ownership of the source holder. Without letting go here, the reset below
    // would not destroy it.
    mirror.set_source_holder(boost::shared_ptr<PropertyHolder>());
    source.reset();
    // The whole property is removed, not just its link, since it never got a value of its own.
    EXPECT_FALSE(m.find_node("dst")->find("text"));
}

TEST(PropertyTree, RedirectedHoldersRegisterWithTheRedirectNode) {
    MemoryManager m;
    PropertyHolder shared(&m, "shared");
    PropertyHolder own(&m, "own");
    // Reads create the property in both the own node and the shared one, but the updater is
    // registered with the shared one only. Hence "2" set there is heard, and "3" set on the own
    // node is not.
    PropertyHolder redirected(&m, &shared, own.node());
    Recorder r;
    EXPECT_EQ(redirected.string_property("v", "1", r.updater()), "1");
    ASSERT_TRUE(m.find_node("own")->find("v"));
    ASSERT_TRUE(m.find_node("shared")->find("v"));
    m.find_node("shared")->find("v")->set_value("2");
    EXPECT_EQ(r.seen, (Seen{"1", "2"}));
    m.find_node("own")->find("v")->set_value("3");
    EXPECT_EQ(r.seen, (Seen{"1", "2"}));
}

TEST(PropertyTree, TypedReaders) {
    MemoryManager m;
    PropertyHolder h(&m, "n");
    EXPECT_EQ(h.get_int("i", 5), 5);
    EXPECT_EQ(m.find_node("n")->find("i")->value(), "5");
    // The default is stored as text, so it has to be written such that reading it back gives the
    // same float.
    EXPECT_EQ(h.get_float("f", 0.032f), 0.032f);
    EXPECT_EQ(m.find_node("n")->find("f")->value(), "0.032");
    EXPECT_TRUE(h.get_bool("b", true));
    EXPECT_EQ(m.find_node("n")->find("b")->value(), "true");
    // Leading digits count and the rest is ignored: "12abc" gives 12.
    m.find_node("n")->find("i")->set_value("12abc");
    EXPECT_EQ(h.get_int("i", 0), 12);
    // Text without a number gives 0, not the default 7; the default is only for a missing
    // property.
    m.find_node("n")->find("i")->set_value("abc");
    EXPECT_EQ(h.get_int("i", 7), 0);
    // A bool is stored as "true"; "1" reads as false, even with a default of true.
    m.find_node("n")->find("b")->set_value("1");
    EXPECT_FALSE(h.get_bool("b", true));

    // Without a manager there is no node to create anything in, so each read returns its default.
    PropertyHolder none(nullptr, "x");
    EXPECT_EQ(none.get_int("i", 3), 3);
    EXPECT_EQ(none.string_property("s", "d"), "d");
}

TEST(PropertyTree, ReadOnlyManagerNeverSaves) {
    MemoryManager m;
    m.open("file.xml");
    PropertyHolder(&m, "n").string_property("a", "1");
    m.set_read_only();
    // True here means that nothing went wrong, not that anything was written: the change stays
    // marked and unsaved.
    EXPECT_TRUE(m.save_if_changed());
    EXPECT_EQ(m.saves, 0);
    EXPECT_TRUE(m.is_changed());
}

TEST(PropertyTree, FailedSaveKeepsTheChangedFlag) {
    MemoryManager m;
    m.open("file.xml");
    PropertyHolder(&m, "n").string_property("a", "1");
    m.save_result = false;
    EXPECT_FALSE(m.save_if_changed());
    EXPECT_TRUE(m.is_changed());
    m.save_result = true;
    EXPECT_TRUE(m.save_if_changed());
    EXPECT_FALSE(m.is_changed());
    // The refused save and the successful retry each count.
    EXPECT_EQ(m.saves, 2);
}

TEST(PropertyTree, ListenersHearNodesValuesAndHolders) {
    struct Listener : PropertyManagerEvents {
        std::vector<std::string> events;
        void node_added(Properties* n) override { events.push_back("node " + n->path()); }
        void value_changed(Property* p) override { events.push_back("value " + p->value()); }
        void holder_added(PropertyHolder*) override { events.push_back("holder+"); }
        void holder_removed(PropertyHolder*) override { events.push_back("holder-"); }
    } listener;
    MemoryManager m;
    m.add_listener(&listener);
    // Adding the same listener again has no effect: each event is heard once, and a single removal
    // is enough.
    m.add_listener(&listener);
    {
        PropertyHolder h(&m, "n");
        // Creating a property from its default raises no value event, so the list holds "value 2"
        // but no "value 1".
        h.string_property("a", "1");
        m.find_node("n")->find("a")->set_text("2");
    }
    m.remove_listener(&listener);
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"node n", "holder+", "value 2", "holder-"}));
}

TEST(PropertyTree, OneLockGuardsReadsFromSeveralThreads) {
    MemoryManager m;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&m, t] {
            for (int i = 0; i < 300; ++i) {
                // i % 7 makes the threads share the nodes node0 to node6, which gives the 7
                // counted at the end. Each holder lives for one round, so adding and removing
                // holders overlaps between threads too.
                PropertyHolder h(&m, "node" + std::to_string(i % 7));
                // The offset t makes the threads ask for different names in the same round, out of
                // v0 to v10.
                h.get_int("v" + std::to_string((i + t) % 11), i);
                // v0 may not have been created on this node yet, so null is expected here.
                if (Property* p = h.node()->find_deep("v0"))
                    p->set_value(std::to_string(i));
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(m.nodes().size(), 7u);
    // Every holder has taken itself off the manager's list by the time the threads are joined.
    EXPECT_TRUE(m.holders().empty());
}

TEST(PropertyValueUpdater, ConvertsTextsForTheirSetters) {
    int i = -1;
    float f = -1;
    PropertyValueUpdater<int> int_updater([&i](int v) { i = v; });
    int_updater.update("42");
    EXPECT_EQ(i, 42);
    // Text that is no number still calls the setter, with 0.
    int_updater.update("x");
    EXPECT_EQ(i, 0);
    PropertyValueUpdater<float> float_updater([&f](float v) { f = v; });
    float_updater.update("2.5px");
    EXPECT_EQ(f, 2.5f);

    std::vector<Point2<int>> points;
    UpdaterPtr point = make_point_updater([&points](const Point2<int>& p) { points.push_back(p); });
    // A point needs exactly two numbers: "5" and "5; 7; 9" do not call the setter at all, which
    // leaves two points out of four texts. The blank after the separator is optional.
    for (const char* text : {"5; 7", "5", "5; 7; 9", "-3;10"})
        point->update(text);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Point2<int>(5, 7));
    EXPECT_EQ(points[1], Point2<int>(-3, 10));

    Dimensions2<int> size(0, 0);
    make_dimensions_updater([&size](const Dimensions2<int>& d) { size = d; })->update("30; 40");
    EXPECT_EQ(size.width, 30);
    EXPECT_EQ(size.height, 40);

    // The maximum is taken for each side on its own: -3 against 0 gives 0, and 10 against 0 gives
    // 10.
    const Dimensions2<int> m = tarvo::math::max(Dimensions2<int>(-3, 10), Dimensions2<int>(0, 0));
    EXPECT_EQ(m.width, 0);
    EXPECT_EQ(m.height, 10);

    // An updater can be built around an empty function; the exception comes only when a value is
    // delivered, and update() lets it through.
    PropertyValueUpdater<int> empty{boost::function<void(int)>()};
    EXPECT_THROW(empty.update("1"), boost::bad_function_call);
}

// Each number is cut to its low byte: 300 is 256 + 44, so red becomes 44. A missing fourth number
// means alpha 255, and with fewer than three numbers the setter is not called.
TEST(PropertyValueUpdater, ColoursNeedThreeNumbersAndTakeTheirLowBytes) {
    struct Case {
        const char* text;
        bool called;
        Sexy::Color color;
    } cases[] = {
        {"10; 20; 30", true, Sexy::Color(10, 20, 30, 255)},
        {"10; 20; 30; 40", true, Sexy::Color(10, 20, 30, 40)},
        {"300; 0; 0", true, Sexy::Color(44, 0, 0, 255)},
        {"10; 20", false, Sexy::Color()},
        {"", false, Sexy::Color()},
    };
    for (const Case& c : cases) {
        bool called = false;
        Sexy::Color got;
        PropertyValueUpdater<const Sexy::Color&>([&](const Sexy::Color& v) {
            called = true;
            got = v;
        }).update(c.text);
        EXPECT_EQ(called, c.called) << c.text;
        // Without a call, got keeps its initial colour and says nothing about the conversion.
        if (c.called) {
            EXPECT_EQ(got, c.color) << c.text;
        }
    }
}

TEST(PropertyValueUpdater, IntListsStopAtTheFirstFailure) {
    using tarvo::popcap::parse_int_list;
    EXPECT_EQ(parse_int_list("255; 128; 0; 255"), (std::vector<int>{255, 128, 0, 255}));
    EXPECT_EQ(parse_int_list("10,20"), (std::vector<int>{10, 20}));
    // The list keeps what came before the failure; the valid 3 after it is lost.
    EXPECT_EQ(parse_int_list("1; x; 3"), (std::vector<int>{1}));
    EXPECT_TRUE(parse_int_list("").empty());
    // Signs and blanks as a stream takes them; a number too large ends the list.
    EXPECT_EQ(parse_int_list(" +7;\t-8; 9"), (std::vector<int>{7, -8, 9}));
    // A sign has to touch its digits, so this fails at the first item.
    EXPECT_EQ(parse_int_list("- 5"), (std::vector<int>{}));
    // An empty item counts as a failure too, not as a 0 or as something to skip.
    EXPECT_EQ(parse_int_list("1;;2"), (std::vector<int>{1}));
    // Both ends of the int range are accepted. 2147483648 is one past INT_MAX and ends the list,
    // so the 4 is never reached.
    EXPECT_EQ(parse_int_list("-2147483648, 2147483647; 2147483648; 4"),
              (std::vector<int>{INT_MIN, INT_MAX}));
}

} // namespace
