#pragma once
// Pieces the scene tests share: a presentation drawer whose box, pixels and flips the test
// chooses and which counts what the object drawer asks of it, an object interface whose
// answers the test sets, and a fixture with the skins (visible pixel alpha 100), a desktop
// and a catalogue.
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjInterface.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "base/config/ConfigValues.h"
#include "logic/level/Obj.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/Shape.h"
#include "platform/sexy/graphics/Graphics.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSceneDesktop.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>

#include <array>

namespace tarvo::game::gui::test {

// A box as left, top, right, bottom, for comparisons.
using Box = std::array<float, 4>;
inline Box corners(const math::Rect& r) {
    return {r.x0, r.y0, r.x1, r.y1};
}
const Box no_box{0, 0, 0, 0};

// Covers width x height from its position; the alpha of a pixel is its x inside the box.
class TestDrawer : public PresentationDrawer {
public:
    TestDrawer(const char* id, float width, float height) : m_width(width), m_height(height) {
        m_presentation_id = id;
        auto data = boost::make_shared<logic::PresentationData>();
        data->id = id;
        m_presentation_data = data;
    }
    void restart() override { ++restarts; }
    void deactivate() override { ++deactivations; }
    void update(GameInterface&, float dt, lib::ImagesCache*) override {
        ++updates;
        time += dt;
    }
    math::Rect bounding_box(const math::Point2<float>& pos) override {
        return {pos.x, pos.y, pos.x + m_width, pos.y + m_height};
    }
    unsigned hit_test(const math::Point2<float>& p) override {
        const bool inside = p.x >= 0 && p.y >= 0 && p.x < m_width && p.y < m_height;
        return inside ? unsigned(p.x) : 0u;
    }
    // An opaque black box.
    void draw(Sexy::Graphics& g, const math::Point2<float>& pos) override {
        g.SetColor(Sexy::Color(0, 0, 0));
        g.FillRect(int(pos.x), int(pos.y), int(m_width), int(m_height));
    }
    // Mirrored left to right.
    math::Point2<float> flip_point(const math::Point2<float>& p) override {
        return {m_width - p.x, p.y};
    }

    int restarts = 0;
    int deactivations = 0;
    int updates = 0;
    float time = 0;

private:
    float m_width;
    float m_height;
};

class FakeObjInterface : public ObjInterface {
public:
    bool is_expired() override { return false; }
    const BasicStrDup<char>& obj_data_name() override { return obj_name; }
    const BasicStrDup<char>& presentation_name() override { return presentation; }
    const BasicStrDup<char>& shadow_id() override { return shadow; }
    const logic::ObjPlacement& placement() override { return place; }
    const boost::shared_ptr<logic::Shape>& shape() override { return obj_shape; }
    bool is_light_on() override { return light_on; }
    float presentation_duration() override { return duration; }
    float presentation_time() override { return time; }
    logic::ObjsDataManager* objs_data_manager() override { return manager; }

    BasicStrDup<char> obj_name;
    BasicStrDup<char> presentation;
    BasicStrDup<char> shadow;
    logic::ObjPlacement place;
    boost::shared_ptr<logic::Shape> obj_shape;
    bool light_on = false;
    float duration = 0;
    float time = 0;
    logic::ObjsDataManager* manager = nullptr;
};

class SceneTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override {
        make_skins("<ui/>",
                   "<?xml version=\"1.0\"?><menu><game visible_pixel_alpha=\"100\"/></menu>");
        ObjDrawer::forget_visible_pixel_alpha();
        popcap::app_config_values().set("data/@objects_images_folder", dir / "objects");
    }
    void TearDown() override {
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        ObjDrawer::forget_visible_pixel_alpha();
        SpotSkin::TearDown();
    }
    logic::ObjsDataManager::Data& catalogue() { return *desktop.objs_data_manager->data(); }

    apptest::TestApp app;
    FakeSceneDesktop desktop;
    ImageTransform identity;
};

} // namespace tarvo::game::gui::test
