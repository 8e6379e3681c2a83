// The scene's lighting on a 64 x 48 desktop drawn over white, so that what it leaves is its
// light map: the level's darkening, the rain's layers by their intensity, the light sources and
// spots, the torch under the mouse, on the full-picture and mesh paths with 3D acceleration and
// on the software path; rebuilds only on change; the cheat key.
#include "Gui/scene/lighting/Lighting.h"

#include "Gui/scene/objects/ObjRenderer.h"
#include "base/config/ConfigValues.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/StaticObj.h"
#include "platform/os/Folders.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Events.h"
#include "popcap/InputControl.h"
#include "popcap/Skin.h"
#include "tests/gui_scene/SceneFixture.h"
#include "tests/gui_scene/SceneRendererFixture.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

namespace tarvo::game::gui::test {
namespace {

constexpr int W = 64, H = 48;

class LitScene : public tarvo::test::SceneOfTest {
public:
    LitScene() { set_dimensions(math::Dimensions2<int>(W, H)); }
    std::string scene_level_name() override { return level_name; }
    std::string level_name = "levels/dark";
};

std::uint32_t grey(int v, int alpha = 255) {
    return std::uint32_t(alpha) << 24 | std::uint32_t(v) << 16 | std::uint32_t(v) << 8 |
           std::uint32_t(v);
}
int red(std::uint32_t p) {
    return int(p >> 16 & 255);
}

// The player's items, all the lighting asks of the progress.
class Items : public logic::CampaignProgressData {
public:
    CampaignProgressData::Items& items(std::int32_t) override { return list; }
    void add_item(std::int32_t, const std::string& name) override { list.push_back({name, 1}); }
    bool remove_item(std::int32_t, const std::string&) override { return false; }
    std::int32_t fouls(std::int32_t) override { return 3; }

