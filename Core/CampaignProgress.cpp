/*
 * Maps level ids onto grids of level records for three campaign kinds and works out from them
 * which chapter and levels are open. A grid starts empty and grows only through level_info, for
 * levels the bound campaign really has; the availability answers look records up without creating
 * any and take an absent one as incomplete. The campaign must be bound through the base class
 * first, else the typed accessors give null and the lookups answer with nothing. In a stream each
 * kind puts its own version byte, then the base body, then its grid, and reading follows the same
 * order.
 */
#include "Core/CampaignProgress.h"

#include "Core/CampaignAvailability.h"
#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "platform/os/Random.h"

namespace tarvo {

Factory<game::core::CampaignGraphProgress, 3>
    g_campaign_graph_progress_factory("class tarvo::game::core::CampaignGraphProgress");
Factory<game::core::CampaignRandomLevelProgress, 3> g_campaign_random_level_progress_factory(
    "class tarvo::game::core::CampaignRandomLevelProgress");
Factory<game::core::CampaignGraphGroupsProgress, 3> g_campaign_graph_groups_progress_factory(
    "class tarvo::game::core::CampaignGraphGroupsProgress");

} // namespace tarvo

namespace tarvo::game::core {

namespace {

// First byte of each kind's body, separate from the version that the base class writes at the
// start of its own part.
constexpr std::uint8_t kind_version = 0;

// A level the grid does not hold: a default record that is not kept.
LevelInfo& unstored_record() {
    // One shared object, reset on each call: whatever a caller wrote into it is gone at the next
    // unknown id, and two references obtained this way are the same record. In put_back_level, a
    // level unknown to both progresses therefore gives a score difference of 0.
    static LevelInfo record;
    record = LevelInfo();
    return record;
}

// The index must not be negative; callers check it first. Growing fills the gap with default rows:
// with 2 rows and index 4 the vector gets 5. A resize may move the elements, so references taken
// earlier from the same vector must not be used afterwards.
template <class Row> Row& grown(std::vector<Row>& rows, std::int32_t index) {
    if (rows.size() <= std::size_t(index))
        rows.resize(std::size_t(index) + 1);
    return rows[std::size_t(index)];
}

bool below(std::int32_t index, std::size_t size) {
    return index >= 0 && std::size_t(index) < size;
}

// Ids come from files and callers: only the levels the campaign has get records, so that no id
// grows the grid beyond it.
LevelInfo& outside_campaign(const LevelId& id) {
    log_error_channel.record() << "The level " << id.str()
                               << " is not in the campaign: its record is not kept" << std::endl;
    return unstored_record();
}

// For the kinds whose chapters hold their levels directly. A null chapters pointer, meaning no
// campaign of the right kind, ends in the unstored record like an unknown level does.
template <class Chapters>
LevelInfo& record_at(std::vector<LevelInfoRow>& grid, const Chapters* chapters, const LevelId& id) {
    const auto [chapter, level] = level_point_from_id(id);
    if (!chapters || !below(chapter, chapters->size()) ||
        !below(level, (*chapters)[std::size_t(chapter)].levels.size()))
        return outside_campaign(id);
    // The inner call makes the chapter row, the outer one the record in it. In an empty grid,
    // chapter 1 and level 2 give two rows, the first empty and the second with three records.
    return grown(grown(grid, chapter), level);
}

// Lookup that never grows the grid; null tells that the row or record does not exist yet. It
// serves both steps, rows in a grid and records in a row.
template <class Row> const Row* find_record(const std::vector<Row>& grid, std::int32_t index) {
    return index >= 0 && std::size_t(index) < grid.size() ? &grid[std::size_t(index)] : nullptr;
}

// The campaign is not consulted here: a grid shorter than the campaign is normal, and what it
// lacks counts as incomplete.
bool complete_in(const std::vector<LevelInfoRow>& grid, const LevelId& id) {
    const auto point = level_point_from_id(id);
    const auto* row = find_record(grid, point.first);
    const LevelInfo* record = row ? find_record(*row, point.second) : nullptr;
    return record && record->complete;
}

void write_row(io::OStream& out, const LevelInfoRow& row) {
    io::write_pod4(out, std::int32_t(row.size()));
    for (const auto& record : row)
        record.write(out);
}

// When the count cannot be read the row stays empty. When the stream fails midway, the records
// read so far stay, including the one on which it failed.
void read_row(io::IStream& in, LevelInfoRow& row) {
    row.clear();
    std::int32_t count = 0;
    if (!io::read_count(in, count))
        return;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        row.emplace_back();
        row.back().read(in);
    }
}

// The callback has the shape of write_row and write_group_rows, so the same template nests: over
// write_row it writes chapters of levels, over write_group_rows chapters of groups of levels, with
// a count in front at every depth.
template <class Row, class Each>
void write_rows(io::OStream& out, const std::vector<Row>& rows, Each each) {
    io::write_pod4(out, std::int32_t(rows.size()));
    for (const auto& row : rows)
        each(out, row);
}

template <class Row, class Each>
void read_rows(io::IStream& in, std::vector<Row>& rows, Each each) {
    rows.clear();
    std::int32_t count = 0;
    if (!io::read_count(in, count))
        return;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        rows.emplace_back();
        each(in, rows.back());
    }
}

