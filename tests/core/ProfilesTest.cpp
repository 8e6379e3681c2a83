// The profiles manager over a temporary per-user folder: the list's operations, the file's
// round trip with real campaign players (and the count marker), type-checked properties, and
// what a damaged file or a failing or killed save leaves of the player's profiles.
#include "Core/CampaignKinds.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgress.h"
#include "Core/ProfilesManager.h"
#include "base/io/Factory.h"
#include "base/io/SharedRefs.h"
#include "logic/game/GamePacketSender.h"
#include "tests/core/CampaignFixture.h"
#include "tests/support/FileFaults.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace tarvo::test {
namespace {

using namespace game::core;
using ProfilePtr = ProfilesManager::ProfilePtr;

// A property stored under the campaign player's key while being of another class.
struct Impostor : ProfileProperty {
    // The key is the campaign player's, so has_property<CampaignPlayer>() answers true for an
    // Impostor while property<CampaignPlayer>() gives null.
    static constexpr const char* type_name = CampaignPlayer::type_name;
    // One byte is written and one byte is read back, so the stream stays in step and a failed read
    // comes from the class, not from a wrong length.
    void write(io::OStream& out) const override { io::write_pod1(out, std::uint8_t(0)); }
    void read(io::IStream& in) override {
        std::uint8_t version = 0;
        io::read_pod1(in, version);
    }
};
// The registered class name differs from type_name: by class the object is an Impostor, and by key
// a campaign player. That mismatch is what the read has to notice.
Factory<Impostor, 3> impostor_factory("class tarvo::test::Impostor");

ProfilePtr named(const std::string& name) {
    return boost::make_shared<Profile>(name);
}

// The names come in index order, so comparing them checks the places in the list as well as its
// content.
std::vector<std::string> names(const ProfilesManager& profiles) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < profiles.count(); ++i)
        out.push_back(profiles.profile_at(i)->name());
    return out;
}

using Names = std::vector<std::string>;

class ProfilesTest : public CampaignFixture {
protected:
    // The base goes first; the log is started here because the damage tests count lines with
    // log_count.
    void SetUp() override {
        CampaignFixture::SetUp();
        start_logging("[!] =* [*] e=* w=*");
    }
    std::string file() const { return dir / "saves/profiles.dat"; }

    // set_path is what reads the file: the tests look at the list right after open() without
    // calling load(). The manager also saves when it is destroyed, so the scope of the returned
    // pointer decides when the file is written.
    std::unique_ptr<ProfilesManager> open() const {
        auto profiles = std::make_unique<ProfilesManager>();
        profiles->set_path(file());
        return profiles;
    }
    // Saves (on leaving) a file of profiles of these names.
    void save_names(const Names& list) const {
        // The manager starts with what the file already holds, so the old profiles are taken out
        // first. Index 0 stays valid while the count is above zero, because the last profile moves
        // into the gap.
        auto profiles = open();
        while (profiles->count() > 0)
            profiles->remove_at(0);
        for (const std::string& name : list)
            profiles->add(named(name));
    }
    // The names in the file as a fresh manager reads them (it saves them back on leaving).
    Names names_on_disk() const { return names(*open()); }
};

