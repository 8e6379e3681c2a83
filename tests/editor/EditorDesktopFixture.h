#pragma once
// The demo level's desktop with an editor made over it directly, for the editor's lists and
// services: the campaign gains a level without a game action.
#include "editor/EditorInterface.h"
#include "tests/support/DesktopFixture.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace tarvo::test {

class EditorDesktopFixture : public DesktopFixture {
protected:
    static void SetUpTestSuite() {
        DesktopFixture::SetUpTestSuite();
        const std::string path = *demo / "Data/Logic/Levels/campaign.xml";
        std::string text;
        {
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::string end = "  </chapter1>";
        const std::size_t at = text.find(end);
        ASSERT_NE(at, std::string::npos);
        text.insert(at,
                    "    <level4 level_button_id=\"demo_talk\">\n"
                    "      <action0 type=\"dialog\" id=\"demo_intro\" background_level=\"demo\"/>\n"
                    "    </level4>\n");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    void SetUp() override {
        DesktopFixture::SetUp();
        start_demo_level();
        editor = std::make_unique<game::gui::EditorInterface>(*desktop);
    }
    void TearDown() override {
        editor.reset();
        DesktopFixture::TearDown();
    }

    game::gui::EditorDialogData& record() { return editor->dialog_data(); }

    std::unique_ptr<game::gui::EditorInterface> editor;
};

} // namespace tarvo::test
