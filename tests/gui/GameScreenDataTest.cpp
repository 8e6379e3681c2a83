// A level's screen data: the demo level prepared on the preloader's worker over a copy of the
// catalogue, its progress, its identity, the errors of damaged level files, and the drawing
// data shared by equal placements.
#include "Gui/game/screen/GameScreenData.h"

#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/scene/presentation/PresentationDrawerImage.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/objects/PresentationData.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::GameScreenData;
using game::gui::LevelLaunchData;
using game::gui::PresentationPrecomputedData;
using game::gui::ScreenDataBasic;
using game::gui::ScreenDataLoader;
using game::gui::ScreenDataRequests;
using game::logic::ObjDrawingParams;

// Records every progress step of the load and the thread that made it.
class RecordingData : public GameScreenData {
public:
    using GameScreenData::GameScreenData;
    // Hands out a copy made under the lock, because the loading thread may still be appending; a
    // reference would outlive the guard.
    std::vector<float> steps() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_steps;
    }
    // Until the first step is recorded this is a default id, which equals that of no running
    // thread, so it says something only together with the recorded steps.
    std::thread::id thread() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_thread;
    }

protected:
    // Runs on whichever thread performs the load. It notes the value and then passes it to the
    // base class, whose own progress handling must still see it.
    void set_progress(float value) override {
        {
            // The inner block releases the lock before the base class is called, so no base code
            // runs while the mutex is held.
            std::lock_guard<std::mutex> guard(m_mutex);
            m_steps.push_back(value);
            m_thread = std::this_thread::get_id();
        }
        GameScreenData::set_progress(value);
    }

private:
    // Guards both fields below, which the loading thread writes and the test thread reads.
    std::mutex m_mutex;
    std::vector<float> m_steps;
    // Overwritten at each step, so it names the thread of the latest one.
    std::thread::id m_thread;
};

class GameScreenDataTest : public ::testing::Test {
protected:
    // One demo data folder for the suite; the tests only read it and add levels beside it.
    static void SetUpTestSuite() {
        // Owned by the suite and deleted in TearDownTestSuite. Files one test writes here stay
        // visible to later tests, so added levels need names of their own.
        demo = new test::TempFolder("tarvo-gui-demo");
        ASSERT_TRUE(test::write_demo_data(demo->path()));
    }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }
    // Rereading before each test gives it the catalogue as it is on disk, whatever an earlier test
    // did to this reader, which outlives the fixture object.
    void SetUp() override {
        // No session runs here: this is the reader the screens fall back on.
        game::gui::objs_data_reader().reread_folder(*demo / "Data/Logic/Objects");
    }

    static std::string levels() { return *demo / "Data/Logic/Levels"; }
    // The path has no extension: "demo" gives levels() + "/demo". Nothing here checks that the
    // files exist, which lets tests name levels such as "lake" or "missing".
    template <class Data = GameScreenData>
    static boost::shared_ptr<Data> level_data(const std::string& name) {
        auto info = boost::make_shared<LevelLaunchData>(name);
        info->path = levels() + "/" + name;
        return boost::make_shared<Data>(nullptr, info);
    }

    static test::TempFolder* demo;
};

test::TempFolder* GameScreenDataTest::demo = nullptr;

// Spins until the job is done, and a failed job counts as done too. Nothing in the loop starts a
// job, so the loader must be stepped first, and there is no time limit.
void wait_done(const ScreenDataRequests& requests, const boost::shared_ptr<ScreenDataBasic>& data) {
    while (requests.state(data) != ScreenDataLoader::state_done)
        std::this_thread::yield();
}

