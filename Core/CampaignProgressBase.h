#pragma once
// One player's state in the campaign: the current level and its next action, the level records,
// coins and scores, fouls, play time, carried items, objects taken per location, the diary and
// the level actions completed. Saved with the profile as a stream object; each campaign kind
// adds its grid of level records.
#include "Core/CampaignBase.h"
#include "Core/ChapterDescriptor.h"
#include "base/io/Object.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/modes/TakenObjInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarvo::game::logic {
class GamePacketSender;
}

namespace tarvo::game::core {

struct LevelInfo {
    LevelInfo();

    bool complete = false;
    // The number of the level's actions completed: the index of the next one.
    std::int32_t action_index = 0;
    std::int32_t score = 0;
    float time = 0;

    void write(io::OStream& out) const;
    void read(io::IStream& in);
};

struct DiaryRecord {
    std::string lang_xml_path;
    std::int32_t diary_chapter = 0;
};

// Score events: 0..4 raise money, the total and the level's score; 5 and 6 lower all three; 7
// (a trophy bought) lowers the money alone.
enum ScoreEvent : std::int32_t {
    score_event_level_complete,
    score_event_good_clicks,
    score_event_without_tips,
    score_event_bonus_task,
    score_event_taken_coins,
    score_event_foul,
    score_event_tips_bought,
    score_event_trophy_bought
};

class CampaignProgressBase : public io::Object, public logic::CampaignProgressData {
public:
    using TakenObjsInfo = std::vector<logic::TakenObjInfo>;
    using DiaryRecords = std::vector<DiaryRecord>;

    CampaignProgressBase();
    ~CampaignProgressBase() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    virtual void init(CampaignBase* campaign);
    virtual void set_level_curr(const LevelId& id);
    virtual void on_level_complete(const LevelId& id);
    virtual void on_level_action_start(const LevelId&, std::int32_t) {}
    virtual void on_level_action_complete(const LevelId& id, std::int32_t action_index);
    virtual void on_level_action_notice(const LevelId&, std::int32_t) {}
    virtual const ChapterDescriptor* chapter_curr() = 0;
    virtual std::vector<LevelId> levels_active() = 0;
    std::int32_t level_action_curr_index(const LevelId& id) { return level_info(id).action_index; }
    // Creates a default record for a level not seen before.
    virtual LevelInfo& level_info(const LevelId& id) = 0;
    virtual bool is_campaign_kind() const = 0;
    // Puts back what the level changes from the kept progress of its start: its record, the
    // score it added to the money and the total (all their change when no level is current),
    // its completed actions, the objects taken in
    // its locations, and the level's fouls and counter. What other levels won stays.
    void put_back_level(CampaignProgressBase& kept, const LevelId& id);

    // Stores both; false when the campaign is of another kind.
    bool attach(CampaignBase* campaign, logic::GamePacketSender* packets_sender);
    CampaignBase* campaign() const;
    const LevelId& level_id_curr() const { return m_level_id_curr; }
    std::int32_t level_score(const LevelId& id);
    void add_play_time(float seconds);
    float play_time() const { return m_play_time; }
    bool game_started() const { return m_game_started; }
    const std::vector<LevelActionID>& level_actions_completed() const {
        return m_level_actions_completed;
    }
    void set_level_actions_completed(const std::vector<LevelActionID>& ids) {
        m_level_actions_completed = ids;
    }
    const DiaryRecords& diary_records(std::int32_t chapter) const;
    void add_diary_record(const DiaryRecord& record);

    std::int32_t counter(std::int32_t) override { return m_counter; }
    void increase_counter(std::int32_t, std::int32_t amount) override { m_counter += amount; }
    void decrease_counter(std::int32_t, std::int32_t amount) override { m_counter -= amount; }
    void increase_fouls(std::int32_t, std::int32_t amount) override { m_fouls += amount; }
    void decrease_fouls(std::int32_t, std::int32_t amount) override { m_fouls -= amount; }
    // Kind 0: the current level's score; 1: money; 2: the running total; else 0.
    std::int32_t score(std::int32_t kind) override;
    void inc_score(std::int32_t amount, std::int32_t event) override;
    void dec_score(std::int32_t amount, std::int32_t event) override;
    // The list of the current action's location (its objects file), created when new.
    TakenObjsInfo& taken_objs_info_curr_location();
    void push_taken_obj_info(const logic::TakenObjInfo& info) {
        taken_objs_info_curr_location().push_back(info);
    }
    void clear_taken_objs_info_curr_location() { taken_objs_info_curr_location().clear(); }

    Items& items(std::int32_t) override { return m_items; }
    void add_item(std::int32_t, const std::string& name) override;
    bool remove_item(std::int32_t, const std::string& name) override;
    std::int32_t fouls(std::int32_t) override { return m_fouls; }
    const TakenObjRecords& taken_objs(std::int32_t) override;
    void clear_taken_objs(std::int32_t) override { clear_taken_objs_info_curr_location(); }
    void add_taken_obj(std::int32_t, const TakenObjRecord& record) override;

protected:
    // The kinds' empty grids after init and their cached answers after a level changes.
    virtual void clear_levels_info() = 0;
    virtual void level_records_changed() {}

private:
    void change_score(std::int32_t amount, bool level_part);

    CampaignBase* m_campaign = nullptr;
    logic::GamePacketSender* m_packets_sender = nullptr;
    LevelId m_level_id_curr;
    bool m_game_started = false;
    float m_play_time = 0;
    Items m_items;
    std::int32_t m_counter = 0;
    std::int32_t m_fouls = 0;
    std::int32_t m_money = 0;
    std::int32_t m_score_total = 0;
    std::map<std::string, TakenObjsInfo> m_taken_objs_info;
    std::vector<LevelActionID> m_level_actions_completed;
    std::map<std::int32_t, DiaryRecords> m_diary;
    TakenObjRecords m_taken_records;
};

} // namespace tarvo::game::core
