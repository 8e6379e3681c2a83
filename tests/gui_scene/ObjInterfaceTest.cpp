// What the drawers read of the thing they draw: a place of the level marking stepping through
// its object's presentations, and a scene object that may go away.
#include "Gui/scene/objects/ObjInterface.h"
#include "logic/game/Game.h"
#include "logic/level/Place.h"
#include "logic/objects/ObjData.h"
#include "logic/scene/StaticObj.h"
#include "tests/support/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace tarvo::game::gui::test {
namespace {

using P = math::Point2<float>;

// A place that holds a vase with three presentations, of which only the middle one has a light.
class PlaceInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        vase->init("vase", std::vector<BasicStrDup<char>>{"p0", "p1", "p2"});
        manager.data()->obj_datas["vase"] = vase;
        for (const char* id : {"p0", "p1", "p2"}) {
            auto presentation = boost::make_shared<logic::PresentationData>();
            presentation->id = id;
            manager.data()->presentations[id] = presentation;
        }
        // The light takes two entries: the presentation names a source by id, and the manager's
        // light_sources must hold that id.
        auto light = boost::make_shared<logic::presentation_data::LightSource>();
        light->presentation_id = "candle";
        manager.data()->presentations["p1"]->light_source = light;
        manager.data()->light_sources["candle"] =
            boost::make_shared<logic::LightSourcePresentationData>();

        // The place knows its object only by name; the data is found through the manager under the
        // same key.
        place.m_obj_creation_data.obj_name = "vase";
        logic::ObjPlacement at;
        at.position = P(3, 4);
        place.m_obj_creation_data.positions.push_back(at);
    }

    // The order of these members matters: the game is built on the manager, and the interface
    // takes the addresses of the place and the game, so they must come first.
    logic::ObjsDataManager manager;
    boost::shared_ptr<logic::StaticObjData> vase = boost::make_shared<logic::StaticObjData>();
    logic::Game game{manager};
    logic::Place place;
    ObjInterfaceByPlace by_place{&place, &game, nullptr};
};

TEST_F(PlaceInterfaceTest, StepsThroughItsObjectsPresentationsAndRoundAgain) {
    // Four names for three presentations: the fourth shows that the step after the last returns to
    // the first.
    const char* expected[] = {"p0", "p1", "p2", "p0"};
    for (const char* name : expected) {
        EXPECT_STREQ(by_place.presentation_name().c_str(), name);
        by_place.next_presentation();
    }
    // The object lost presentations after the place showed its third: the first is named.
    by_place.next_presentation();
    ASSERT_EQ(by_place.presentation_index(), 2u);
    // The index stays at 2 while only one state is left, so the name must come from a check of the
    // range, not from the index alone.
    vase->states.resize(1);
    EXPECT_STREQ(by_place.presentation_name().c_str(), "p0");
}

TEST_F(PlaceInterfaceTest, ItsLightIsOnWhenThePresentationHasALightSource) {
    // The first presentation has no light source, so the light is off until the step to the
    // second.
    EXPECT_EQ(by_place.presentation_data(), manager.presentation_data("p0"));
    EXPECT_FALSE(by_place.light_source_data());
    EXPECT_FALSE(by_place.is_light_on());
    by_place.next_presentation();
    EXPECT_TRUE(by_place.light_source_data());
    EXPECT_TRUE(by_place.is_light_on());
    EXPECT_EQ(by_place.placement().position, P(3, 4));
    EXPECT_EQ(by_place.obj_data(), vase);
}

TEST_F(PlaceInterfaceTest, ADetachedPlaceAnswersEmpty) {
    // Steps to the presentation with the light first, so that the light being off afterwards is
    // due to detaching.
    by_place.next_presentation();
    by_place.detach();
    EXPECT_TRUE(by_place.is_expired());
    EXPECT_TRUE(by_place.obj_data_name().empty());
    EXPECT_TRUE(by_place.presentation_name().empty());
    EXPECT_FALSE(by_place.presentation_data());
    EXPECT_FALSE(by_place.is_light_on());
    // An empty answer is a default placement, whose plane index is -1 and so names no plane.
    EXPECT_EQ(by_place.placement().plane_index, -1);
    EXPECT_EQ(by_place.placement().position, P());
}

TEST(ObjInterfaceByObj, AnObjectThatIsGoneAnswersEmpty) {
    auto obj = boost::make_shared<logic::StaticObj>();
    obj->set_light_on(true);
    logic::ObjPlacement at;
    at.position = P(7, 8);
    obj->set_placement(at);
    // The interface only observes the object and does not keep it alive; the second argument, the
    // drawer, may be null.
    ObjInterfaceByObj by_obj(obj, nullptr);
    EXPECT_FALSE(by_obj.is_expired());
    EXPECT_TRUE(by_obj.is_light_on());
    EXPECT_EQ(by_obj.placement().position, P(7, 8));
    EXPECT_EQ(by_obj.presentation_duration(), 0.0f) << "no drawer to ask";

    // Drops the last owner. From here on each question must be answered with an empty value,
    // without touching the destroyed object.
    obj.reset();
    EXPECT_TRUE(by_obj.is_expired());
    EXPECT_FALSE(by_obj.is_light_on());
    EXPECT_FALSE(by_obj.presentation_data());
    EXPECT_FALSE(by_obj.light_source_data());
    EXPECT_FALSE(by_obj.objs_data_manager());
    EXPECT_TRUE(by_obj.presentation_name().empty());
    EXPECT_FALSE(by_obj.shape());
    EXPECT_EQ(by_obj.placement().position, P());
}

} // namespace
} // namespace tarvo::game::gui::test