void write_group_rows(io::OStream& out, const std::vector<LevelInfoRow>& rows) {
    write_rows(out, rows, write_row);
}

void read_group_rows(io::IStream& in, std::vector<LevelInfoRow>& rows) {
    read_rows(in, rows, read_row);
}

void write_kind_version(io::OStream& out) {
    io::write_pod1(out, kind_version);
}

// The value decides nothing, but the byte has to be consumed, or the base body would be read one
// byte off.
void read_kind_version(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
}

// A dynamic_cast of null is null, so an unbound campaign and one of another kind end alike: a soft
// check and a null result, which each caller has to test for.
template <class Campaign> const Campaign* typed(CampaignBase* campaign, const char* check) {
    const auto* typed_campaign = dynamic_cast<const Campaign*>(campaign);
    if (!typed_campaign)
        soft_check(check);
    return typed_campaign;
}

} // namespace

// Graph.

const CampaignGraph* CampaignGraphProgress::graph() const {
    return typed<CampaignGraph>(campaign(), "dynamic_cast<const CampaignGraph*>(&campaign())");
}

void CampaignGraphProgress::write(io::OStream& out) const {
    write_kind_version(out);
    CampaignProgressBase::write(out);
    write_group_rows(out, m_levels_info);
}

void CampaignGraphProgress::read(io::IStream& in) {
    read_kind_version(in);
    CampaignProgressBase::read(in);
    read_group_rows(in, m_levels_info);
    // The cache is not part of the stream. Left valid, it would go on answering from the records
    // held before the read.
    m_cache_valid = false;
}

// Goes through levels_active and so depends on the same cache; after a record's completion
// changes, level_records_changed must run before this is asked.
const ChapterDescriptor* CampaignGraphProgress::chapter_curr() {
    const CampaignGraph* campaign = graph();
    return campaign ? graph_chapter_curr(*campaign, levels_active()) : nullptr;
}

std::vector<LevelId> CampaignGraphProgress::levels_active() {
    if (m_cache_valid)
        return m_levels_active_cache;
    const CampaignGraph* campaign = graph();
    // Returns without marking the cache valid, so a campaign bound later still gets a computed
    // answer.
    if (!campaign)
        return {};
    m_levels_active_cache = graph_levels_active(
        *campaign, [this](const LevelId& id) { return complete_in(m_levels_info, id); });
    m_cache_valid = true;
    return m_levels_active_cache;
}

// The reference is writable and the cache does not notice writes: code that changes the complete
// flag through it has to call level_records_changed.
LevelInfo& CampaignGraphProgress::level_info(const LevelId& id) {
    const CampaignGraph* campaign = graph();
    return record_at(m_levels_info, campaign ? &campaign->chapters() : nullptr, id);
}

bool CampaignGraphProgress::is_campaign_kind() const {
    return campaign() && campaign()->type == campaign_type_graph;
}

void CampaignGraphProgress::clear_levels_info() {
    m_levels_info.clear();
    m_cache_valid = false;
}

// Random level.

const CampaignRandomLevel* CampaignRandomLevelProgress::random_level() const {
    return typed<CampaignRandomLevel>(campaign(),
                                      "dynamic_cast<const CampaignRandomLevel*>(&campaign())");
}

void CampaignRandomLevelProgress::write(io::OStream& out) const {
    write_kind_version(out);
    CampaignProgressBase::write(out);
    write_group_rows(out, m_levels_info);
    // Stored after the grid so that a loaded game goes on offering the level already drawn.
    out.write_string(m_level_id_chosen.str());
}

void CampaignRandomLevelProgress::read(io::IStream& in) {
    read_kind_version(in);
    CampaignProgressBase::read(in);
    read_group_rows(in, m_levels_info);
    std::string chosen;
    in.read_string(chosen);
    m_level_id_chosen = LevelId(chosen.c_str());
}

void CampaignRandomLevelProgress::on_level_action_complete(const LevelId& id,
                                                           std::int32_t action_index) {
    // The base call must come first, since it advances the action and may set the complete flag
    // tested below. In a level of three actions the choice survives the first two and is dropped
    // after the third, so the next levels_active draws again.
    CampaignProgressBase::on_level_action_complete(id, action_index);
    if (!m_level_id_chosen.empty() && level_info(m_level_id_chosen).complete)
        m_level_id_chosen = LevelId();
}

// Worked out from the records alone, whatever level is chosen. The pointer leads into the
// campaign's own chapter list; a negative index means no chapter is current.
const ChapterDescriptor* CampaignRandomLevelProgress::chapter_curr() {
    const CampaignRandomLevel* campaign = random_level();
    if (!campaign)
        return nullptr;
    const std::int32_t index = random_chapter_curr_index(
        *campaign, [this](const LevelId& id) { return complete_in(m_levels_info, id); });
    return index < 0 ? nullptr : &campaign->chapters()[std::size_t(index)];
}

