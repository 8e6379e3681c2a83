// Objects built from a folder of pictures: grouping by names, trimming, junction points and
// shadows on the configured screen, the saved files and the overwrite question.
#include "logic/objects/ObjsFromImages.h"

#include "base/config/ConfigValues.h"
#include "platform/os/MessageBox.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace tarvo::test {
namespace {

namespace ofi = game::lib::objs_from_images;
using Id = BasicStrDup<char>;
using math::Point2;

// The alpha byte is FF, so these pixels are opaque and survive the trimming.
const std::uint32_t red = 0xFFFF0000;

// Keeps the order of the states, so a comparison checks the state numbers as well as the names.
std::vector<std::string> ids_of(const game::logic::ObjData& obj) {
    std::vector<std::string> ids;
    for (const auto& s : obj.states)
        ids.push_back(s.presentation_name.str());
    return ids;
}

// Source pictures go to "room" and saved ones to "images", both in the test's own folder, so
// saving can't overwrite a source.
class ObjsFromImages : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        // A small screen keeps the placement numbers readable.
        popcap::app_config_values().set("screen/@lx", 100);
        popcap::app_config_values().set("screen/@ly", 80);
        // Sends what ImageData::save() writes into the test folder instead of the configured one.
        popcap::app_config_values().set("data/@objects_images_folder", dir / "images");
    }
    // The configuration outlives the test, so the values other tests count on are put back. They
    // are written out here rather than remembered in SetUp, so a change of the defaults has to be
    // made here too.
    void TearDown() override {
        popcap::app_config_values().set("screen/@lx", 1024);
        popcap::app_config_values().set("screen/@ly", 768);
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        LogFixture::TearDown();
    }

    // A w x h picture, transparent but for an opaque box (bw x bh at bx, by).
    std::string picture(const std::string& name, int w, int h, int bx, int by, int bw, int bh) {
        // The box must lie inside the picture, because the loops write by index without a check. A
        // box of zero width or height leaves the picture fully transparent.
        ImageLib::Image image(w, h);
        for (int y = by; y < by + bh; ++y)
            for (int x = bx; x < bx + bw; ++x)
                image.GetBits()[y * w + x] = red;
        const std::string path = dir / ("room/" + name);
        dir.write("room/" + name, ""); // makes the folder
        EXPECT_TRUE(ImageLib::WritePNGImage(path, &image));
        return path;
    }

    // Skips image data of other kinds, such as that of animations. The result belongs to the
    // builder and is null when no trimmed image has the name.
    const ofi::ImageTruncatedData* trimmed(const ofi::Builder& builder, const std::string& name) {
        for (const auto& data : builder.images_data())
            if (auto* t = dynamic_cast<const ofi::ImageTruncatedData*>(data.get()))
                if (t->name == name)
                    return t;
        return nullptr;
    }
};

