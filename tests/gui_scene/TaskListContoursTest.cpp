// The development dump of a level's contour pictures: which places are dumped, the pair
// picture, file names that cannot leave the dump's folder, and a failing disk that leaves no
// partial picture behind.
#include "Gui/scene/tasks/TaskElementContent.h"

#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjsDataManager.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace tarvo::test {
namespace {

using namespace game::gui;
using namespace game::logic;

// A single colour with full alpha, so the saved file's alpha shows exactly where each picture was
// placed.
MemoryPicturePtr opaque(int w, int h) {
    return MemoryPicturePtr(solid_image(w, h, 0xFF804020u).release());
}

class TaskListContours : public LogFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, and logging is on before the test body, because one
        // test counts the lines written.
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }

    // A flagged place holding the object, shown turned and mirrored as the marking says.
    Place& place(const char* obj, const char* presentation, bool flagged = true) {
        // Object data is made once per name, so a second place with the same object keeps the
        // first presentation. An empty name gets no data and stands for a place without an object.
        if (*obj && !objs.obj_data_exists(BasicStrDup<char>(obj))) {
            auto data = boost::make_shared<StaticObjData>();
            data->name = BasicStrDup<char>(obj);
            ObjData::State state;
            state.presentation_name = BasicStrDup<char>(presentation);
            data->states.push_back(state);
            objs.data()->obj_datas[data->name] = data;
        }
        ObjPlacement placement;
        placement.drawing_params.angle = 0.5f;
        // This flag reaches the picture entry as flip_x, which the first test checks.
        placement.drawing_params.carried_flag_2 = true;
        // The number of places so far serves as the new place's id, so ids run 0, 1, 2 in the
        // order of the calls.
        marking.m_places.emplace_back(std::int32_t(marking.m_places.size()), placement);
        // The caller that uses the returned reference does so in the same statement, before
        // another place is appended.
        Place& p = marking.m_places.back();
        p.m_obj_creation_data.obj_name = StrDup(obj);
        p.place_flag = flagged;
        return p;
    }

    ContourContentMaker maker() {
        // Records each entry it is asked for and gives two pictures of different sizes, so their
        // positions in the dump can be told apart. It captures the fixture, which must outlive it.
        return [this](const ObjPictureEntry& entry) {
            asked.push_back(entry);
            TaskElementContent content;
            content.plain_picture = opaque(10, 6);
            content.picture = opaque(16, 12);
            return content;
        };
    }

    std::string contours() const { return folder / "!contours"; }

    LevelMarkingData marking;
    ObjsDataManager objs;
    std::vector<ObjPictureEntry> asked;
    TempFolder folder;
};

TEST_F(TaskListContours, FlaggedPlacesOfKnownObjectsAreDumped) {
    place("vase", "vase_blue");
    // The catalogue gets an object named ghost, then the place is pointed at a name the catalogue
    // lacks. The flag is set, so only the unknown object can rule the place out.
    place("ghost", "ghost_p").m_obj_creation_data.obj_name = StrDup("ghost_unknown");
    place("cup", "cup_p", false);
    place("", "");
    // The result counts the pictures written. Of the four places, one has an unknown object, one
    // no flag and one no object at all, which leaves the vase.
    EXPECT_EQ(create_task_list_contours(marking, objs, maker(), folder.path()), 1);
    ASSERT_EQ(asked.size(), 1u);
    // The presentation comes from the object's state in the catalogue; the angle and the mirroring
    // come from the place.
    EXPECT_EQ(asked[0].presentation_id, BasicStrDup<char>("vase_blue"));
    EXPECT_FLOAT_EQ(asked[0].angle, 0.5f);
    EXPECT_TRUE(asked[0].flip_x);
    EXPECT_FALSE(asked[0].flip_y);
    EXPECT_EQ(names_in(contours()), (std::vector<std::string>{"vase_blue.png"}));

    const std::unique_ptr<ImageLib::Image> saved =
        ImageLib::GetImage(contours() + "/vase_blue.png");
    ASSERT_TRUE(saved);
    // The plain picture, 50 pixels, then the contour picture, both centred vertically.
    EXPECT_EQ(saved->GetWidth(), 10 + 50 + 16);
    // The height is that of the taller picture, 12 against 6.
    EXPECT_EQ(saved->GetHeight(), 12);
    // Gives the alpha of a pixel, the top byte of its ARGB value.
    const auto at = [&](int x, int y) { return saved->GetBits()[y * saved->GetWidth() + x] >> 24; };
    EXPECT_EQ(at(0, 2), 0u);
    // The 6-pixel-high plain picture has (12 - 6) / 2 = 3 clear rows above it and fills rows 3 to
    // 8.
    EXPECT_EQ(at(0, 3), 255u);
    EXPECT_EQ(at(0, 8), 255u);
    EXPECT_EQ(at(0, 9), 0u);
    // Columns 10 to 59 are the gap, so column 30 has to be clear. The contour picture begins at 10
    // + 50 = 60 and ends in column 75, filling all 12 rows.
    EXPECT_EQ(at(30, 6), 0u);
    EXPECT_EQ(at(60, 0), 255u);
    EXPECT_EQ(at(75, 11), 255u);
}

