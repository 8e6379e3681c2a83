// The game's one dialog catalogue: loaded once from the levels folder, from any thread.
#include "Gui/story/DialogCatalogue.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Paths.h"

#include "base/config/ConfigValues.h"
#include "popcap/Skin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace tarvo::game::gui {
namespace {

// Gives each test an unloaded catalogue, a levels folder without "dialogs.xml" and a load counter.
// A test that wants dialogs calls copy_fixture() before its first lookup, since that lookup does
// the loading.
class DialogCatalogueTest : public test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
        reset_dialog_catalogue_for_tests();
        popcap::app_config_values().set("levels/@dir", dir / "levels");
        popcap::set_language_xml_path(test::data_path("story/en.xml"));
        // The hook counts loads and holds each for 50 ms, so that the other thread's first lookup
        // very likely falls into a load still under way.
        set_dialog_catalogue_load_hook([this] {
            ++loads;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        });
    }
    void TearDown() override {
        // The hook captures the fixture, so it is taken away before the fixture is torn down.
        set_dialog_catalogue_load_hook(nullptr);
        reset_dialog_catalogue_for_tests();
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::set_language_xml_path(std::string());
        LogFixture::TearDown();
    }
    void copy_fixture() {
        std::ifstream in(test::data_path("story/dialogs.xml"), std::ios::binary);
        dir.write("levels/dialogs.xml", std::string(std::istreambuf_iterator<char>(in), {}));
    }

    // Atomic because the load runs on whichever thread looks up first, the worker or the test's
    // own.
    std::atomic<int> loads{0};
};

TEST_F(DialogCatalogueTest, TwoFirstLookupsLoadOnceAndAgree) {
    copy_fixture();
    popcap::quests::SubQuest* found[2] = {};
    // Each thread writes its own element, and both are read after join(), so the array needs no
    // lock.
    std::thread worker([&] { found[0] = dialog_sub_quest("intro"); });
    found[1] = dialog_sub_quest("intro");
    worker.join();
    EXPECT_EQ(loads, 1);
    ASSERT_NE(found[0], nullptr);
    EXPECT_EQ(found[0], found[1]);
    // Read with the language texts.
    EXPECT_EQ(found[0]->dialog()->phrase(0)->text, L"Hello");
    EXPECT_EQ(dialog_text_key(*found[0]), "menu/dialogs/quests/q/sub_quests/intro/dialog");

    EXPECT_NE(dialog_sub_quest("scene"), nullptr);
    EXPECT_EQ(dialog_sub_quest("side"), nullptr); // a quest, not a sub-quest of "q"
    EXPECT_EQ(dialog_sub_quest("q"), nullptr);
    EXPECT_EQ(dialog_sub_quest(""), nullptr);
    EXPECT_EQ(loads, 1);
}

TEST_F(DialogCatalogueTest, AMissingFileGivesAnEmptyCatalogueForTheRun) {
    // The failed load counts as the load: the catalogue stays empty and later lookups do not open
    // the file again.
    EXPECT_EQ(dialog_sub_quest("intro"), nullptr);
    EXPECT_NE(log_text().find("dialogs.xml"), std::string::npos);
    copy_fixture(); // too late: no second attempt
    EXPECT_EQ(dialog_sub_quest("intro"), nullptr);
    EXPECT_EQ(loads, 1);
}

TEST_F(DialogCatalogueTest, AMissingLanguageFileKeepsTheTextsOfTheFile) {
    copy_fixture();
    // Changing the path after SetUp() still works because the texts are read with the first
    // lookup, which comes next.
    popcap::set_language_xml_path(dir / "missing.xml");
    const popcap::quests::SubQuest* intro = dialog_sub_quest("intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->dialog()->phrase(0)->text, L"Hello (file)");
}

} // namespace
} // namespace tarvo::game::gui
