#pragma once
// The campaign description ("campaign.xml" in the levels folder): the file's value map, the
// campaign-wide values every kind shares, the name tables of campaign and foul kinds and the
// text forms of level ids ("chapter;level", "chapter;group;level", group ids "chapter; group").
#include "Core/LevelActionDescriptor.h"
#include "base/util/StrDup.h"
#include "base/xml/XmlValues.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::core {

class CampaignProgressBase;

using LevelId = BasicStrDup<char>;

enum CampaignType : std::int32_t {
    campaign_type_empty,
    campaign_type_graph,
    campaign_type_random_level,
    campaign_type_graph_groups
};

// The value map of "campaign.xml", loaded on the first call and kept for the run; a file that
// does not open raises and leaves the next call to try again.
const popcap::XmlAttributesReader& campaign_xml();
// Forgets the loaded map, for tests that write several campaigns in one run.
void testing_reset_campaign_xml();

// Exact names; an unknown one is logged and gives 0 ("empty").
std::int32_t campaign_type_from_str(const std::string& text);
std::int32_t fouls_type_from_str(const std::string& text);

LevelId level_id_from_indices(std::int32_t chapter, std::int32_t level);
LevelId level_id_from_group_indices(std::int32_t chapter, std::int32_t group, std::int32_t level);
// The numbers of a two-part id as parsed; a missing ";" or a negative number is a soft check.
std::int32_t chapter_index_from_id(const LevelId& id);
std::int32_t level_index_from_id(const LevelId& id);
std::pair<std::int32_t, std::int32_t> level_point_from_id(const LevelId& id);
struct GroupLevelPoint {
    std::int32_t chapter = 0;
    std::int32_t group = 0;
    std::int32_t level = 0;

    bool operator==(const GroupLevelPoint& o) const {
        return chapter == o.chapter && group == o.group && level == o.level;
    }
};
// A missing part is 0 without a message; a negative one is a soft check.
GroupLevelPoint group_level_point_from_id(const LevelId& id);

// The process-wide empty answers of the campaign queries.
const LevelId& empty_level_id();
const LevelActions& empty_level_actions();

class CampaignBase {
public:
    struct ScoreGroup {
        std::int32_t min = 0;
        std::int32_t max = 0;
    };

    // Reads the campaign-wide values of campaign_xml().
    explicit CampaignBase(std::int32_t kind);
    CampaignBase(const CampaignBase&) = delete;
    CampaignBase& operator=(const CampaignBase&) = delete;
    virtual ~CampaignBase();

    // A chapter holding one game action of the level file; the empty id where the kind has no
    // such chapters.
    virtual LevelId add_game_action_level(const std::string& level_file);
    virtual std::vector<LevelId> all_level_ids() const = 0;
    virtual const LevelActions& level_actions(const LevelId& id) const = 0;
    virtual std::int32_t chapter_index(const LevelId& id) const = 0;
    // A new, unbound progress of the kind's progress class.
    virtual std::unique_ptr<CampaignProgressBase> new_progress() const = 0;

    std::int32_t type = campaign_type_empty;
    std::int32_t num_fouls_for_level = 0;
    std::vector<ScoreGroup> score_groups;
};

} // namespace tarvo::game::core
