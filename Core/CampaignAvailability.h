#pragma once
// Which levels a player may play now and which chapter is current, for each campaign kind,
// from the completion of the levels alone. The progress of each kind asks these with its own
// level records (a level without a record is not complete).
#include "Core/CampaignKinds.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tarvo::game::core {

using LevelComplete = std::function<bool(const LevelId&)>;

// Graph: the incomplete levels whose required levels are all complete, of the first chapter
// that has any.
std::vector<LevelId> graph_levels_active(const CampaignGraph& campaign,
                                         const LevelComplete& complete);
// The chapter of the first active level; null when there is none.
const ChapterDescriptor* graph_chapter_curr(const CampaignGraph& campaign,
                                            const std::vector<LevelId>& levels_active);

// Random level: the first chapter with an incomplete level; -1 when every level is complete.
std::int32_t random_chapter_curr_index(const CampaignRandomLevel& campaign,
                                       const LevelComplete& complete);
// The incomplete levels of a chapter in order (empty for an index out of range).
std::vector<LevelId> random_incomplete_levels(const CampaignRandomLevel& campaign,
                                              std::int32_t chapter, const LevelComplete& complete);

// Graph groups. A group without levels is complete; a group out of range is neither complete
// nor available (soft check).
bool group_complete(const CampaignGraphGroups& campaign, std::int32_t chapter, std::int32_t group,
                    const LevelComplete& complete);
bool group_avail(const CampaignGraphGroups& campaign, std::int32_t chapter, std::int32_t group,
                 const LevelComplete& complete);
// The incomplete levels of the available groups of the first chapter that has any.
std::vector<LevelId> groups_levels_active(const CampaignGraphGroups& campaign,
                                          const LevelComplete& complete);
// The first chapter with an incomplete level, whether its group is available or not.
const ChapterDescriptor* groups_chapter_curr(const CampaignGraphGroups& campaign,
                                             const LevelComplete& complete);

} // namespace tarvo::game::core
