// The level info that heads every saved game: its record in both versions, and the path made
// from the levels folder.
#include "Gui/game/screen/LevelLaunchData.h"

#include "Core/CampaignBase.h"
#include "base/config/ConfigValues.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;
using game::gui::LevelLaunchData;

TEST(LevelLaunchData, ThePathFollowsTheLevelsFolderAndOnlyACampaignLevelHasAnId) {
    popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
    // Level indices 2 and 5 with action 3, all nonzero, so the id-less info below differs from
    // this one in everything but its path.
    const LevelLaunchData campaign({game::core::level_id_from_indices(2, 5), 3}, "forest");
    EXPECT_TRUE(campaign.has_level_id());
    EXPECT_EQ(campaign.path, "data/logic/levels/forest");
    const LevelLaunchData alone("forest");
    EXPECT_FALSE(alone.has_level_id());
    EXPECT_EQ(alone.id.level_action_index, 0);
    // The comparison ignores the id and the action index: only one of the two infos has a level
    // id, yet both lead to the same forest path.
    EXPECT_TRUE(alone.same_path(campaign));
    EXPECT_TRUE(alone.different_path(LevelLaunchData("lake")));

    // A dialog's backdrop: "/dialogs/" and its name, both slashes kept in the path.
    const LevelLaunchData backdrop("/dialogs/hall");
    EXPECT_FALSE(backdrop.has_level_id());
    // The folder is joined to the name with a slash of its own, so a name that starts with one
    // gives two in a row.
    EXPECT_EQ(backdrop.path, "data/logic/levels//dialogs/hall");
    EXPECT_EQ(backdrop.file_name, "/dialogs/hall");
}

TEST(LevelLaunchData, VersionOneIsWrittenFieldByField) {
    const LevelLaunchData info({game::core::level_id_from_indices(3, 7), 2}, "lake");
    io::MemBuf buffer;
    io::OStream out(&buffer);
    info.write(out);
    // Each string follows its length in four bytes, low byte first: 0x16 is 22, the 18 characters
    // of the folder and its slash plus the 4 of the name. The total length is passed because the
    // text holds zero bytes, at which a plain conversion would stop. The literals are split so
    // that the digit of "3;7" does not join the \0 before it into one octal escape.
    const std::string expected("\x01"
                               "\x03\0\0\0"
                               "3;7"
                               "\x02\0\0\0"
                               "\x16\0\0\0"
                               "data/logic/levels/lake"
                               "\x04\0\0\0"
                               "lake",
                               1 + 4 + 3 + 4 + 4 + 22 + 4 + 4);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), expected);
}

TEST(LevelLaunchData, TheRecordReadsBackAndVersionZeroHasNoActionIndex) {
    // The action index is 1, since a lost one would read back as the default 0 and go unnoticed.
    LevelLaunchData info({game::core::level_id_from_indices(0, 2), 1}, "demo_keys");
    io::MemBuf buffer;
    io::OStream out(&buffer);
    info.write(out);
    LevelLaunchData back;
    io::IStream in(&buffer);
    back.read(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(back.id, info.id);
    EXPECT_EQ(back.path, info.path);
    EXPECT_EQ(back.file_name, info.file_name);

    io::MemBuf old;
    io::OStream old_out(&old);
    // After the version byte come the id, path and name, with no four bytes of action index
    // between id and path.
    io::write_pod1(old_out, std::uint8_t(0));
    old_out.write_string("1;4");
    old_out.write_string("data/logic/levels/lake");
    old_out.write_string("lake");
    io::IStream old_in(&old);
    LevelLaunchData from_old;
    from_old.read(old_in);
    ASSERT_TRUE(old_in.good());
    EXPECT_EQ(from_old.id.level_id.str(), std::string("1;4"));
    EXPECT_EQ(from_old.id.level_action_index, 0);
    EXPECT_EQ(from_old.file_name, "lake");

    // A newer record fails and leaves the info as it was.
    io::MemBuf newer;
    io::OStream newer_out(&newer);
    // The version byte is all this record holds.
    io::write_pod1(newer_out, std::uint8_t(2));
    io::IStream newer_in(&newer);
    LevelLaunchData kept("kept");
    EXPECT_THROW(kept.read(newer_in), std::exception);
    EXPECT_EQ(kept.file_name, "kept");
}

} // namespace
