#pragma once
// The demo level as the game screen plays it: the real session, screen stack and level, the
// level's random choices seeded here and a fixed number of frames played. The object pictures
// are named from the program folder, so the demo folder is the current one meanwhile.
#include "tests/support/DesktopFixture.h"

#include "platform/os/Folders.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

class LevelPicturesFixture : public DesktopFixture {
protected:
    static constexpr int W = 1024, H = 768;

    void SetUp() override {
        DesktopFixture::SetUp();
        old_cwd = os::current_directory();
        os::set_current_directory(demo->path());
        forget_pictures();
    }
    void TearDown() override {
        forget_pictures();
        os::set_current_directory(old_cwd);
        DesktopFixture::TearDown();
    }
    // The skins remember failed loads too: pictures asked for from another folder are asked
    // for again.
    static void forget_pictures() {
        for (popcap::Skin* skin : {popcap::skin(), popcap::common_skin()})
            if (skin)
                skin->clear_image_cache();
    }

    // The level of the file started with the seed, then played for the frames.
    game::gui::GameDesktop& play(const std::string& file, int frames) {
        auto info = boost::make_shared<game::gui::LevelLaunchData>(
            game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, file);
        data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
        data->load();
        screen = boost::make_shared<game::gui::BasicScreen>(system.get(), "");
        system->session_controller()->push_screen(screen);
        system->calculate(0.032f);
        desktop = std::make_unique<game::gui::GameDesktop>(screen->control(), *data);
        // The window and the desktop of the picture's size, as the game has them: the veils
        // cover the desktop, and a person's tooltip keeps inside the window.
        app.mWidth = W;
        app.mHeight = H;
        desktop->set_dimensions(math::Dimensions2<int>(W, H));
        os::srand(77);
        desktop->start_level(*data);
        for (int i = 0; i < frames; ++i)
            desktop->calculate();
        return *desktop;
    }

    // The desktop with its children (the panel's buttons, a person's tooltip) drawn by the
    // software pipeline on black.
    std::vector<std::uint32_t> draw(game::gui::GameDesktop& level) {
        Sexy::MemoryImage image;
        image.Create(W, H);
        std::fill_n(image.GetBits(), W * H, 0xFF000000u);
        {
            Sexy::Graphics g(&image);
            level.draw_at(&g, 0, 0);
        }
        return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + W * H);
    }

    // The demo level scrolled to its left end, its first window whole.
    game::gui::GameDesktop& demo_at_left_end() {
        game::gui::GameDesktop& level = play("demo", 40);
        level.game().move_planes(-float(W));
        level.update_renderers(0);
        return level;
    }

    std::string old_cwd;
};

} // namespace tarvo::test