TEST_F(ProfilesTest, TheListFindsByExactNameAddsOnlyNewNamesAndRemovesByMovingTheLast) {
    ProfilesManager profiles;
    // The pointer is kept so that find can be checked for this very object and not merely for an
    // equal name.
    const ProfilePtr first = named("Ann");
    for (const ProfilePtr& p : {named("A"), named("B"), named("C")})
        profiles.add(p);
    // From A, B, C the last one, C, moves into place 0, which gives C, B. Code that keeps an index
    // across a removal may then point at another profile.
    profiles.remove_at(0);
    EXPECT_EQ(names(profiles), (Names{"C", "B"}));
    // Index 1 is the last one here, so nothing has to move and C keeps its place.
    profiles.remove_at(1);
    EXPECT_EQ(names(profiles), (Names{"C"}));

    profiles.add(first);
    // This is another object with a name already in the list. It is left out and the first one
    // stays, as the find below shows.
    profiles.add(named("Ann"));
    profiles.add(named("ann"));
    EXPECT_EQ(names(profiles), (Names{"C", "Ann", "ann"})) << "letter case makes another name";
    EXPECT_EQ(profiles.find("Ann"), first);
    EXPECT_EQ(profiles.index_of("ann"), 2u);
    // A name that is not found answers the count, one past the last index. Compare with count()
    // before using the result as an index.
    EXPECT_EQ(profiles.index_of("An"), profiles.count());
    EXPECT_FALSE(profiles.contains("ANN"));
    EXPECT_FALSE(profiles.find("nobody"));
    // The list holds three profiles, so 3 is the first index out of range; it gives a null
    // pointer.
    EXPECT_FALSE(profiles.profile_at(3));
    EXPECT_FALSE(profiles.save()) << "no path, no file";
}

TEST_F(ProfilesTest, AMissingFileLeavesTheListAndACountAfterTheMarkerIsRead) {
    // The saves folder does not exist yet. Setting the path must neither fail nor create the file.
    auto profiles = open();
    EXPECT_EQ(profiles->count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file()));

    // The file is built by hand. In it -2 is the marker standing before the real count, 3, and the
    // three profiles follow as shared objects.
    MemoryStreams streams;
    io::OStream& out = *streams.out;
    out.write_header();
    io::write_pod4(out, std::int32_t(0));
    io::write_pod4(out, std::int32_t(-2));
    io::write_pod4(out, std::int32_t(3));
    for (const char* name : {"a", "b", "c"})
        io::write_shared(out, named(name));
    std::filesystem::create_directories(dir / "saves");
    dir.write("saves/profiles.dat", streams.bytes());
    // The path was set while there was no file, so this one has to be read by an explicit load.
    EXPECT_TRUE(profiles->load());
    EXPECT_EQ(names(*profiles), (Names{"a", "b", "c"}));
}

TEST_F(ProfilesTest, CampaignPlayersWithTheirProgressRoundTripByteForByte) {
    // The level has two actions, so completing action 0 leaves it half done and the list of
    // completed actions has something to carry through the file.
    write_campaign("type=\"graph\"", "<chapter0 background=\"a\"><level0 level_button_id=\"b\">"
                                     "<action0 type=\"game\" fname=\"f\"/>"
                                     "<action1 type=\"game\" fname=\"f\"/></level0></chapter0>");
    const auto campaign = create_campaign(campaign_type_graph);
    // The player is given a plain pointer to the bus. Declared before the player and the profile
    // that shares it, the bus is destroyed after both.
    game::logic::GamePacketSender bus;
    auto player = boost::make_shared<CampaignPlayer>();
    player->set_packets_sender(&bus);
    player->new_campaign(campaign.get());
    const std::string id = player->player_id();
    // inc_score names no level. The current level is set first, and the 5 points are later found
    // under "0;0".
    player->progress()->set_level_curr("0;0");
    player->progress()->inc_score(5, score_event_level_complete);
    player->progress()->on_level_action_complete("0;0", 0);
    player->add_quest_mark("met_owl");
    player->add_bought_trophy({1, 2, 3});
    player->count_lesson_teach(2);
    player->set_carry_over(true);
    player->set_carried_values(3, 250);
    player->set_level_stats_points(1, 9);
    const ProfilePtr ann = named("ann");
    ann->set_property(player);
    {
        // Leaving this block destroys the manager and so writes the file; the bytes can be read
        // only after that.
        auto profiles = open();
        profiles->add(ann);
        profiles->add(named("bob"));
    }
    // The bytes are kept before the file is opened again, since the next manager writes to the
    // same path.
    const std::string saved = dir.read("saves/profiles.dat");

    auto profiles = open();
    ASSERT_EQ(names(*profiles), (Names{"ann", "bob"}));
    EXPECT_FALSE(profiles->find("bob")->has_property<CampaignPlayer>());
    const auto back = profiles->find("ann")->property<CampaignPlayer>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->player_id(), id);
    EXPECT_EQ(back->carried_values(), std::make_pair(3, 250));
    EXPECT_EQ(back->mode_statistics(1).m_points, 9);
    // progress() gives a base pointer, so the cast is what shows that the graph progress came back
    // as its own class.
    ASSERT_TRUE(dynamic_cast<CampaignGraphProgress*>(back->progress().get()));
    // The campaign itself is handed to the read player again here; true means that the stored
    // progress fits it.
    EXPECT_TRUE(back->init_campaign(campaign.get()));
    EXPECT_EQ(back->progress()->level_score("0;0"), 5);
    EXPECT_EQ(back->progress()->level_actions_completed(),
              player->progress()->level_actions_completed());
    // Saving what was just read must give the same bytes. A field that is lost, defaulted or
    // reordered on the way would show here even if none of the checks above looks at it.
    EXPECT_TRUE(profiles->save());
    EXPECT_EQ(dir.read("saves/profiles.dat"), saved);
}