    CampaignProgressData::Items list;
};

class LightingTest : public tarvo::test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Registered values read their defaults only once synced, as the program does at start.
        popcap::app_config_values().sync_values();
        use_skin(false);
        old_cwd = os::current_directory();
        os::set_current_directory(dir.path());
        // The level's darkening: darker to the left.
        picture("data/Gui/Lightings/dark.png", W, H, [](int x, int) { return grey(20 + x * 2); });
        // The software path's darkening: black at alpha 200.
        picture("data/Gui/Images/darkening_software.png", W, H,
                [](int, int) { return grey(0, 200); });
        // The light spot: a 16 x 16 disc, bright in the middle.
        picture("data/Gui/Images/LightSource.png", 16, 16, [](int x, int y) {
            const double d = std::hypot(x - 7.5, y - 7.5) / 8;
            return grey(d >= 1 ? 0 : int(255 * (1 - d)));
        });
        // The rain's layer: grey 100 all over.
        picture("data/rain.png", W, H, [](int, int) { return grey(100); });
    }
    void TearDown() override {
        Lighting::set_darkness_shown(true);
        set_config("debug/@cheating", false);
        os::set_current_directory(old_cwd);
        SceneFixture::TearDown();
    }
    static void set_config(const std::string& key, bool on) {
        popcap::app_config_values().set(key, std::string(on ? "true" : "false"));
        popcap::app_config_values().sync_values();
    }
    void use_skin(bool mesh) {
        make_skins("<ui/>", std::string("<menu><game><Lighting draw_by_mesh=\"") +
                                (mesh ? "true" : "false") +
                                "\"><DrawingByMesh mesh_step=\"8; 8\"/></Lighting></game></menu>");
    }
    void picture(const std::string& name, int w, int h,
                 const std::function<std::uint32_t(int, int)>& pixel) {
        std::vector<std::uint32_t> argb(std::size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                argb[std::size_t(y * w + x)] = pixel(x, y);
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        ImageLib::Image image(w, h, argb.data());
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / name, &image));
    }
    logic::LevelDarkening level(const std::string& file = "dark.png", bool mirror = false) {
        logic::LevelDarkening d;
        d.file_name = file;
        d.reflection_hor = mirror;
        return d;
    }
    std::unique_ptr<Lighting> lighting_of(const std::string& file = "dark.png") {
        auto lighting = std::make_unique<Lighting>(&scene);
        scene.game.set_campaign_data(&game);
        if (!file.empty())
            lighting->set_level_darkening(level(file));
        return lighting;
    }
    // A lit lamp of the level whose light picture (placed by name, so covering the scene)
    // burns at that level.
    boost::shared_ptr<logic::StaticObj> lamp(const std::string& light_picture, float level,
                                             bool mirror = false) {
        auto presentation = boost::make_shared<logic::PresentationData>();
        presentation->id = "lamp_p";
        presentation->light_source = boost::make_shared<logic::presentation_data::LightSource>();
        presentation->light_source->presentation_id = "lamp_light";
        scene.objs->data()->presentations["lamp_p"] = presentation;
        auto light = boost::make_shared<logic::LightSourcePresentationData>();
        light->id = "lamp_light";
        logic::LightSourceAnimation animation;
        animation.lighting_animation.push_back({0.0f, level});
        animation.lighting_animation.push_back({10.0f, level});
        light->light_source_animations.push_back(animation);
        scene.objs->data()->light_sources["lamp_light"] = light;
        auto data = boost::make_shared<logic::StaticObjData>();
        data->init("lamp", std::vector<BasicStrDup<char>>{"lamp_p"});
        scene.objs->data()->obj_datas["lamp"] = data;
        auto obj = boost::make_shared<logic::StaticObj>();
        obj->set_placement(logic::ObjPlacement(0, 0, {0, 0}, 1, true));
        obj->placement().set_name(light_picture);
        obj->placement().extra_drawing_params.carried_flag_2 = mirror;
        obj->set_obj_data_id("lamp");
        obj->set_light_on(true);
        scene.game.add_obj(obj);
        auto renderer = boost::make_shared<ObjRenderer>(&scene, obj);
        scene.renderers.add(renderer);
        renderer->update(0.01f);
        return obj;
    }
    // Over white unless told: what is left is the light map.
    std::vector<std::uint32_t> draw(Lighting& lighting, std::uint32_t backdrop = 0xFFFFFFFFu) {
        Sexy::MemoryImage image;
        image.Create(W, H);
        std::fill_n(image.GetBits(), W * H, backdrop);
        {
            Sexy::Graphics g(&image);
            lighting.draw(g);
        }
        return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + W * H);
    }
    void expect_stored(Lighting& lighting, const std::string& name) {
        tarvo::test::expect_picture_as_stored(draw(lighting), W, H,
                                              "gui_scene/lighting/" + name + ".png",
                                              "lighting_" + name + ".png");
    }

    LitScene scene;
    Items game;
    std::string old_cwd;
};

TEST_F(LightingTest, ALevelWithoutDarkeningOrRainStaysAsItIsWhateverLightsExist) {
    auto lighting = lighting_of("");
    lamp("", 1.0f);
    lighting->collect_light_sources();
    lighting->add_light_point({20, 20});
    EXPECT_FALSE(lighting->has_darkness());
    for (std::uint32_t p : draw(*lighting))
        ASSERT_EQ(p, 0xFFFFFFFFu);
}

// The rain's layer over an otherwise bright level: 0 adds nothing and alone makes no darkness;
// 0.5 blends the layer half way to white; 2 draws it with (127, 127, 127).
TEST_F(LightingTest, ADarkeningLayerWeakensBelowOneAndStrengthensAboveIt) {
    struct Case {
        float intensity;
        bool dark;
        int value;
    };
    for (const Case& c : {Case{0.0f, false, 255}, Case{0.5f, true, 100 + 155 * 127 / 255},
                          Case{1.0f, true, 100}, Case{2.0f, true, 100 * 127 / 255}}) {
        SCOPED_TRACE(c.intensity);
        auto lighting = lighting_of("");
        auto rain = boost::make_shared<lighting::Darkening>("data/rain.png");
        rain->set_intensity(c.intensity);
        lighting->add_darkening(rain);
        EXPECT_EQ(lighting->has_darkness(), c.dark);
        const std::vector<std::uint32_t> map = draw(*lighting);
        EXPECT_NEAR(red(map[W * 10 + 10]), c.value, 1);
        EXPECT_EQ(rain->m_changed, !c.dark) << "the 3D rebuild takes the change";
    }
    // Over the level's own darkening a layer of intensity 0 changes nothing.
    auto plain = lighting_of();
    auto with_rain = lighting_of();
    auto rain = boost::make_shared<lighting::Darkening>("data/rain.png");
    rain->set_intensity(0);
    with_rain->add_darkening(rain);
    EXPECT_EQ(draw(*plain), draw(*with_rain));
}

