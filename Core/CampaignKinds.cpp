/*
 * Holds the chapter lists of the three campaign kinds and answers questions about level ids from
 * them. Each constructor fills its list from the map of campaign_xml(), and after that
 * add_game_action_level is the one method that changes a list. A lookup splits the id into
 * numbers, checks them against the nested vectors and returns the descriptor's data, or a shared
 * empty value after a soft check. campaign_type and create_campaign tie the file's type name to
 * the class that is built.
 */
#include "Core/CampaignKinds.h"

#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/util/Text.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::core {

namespace {

// Negative indices are out of range too.
bool in_range(std::int32_t index, std::size_t size) {
    return index >= 0 && std::size_t(index) < size;
}

// The level of a graph or random_level chapter list, null (after the soft check) when the id
// names none.
template <class Chapter>
const typename decltype(Chapter::levels)::value_type*
find_level(const std::vector<Chapter>& chapters, const LevelId& id, const char* check) {
    const auto point = level_point_from_id(id);
    // The order matters: the second test indexes chapters with the number the first one has
    // accepted.
    if (!in_range(point.first, chapters.size()) ||
        !in_range(point.second, chapters[std::size_t(point.first)].levels.size())) {
        soft_check(check);
        return nullptr;
    }
    // Points into the campaign's vectors, so it must not be kept across a change of the chapter
    // list.
    return &chapters[std::size_t(point.first)].levels[std::size_t(point.second)];
}

// Ids come out by chapter, then by level, with the same indices find_level accepts, so each of
// them can be looked up again.
template <class Chapter> std::vector<LevelId> two_part_ids(const std::vector<Chapter>& chapters) {
    std::vector<LevelId> ids;
    for (std::size_t c = 0; c < chapters.size(); ++c)
        for (std::size_t l = 0; l < chapters[c].levels.size(); ++l)
            ids.push_back(level_id_from_indices(std::int32_t(c), std::int32_t(l)));
    return ids;
}

// These texts are messages for soft_check; the real tests are written out in the lookups, so a
// changed condition needs its text changed too.
const char* const graph_range_check = "chapter < chapters.size() && level < "
                                      "chapters[chapter].levels_num()";
const char* const random_range_check = "chapter < chapters.size() && level < "
                                       "chapters[chapter].levels.size()";
const char* const group_range_check = "chapter < m->chapters.size() && group < "
                                      "m->chapters[chapter].groups.size()";
const char* const group_level_range_check =
    "chapter < m->chapters.size() && group < m->chapters[chapter].groups.size() && level < "
    "m->chapters[chapter].groups[group].button_descriptor.group_descriptor.levels.size()";

} // namespace

namespace campaign {
CampaignButtonsInterface::~CampaignButtonsInterface() = default;
CampaignLevelsGroupInterface::~CampaignLevelsGroupInterface() = default;
} // namespace campaign

// Graph

struct CampaignGraph::Impl_ {
    std::vector<ChapterGraphDescriptor> chapters;
};

// The base constructor runs first and reads the campaign-wide values; m has to exist before
// read_chapters fills it.
CampaignGraph::CampaignGraph() : CampaignBase(campaign_type_graph), m(new Impl_) {
    read_chapters(m->chapters, campaign_xml());
}

// Defined here because the unique_ptr can delete Impl_ only where the struct is complete.
CampaignGraph::~CampaignGraph() = default;

LevelId CampaignGraph::add_game_action_level(const std::string& level_file) {
    ChapterGraphDescriptor chapter;
    // The index is the list size before the append: with 3 chapters the new one is 3 and the
    // returned id is "3;0".
    chapter.index = std::int32_t(m->chapters.size());
    chapter.start_level = empty_level_id();
    auto data = boost::make_shared<LevelActionData_Game>();
    data->fname = level_file;
    LevelActionDescriptor action;
    action.type = LevelActionDescriptor::game;
    action.data = data;
    chapter.levels.emplace_back();
    chapter.levels.back().actions.push_back(action);
    // May move the stored chapters, so pointers and references to them taken before this call can
    // dangle.
    m->chapters.push_back(std::move(chapter));
    // The index is read from the stored chapter because the local one has been moved from.
    return level_id_from_indices(m->chapters.back().index, 0);
}

std::vector<LevelId> CampaignGraph::all_level_ids() const {
    return two_part_ids(m->chapters);
}

// The reference is to the campaign's own descriptor or to the process-wide empty list, so a caller
// gets something to iterate even for a bad id.
const LevelActions& CampaignGraph::level_actions(const LevelId& id) const {
    const auto* level = find_level(m->chapters, id, graph_range_check);
    return level ? level->actions : empty_level_actions();
}

// The number is not compared with the chapter list: "9;0" gives 9 in a campaign of three chapters.
std::int32_t CampaignGraph::chapter_index(const LevelId& id) const {
    return chapter_index_from_id(id);
}

BasicStrDup<char> CampaignGraph::level_button_id(const LevelId& id) const {
    const auto* level = find_level(m->chapters, id, graph_range_check);
    return level ? BasicStrDup<char>(level->level_button_id) : empty_level_id();
}

const std::vector<ChapterGraphDescriptor>& CampaignGraph::chapters() const {
    return m->chapters;
}

// Random level

struct CampaignRandomLevel::Impl_ {
    std::vector<ChapterDescriptorArray> chapters;
};

CampaignRandomLevel::CampaignRandomLevel()
    : CampaignBase(campaign_type_random_level), m(new Impl_) {
    read_chapters(m->chapters, campaign_xml());
}

CampaignRandomLevel::~CampaignRandomLevel() = default;

