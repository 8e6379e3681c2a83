// The questions asked of presentations without drawing them: the image facts the logic lays
// objects out by, the level XML readers' single reading of a file, and a drawer's picture.
#include "Gui/scene/presentation/PresentationAccess.h"
#include "Gui/scene/presentation/PresentationDrawerImage.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/gui_scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::test {
namespace {

using game::gui::presentation_image_info;
using game::logic::ObjDrawingImageParams;
namespace pd = game::logic::presentation_data;
using P = math::Point2<float>;

// Holds a catalogue of its own, filled by add() and asked by id through info(), so a test decides
// which presentations are known and which have a file.
class PresentationAccess : public SceneFixture {
protected:
    ObjDrawingImageParams info(const std::string& id) {
        return presentation_image_info(manager, BasicStrDup<char>(id));
    }
    void add(const boost::shared_ptr<game::logic::PresentationData>& data) {
        // The entry is filed under the id the data has now, so a new id must be set before add().
        // A second entry with the same id replaces the first.
        manager.data()->presentations[data->id] = data;
    }
    // One list lets a single check compare width, height and the two pivot fractions, in this
    // order, and print them all on failure.
    static std::vector<float> values(const ObjDrawingImageParams& p) {
        return {p.size.width, p.size.height, p.pivot.x, p.pivot.y};
    }

    game::logic::ObjsDataManager manager;
};

TEST_F(PresentationAccess, ImageInfoIsTheFrameAndTheJunctionAsAFractionOfIt) {
    // Two rows of 200 x 100.
    write_pattern("shelf", 200, 200);
    auto shelf = presentation("shelf", 2);
    // The file is 200 x 200 in two rows, so a frame is 200 x 100 and the pivot is 50 / 200 = 0.25
    // across and 25 / 100 = 0.25 down.
    shelf->junction_point = P(50, 25);
    add(shelf);
    auto parts = presentation("shelf", 2);
    // A new id on the same file: the entry differs from the shelf in its output type and in having
    // no junction set, which gives the pivot 0, 0.
    parts->set_id_and_file_name(BasicStrDup<char>("parts"), "shelf");
    parts->out_type = pd::out_compound;
    add(parts);
    auto animation = presentation("shelf");
    animation->set_id_and_file_name(BasicStrDup<char>("walk"), "shelf");
    animation->out_type = pd::out_animation_3d;
    add(animation);
    // This one is in the catalogue, but no picture was written for it; "none" below is not even in
    // the catalogue. Both must end in the same fallback.
    add(presentation("lost"));

    const std::vector<float> fallback{128, 128, 0.5f, 0.5f};
    EXPECT_EQ(values(info("shelf")), (std::vector<float>{200, 100, 0.25f, 0.25f}));
    EXPECT_EQ(values(info("parts")), (std::vector<float>{200, 100, 0, 0}));
    EXPECT_EQ(values(info("walk")), fallback) << "a 3D presentation, though its file exists";
    EXPECT_EQ(values(info("lost")), fallback) << "no picture";
    EXPECT_EQ(values(info("none")), fallback) << "not in the catalogue";
}

// A drawer whose box is all it has.
class BoxDrawer : public game::gui::PresentationDrawer {
public:
    // The box is 10.6 by 3.2 and starts 2 to the left of and 1 below the given position, so both
    // the rounding and the shift of the drawing show in the results.
    math::Rect bounding_box(const P& pos) override {
        return math::Rect(pos.x - 2.0f, pos.y + 1.0f, pos.x + 8.6f, pos.y + 4.2f);
    }
    unsigned hit_test(const P&) override { return 0; }
    P flip_point(const P& p) override { return p; }
    void draw(Sexy::Graphics&, const P& pos) override { drawn_at = pos; }
    P drawn_at;
};

TEST_F(PresentationAccess, ADrawerIsRenderedIntoAPictureOfItsBoxRounded) {
    BoxDrawer drawer;
    // The box at the origin starts at (-2, 1), so drawing at (2, -1) brings its corner to the
    // picture's (0, 0). The sizes go to the nearest whole number: 3.2 becomes 3, not 4.
    const auto picture = game::gui::render_presentation(drawer);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 11); // 10.6
    EXPECT_EQ(picture->GetHeight(), 3); // 3.2
    EXPECT_EQ(drawer.drawn_at.x, 2.0f);
    EXPECT_EQ(drawer.drawn_at.y, -1.0f);
}

TEST_F(PresentationAccess, AnAnimatedPictureReportsItsTiming) {
    write_pattern("sheet", 20, 48);
    auto data = presentation("sheet", 4);
    data->play_time = 2.0f;
    // Without looping the time can run past the end: 0.5 + 2.0 = 2.5 is beyond the play time of 2,
    // which makes the drawer finished.
    data->animation_looped = false;
    const auto drawer = game::gui::create_presentation_drawer(gi, data, {}, {}, nullptr, true);
    ASSERT_TRUE(drawer);
    EXPECT_FLOAT_EQ(game::gui::presentation_duration(*drawer), 2.0f);
    drawer->update(gi, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(game::gui::presentation_time(*drawer), 0.5f);
    EXPECT_FALSE(game::gui::is_presentation_finished(*drawer));
    drawer->update(gi, 2.0f, nullptr);
    EXPECT_TRUE(game::gui::is_presentation_finished(*drawer));
    // A drawer that is no animated picture gets plain answers, a duration of 0 and not finished,
    // so callers need not know the class they ask about.
    BoxDrawer other;
    EXPECT_EQ(game::gui::presentation_duration(other), 0.0f);
    EXPECT_FALSE(game::gui::is_presentation_finished(other));
}

TEST_F(PresentationAccess, TheLevelReadersParseAFileOnceAndABrokenOneAgain) {
    dir.write("level.xml", "<level><box><name value=\"crate\"/></box></level>");
    dir.write("other.xml", "<level><box><name value=\"barrel\"/></box></level>");
    game::core::ObjsDataReader reader;
    const game::core::LevelXmlReaders readers = game::core::level_xml_readers(reader);
    EXPECT_EQ(readers.obj_data(dir / "level.xml", "box"), "crate");
    // With the file gone, a second right answer can come from memory alone.
    std::filesystem::remove(dir / "level.xml");
    EXPECT_EQ(readers.obj_data(dir / "level.xml", "box"), "crate") << "read once";
    // Reading another path pushes the first one out, as the memory holds one file. The next
    // question about level.xml therefore goes to the disk, finds nothing and gives an empty text.
    EXPECT_EQ(readers.obj_data(dir / "other.xml", "box"), "barrel");
    EXPECT_EQ(readers.obj_data(dir / "level.xml", "box"), "") << "another path reads again";
    dir.write("level.xml", "<level><box><name value=\"chest\"/></box></level>");
    EXPECT_EQ(readers.obj_data(dir / "level.xml", "box"), "chest") << "a failure is not kept";
}

TEST(PresentationAccessSmall, TheFrameInfo) {
    game::logic::PresentationData data;
    data.junction_point = P(30, 10);
    // 30 of 60 and 10 of 40 give 0.5 and 0.25.
    const ObjDrawingImageParams frame =
        game::gui::make_frame_info(math::Dimensions2<float>(60, 40), data);
    EXPECT_EQ(frame.pivot.x, 0.5f);
    EXPECT_EQ(frame.pivot.y, 0.25f);
}

} // namespace
} // namespace tarvo::test
