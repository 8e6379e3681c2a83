#pragma once
// The progress classes of the three campaign kinds: the level records laid out by the kind's
// level ids and the kind's availability answers over them.
#include "Core/CampaignKinds.h"
#include "Core/CampaignProgressBase.h"

#include <vector>

namespace tarvo::game::core {

using LevelInfoRow = std::vector<LevelInfo>;

class CampaignGraphProgress : public CampaignProgressBase {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    const ChapterDescriptor* chapter_curr() override;
    // Cached until a level's completion changes.
    std::vector<LevelId> levels_active() override;
    LevelInfo& level_info(const LevelId& id) override;
    bool is_campaign_kind() const override;

protected:
    void clear_levels_info() override;
    void level_records_changed() override { m_cache_valid = false; }

private:
    const CampaignGraph* graph() const;

    std::vector<LevelInfoRow> m_levels_info;
    std::vector<LevelId> m_levels_active_cache;
    bool m_cache_valid = false;
};

class CampaignRandomLevelProgress : public CampaignProgressBase {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    void on_level_action_complete(const LevelId& id, std::int32_t action_index) override;
    const ChapterDescriptor* chapter_curr() override;
    // One incomplete level of the current chapter, chosen at random and kept until complete.
    std::vector<LevelId> levels_active() override;
    LevelInfo& level_info(const LevelId& id) override;
    bool is_campaign_kind() const override;

    const LevelId& level_id_chosen() const { return m_level_id_chosen; }

protected:
    void clear_levels_info() override;

private:
    const CampaignRandomLevel* random_level() const;

    std::vector<LevelInfoRow> m_levels_info;
    LevelId m_level_id_chosen;
};

class CampaignGraphGroupsProgress : public CampaignProgressBase {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    const ChapterDescriptor* chapter_curr() override;
    std::vector<LevelId> levels_active() override;
    LevelInfo& level_info(const LevelId& id) override;
    bool is_campaign_kind() const override;

protected:
    void clear_levels_info() override;

private:
    const CampaignGraphGroups* graph_groups() const;

    std::vector<std::vector<LevelInfoRow>> m_levels_info;
};

} // namespace tarvo::game::core