// Not a plain query: with no level chosen it draws one and stores it, so repeated calls agree. The
// result holds one id or none.
std::vector<LevelId> CampaignRandomLevelProgress::levels_active() {
    const CampaignRandomLevel* campaign = random_level();
    if (m_level_id_chosen.empty() && campaign) {
        const auto complete = [this](const LevelId& id) { return complete_in(m_levels_info, id); };
        const std::int32_t chapter = random_chapter_curr_index(*campaign, complete);
        if (chapter >= 0) {
            const auto levels = random_incomplete_levels(*campaign, chapter, complete);
            // The test also keeps the remainder from dividing by zero. With 5 open levels a draw
            // of 13 picks index 3.
            if (!levels.empty())
                m_level_id_chosen = levels[std::size_t(os::rand()) % levels.size()];
        }
    }
    if (m_level_id_chosen.empty())
        return {};
    return {m_level_id_chosen};
}

LevelInfo& CampaignRandomLevelProgress::level_info(const LevelId& id) {
    const CampaignRandomLevel* campaign = random_level();
    return record_at(m_levels_info, campaign ? &campaign->chapters() : nullptr, id);
}

bool CampaignRandomLevelProgress::is_campaign_kind() const {
    return campaign() && campaign()->type == campaign_type_random_level;
}

void CampaignRandomLevelProgress::clear_levels_info() {
    m_levels_info.clear();
}

// Graph groups.

const CampaignGraphGroups* CampaignGraphGroupsProgress::graph_groups() const {
    return typed<CampaignGraphGroups>(campaign(),
                                      "dynamic_cast<const CampaignGraphGroups*>(&campaign())");
}

void CampaignGraphGroupsProgress::write(io::OStream& out) const {
    write_kind_version(out);
    CampaignProgressBase::write(out);
    // Three counts deep: chapters, then the groups of each chapter, then the level records of each
    // group.
    write_rows(out, m_levels_info, write_group_rows);
}

void CampaignGraphGroupsProgress::read(io::IStream& in) {
    read_kind_version(in);
    CampaignProgressBase::read(in);
    read_rows(in, m_levels_info, read_group_rows);
}

namespace {

// Walks chapter, group and level; a step missing on the way means the level is incomplete.
bool group_level_complete(const std::vector<std::vector<LevelInfoRow>>& grid, const LevelId& id) {
    const auto point = group_level_point_from_id(id);
    const auto* chapter = find_record(grid, point.chapter);
    const auto* group = chapter ? find_record(*chapter, point.group) : nullptr;
    const LevelInfo* record = group ? find_record(*group, point.level) : nullptr;
    return record && record->complete;
}

} // namespace

// Computed anew on each call, as is levels_active; this kind keeps no cache to invalidate.
const ChapterDescriptor* CampaignGraphGroupsProgress::chapter_curr() {
    const CampaignGraphGroups* campaign = graph_groups();
    if (!campaign)
        return nullptr;
    return groups_chapter_curr(
        *campaign, [this](const LevelId& id) { return group_level_complete(m_levels_info, id); });
}

std::vector<LevelId> CampaignGraphGroupsProgress::levels_active() {
    const CampaignGraphGroups* campaign = graph_groups();
    if (!campaign)
        return {};
    return groups_levels_active(
        *campaign, [this](const LevelId& id) { return group_level_complete(m_levels_info, id); });
}

// Has its own range checks because a group lies between chapter and level. All of them come before
// the first grown call, so a bad id leaves no empty rows behind, and each index is checked before
// it is used to reach the next list.
LevelInfo& CampaignGraphGroupsProgress::level_info(const LevelId& id) {
    const auto point = group_level_point_from_id(id);
    const CampaignGraphGroups* campaign = graph_groups();
    if (!campaign || !below(point.chapter, campaign->chapters().size()))
        return outside_campaign(id);
    const auto& groups = campaign->chapters()[std::size_t(point.chapter)].groups;
    if (!below(point.group, groups.size()) ||
        !below(point.level, groups[std::size_t(point.group)].levels.size()))
        return outside_campaign(id);
    return grown(grown(grown(m_levels_info, point.chapter), point.group), point.level);
}

bool CampaignGraphGroupsProgress::is_campaign_kind() const {
    return campaign() && campaign()->type == campaign_type_graph_groups;
}

void CampaignGraphGroupsProgress::clear_levels_info() {
    m_levels_info.clear();
}

// The new object is not bound to this campaign: init or attach has to do that before the progress
// is asked anything.
std::unique_ptr<CampaignProgressBase> CampaignGraph::new_progress() const {
    return std::make_unique<CampaignGraphProgress>();
}

std::unique_ptr<CampaignProgressBase> CampaignRandomLevel::new_progress() const {
    return std::make_unique<CampaignRandomLevelProgress>();
}

std::unique_ptr<CampaignProgressBase> CampaignGraphGroups::new_progress() const {
    return std::make_unique<CampaignGraphGroupsProgress>();
}

} // namespace tarvo::game::core
