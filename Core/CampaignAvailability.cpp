/*
 * Walks a campaign's chapters in order and asks the caller's LevelComplete about ids built from
 * the indices. Graph and random_level ids have two parts, group ids three, so the id builder has
 * to match the campaign kind. Nothing is cached here: results follow the predicate at the moment
 * of the call. The active-level lists stop at the first chapter that yields something, and
 * graph_chapter_curr relies on that.
 */
#include "Core/CampaignAvailability.h"

#include "base/log/Log.h"

namespace tarvo::game::core {

namespace {

// The chapter is tested before the group because the group test indexes chapters with it. A bad
// pair is reported and answered with false, so callers can index freely after a true.
bool group_in_range(const CampaignGraphGroups& campaign, std::int32_t chapter, std::int32_t group) {
    const auto& chapters = campaign.chapters();
    const bool in_range = chapter >= 0 && std::size_t(chapter) < chapters.size() && group >= 0 &&
                          std::size_t(group) < chapters[std::size_t(chapter)].groups.size();
    if (!in_range)
        soft_check("chapter_index < campaign_().chapters().size() && group_index < "
                   "campaign_().chapters()[chapter_index].groups.size()");
    return in_range;
}

} // namespace

// Example: level 0 is complete, level 1 requires 0 and level 2 requires 1; the result is just
// "0;1". A chapter whose incomplete levels are all still closed adds nothing, and the search goes
// on to the next chapter.
std::vector<LevelId> graph_levels_active(const CampaignGraph& campaign,
                                         const LevelComplete& complete) {
    std::vector<LevelId> active;
    const auto& chapters = campaign.chapters();
    // The emptiness test runs between chapters, so the levels of one chapter are all gathered
    // before the loop ends.
    for (std::size_t c = 0; c < chapters.size() && active.empty(); ++c) {
        const auto chapter = std::int32_t(c);
        for (std::size_t l = 0; l < chapters[c].levels.size(); ++l) {
            const LevelId id = level_id_from_indices(chapter, std::int32_t(l));
            if (complete(id))
                continue;
            bool avail = true;
            // Required levels are indices within the same chapter. An empty list leaves avail
            // true, which is how the first levels open.
            for (std::int32_t v : chapters[c].levels[l].level_for_activation)
                if (!complete(level_id_from_indices(chapter, v))) {
                    avail = false;
                    break;
                }
            if (avail)
                active.push_back(id);
        }
    }
    return active;
}

// Looking at the front id is enough because graph_levels_active takes its levels from one chapter.
// The pointer goes into the campaign's own list and may dangle once add_game_action_level appends
// a chapter.
const ChapterDescriptor* graph_chapter_curr(const CampaignGraph& campaign,
                                            const std::vector<LevelId>& levels_active) {
    if (levels_active.empty())
        return nullptr;
    const std::int32_t c = chapter_index_from_id(levels_active.front());
    const auto& chapters = campaign.chapters();
    return c >= 0 && std::size_t(c) < chapters.size() ? &chapters[std::size_t(c)] : nullptr;
}

// A chapter without levels has nothing incomplete and is passed over.
std::int32_t random_chapter_curr_index(const CampaignRandomLevel& campaign,
                                       const LevelComplete& complete) {
    const auto& chapters = campaign.chapters();
    for (std::size_t c = 0; c < chapters.size(); ++c)
        for (std::size_t l = 0; l < chapters[c].levels.size(); ++l)
            if (!complete(level_id_from_indices(std::int32_t(c), std::int32_t(l))))
                return std::int32_t(c);
    return -1;
}

std::vector<LevelId> random_incomplete_levels(const CampaignRandomLevel& campaign,
                                              std::int32_t chapter, const LevelComplete& complete) {
    std::vector<LevelId> levels;
    const auto& chapters = campaign.chapters();
    // The -1 of random_chapter_curr_index ends here as an empty list, without a soft check.
    if (chapter < 0 || std::size_t(chapter) >= chapters.size())
        return levels;
    for (std::size_t l = 0; l < chapters[std::size_t(chapter)].levels.size(); ++l) {
        const LevelId id = level_id_from_indices(chapter, std::int32_t(l));
        if (!complete(id))
            levels.push_back(id);
    }
    return levels;
}

bool group_complete(const CampaignGraphGroups& campaign, std::int32_t chapter, std::int32_t group,
                    const LevelComplete& complete) {
    if (!group_in_range(campaign, chapter, group))
        return false;
    const auto& levels =
        campaign.chapters()[std::size_t(chapter)].groups[std::size_t(group)].levels;
    for (std::size_t l = 0; l < levels.size(); ++l)
        if (!complete(level_id_from_group_indices(chapter, group, std::int32_t(l))))
            return false;
    return true;
}

// Required groups belong to the same chapter. A listed index that names no group makes
// group_complete false, so the group stays closed. Completion of the group itself is not asked, so
// a finished group still counts as available.
bool group_avail(const CampaignGraphGroups& campaign, std::int32_t chapter, std::int32_t group,
                 const LevelComplete& complete) {
    if (!group_in_range(campaign, chapter, group))
        return false;
    for (std::int32_t v :
         campaign.chapters()[std::size_t(chapter)].groups[std::size_t(group)].group_for_activation)
        if (!group_complete(campaign, chapter, v, complete))
            return false;
    return true;
}

std::vector<LevelId> groups_levels_active(const CampaignGraphGroups& campaign,
                                          const LevelComplete& complete) {
    std::vector<LevelId> active;
    const auto& chapters = campaign.chapters();
    for (std::size_t c = 0; c < chapters.size() && active.empty(); ++c) {
        const auto chapter = std::int32_t(c);
        for (std::size_t g = 0; g < chapters[c].groups.size(); ++g) {
            const auto group = std::int32_t(g);
            if (!group_avail(campaign, chapter, group, complete))
                continue;
            for (std::size_t l = 0; l < chapters[c].groups[g].levels.size(); ++l) {
                const LevelId id = level_id_from_group_indices(chapter, group, std::int32_t(l));
                // Available groups include finished ones; this test keeps their levels out.
                if (!complete(id))
                    active.push_back(id);
            }
        }
    }
    return active;
}

// May differ from the chapter of groups_levels_active: if chapter 0 has incomplete levels just in
// closed groups and chapter 1 has an open one, this gives chapter 0 while the active levels come
// from chapter 1.
const ChapterDescriptor* groups_chapter_curr(const CampaignGraphGroups& campaign,
                                             const LevelComplete& complete) {
    const auto& chapters = campaign.chapters();
    for (std::size_t c = 0; c < chapters.size(); ++c)
        for (std::size_t g = 0; g < chapters[c].groups.size(); ++g)
            for (std::size_t l = 0; l < chapters[c].groups[g].levels.size(); ++l)
                if (!complete(level_id_from_group_indices(std::int32_t(c), std::int32_t(g),
                                                          std::int32_t(l))))
                    return &chapters[c];
    return nullptr;
}

} // namespace tarvo::game::core
