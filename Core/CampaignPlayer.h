#pragma once
// The campaign player: the profile property that holds what the game remembers of one player
// (the player id naming the save folder, the game mode, the lives and points carried between
// levels, the campaign progress, the tutor lessons taught, quest marks, trophies bought and the
// statistics records). Its stream body is the property body of the profiles file and the
// content of a restart point's "player_data.dat".
#include "Core/CampaignProgressBase.h"
#include "Core/Profile.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/game/TrophyShopItem.h"
#include "platform/os/Guid.h"
#include "popcap/Statistics.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {
class GamePacketSender;
}

namespace tarvo::game::core {

class CampaignBase;

struct CampaignModeRecord {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
    bool first_flag = true;
    bool second_flag = true;
    std::vector<std::uint32_t> values;

    void reset() { *this = CampaignModeRecord(); }
};

struct TutorLesson {
    bool taught = false;
    std::int32_t times_taught = 0;
};

// 32 characters of "1234567890ABCDEF": the four little-endian words of the GUID, each from its
// lowest four bits up.
std::string guid_to_player_id(const os::Guid& guid);
// An id in the form this game makes: 32 characters of digits and capitals A to F, with the mode
// suffix "S" or without. Only such an id may name a folder.
bool is_player_id(const std::string& id);

class CampaignPlayer : public ProfileProperty, public gui::SimpleGameCreator::PlayerProgress {
public:
    static constexpr const char* type_name = "class tarvo::game::core::CampaignPlayer";
    static constexpr int mode_count = 2;

    using TutorLessons = std::vector<TutorLesson>;
    using ProgressPtr = boost::shared_ptr<CampaignProgressBase>;

    CampaignPlayer();
    ~CampaignPlayer() override;
    CampaignPlayer(const CampaignPlayer&) = default;
    CampaignPlayer& operator=(const CampaignPlayer&) = default;

    void write(io::OStream& out) const override;
    // A stored player id not in the form this game makes is dropped (a new one is made on first
    // use): the id names a folder.
    void read(io::IStream& in) override;

    void set_packets_sender(logic::GamePacketSender* sender) { m_packets_sender = sender; }
    // Made on first use; "S" appended in any game mode but the campaign's, so that single-mode
    // saves have a folder of their own. The stored id never holds the "S".
    std::string player_id();
    const std::string& stored_player_id() const { return m_player_id; }
    // Binds the player to the save folder of that id (without the mode suffix); an id not in
    // the form this game makes is ignored.
    void adopt_player_id(const std::string& id) {
        if (id.size() == 32 && is_player_id(id))
            m_player_id = id;
    }

    // Carried lives and points exist in game mode 0 only.
    bool has_carry_over() const { return m_game_mode == 0 && m_carry_over; }
    void set_carry_over(bool on);
    std::pair<std::int32_t, std::int32_t> carried_values() const {
        return {m_carried_lives, m_carried_points};
    }
    void set_carried_values(std::int32_t lives, std::int32_t points);

    const TutorLessons& tutor_lessons() const { return m_tutor_lessons; }
    void set_tutor_lessons(const TutorLessons& lessons) { m_tutor_lessons = lessons; }
    bool lesson_taught(std::int32_t lesson) const;
    std::int32_t lesson_teach_count(std::int32_t lesson) const;
    void mark_lesson_taught(std::int32_t lesson);
    void count_lesson_teach(std::int32_t lesson);

    const std::set<std::string>& quest_marks() const { return m_quest_marks; }
    void add_quest_mark(const std::string& mark) { m_quest_marks.insert(mark); }
    const std::vector<TrophyId>& bought_trophies() const { return m_bought_trophies; }
    void add_bought_trophy(const TrophyId& id) { m_bought_trophies.push_back(id); }

    // Puts back what the level changes from the player kept at its start (its progress, the
    // level statistics and the lives and points carried into it, with their flag); the rest stays
    // as it is.
    void put_back_level(CampaignPlayer& kept, const LevelId& id);

    // Binds the campaign; false when the saved progress is not of the campaign's kind (a new
    // campaign is then started).
    bool init_campaign(CampaignBase* campaign);
    // A new progress of the campaign: quest marks and trophies dropped, the torch given.
    void new_campaign(CampaignBase* campaign);
    CampaignBase* campaign() const { return m_campaign; }

    std::int32_t game_mode() const { return m_game_mode; }
    void set_game_mode(std::int32_t mode) { m_game_mode = mode; }
    bool mode_choice_unlocked() const { return m_mode_choice_unlocked; }
    void set_mode_choice_unlocked(bool on) { m_mode_choice_unlocked = on; }
    // Modes beyond the two records answer a scratch record after a soft check.
    PlayStatistics& mode_statistics(std::int32_t mode);
    CampaignModeRecord& mode_record(std::int32_t mode);
    PlayStatistics& statistics() { return m_statistics; }
    std::map<std::string, PlayStatistics>& named_statistics() { return m_named_statistics; }
    const ProgressPtr& progress() const { return m_progress; }
    void set_progress(const ProgressPtr& progress) { m_progress = progress; }

    // What the creator of a level's game reads and sets.
    logic::CampaignProgressData* campaign_data() override { return m_progress.get(); }
    int mode_index() override { return m_game_mode; }
    bool carry_lives_and_points() override { return has_carry_over(); }
    std::pair<int, int> lives_and_points() override { return carried_values(); }
    void reset_level_stats(int mode) override { mode_statistics(mode) = PlayStatistics(); }
    void set_level_stats_points(int mode, int points) override {
        mode_statistics(mode).m_points = points;
    }
    void set_level_stats_time(int mode, float time) override {
        mode_statistics(mode).m_game_time = time;
    }

private:
    void bind(CampaignBase* campaign);

    CampaignBase* m_campaign = nullptr;
    logic::GamePacketSender* m_packets_sender = nullptr;
    std::uint8_t m_flag = 1;
    std::string m_player_id;
    bool m_carry_over = false;
    std::int32_t m_carried_lives = 0;
    std::int32_t m_carried_points = 0;
    std::array<PlayStatistics, mode_count> m_mode_statistics{};
    PlayStatistics m_statistics;
    std::map<std::string, PlayStatistics> m_named_statistics;
    std::int32_t m_game_mode = 0;
    bool m_mode_choice_unlocked = false;
    std::array<std::array<std::int32_t, 3>, 24> m_triples{};
    std::array<CampaignModeRecord, mode_count> m_mode_records{};
    std::array<std::int32_t, 24> m_values{};
    std::int32_t m_value = 0;
    std::array<std::int32_t, 3> m_three_values{};
    TutorLessons m_tutor_lessons;
    std::set<std::string> m_quest_marks;
    ProgressPtr m_progress;
    std::vector<TrophyId> m_bought_trophies;
};

} // namespace tarvo::game::core
