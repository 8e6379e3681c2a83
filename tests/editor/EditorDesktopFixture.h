#pragma once
// The demo level's desktop with an editor made over it directly, for the editor's lists and
// services: the campaign gains a level without a game action. The object pictures are named
// from the program folder, so the demo folder is the current one meanwhile: a picture looked
// for elsewhere would be remembered missing for the rest of the run.
#include "editor/EditorInterface.h"
#include "platform/os/Folders.h"
#include "tests/support/DesktopFixture.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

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
        old_cwd = os::current_directory();
        os::set_current_directory(demo->path());
        start_demo_level();
        editor = std::make_unique<game::gui::EditorInterface>(*desktop);
    }
    void TearDown() override {
        editor.reset();
        os::set_current_directory(old_cwd);
        DesktopFixture::TearDown();
    }

    game::gui::EditorDialogData& record() { return editor->dialog_data(); }

    std::unique_ptr<game::gui::EditorInterface> editor;
    std::string old_cwd;
};

} // namespace tarvo::test