TEST_F(TaskListContours, NamesCannotLeaveTheDumpFolder) {
    // Slashes of both kinds and pairs of dots are removed, while a single dot stays: x....y loses
    // two pairs, and pot.v2 is unchanged. A name made only of such parts ends up empty.
    struct Case {
        const char* presentation;
        const char* file;
    } cases[] = {
        {"a/b", "ab"}, {"..\\..\\evil", "evil"}, {"x....y", "xy"},
        {"../", ""},   {"pot.v2", "pot.v2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dump_file_name(c.presentation), c.file) << c.presentation;

    place("evil", "../../outside");
    place("nameless", "/..");
    // Two places are flagged, but /.. leaves no file name and is skipped, so only outside.png is
    // counted.
    EXPECT_EQ(create_task_list_contours(marking, objs, maker(), folder.path()), 1);
    // Nothing but the dump folder may appear here: a name that kept its ../ would have put a file
    // beside it or higher up.
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"!contours"}));
    EXPECT_EQ(names_in(contours()), (std::vector<std::string>{"outside.png"}));
    // The skipped presentation is reported once, under its unchanged name.
    EXPECT_EQ(log_count("contour dump of a presentation without a file name: /.."), 1u);
}

TEST_F(TaskListContours, MissingPicturesDumpNothing) {
    place("vase", "vase_blue");
    // The contour picture alone is not enough: without the plain picture nothing is written and
    // the count is 0.
    const ContourContentMaker without_plain = [](const ObjPictureEntry&) {
        TaskElementContent content;
        content.picture = opaque(4, 4);
        return content;
    };
    EXPECT_EQ(create_task_list_contours(marking, objs, without_plain, folder.path()), 0);
    // A default-constructed maker has no function to call, and this too must end as 0 and not as
    // an exception.
    EXPECT_EQ(create_task_list_contours(marking, objs, ContourContentMaker(), folder.path()), 0);
    EXPECT_TRUE(names_in(contours()).empty());
}

TEST_F(TaskListContours, AFailingDiskLeavesNoPartialPicture) {
    place("vase", "vase_blue");
    // Takes three steps: clear the folder, run the dump, check what is left. Clearing before each
    // run means that a file found afterwards comes from that run and not from an earlier one.
    const std::size_t refused = refuse_each_call(
        [&] { std::filesystem::remove_all(contours()); },
        [&] { return create_task_list_contours(marking, objs, maker(), folder.path()) == 1; },
        [&](std::size_t nth, bool written) {
            const std::vector<std::string> names = names_in(contours());
            if (names.empty()) {
                // An empty folder must go with a reported failure. The reverse is not required: a
                // file may be there although the dump reported an error. The return leaves only
                // this lambda, and the next refused call follows.
                EXPECT_FALSE(written) << "refused call " << nth;
                return;
            }
            // A step after the rename may fail with the file already whole; never part of one.
            ASSERT_EQ(names, (std::vector<std::string>{"vase_blue.png"})) << "refused call " << nth;
            const std::unique_ptr<ImageLib::Image> saved =
                ImageLib::GetImage(contours() + "/vase_blue.png");
            ASSERT_TRUE(saved) << "refused call " << nth;
            // 76 is the full width, 10 + 50 + 16, so the file could be read back and has the whole
            // layout.
            EXPECT_EQ(saved->GetWidth(), 76);
        });
    // Guards the test itself: if hardly any call had been refused, the checks above would have
    // shown little.
    EXPECT_GE(refused, 3u);
}

} // namespace
} // namespace tarvo::test