std::vector<LevelId> CampaignRandomLevel::all_level_ids() const {
    return two_part_ids(m->chapters);
}

const LevelActions& CampaignRandomLevel::level_actions(const LevelId& id) const {
    const auto* level = find_level(m->chapters, id, random_range_check);
    return level ? level->actions : empty_level_actions();
}

std::int32_t CampaignRandomLevel::chapter_index(const LevelId& id) const {
    return chapter_index_from_id(id);
}

// Returned by value, so the result does not hang on the descriptor.
BasicStrDup<char> CampaignRandomLevel::level_button_id(const LevelId& id) const {
    const auto* level = find_level(m->chapters, id, random_range_check);
    return level ? BasicStrDup<char>(level->level_button_id) : empty_level_id();
}

const std::vector<ChapterDescriptorArray>& CampaignRandomLevel::chapters() const {
    return m->chapters;
}

// Graph groups

struct CampaignGraphGroups::Impl_ {
    std::vector<ChapterGraphGroupsDescriptor> chapters;

    // The group, null (after the soft check) when the numbers name none.
    const LevelsGroupDescriptor* group(std::int32_t chapter, std::int32_t group) const {
        // The chapter is accepted before it is used to reach its groups.
        if (!in_range(chapter, chapters.size()) ||
            !in_range(group, chapters[std::size_t(chapter)].groups.size())) {
            soft_check(group_range_check);
            return nullptr;
        }
        return &chapters[std::size_t(chapter)].groups[std::size_t(group)];
    }
};

CampaignGraphGroups::CampaignGraphGroups()
    : CampaignBase(campaign_type_graph_groups), m(new Impl_) {
    read_chapters(m->chapters, campaign_xml());
}

CampaignGraphGroups::~CampaignGraphGroups() = default;

// A group without levels contributes no id, so the ids alone do not show that it exists.
std::vector<LevelId> CampaignGraphGroups::all_level_ids() const {
    std::vector<LevelId> ids;
    for (std::size_t c = 0; c < m->chapters.size(); ++c)
        for (std::size_t g = 0; g < m->chapters[c].groups.size(); ++g)
            for (std::size_t l = 0; l < m->chapters[c].groups[g].levels.size(); ++l)
                ids.push_back(
                    level_id_from_group_indices(std::int32_t(c), std::int32_t(g), std::int32_t(l)));
    return ids;
}

const LevelActions& CampaignGraphGroups::level_actions(const LevelId& id) const {
    const GroupLevelPoint p = group_level_point_from_id(id);
    // Tested in full here instead of through m->group, so that one message covers all three
    // numbers. Each test indexes with the numbers accepted before it.
    if (!in_range(p.chapter, m->chapters.size()) ||
        !in_range(p.group, m->chapters[std::size_t(p.chapter)].groups.size()) ||
        !in_range(p.level,
                  m->chapters[std::size_t(p.chapter)].groups[std::size_t(p.group)].levels.size())) {
        soft_check(group_level_range_check);
        return empty_level_actions();
    }
    return m->chapters[std::size_t(p.chapter)]
        .groups[std::size_t(p.group)]
        .levels[std::size_t(p.level)]
        .actions;
}

// As with the other kinds, the number is not compared with the chapter list.
std::int32_t CampaignGraphGroups::chapter_index(const LevelId& id) const {
    return group_level_point_from_id(id).chapter;
}

// The level number plays no part in the lookup: "0;1;99" still gives the button of group 1 in
// chapter 0.
BasicStrDup<char> CampaignGraphGroups::level_button_id(const LevelId& id) const {
    const GroupLevelPoint p = group_level_point_from_id(id);
    const LevelsGroupDescriptor* group = m->group(p.chapter, p.group);
    return group ? BasicStrDup<char>(group->level_button_id) : empty_level_id();
}

// Made from the numbers alone, without asking whether the group exists. group_level_ids reads this
// text back and does the range check.
std::string CampaignGraphGroups::group_id(const LevelId& id) const {
    const GroupLevelPoint p = group_level_point_from_id(id);
    return to_string_vector2(p.chapter, p.group);
}

std::vector<LevelId> CampaignGraphGroups::group_level_ids(const std::string& group_id) const {
    const math::Vector2<int> v = lib::string_to_vector2i(group_id, true);
    std::vector<LevelId> ids;
    // Group "2; 1" with three levels gives "2;1;0", "2;1;1" and "2;1;2". Numbers that name no
    // group leave the list empty after the soft check.
    if (const LevelsGroupDescriptor* group = m->group(v.x, v.y))
        for (std::size_t l = 0; l < group->levels.size(); ++l)
            ids.push_back(level_id_from_group_indices(v.x, v.y, std::int32_t(l)));
    return ids;
}

const std::vector<ChapterGraphGroupsDescriptor>& CampaignGraphGroups::chapters() const {
    return m->chapters;
}

// An unknown type name becomes campaign_type_empty here, which create_campaign then answers with
// an exception.
std::int32_t campaign_type() {
    return campaign_type_from_str(campaign_xml().get_string("campaign/@type"));
}

std::unique_ptr<CampaignBase> create_campaign(std::int32_t kind) {
    switch (kind) {
    case campaign_type_graph:
        return std::make_unique<CampaignGraph>();
    case campaign_type_random_level:
        return std::make_unique<CampaignRandomLevel>();
    case campaign_type_graph_groups:
        return std::make_unique<CampaignGraphGroups>();
    // This branch has no return value, so it depends on throw_runtime_error not coming back.
    default:
        throw_runtime_error(TARVO_HERE, "campaign_empty");
    }
}

} // namespace tarvo::game::core
