// The object map over fake shapes: point hits by draw level, the taking regions, the plane that
// stops the search, the per-frame caches, what is never indexed, and the size classes.
#include "tests/support/SceneFixture.h"

#include "base/io/MemBuf.h"
#include "logic/scene/ObjsMap.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using P = math::Point2<float>;

// A picture with a box and an opaque part inside it.
class BoxShape : public Shape {
public:
    BoxShape(const math::Rect& box, const math::Rect& opaque) : m_box(box), m_opaque(opaque) {}
    bool is_valid() const override { return true; }
    math::Rect box() const override { return m_box; }
    math::Rect visible_box() const override { return m_box; }
    bool contains(const P& p) const override {
        return m_opaque.x0 <= p.x && p.x < m_opaque.x1 && m_opaque.y0 <= p.y && p.y < m_opaque.y1;
    }
    P point(unsigned) const override { return P(); }
    void reset() override {}

    math::Rect m_box;
    math::Rect m_opaque;
};

class ObjsMapTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        Game& game = *scene.game;
        // Window 0 at (100, 0); its planes 0 and 1 at (0, 0) and (20, 0) inside it.
        game.windows() = {LevelWindow{100, 0, 200, 200}};
        game.planes().clear();
        game.planes().push_back(Refs<Plane>(new Plane(P(0, 0), P(200, 200))));
        game.planes().push_back(Refs<Plane>(new Plane(P(20, 0), P(200, 200))));
        game.set_obj_shape_function([this](MaterialObj&) { return next_shape; });
        scene.answers[GamePacketType::query_point_usable] = [this](const GameAction& a) {
            ++usable_queries;
            auto* q = a.data<GameActionData_Value<std::pair<P, bool>>>();
            if (q->value.first == unusable)
                q->value.second = false;
        };
    }

    // An object at a draw level whose picture box and opaque part are in draw coordinates.
    boost::shared_ptr<StaticObj> add(const char* name, int level, const math::Rect& box,
                                     const math::Rect& opaque,
                                     int region = presentation_data::take_by_image, int plane = 0) {
        scene.presentation(name)->taking_region_type = region;
        scene.obj_data(name, {Scene::state(name)});
        next_shape = boost::make_shared<BoxShape>(box, opaque);
        auto obj = boost::make_shared<StaticObj>();
        obj->set_obj_data_id(BasicStrDup<char>(name));
        obj->set_placement(ObjPlacement(0, plane, P(), level, true));
        scene.game->add_obj(obj);
        return obj;
    }
    BoxShape& shape_of(const MaterialObj& obj) { return static_cast<BoxShape&>(*obj.shape()); }

    ObjsMap& map() { return scene.game->objs_map(); }
    void update() { map().update(scene.game->objs()); }
    std::vector<MaterialObj*> find(const P& p, bool exact = false) {
        std::vector<MaterialObj*> found;
        for (const auto& weak : map().find(*scene.game, p, exact))
            found.push_back(weak.lock().get());
        return found;
    }

    Scene scene;
    boost::shared_ptr<Shape> next_shape;
    int usable_queries = 0;
    P unusable{-1, -1};
};

const math::Rect nothing_opaque(0, 0, 0, 0);

std::vector<float> corners(const math::Rect& r) {
    return {r.x0, r.y0, r.x1, r.y1};
}

TEST_F(ObjsMapTest, APointHitOutranksLowerNearObjectsAndTheLevelOrdersTheRest) {
    // B covers (150, 50); A's picture covers only the searched square's corner (152.5, 52.5).
    struct Case {
        int a_level;
        bool a_kept; // and first
    };
    for (const Case& c : {Case{1, false}, Case{3, true}, Case{2, true}}) {
        for (const Game::ObjPtr& o : scene.game->objs())
            scene.game->remove_obj(o.get());
        scene.game->remove_expired_objs();
        map().reset();
        auto b = add("b", 2, math::Rect(140, 40, 160, 60), math::Rect(140, 40, 160, 60));
        auto a = add("a", c.a_level, math::Rect(151, 51, 170, 70), math::Rect(152, 52, 170, 70));
        update();
        const std::vector<MaterialObj*> found = find(P(150, 50));
        SCOPED_TRACE(c.a_level);
        if (!c.a_kept)
            EXPECT_EQ(found, (std::vector<MaterialObj*>{b.get()}));
        else
            EXPECT_EQ(found, (std::vector<MaterialObj*>{a.get(), b.get()}));
        // The exact search and find_obj see the point hit only.
        EXPECT_EQ(find(P(150, 50), true), (std::vector<MaterialObj*>{b.get()}));
        EXPECT_EQ(map().find_obj(*scene.game, P(150, 50)).lock(), b);
    }
}

