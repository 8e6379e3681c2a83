#pragma once
// Skins, an application whose 3D flag the test sets, and an objects images folder in a
// temporary folder, with small PNG pictures written into it; a game interface whose time, light
// image and object drawers the test sets.
#include "Gui/render/GameInterface.h"
#include "Gui/screens/GameAppBase.h"
#include "base/config/ConfigValues.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarvo::test {

class SceneApp : public game::GameAppBase {
public:
    bool should_quit() override { return false; }
    popcap::AppScreenSystem* create_screen_system() override { return nullptr; }
    void play_music(const std::string&, bool) override {}
    game::gui::ScreenSystem* screens() const override { return nullptr; }
};

class SceneGameInterface : public game::gui::GameInterfaceDummy {
public:
    float game_time() override { return time; }
    game::gui::LightImage light_image() override { return light; }
    game::gui::ObjDrawer* obj_drawer(BasicStrDup<char> name) override {
        auto found = drawers.find(name.str());
        return found == drawers.end() ? nullptr : found->second;
    }

    float time = 0;
    game::gui::LightImage light;
    std::map<std::string, game::gui::ObjDrawer*> drawers;
};

class SceneFixture : public SpotSkin {
protected:
    void SetUp() override {
        popcap::app_config_values().set("data/@objects_images_folder", dir / "objects");
        std::filesystem::create_directories(dir / "objects");
        make_skins("<ui/>");
        app.mIs3D = true;
    }
    void TearDown() override {
        SpotSkin::TearDown();
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
    }

    // A picture of the objects folder, row by row; name without ".png".
    void write_png(const std::string& name, int w, int h, const std::vector<std::uint32_t>& argb) {
        ImageLib::Image image(w, h, argb.data());
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / ("objects/" + name + ".png"), &image));
    }
    // Each pixel's colour from its position, opaque.
    void write_pattern(const std::string& name, int w, int h) {
        std::vector<std::uint32_t> argb(std::size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                argb[std::size_t(y * w + x)] = 0xFF000000u | std::uint32_t((x * 255 / w) << 16) |
                                               std::uint32_t((y * 255 / h) << 8) | 0x40u;
        write_png(name, w, h, argb);
    }
    static boost::shared_ptr<game::logic::PresentationData> presentation(const std::string& file,
                                                                         std::uint32_t rows = 1) {
        auto data = boost::make_shared<game::logic::PresentationData>();
        data->set_id_and_file_name(BasicStrDup<char>(file), file);
        data->num_rows = rows;
        return data;
    }

    SceneApp app;
    SceneGameInterface gi;
};

} // namespace tarvo::test