TEST_F(ObjsFromImages, StatesKeyAndShadowGiveNamesJunctionPointsAndShadows) {
    // Given out of order: the builder sorts, so every picture comes before its shadow.
    const std::vector<std::string> files = {
        picture("chest_state_0_shadow.png", 50, 30, 5, 20, 30, 4),
        picture("chest_state_1.png", 40, 20, 12, 4, 10, 8),
        picture("Key.PNG", 10, 10, 2, 3, 4, 5),
        picture("chest_state_0.png", 40, 20, 10, 5, 10, 10),
    };
    // The constructor does all the work: it sorts, groups, trims and places. Saving is a separate
    // step, so nothing is in the images folder yet.
    const ofi::Builder builder("room", files);
    EXPECT_EQ(log_text(), "");

    ASSERT_EQ(builder.objs_data().size(), 2u);
    const auto& key = *builder.objs_data()[0]; // "Key.PNG" sorts before "chest..."
    const auto& chest = *builder.objs_data()[1];
    // The object's name is lowercased, while the presentation keeps the case of the file.
    EXPECT_EQ(key.name, StrDup("room/key"));
    EXPECT_EQ(ids_of(key), (std::vector<std::string>{"room/Key"}));
    EXPECT_EQ(chest.name, StrDup("room/chest"));
    EXPECT_EQ(ids_of(chest),
              (std::vector<std::string>{"room/chest_state_0", "room/chest_state_1"}));
    EXPECT_EQ(chest.group, "room");

    // On the 100 x 80 screen state 0 lies at (40, 35)-(50, 45) and state 1 at (42, 34)-(52, 42):
    // the object is their intersection, from (42, 35).
    const auto state0 = builder.presentation_data(StrDup("room/chest_state_0"));
    const auto state1 = builder.presentation_data(StrDup("room/chest_state_1"));
    const auto key_picture = builder.presentation_data(StrDup("room/Key"));
    ASSERT_TRUE(state0 && state1 && key_picture);
    // The junction point is the object's corner measured from the corner of the state's own box. A
    // 40 x 20 picture centred on the screen starts at (30, 30), so state 0 is at (40, 35) and (42,
    // 35) - (40, 35) = (2, 0). For state 1, (42, 35) - (42, 34) = (0, 1).
    EXPECT_EQ(state0->junction_point, Point2<float>(2, 0));
    EXPECT_EQ(state1->junction_point, Point2<float>(0, 1));
    EXPECT_EQ(key_picture->junction_point, Point2<float>(0, 0));
    EXPECT_EQ(key_picture->file_name, "room/Key");
    EXPECT_EQ(key_picture->title_key, StrDup("room/Key"));
    // The two chest states and the key. The shadow is kept in shadows_data() instead, and an
    // object's name is not a presentation id.
    EXPECT_EQ(builder.presentations_data().size(), 3u);
    EXPECT_FALSE(builder.presentation_data(StrDup("room/chest")));

    ASSERT_EQ(builder.placements().size(), 2u);
    const ofi::Placement& key_place = builder.placements()[0];
    const ofi::Placement& chest_place = builder.placements()[1];
    // The 10 x 10 picture starts at (45, 35) on the screen and its box at (2, 3) within it. With
    // one state there is nothing to intersect, so the object lies at the box's corner.
    EXPECT_EQ(key_place.position, Point2<float>(47, 38));
    EXPECT_TRUE(key_place.shadow.name.empty());
    EXPECT_EQ(chest_place.name, StrDup("room/chest"));
    EXPECT_EQ(chest_place.position, Point2<float>(42, 35));
    // The name used by the placement starts with "../", but the trimmed image itself is listed and
    // saved as room/chest_state_0_shadow.
    EXPECT_EQ(chest_place.shadow.name, StrDup("../room/chest_state_0_shadow"));
    // (40 x 20 - 50 x 30) / 2 + ((5, 20) - (10, 5))
    EXPECT_EQ(chest_place.shadow.shift, Point2<float>(-10, 10));
    // The shift above is (-5, -5) + (-5, 15). The size holds the width and height of the shadow's
    // opaque box, not of its 50 x 30 picture, and the last two numbers stay 0.
    EXPECT_EQ(chest_place.shadow.size, (std::array<float, 4>{30, 4, 0, 0}));
    ASSERT_EQ(builder.shadows_data().size(), 1u);
    EXPECT_EQ(builder.shadows_data()[0]->file_name, "../room/chest_state_0_shadow");

    // Three pictures and the shadow, which is trimmed and saved like the others.
    ASSERT_EQ(builder.images_data().size(), 4u);
    const ofi::ImageTruncatedData* key_image = trimmed(builder, "room/Key");
    ASSERT_TRUE(key_image);
    // The full size and the offset keep what trimming takes away; without them the picture's place
    // on the screen could not be worked out from the 4 x 5 image.
    EXPECT_EQ(key_image->full_size, Point2<int>(10, 10));
    EXPECT_EQ(key_image->box_offset, Point2<int>(2, 3));
    EXPECT_EQ(key_image->image->GetWidth(), 4);
    EXPECT_EQ(key_image->image->GetHeight(), 5);
    // One transparent pixel here would mean that the cut was too wide or off its place.
    EXPECT_TRUE(std::all_of(key_image->image->m_bits.begin(), key_image->image->m_bits.end(),
                            [](std::uint32_t p) { return p == red; }));

    // Saved into the object images folder as trimmed PNGs.
    for (const auto& data : builder.images_data())
        EXPECT_TRUE(data->save());
    for (const char* name : {"Key", "chest_state_0", "chest_state_1", "chest_state_0_shadow"}) {
        const auto back = ImageLib::GetImage(dir / ("images/room/" + std::string(name) + ".png"));
        ASSERT_TRUE(back) << name;
        const ofi::ImageTruncatedData* made = trimmed(builder, std::string("room/") + name);
        // PNG loses nothing, so the bits read back must equal those in memory exactly.
        EXPECT_EQ(back->m_bits, made->image->m_bits) << name;
    }
    // A save to a path where no file exists asks no question.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ObjsFromImages, OrphanShadowsTransparentPicturesAndStateShadowsAreSoftChecks) {
    const std::vector<std::string> files = {
        picture("lamp_shadow.png", 8, 8, 0, 0, 8, 8),
        picture("empty.png", 8, 8, 0, 0, 0, 0),
        picture("box_state_0.png", 40, 20, 0, 0, 5, 5),
        picture("box_state_1.png", 40, 20, 30, 10, 5, 5),
        picture("box_state_1_shadow.png", 8, 8, 0, 0, 2, 2),
        picture("empty_state_0.png", 8, 8, 0, 0, 0, 0),
        picture("empty_state_1.png", 8, 8, 1, 1, 2, 2),
    };
    const ofi::Builder builder("room", files);
    // Read once, after the builder is done, for the searches below.
    const std::string log = log_text();

    std::vector<std::string> names;
    for (const auto& obj : builder.objs_data())
        names.push_back(obj->name.str());
    // The transparent picture makes no object; the one of two states keeps its other state.
    EXPECT_EQ(names, (std::vector<std::string>{"room/box", "room/empty", "room/lamp_shadow"}));
    // empty.png and both empty_state pictures belong to the object "empty". Two of the three are
    // transparent, and the one left is its only state although its number is 1.
    EXPECT_EQ(ids_of(*builder.objs_data()[1]), (std::vector<std::string>{"room/empty_state_1"}));
    for (const auto& data : builder.images_data()) {
        if (auto* t = dynamic_cast<const ofi::ImageTruncatedData*>(data.get())) {
            // A transparent picture has an empty box, and an image of no size must not reach the
            // list that gets saved.
            EXPECT_GT(t->image->GetWidth(), 0) << t->name;
        }
    }
    // One for empty.png and one for empty_state_0.png.
    EXPECT_EQ(log_count("EXPECT: !box_is_empty"), 2u);
    // "No object found for the shadow"
    EXPECT_NE(log.find(as_logged("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2")),
              std::string::npos);
    // "A separate shadow for each state is not supported", and no shadow is placed.
    EXPECT_NE(log.find(as_logged("\xce\xf2\xe4\xe5\xeb\xfc\xed\xe0\xff \xf2\xe5\xed\xfc")),
              std::string::npos);
    // The shadow here belongs to state 1. Only one of state 0 is attached, as with the chest
    // above.
    EXPECT_TRUE(builder.placements()[0].shadow.name.empty());
    EXPECT_TRUE(builder.shadows_data().empty());
    // Box's states do not overlap: measured from the greatest left and top, (60, 40).
    EXPECT_NE(log.find("EXPECT: !states_images_intersection.empty()"), std::string::npos);
    // Both pictures start at (30, 30), so the boxes begin at (30, 30) and (60, 40) and are 5 x 5
    // each: they have no common point.
    EXPECT_EQ(builder.placements()[0].position, Point2<float>(60, 40));
    // (60, 40) - (30, 30). The point lies outside the 5 x 5 image, so a junction point can't be
    // taken as a pixel within its picture.
    EXPECT_EQ(builder.presentation_data(StrDup("room/box_state_0"))->junction_point,
              Point2<float>(30, 10));
}