TEST_F(ObjsMapTest, OverlappingPointHitsPickTheHigherLevelElseTheFirstMet) {
    const math::Rect box(140, 40, 160, 60);
    auto low = add("low", 1, box, box);
    auto high = add("high", 4, box, box);
    auto same = add("same", 4, box, box);
    update();
    EXPECT_EQ(map().find_obj(*scene.game, P(150, 50)).lock(), high);
    EXPECT_EQ(find(P(150, 50)), (std::vector<MaterialObj*>{high.get()}));
    (void)low;
    (void)same;
}

TEST_F(ObjsMapTest, TakingRegionsAcceptNearObjectsOnlyInTheNonExactSearch) {
    // Draw position (150, 50); the searched square is 147.5..152.5.
    auto image = add("image", 1, math::Rect(140, 40, 152, 60), math::Rect(151, 51, 153, 53));
    auto image_box = add("image_box", 2, math::Rect(152, 40, 170, 60), nothing_opaque,
                         presentation_data::take_by_image_box);
    auto far_box = add("far_box", 3, math::Rect(200, 40, 210, 60), nothing_opaque,
                       presentation_data::take_by_image_box);
    // Taken by a 10 x 10 box around its centre moved 48 left: (150, 50) lies in it, its
    // picture is far away.
    auto by_box = add("by_box", 4, math::Rect(190, 40, 206, 60), nothing_opaque,
                      presentation_data::take_by_box);
    by_box->presentation_data_curr()->taking_box = math::RectI{-48, 0, -38, 10};
    update();
    EXPECT_EQ(find(P(150, 50)),
              (std::vector<MaterialObj*>{by_box.get(), image_box.get(), image.get()}));
    EXPECT_EQ(
        log_text(),
        "[] error: EXPECT: intersecting(obj->shape()->visible_box(), m_box_for_intersection)\n");
    EXPECT_EQ(find(P(150, 50), true), std::vector<MaterialObj*>{});
    EXPECT_EQ(corners(map().indexed_box(*by_box)), corners(math::Rect(45, 45, 55, 55)));
    (void)far_box;
}

TEST_F(ObjsMapTest, AFirstPlaneWithAPointHitStopsTheSearch) {
    // Plane 1 lies 20 further right: its objects' plane boxes are 20 left of their draw boxes.
    auto near0 = add("near0", 1, math::Rect(140, 40, 153, 60), math::Rect(152, 52, 153, 53),
                     presentation_data::take_by_image, 0);
    auto hit1 = add("hit1", 0, math::Rect(140, 40, 160, 60), math::Rect(140, 40, 160, 60),
                    presentation_data::take_by_image, 1);
    update();
    // Plane 0 has a near object only: its candidates first, then plane 1's.
    EXPECT_EQ(find(P(150, 50)), (std::vector<MaterialObj*>{near0.get(), hit1.get()}));
    auto hit0 = add("hit0", 0, math::Rect(140, 40, 160, 60), math::Rect(140, 40, 160, 60),
                    presentation_data::take_by_image, 0);
    update();
    EXPECT_EQ(find(P(150, 50)), (std::vector<MaterialObj*>{near0.get(), hit0.get()}));
    // Moved to plane 1, it is found there only after the next update, where hit1 was met first.
    hit0->placement().plane_index = 1;
    EXPECT_EQ(find(P(150, 50)), (std::vector<MaterialObj*>{near0.get(), hit0.get()}));
    update();
    EXPECT_EQ(find(P(150, 50)), (std::vector<MaterialObj*>{near0.get(), hit1.get()}));
}

TEST_F(ObjsMapTest, AnswersAreKeptForTheFrameAndTheUsableQueryIsAskedOncePerPosition) {
    auto obj = add("obj", 0, math::Rect(140, 40, 160, 60), math::Rect(140, 40, 160, 60));
    update();
    const ObjsMap::SearchResult first = map().find(*scene.game, P(150, 50));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(map().find_obj(*scene.game, P(150, 50)).lock(), obj);
    EXPECT_EQ(usable_queries, 1);
    // Taken and gone in between: the frame's answers stay (the weak pointers expire).
    scene.game->remove_obj(obj.get());
    scene.game->remove_expired_objs();
    const boost::weak_ptr<MaterialObj> weak = obj;
    obj.reset();
    EXPECT_EQ(map().find(*scene.game, P(150, 50)).size(), 1u);
    EXPECT_TRUE(weak.expired());
    update();
    EXPECT_TRUE(map().find(*scene.game, P(150, 50)).empty());
    EXPECT_EQ(usable_queries, 2);

    // A point the screen side declares unusable finds nothing, and is asked once a frame.
    auto under = add("under", 0, math::Rect(-10, -10, 10, 10), math::Rect(-10, -10, 10, 10));
    unusable = P(101, 1);
    update();
    EXPECT_TRUE(map().find(*scene.game, unusable).empty());
    EXPECT_TRUE(map().find_obj(*scene.game, unusable).expired());
    EXPECT_EQ(usable_queries, 3);
    // Outside every window: nothing.
    EXPECT_TRUE(find(P(50, 50)).empty());
    (void)under;
}