TEST_F(GameScreenDataTest, TheDemoLevelLoadsOnTheWorkerOverACopyOfTheCatalogue) {
    ScreenDataLoader loader;
    ScreenDataRequests requests(loader);
    const auto data = level_data<RecordingData>("demo");
    requests.enqueue(data);
    // Queuing alone does no loading: progress stays at zero until the loader is stepped.
    EXPECT_EQ(requests.progress(data), 0.0f);
    loader.step();
    wait_done(requests, data);
    EXPECT_EQ(requests.progress(data), 1.0f);
    EXPECT_NE(data->thread(), std::this_thread::get_id());

    // The demo level has one dynamic object: its files, the object, the end.
    const std::vector<float> expected{0.05f, 0.05f + 0.9f, 1.0f};
    // The steps are compared exactly and in order. With a single dynamic object the whole 0.9
    // share arrives at once: 0.05, then 0.05 + 0.9, then 1.
    EXPECT_EQ(data->steps(), expected);

    // No game screen is built for a level yet; the job is taken all the same.
    EXPECT_FALSE(requests.create_screen(data));
    // Asking for the screen takes the finished job out of the requests even though no screen comes
    // back, so the state goes from done to none.
    EXPECT_EQ(requests.state(data), ScreenDataLoader::state_none);

    // The reference stays valid after the job is gone because the test's own shared pointer keeps
    // the data object alive.
    const game::gui::LevelPreparedData& prepared = data->prepared_data();
    ASSERT_TRUE(prepared.level);
    EXPECT_EQ(prepared.level->level_file_path_without_ext(), levels() + "/demo");
    ASSERT_EQ(prepared.level->dyn_objs.size(), 1u);
    EXPECT_EQ(prepared.level->windows.size(), 1u);
    EXPECT_TRUE(prepared.level->load_messages().empty());
    // The chest's two state presentations are pictures, prepared for their placements.
    std::vector<std::string> prepared_ids;
    for (const auto& entry : prepared.presentations) {
        prepared_ids.push_back(entry.first.str());
        EXPECT_FALSE(entry.second->elements().empty());
        for (const auto& element : entry.second->elements())
            EXPECT_TRUE(
                boost::dynamic_pointer_cast<game::gui::presentation_drawer::ImagePrecomputeData>(
                    element.second));
    }
    // A vector comparison, so it also checks that nothing else was prepared and that the ids are
    // iterated in this order.
    EXPECT_EQ(prepared_ids, (std::vector<std::string>{"chest_closed", "chest_open"}));

    // The level's own object and its dynamic object reach the job's copy only.
    const game::core::ObjsDataReader& session_reader = game::gui::objs_data_reader();
    // The job's reader holds a different catalogue from the session's, while the prepared
    // objs_data wraps the very catalogue of the job's reader. Lookups through it therefore see
    // what the load added.
    EXPECT_NE(prepared.reader->objs_data(), session_reader.objs_data());
    EXPECT_EQ(prepared.objs_data->data(), prepared.reader->objs_data());
    for (const char* name : {"apple", "chest"}) {
        EXPECT_TRUE(prepared.objs_data->obj_data(StrDup(name))) << name;
        EXPECT_FALSE(session_reader.obj_data(StrDup(name))) << name;
    }
    EXPECT_TRUE(prepared.objs_data->obj_data(StrDup("clock"))) << "the common catalogue came too";
}

// Identity comes from the path alone: a different name with the same path is equal, a different
// path is not. The requests rely on this to merge jobs.
TEST_F(GameScreenDataTest, EqualDataAreThoseOfOneLevelPath) {
    const auto demo_level = level_data("demo");
    auto same_path = boost::make_shared<LevelLaunchData>("other name");
    same_path->path = demo_level->level_path();
    EXPECT_TRUE(demo_level->equals(GameScreenData(nullptr, same_path)));
    EXPECT_FALSE(demo_level->equals(*level_data("lake")));
    EXPECT_EQ(demo_level->describe(), "GameScreenData(demo)");
    EXPECT_EQ(demo_level->kind(), ScreenDataBasic::kind_game);
    EXPECT_EQ(demo_level->skin_path(), "menu/game");

    // Equal data queue one job: the second request counts a user.
    ScreenDataLoader loader;
    ScreenDataRequests requests(loader);
    requests.enqueue(demo_level);
    // A separate object with an equal path. It joins the queued job instead of adding one, giving
    // one job with two users. The loader is never stepped here, so the job stays queued while it
    // is counted.
    requests.enqueue(level_data("demo"));
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.users(demo_level), 2);
}