TEST_F(ObjsFromImages, FileNamesSayObjectStateAndShadowOwner) {
    // Either slash ends the folder, the extension is dropped and the name is lowercased. A
    // "_state_" without digits counts as state 0, and the first state's presentation name ends in
    // 0 whatever the file's own number is.
    const std::vector<std::tuple<const char*, const char*, const char*, int>> names = {
        {"a/Chest_State_2.png", "chest", "chest_state_0", 2},
        {"a\\Key.PNG", "key", "key", 0},
        {"door_state_.png", "door", "door_state_0", 0},
        {"x_state_99999999999.png", "x", "x_state_0", 999}, // reading stops past any real state
    };
    for (const auto& [path, obj, first, state] : names) {
        const ofi::PresentationInfo info = ofi::parse_presentation_name(path);
        EXPECT_EQ(info.obj_name, obj) << path;
        EXPECT_EQ(info.first_state_presentation_name, first) << path;
        EXPECT_EQ(info.state_index, state) << path;
    }
    // An empty owner means that the name is not a shadow's. strip_shadow_suffix() gives the plain
    // name instead, so it can't be used to tell the two apart.
    EXPECT_EQ(ofi::shadow_owner_name("r/Lamp_Shadow.png"), "lamp");
    EXPECT_EQ(ofi::shadow_owner_name("r/lamp.png"), "");
    EXPECT_EQ(ofi::strip_shadow_suffix("r/lamp.png"), "lamp");
    // Folder, extension and case are ignored, but the rest of the name must match in full, so
    // lamp_x does not own lamp_shadow.
    EXPECT_TRUE(ofi::has_shadow_owner({"q/LAMP.jpg", "q/b.png"}, "r/lamp_shadow.png"));
    EXPECT_FALSE(ofi::has_shadow_owner({"q/lamp_x.png"}, "r/lamp_shadow.png"));
    // Both names are empty once the suffix and the extension are gone; two empty names do not
    // count as a match.
    EXPECT_FALSE(ofi::has_shadow_owner({"q/.png"}, "r/_shadow.png"));

    // A state number no object has is skipped rather than making millions of states.
    const ofi::Builder builder("room", {picture("x_state_99999999999.png", 4, 4, 0, 0, 4, 4)});
    // The number was cut to 999 while parsing, and that is still past the limit, so the picture
    // makes no object.
    EXPECT_TRUE(builder.objs_data().empty());
    EXPECT_NE(log_text().find("max_states"), std::string::npos);
}