TEST_F(ObjsMapTest, ObjectsWithoutPlacementBoxOrPresentationAreNeverIndexed) {
    const math::Rect box(140, 40, 160, 60);
    auto no_window = add("no_window", 0, box, box);
    no_window->placement().window_index = -1;
    auto no_plane = add("no_plane", 0, box, box);
    no_plane->placement().plane_index = -1;
    auto far_plane = add("far_plane", 0, box, box);
    far_plane->placement().plane_index = 7; // the level has two planes
    auto empty = add("empty", 0, math::Rect(150, 50, 150, 60), math::Rect(140, 40, 160, 60));
    auto no_presentation = boost::make_shared<StaticObj>();
    no_presentation->set_obj_data_id(BasicStrDup<char>("unknown"));
    no_presentation->set_placement(ObjPlacement(0, 0, P(), 0, true));
    next_shape = boost::make_shared<BoxShape>(box, box);
    scene.game->add_obj(no_presentation);
    update();
    for (const MaterialObj* obj :
         {no_window.get(), no_plane.get(), far_plane.get(), empty.get(), no_presentation.get()})
        EXPECT_EQ(corners(map().indexed_box(*obj)), corners(math::Rect()));
    EXPECT_TRUE(find(P(150, 50)).empty());
    EXPECT_NE(log_text().find("EXPECT: presentation_data"), std::string::npos);
}

TEST_F(ObjsMapTest, SizeClassesArePowersOfTwoAndAGrownBoxMovesUp) {
    ObjsMap::PlaneIndex index;
    struct Case {
        float height;
        float size_class;
    };
    for (const Case& c :
         {Case{0.5f, 1}, Case{1, 1}, Case{1.5f, 2}, Case{3, 4}, Case{64, 64}, Case{65, 128}})
        EXPECT_EQ(index.size_class(c.height), c.size_class) << c.height;
    // Records of one layer are at most its widest and highest box: a wide box left of the
    // query and above it is still met.
    const boost::weak_ptr<MaterialObj> none;
    index.insert(none, math::Rect(0, 0, 100, 1));
    index.insert(none, math::Rect(200, 0, 201, 1));
    int met = 0;
    index.query(math::Rect(90, 0.5f, 91, 0.6f), [&met](const ObjsMap::IndexedObj&) { ++met; });
    EXPECT_EQ(met, 1);
    EXPECT_EQ(index.layers.size(), 1u);
    EXPECT_EQ(index.layers.begin()->second.max_width, 100);

    auto obj = add("obj", 0, math::Rect(140, 40, 160, 41), math::Rect(140, 40, 160, 41));
    update();
    EXPECT_EQ(corners(map().indexed_box(*obj)), corners(math::Rect(40, 40, 60, 41)));
    shape_of(*obj).m_box = math::Rect(140, 40, 160, 60);
    shape_of(*obj).m_opaque = math::Rect(140, 40, 160, 60);
    update();
    EXPECT_EQ(corners(map().indexed_box(*obj)), corners(math::Rect(40, 40, 60, 60)));
    EXPECT_EQ(find(P(150, 55)), std::vector<MaterialObj*>{obj.get()});
}

TEST_F(ObjsMapTest, TheSavedMapIsItsVersionAndLoadingEmptiesIt) {
    auto obj = add("obj", 0, math::Rect(140, 40, 160, 60), math::Rect(140, 40, 160, 60));
    update();
    MemoryStreams io;
    map().save(*io.out);
    ASSERT_FALSE(io.bytes().empty());
    EXPECT_EQ(io.bytes().back(), '\0');
    io::IStream& in = io.reader();
    map().load(in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(corners(map().indexed_box(*obj)), corners(math::Rect()));
    EXPECT_TRUE(find(P(150, 50)).empty());
    update();
    EXPECT_EQ(find(P(150, 50)), std::vector<MaterialObj*>{obj.get()});
}

} // namespace
} // namespace tarvo::test