TEST_F(GameScreenDataTest, ADamagedLevelFailsItsJobNamingTheFileAndTheNextJobLoads) {
    const std::string demo_xml = demo->read("Data/Logic/Levels/demo.xml");
    // Cutting the text in half loses the closing tags, so the XML cannot be parsed to its end.
    demo->write("Data/Logic/Levels/broken.xml", demo_xml.substr(0, demo_xml.size() / 2));
    // A whole level XML whose marking file is not one.
    demo->write("Data/Logic/Levels/marked.xml", demo_xml);
    // The marking file is found by the level's base name. Since marked.xml is intact, the error
    // has to name the .dat file.
    demo->write("Data/Logic/Levels/marked.dat", "not a marking file");
    // Each row pairs a level with the file its error must name. No file is written for "missing",
    // so there the XML itself is absent.
    const struct {
        const char* level;
        const char* named;
    } cases[] = {
        {"missing", "missing.xml"},
        {"broken", "broken.xml"},
        {"marked", "marked.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // A new loader and queue for each case keep one failure from affecting the next. The
        // loader is declared first because the requests refer to it and must be destroyed before
        // it.
        ScreenDataLoader loader;
        ScreenDataRequests requests(loader);
        const auto bad = level_data(c.level);
        const auto good = level_data("demo");
        // Both jobs are queued before the first step, the bad one in front, so the good one has to
        // survive its neighbour's failure.
        requests.enqueue(bad);
        requests.enqueue(good);
        loader.step();
        // The error does not surface here: it is kept with the finished job and thrown on this
        // thread by create_screen.
        wait_done(requests, bad);
        try {
            requests.create_screen(bad);
            ADD_FAILURE() << "the job did not fail";
        } catch (const std::exception& e) {
            // The full path is searched for, not just the file name, so the message must tell
            // which folder was meant.
            EXPECT_NE(std::string(e.what()).find(levels() + "/" + c.named), std::string::npos)
                << e.what();
        }
        // The second step starts the good job, after the failed one has been taken.
        loader.step();
        wait_done(requests, good);
        EXPECT_EQ(good->progress(), 1.0f);
        // 0.05 is the first mark of a successful load, so the failure came before the level's
        // files were finished.
        EXPECT_LT(bad->progress(), 0.05f);
    }
}

TEST_F(GameScreenDataTest, EqualPlacementsShareOneDatumAndOnlyPreparedOnesAreFound) {
    auto presentation = boost::make_shared<game::logic::PresentationData>();
    int made = 0;
    bool kind_has_data = true;
    // The maker captures its variables by reference: it counts its calls, and switching
    // kind_has_data later changes what it returns without building a new object.
    auto data = boost::make_shared<PresentationPrecomputedData>(
        presentation, [&](const game::logic::PresentationData&, const ObjDrawingParams&) {
            ++made;
            return kind_has_data
                       ? boost::make_shared<game::gui::presentation_drawer::ImagePrecomputeData>()
                       : PresentationPrecomputedData::DataPtr();
        });
    ObjDrawingParams a;
    a.alpha = 0.0f;
    ObjDrawingParams same = a;
    // Negative zero equals zero but has different bits, so a bytewise comparison would wrongly
    // make a second datum.
    same.alpha = -0.0f; // floats compare by value
    ObjDrawingParams moved = a;
    moved.corner(2).x += 1;
    data->add(a);
    data->add(same);
    data->add(moved);
    // Three placements, two calls: the first makes a datum, the equal one reuses it, and the one
    // with a corner moved by 1 needs its own.
    EXPECT_EQ(made, 2);
    ASSERT_EQ(data->elements().size(), 2u);
    EXPECT_NE(data->find(a), data->find(moved));
    // From here the maker returns null, and add must not store an entry for it: the list stays at
    // two.
    kind_has_data = false;
    ObjDrawingParams scaled = a;
    scaled.scale = 2;
    data->add(scaled);
    EXPECT_EQ(data->elements().size(), 2u) << "a kind without data keeps nothing";

    const auto level = level_data("demo");
    // Filled by hand, so the lookups can be tested without running a load.
    level->prepared_data().presentations[StrDup("vase")] = data;
    EXPECT_EQ(level->precompute_data(StrDup("vase"), same), data->find(a));
    EXPECT_TRUE(level->precompute_data(StrDup("vase"), a));
    // Both misses give null: "vase" is known but was never prepared at this scale, and "lamp" has
    // no entry although the placement itself was prepared for another id.
    EXPECT_FALSE(level->precompute_data(StrDup("vase"), scaled));
    EXPECT_FALSE(level->precompute_data(StrDup("lamp"), a));

    // By default the presentation drawers prepare the data: a picture has some, a strip none.
    PresentationPrecomputedData real(presentation);
    real.add(a);
    ASSERT_EQ(real.elements().size(), 1u);
    EXPECT_TRUE(boost::dynamic_pointer_cast<game::gui::presentation_drawer::ImagePrecomputeData>(
        real.elements()[0].second));
    auto strip = boost::make_shared<game::logic::PresentationData>();
    // The cyclic output type is what makes this a strip; the default type above counts as a
    // picture.
    strip->out_type = game::logic::presentation_data::out_cyclic;
    PresentationPrecomputedData none(strip);
    none.add(a);
    EXPECT_TRUE(none.elements().empty());
}

} // namespace