TEST_F(ObjsFromImages, OverwritingAsksAndAHeadlessRunKeepsTheFile) {
    const ofi::Builder builder("room", {picture("cup.png", 6, 6, 1, 1, 3, 3)});
    ASSERT_EQ(builder.images_data().size(), 1u);
    const auto& data = builder.images_data()[0];
    const std::string path = dir / "images/room/cup.png";
    // Puts a file in place, so that the next save has something to overwrite.
    ASSERT_TRUE(data->save());
    EXPECT_TRUE(boxes.empty()); // nothing to overwrite yet
    // Known text in place of the picture shows whether a later save touched the file.
    dir.write("images/room/cup.png", "kept");

    box_answer = [](const os::MessageBoxRequest&) { return int(os::id_no); };
    // A refusal is reported as false, the same as a save that did not take place.
    EXPECT_FALSE(data->save());
    EXPECT_EQ(dir.read("images/room/cup.png"), "kept");
    ASSERT_EQ(boxes.size(), 1u);
    // "Overwrite the file: <path>?", "Confirmation"
    EXPECT_EQ(boxes[0].text,
              "\xcf\xe5\xf0\xe5\xe7\xe0\xef\xe8\xf1\xe0\xf2\xfc \xf4\xe0\xe9\xeb: " + path + "?");
    EXPECT_EQ(boxes[0].caption, "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed\xe8\xe5");
    // The low four bits of a message box style hold the buttons and the next four the icon, so
    // each is masked out before comparing.
    EXPECT_EQ(boxes[0].style & 0xF, unsigned(os::mb_yesno));
    EXPECT_EQ(boxes[0].style & 0xF0, unsigned(os::mb_iconquestion));

    // Without anyone to answer, the box takes its default (No) at once.
    os::set_message_box_hook(nullptr);
    // Checked first, since with a hook still set the save below would only repeat the answer given
    // above.
    ASSERT_TRUE(os::message_box_headless());
    EXPECT_FALSE(data->save());
    EXPECT_EQ(dir.read("images/room/cup.png"), "kept");

    box_answer = [](const os::MessageBoxRequest&) { return int(os::id_yes); };
    // The null hook replaced the fixture's own, so one that records the box and passes it to
    // box_answer has to be set again before a Yes can be given.
    os::set_message_box_hook([this](const os::MessageBoxRequest& box) {
        boxes.push_back(box);
        return box_answer(box);
    });
    EXPECT_TRUE(data->save());
    const auto back = ImageLib::GetImage(path);
    ASSERT_TRUE(back);
    // The trimmed width, which shows that the picture took the place of the text.
    EXPECT_EQ(back->GetWidth(), 3);
}

