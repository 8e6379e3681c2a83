#pragma once
// What the story screens' suites share: the skins over a temporary folder that is the current
// folder (pictures are found under its "data/"), a headless screen stack with a session
// controller, a clock of the test's, a font of filled boxes, pictures written as PNG files and
// a headless drawing of a screen.
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "support/DrawingFunctions.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvo::test {

// Every character a filled 8 by 10 box in a 10-pixel advance, the baseline 9 below the top.
class BoxFont : public Sexy::Font {
public:
    BoxFont() {
        m_height = 12;
        m_ascent = 9;
    }
    int CharWidthKern(wchar_t, wchar_t) override { return 10; }
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect&) override {
        g->SetColor(color);
        for (std::size_t i = 0; i < text.size(); ++i)
            g->FillRect(x + int(i) * 10, y - 9, 8, 10);
    }
};

class StoryScreenFixture : public SpotSkin {
protected:
    struct Box {
        int x, y, w, h;
    };
    struct Picture {
        std::vector<std::uint32_t> bits;
        int width = 1024;
        std::uint32_t at(int x, int y) const { return bits[std::size_t(y * width + x)]; }
        // Pixels of exactly that colour, in the box or anywhere.
        int count(std::uint32_t argb, Box box = {0, 0, 1024, 768}) const {
            int n = 0;
            for (int y = box.y; y < box.y + box.h; ++y)
                for (int x = box.x; x < box.x + box.w; ++x)
                    n += at(x, y) == argb;
            return n;
        }
    };

    void SetUp() override {
        old_folder = std::filesystem::current_path().string();
        os::set_current_directory(dir.path());
        system.set_session_controller(
            boost::make_shared<game::gui::SessionControllerBase>(&system, nullptr));
        system.calculate(0);
    }
    void TearDown() override {
        close_all();
        for (const std::string& key : switches)
            set_switch(key, false);
        os::set_current_directory(old_folder);
        SpotSkin::TearDown();
    }
    // A development switch of the configuration, off again at the end of the test.
    void set_switch(const std::string& key, bool on) {
        popcap::app_config_values().set(key, on);
        popcap::app_config_values().sync_values();
        if (on)
            switches.push_back(key);
    }
    void close_all() {
        system.pop_all_screens();
        system.calculate(0);
    }
    // A picture of one colour at path + ".png" under the temporary folder.
    void picture(const std::string& path, int w, int h, std::uint32_t argb) {
        Sexy::MemoryImage image;
        image.Create(w, h);
        std::fill_n(image.GetBits(), w * h, argb);
        image.BitsChanged();
        dir.write(path + ".keep", "");
        ASSERT_TRUE(game::lib::save_image_png(dir / (path + ".png"), image));
    }
    void step(float dt) {
        now += dt;
        system.calculate(dt);
    }
    bool on_stack(const screens::Screen* screen) const {
        const std::vector<screens::Screen*> stack = system.pending_stack();
        return std::find(stack.begin(), stack.end(), screen) != stack.end();
    }
    // The screen's root control and its children drawn into a black 1024 by 768 picture.
    Picture draw(popcap::BasicScreen& screen) {
        Sexy::MemoryImage image;
        image.Create(1024, 768);
        std::fill_n(image.GetBits(), 1024 * 768, 0xFF000000u);
        image.BitsChanged();
        Sexy::Graphics g(&image);
        screen.control()->draw_at(&g, 0, 0);
        Picture picture;
        picture.bits.assign(image.GetBits(), image.GetBits() + 1024 * 768);
        return picture;
    }

    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    BoxFont font;
    std::string old_folder;
    float now = 100.0f;
    std::vector<std::string> switches;
};

} // namespace tarvo::test