TEST_F(LightingTest, ALightSourceOfLevelTwoAndAHalfAddsWhiteWhiteThenGrey127) {
    picture("data/Gui/Lightings/even.png", W, H, [](int, int) { return grey(40); });
    auto lighting = lighting_of();
    lamp("even.png", 2.5f);
    lighting->collect_light_sources();
    const std::vector<std::uint32_t> map = draw(*lighting);
    // The level's 20 + 2 x, plus 40, 40 and 40 x 127 / 255.
    EXPECT_NEAR(red(map[W * 5 + 0]), 20 + 40 + 40 + 20, 1);
    EXPECT_NEAR(red(map[W * 5 + 10]), 40 + 40 + 40 + 20, 1);
    ASSERT_EQ(lighting->light_sources().size(), 1u);
    EXPECT_FLOAT_EQ(lighting->light_sources()[0].level, 2.5f);
}

TEST_F(LightingTest, ALightSwitchedOffAfterBeingLitRebuildsOnceThenNoMore) {
    picture("data/Gui/Lightings/even.png", W, H, [](int, int) { return grey(40); });
    auto lighting = lighting_of();
    auto obj = lamp("even.png", 1.0f);
    lighting->collect_light_sources();
    draw(*lighting);
    draw(*lighting);
    EXPECT_EQ(lighting->rebuild_count(), 1);
    obj->set_light_on(false);
    draw(*lighting);
    EXPECT_EQ(lighting->rebuild_count(), 2);
    EXPECT_EQ(lighting->light_sources()[0].level, 0.0f);
    draw(*lighting);
    draw(*lighting);
    EXPECT_EQ(lighting->rebuild_count(), 2);
}

// The level's darkening with a light spot, and with the torch at the mouse once "torch" is
// taken; the torch map follows the mouse and needs a running, unpaused level.
TEST_F(LightingTest, LightSpotsAndTheTorchLightTheLevelsDarkening) {
    auto lighting = lighting_of();
    lighting->add_light_point({16, 24});
    expect_stored(*lighting, "spot");
    scene.mouse = {44, 20};
    game.add_item(0, "torch");
    EXPECT_TRUE(lighting->torch_active());
    expect_stored(*lighting, "torch");
    EXPECT_FLOAT_EQ(lighting->light_source_image_position().x, 36.0f);
    scene.game.pause();
    EXPECT_FALSE(lighting->torch_active());
    scene.game.resume();
    scene.level_name.clear();
    EXPECT_FALSE(lighting->torch_active());
}

// Without 3D acceleration a level with a darkening of its own draws the software picture
// instead; the rain's layers are left out, and light cuts it only where its mean colour reaches
// the threshold.
TEST_F(LightingTest, TheSoftwarePathCutsTheSoftwarePictureWhereTheLightIsBrightEnough) {
    app.mIs3D = false;
    auto lighting = lighting_of();
    auto rain = boost::make_shared<lighting::Darkening>("data/rain.png");
    rain->set_intensity(2);
    lighting->add_darkening(rain);
    lighting->add_light_point({16, 24});
    scene.mouse = {44, 20};
    game.add_item(0, "torch");
    expect_stored(*lighting, "software_torch");
    EXPECT_TRUE(rain->m_changed) << "only the 3D rebuild clears it";
    // The spot's ring of mean 30 and above is cut; darker pixels are left.
    const Sexy::MemoryImage* map = lighting->darkness_image();
    ASSERT_TRUE(map);
    auto alpha_at = [&](int x, int y) {
        return int(map->bits_held()[std::size_t(y * W + x)] >> 24);
    };
    EXPECT_EQ(alpha_at(16, 24), 0);
    EXPECT_EQ(alpha_at(16 + 7, 24), 200) << "mean 255 x (1 - 7.5 / 8) is below 30";
}