TEST_F(ObjsFromImages, AnimationAndAPickedShadow) {
    dir.write("anim/x.a3d", "a3d bytes");
    dir.write("anim/x.png", "texture bytes");
    // Starts without pictures; the animation is added afterwards, so this builder can't be const.
    ofi::Builder builder("room", {});
    builder.add_animation_3d("door", {dir / "anim/x.a3d", dir / "anim/x.png"});
    ASSERT_EQ(builder.objs_data().size(), 1u);
    EXPECT_EQ(builder.objs_data()[0]->name, StrDup("room/Animations3D/door"));
    EXPECT_EQ(ids_of(*builder.objs_data()[0]),
              (std::vector<std::string>{"room/Animations3D/door"}));
    const auto p = builder.presentation_data(StrDup("room/Animations3D/door"));
    ASSERT_TRUE(p);
    // The animation gets a folder of its own, and the file name has no extension because the model
    // and its texture share the stem "x".
    EXPECT_EQ(p->file_name, "room/Animations3D/door/x");
    EXPECT_EQ(p->out_type, int(game::logic::presentation_data::out_animation_3d));
    ASSERT_EQ(builder.placements().size(), 1u);
    // There is no picture to measure, so the placement stays at the origin.
    EXPECT_EQ(builder.placements()[0].position, Point2<float>(0, 0));
    // One entry covers both files, and its save() copies them byte for byte.
    ASSERT_EQ(builder.images_data().size(), 1u);
    EXPECT_TRUE(builder.images_data()[0]->save());
    EXPECT_EQ(dir.read("images/room/Animations3D/door/x.a3d"), "a3d bytes");
    EXPECT_EQ(dir.read("images/room/Animations3D/door/x.png"), "texture bytes");
    EXPECT_EQ(log_text(), "");
    // The same animation again: its id is taken, so the presentation is dropped.
    builder.add_animation_3d("door", {dir / "anim/x.a3d"});
    EXPECT_EQ(builder.presentations_data().size(), 1u);
    EXPECT_NE(log_text().find("!presentation_data(presentation_data_->id)"), std::string::npos);

    const ofi::ShadowResult shadow =
        ofi::make_shadow_from_image("room", picture("rug_shadow.png", 20, 10, 4, 6, 8, 2));
    ASSERT_TRUE(shadow.image_data && shadow.shadow_data);
    EXPECT_EQ(shadow.shadow.name, StrDup("../room/rug_shadow"));
    EXPECT_EQ(shadow.shadow_data->file_name, "../room/rug_shadow");
    // No owner is given to measure against, so the shift is just the offset of the opaque box in
    // its picture, unlike the chest's shadow, which is placed relative to its object.
    EXPECT_EQ(shadow.shadow.shift, Point2<float>(4, 6));
    EXPECT_EQ(shadow.shadow.size, (std::array<float, 4>{8, 2, 0, 0}));
    // A file that can't be loaded gives an empty result and a line in the log, so callers must
    // test shadow_data before using it.
    EXPECT_FALSE(ofi::make_shadow_from_image("room", dir / "room/missing.png").shadow_data);
    EXPECT_NE(log_text().find("Could not load image: "), std::string::npos);
}