TEST_F(ProfilesTest, APropertyOfAnotherClassThanItsKeyFailsTheRead) {
    const ProfilePtr ann = named("ann");
    ann->set_property(boost::make_shared<Impostor>());
    // The premise of the test: the key matches and the class does not. Without it the failed read
    // below would prove nothing.
    ASSERT_TRUE(ann->has_property<CampaignPlayer>());
    EXPECT_FALSE(ann->property<CampaignPlayer>());
    {
        auto profiles = open();
        // bob goes in before ann, so the read has a whole profile in hand when it meets the
        // Impostor. In the other order the list would have nothing to keep.
        profiles->add(named("bob"));
        profiles->add(ann);
    }
    auto profiles = open();
    EXPECT_EQ(log_count("The profiles file " + file() + " is damaged"), 1u);
    EXPECT_EQ(names(*profiles), (Names{"bob"})) << "the profiles before the damage stay";
    EXPECT_TRUE(std::filesystem::exists(file() + ".damaged"));
}

TEST_F(ProfilesTest, ADamagedFileIsReportedKeptAndTheBackupRead) {
    save_names({"ann"});
    save_names({"ann", "bob"}); // the backup holds ann alone
    const std::string good = dir.read("saves/profiles.dat");
    // Only the last three bytes are missing, so the file begins correctly and the fault shows late
    // in the reading.
    const std::string damaged = good.substr(0, good.size() - 3);
    dir.write("saves/profiles.dat", damaged);

    auto profiles = open();
    EXPECT_EQ(log_count("The profiles file " + file() + " is damaged"), 1u);
    EXPECT_EQ(dir.read("saves/profiles.dat.damaged"), damaged);
    EXPECT_EQ(names(*profiles), (Names{"ann"}));
    profiles->add(named("cid"));
    EXPECT_TRUE(profiles->save());
    EXPECT_NE(dir.read("saves/profiles.dat.bak"), damaged) << "damage never becomes the backup";
    // The manager has to go before names_on_disk opens another one on the same path; left alive,
    // it would write the file again at the end of the test.
    profiles.reset();
    EXPECT_EQ(names_on_disk(), (Names{"ann", "cid"}));
    EXPECT_EQ(dir.read("saves/profiles.dat.damaged"), damaged);
}

TEST_F(ProfilesTest, ADamagedFileThatCannotBeKeptIsNotWrittenOver) {
    std::filesystem::create_directories(dir / "saves");
    dir.write("saves/profiles.dat", "garbage");
    // Folders take up the names a kept copy could have: the plain ".damaged" and then "-2" to
    // "-99", 99 names in all. There is no "-1", because numbering starts with the second copy.
    std::filesystem::create_directories(dir / "saves/profiles.dat.damaged");
    for (int n = 2; n <= 99; ++n)
        std::filesystem::create_directories(dir /
                                            ("saves/profiles.dat.damaged-" + std::to_string(n)));
    {
        auto profiles = open();
        EXPECT_EQ(profiles->count(), 0u);
        profiles->add(named("ann"));
        // With no copy kept, the damaged file is the one record of the player's profiles, so the
        // save is refused although the list in memory is good.
        EXPECT_FALSE(profiles->save());
    }
    EXPECT_EQ(dir.read("saves/profiles.dat"), "garbage");
    EXPECT_GE(log_count("The profiles file " + file() + " is not saved"), 2u)
        << "the save and the one on leaving";
}