// A level darkened only by the rain: without 3D acceleration the rain's layer, weakened or
// strengthened by its intensity and lit by the spots, multiplies the scene as with it.
TEST_F(LightingTest, TheSoftwarePathMultipliesALevelDarkenedOnlyByTheRain) {
    app.mIs3D = false;
    struct Case {
        float intensity;
        int value;
    };
    for (const Case& c :
         {Case{0.5f, 100 + 155 * 127 / 255}, Case{1.0f, 100}, Case{2.0f, 100 * 127 / 255}}) {
        SCOPED_TRACE(c.intensity);
        auto lighting = lighting_of("");
        auto rain = boost::make_shared<lighting::Darkening>("data/rain.png");
        rain->set_intensity(c.intensity);
        lighting->add_darkening(rain);
        lighting->add_light_point({16, 24});
        // Over a scene of grey 200: multiplied, not laid over it.
        const std::vector<std::uint32_t> scene_drawn = draw(*lighting, grey(200));
        EXPECT_NEAR(red(scene_drawn[W * 10 + 40]), 200 * c.value / 255, 1);
        EXPECT_EQ(red(scene_drawn[W * 24 + 16]), 200) << "the spot lights the rain's darkness";
        EXPECT_FALSE(rain->m_changed) << "the rebuild took the change";
        draw(*lighting);
        EXPECT_EQ(lighting->rebuild_count(), 1);
    }
    // A rain whose picture is missing leaves the scene as it is.
    auto lighting = lighting_of("");
    auto rain = boost::make_shared<lighting::Darkening>("data/missing_rain.png");
    lighting->add_darkening(rain);
    EXPECT_EQ(draw(*lighting, grey(200)), std::vector<std::uint32_t>(W * H, grey(200)));
}

TEST_F(LightingTest, AMirroredLightGivesTheLeftmostPixelTheRightmostLightPixel) {
    app.mIs3D = false;
    // Bright only in the light picture's last column.
    picture("data/Gui/Lightings/edge.png", W, H,
            [](int x, int) { return grey(x == W - 1 ? 255 : 0); });
    auto lighting = lighting_of();
    lamp("edge.png", 1.0f, true);
    lighting->collect_light_sources();
    draw(*lighting);
    const Sexy::MemoryImage* map = lighting->darkness_image();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->bits_held()[W * 3 + 0] >> 24, 0u);
    EXPECT_EQ(map->bits_held()[W * 3 + W - 1] >> 24, 200u);
}

// The mesh path: the same scenes with one colour every 8 pixels.
TEST_F(LightingTest, TheMeshPathDrawsTheSameScenesOnAGrid) {
    use_skin(true);
    picture("data/Gui/Lightings/even.png", W, H, [](int, int) { return grey(40); });
    auto lighting = lighting_of();
    lamp("even.png", 2.5f);
    lighting->collect_light_sources();
    lighting->add_light_point({16, 24});
    expect_stored(*lighting, "mesh_spot");
    scene.mouse = {44, 20};
    game.add_item(0, "torch");
    expect_stored(*lighting, "mesh_torch");
    // An empty level but for the rain still darkens on the grid.
    auto rain_only = lighting_of("");
    auto rain = boost::make_shared<lighting::Darkening>("data/rain.png");
    rain->set_intensity(2);
    rain_only->add_darkening(rain);
    EXPECT_NEAR(red(draw(*rain_only)[W * 20 + 20]), 100 * 127 / 255, 2);
}

TEST_F(LightingTest, TheCheatKeyHidesTheDarknessUntilPressedAgainOnlyWithCheating) {
    auto lighting = lighting_of();
    const std::vector<std::uint32_t> dark = draw(*lighting);
    // The key reaches the lighting through its listener, which leaves it to the desktop.
    popcap::Input input;
    const popcap::KeyPressEvent d_key(&input, 'D', false);
    EXPECT_FALSE(lighting->key_listener()->handle_event(d_key));
    EXPECT_EQ(draw(*lighting), dark) << "without cheating";
    set_config("debug/@cheating", true);
    lighting->key_listener()->handle_event(d_key);
    EXPECT_EQ(draw(*lighting), std::vector<std::uint32_t>(W * H, 0xFFFFFFFFu));
    lighting->on_key('E');
    EXPECT_FALSE(Lighting::darkness_shown());
    lighting->on_key('D');
    EXPECT_EQ(draw(*lighting), dark);
}

} // namespace
} // namespace tarvo::game::gui::test