TEST_F(ObjsFromImages, AConfirmedOverwriteKilledAtAnyCallLeavesTheOldFileOrTheNewOne) {
    const ofi::Builder trim("room", {picture("cup.png", 6, 6, 1, 1, 3, 3)});
    dir.write("anim/x.a3d", "new a3d bytes");
    ofi::Builder anim("room", {});
    anim.add_animation_3d("door", {dir / "anim/x.a3d"});
    ASSERT_EQ(trim.images_data().size(), 1u);
    ASSERT_EQ(anim.images_data().size(), 1u);
    // This first save has nothing to overwrite; it produces the bytes that a completed overwrite
    // is compared with.
    ASSERT_TRUE(trim.images_data()[0]->save());
    std::string new_png;
    ASSERT_TRUE(os::read_whole_file(dir / "images/room/cup.png", &new_png));
    // Each save below finds the target in place and therefore asks.
    box_answer = [](const os::MessageBoxRequest&) { return int(os::id_yes); };

    // The data pointers are borrowed from the two builders, which must outlive the loop. The cases
    // cover both ways of saving: a picture that is encoded and a file that is copied.
    const struct {
        ofi::ImageData* data;
        std::string target;
        std::string fresh;
    } cases[] = {
        {trim.images_data()[0].get(), "images/room/cup.png", new_png},
        {anim.images_data()[0].get(), "images/room/Animations3D/door/x.a3d", "new a3d bytes"}};
    for (const auto& c : cases) {
        int kills = 0;
        // Each round stops the save one call later than the round before. The loop ends when a
        // save runs through without being stopped, and kills then holds the number of interrupted
        // saves.
        for (;; ++kills) {
            // Restored in every round, because a save stopped late may already have put the new
            // file in place.
            dir.write(c.target, "old file");
            if (!killed_at(
                    kills + 1, [&] { c.data->save(); }, true))
                break;
            std::string now;
            // The read must succeed too: a moment when the target does not exist would lose the
            // old file.
            EXPECT_TRUE(os::read_whole_file(dir / c.target, &now)) << c.target << " " << kills;
            // A cut-off or mixed file equals neither text, so this catches writing straight into
            // the target.
            EXPECT_TRUE(now == "old file" || now == c.fresh) << c.target << " " << kills;
        }
        // Without a lower bound the test would pass even if no save had ever been interrupted.
        EXPECT_GE(kills, 3) << c.target;
        // The last round was not stopped, so here only the new content is right.
        EXPECT_EQ(dir.read(c.target), c.fresh);
        // The same rule with the moment left to chance instead of tied to a call: the first
        // function restores the old file, the second saves, and the third checks what is left.
        kill_at_random_moments([&] { dir.write(c.target, "old file"); }, [&] { c.data->save(); },
                               [&](const std::string& when) {
                                   std::string now;
                                   EXPECT_TRUE(os::read_whole_file(dir / c.target, &now)) << when;
                                   EXPECT_TRUE(now == "old file" || now == c.fresh) << when;
                               });
    }
}

} // namespace
} // namespace tarvo::test