// Saves of {ann} over {ann} (so that a backup exists) and the bytes of {ann, bob}.
class ProfilesFaultTest : public ProfilesTest {
protected:
    // The expected new bytes come from an ordinary save of both names. prepare() then wipes the
    // folder, so this file does not become the backup of the rounds.
    void SetUp() override {
        ProfilesTest::SetUp();
        save_names({"ann", "bob"});
        new_bytes = dir.read("saves/profiles.dat");
        prepare();
    }
    // Also run before every round of the kill loop, so each starts from the same files and the
    // same unsaved change.
    void prepare() {
        // The old manager saves as it is destroyed. It must go before the folder is removed, or it
        // would write its file into the fresh one.
        profiles.reset();
        std::filesystem::remove_all(dir / "saves");
        save_names({"ann"});
        save_names({"ann"});
        old_bytes = dir.read("saves/profiles.dat");
        profiles = open();
        // bob is in memory only: the save under test is the one that has to bring him to the disk.
        profiles->add(named("bob"));
    }

    std::unique_ptr<ProfilesManager> profiles;
    std::string old_bytes;
    std::string new_bytes;
    // Declared before program_folder, which is initialised from its path; members are built in the
    // order of declaration.
    const test::ScopedCurrentFolder program;
    const Names program_folder = names_in(program.path());
    const Names saves_folder{"profiles.dat", "profiles.dat.bak"};
};

TEST_F(ProfilesFaultTest, ASaveRefusedAtAnyCallLeavesTheOldFileOrTheNewOne) {
    // The three functions restore the files, do the save and check the result. The save's own
    // answer picks the expected bytes: true must mean the new file and false the untouched old
    // one.
    const std::size_t refusals = refuse_each_call(
        [&] { prepare(); }, [&] { return profiles->save(); },
        [&](std::size_t nth, bool saved) {
            EXPECT_EQ(dir.read("saves/profiles.dat"), saved ? new_bytes : old_bytes) << nth;
            EXPECT_EQ(names_in(dir / "saves"), saves_folder) << nth;
        });
    // A lower bound, so that the test cannot pass by having refused nothing.
    EXPECT_GE(refusals, 5u);
    profiles.reset();
    EXPECT_EQ(names_on_disk(), (Names{"ann", "bob"}));
    EXPECT_EQ(names_in(program.path()), program_folder);
}

TEST_F(ProfilesFaultTest, ASaveKilledAtAnyCallLeavesTheOldFileOrTheNewOne) {
    int kills = 0;
    // Round kills = 0 stops the save at its call 1, the next at call 2, and so on. If a save makes
    // seven such calls, the eighth round is not killed and the loop ends with kills == 7.
    for (;; ++kills) {
        prepare();
        if (!killed_at(kills + 1, [&] { profiles->save(); }))
            break;
        // A killed save gives no answer to choose by, so either whole content is accepted, but no
        // mixture of the two.
        const std::string file = dir.read("saves/profiles.dat");
        EXPECT_TRUE(file == old_bytes || file == new_bytes) << kills;
        // The next save takes up what the killed one left.
        ASSERT_TRUE(profiles->save()) << kills;
        EXPECT_EQ(dir.read("saves/profiles.dat"), new_bytes) << kills;
        EXPECT_EQ(names_in(dir / "saves"), saves_folder) << kills;
    }
    EXPECT_GE(kills, 5);
    // Destroyed first, so that its closing save is done before another manager reads the file.
    profiles.reset();
    EXPECT_EQ(names_on_disk(), (Names{"ann", "bob"}));
    EXPECT_EQ(names_in(program.path()), program_folder);
}

} // namespace
} // namespace tarvo::test
