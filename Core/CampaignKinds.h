#pragma once
// The three kinds of campaign: "graph" (levels open when listed levels of their chapter are
// complete), "random_level" (one incomplete level of the current chapter at a time) and
// "graph_groups" (levels in groups that open when listed groups are complete). Each reads its
// chapters from campaign_xml() when it is built.
#include "Core/CampaignBase.h"
#include "Core/ChapterDescriptor.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvo::game::core {

namespace campaign {

// Reached from a CampaignBase by a type test.
class CampaignButtonsInterface {
public:
    virtual ~CampaignButtonsInterface();
    virtual BasicStrDup<char> level_button_id(const LevelId& id) const = 0;
};

class CampaignLevelsGroupInterface {
public:
    virtual ~CampaignLevelsGroupInterface();
    // "chapter; group" of a three-part level id.
    virtual std::string group_id(const LevelId& id) const = 0;
    virtual std::vector<LevelId> group_level_ids(const std::string& group_id) const = 0;
};

} // namespace campaign

class CampaignGraph : public CampaignBase, public campaign::CampaignButtonsInterface {
public:
    CampaignGraph();
    ~CampaignGraph() override;

    // Appends a chapter of one level holding one game action of the file; its id "n;0".
    LevelId add_game_action_level(const std::string& level_file) override;
    std::vector<LevelId> all_level_ids() const override;
    const LevelActions& level_actions(const LevelId& id) const override;
    std::int32_t chapter_index(const LevelId& id) const override;
    std::unique_ptr<CampaignProgressBase> new_progress() const override;
    BasicStrDup<char> level_button_id(const LevelId& id) const override;

    const std::vector<ChapterGraphDescriptor>& chapters() const;

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

class CampaignRandomLevel : public CampaignBase, public campaign::CampaignButtonsInterface {
public:
    CampaignRandomLevel();
    ~CampaignRandomLevel() override;

    std::vector<LevelId> all_level_ids() const override;
    const LevelActions& level_actions(const LevelId& id) const override;
    std::int32_t chapter_index(const LevelId& id) const override;
    std::unique_ptr<CampaignProgressBase> new_progress() const override;
    BasicStrDup<char> level_button_id(const LevelId& id) const override;

    const std::vector<ChapterDescriptorArray>& chapters() const;

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

class CampaignGraphGroups : public CampaignBase,
                            public campaign::CampaignButtonsInterface,
                            public campaign::CampaignLevelsGroupInterface {
public:
    CampaignGraphGroups();
    ~CampaignGraphGroups() override;

    std::vector<LevelId> all_level_ids() const override;
    const LevelActions& level_actions(const LevelId& id) const override;
    std::int32_t chapter_index(const LevelId& id) const override;
    std::unique_ptr<CampaignProgressBase> new_progress() const override;
    // The button of the group that holds the level.
    BasicStrDup<char> level_button_id(const LevelId& id) const override;
    std::string group_id(const LevelId& id) const override;
    std::vector<LevelId> group_level_ids(const std::string& group_id) const override;

    const std::vector<ChapterGraphGroupsDescriptor>& chapters() const;

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

// The kind named by "campaign/@type" of campaign_xml().
std::int32_t campaign_type();
// The campaign of a kind, read from campaign_xml(); "empty" (or a number of no kind) raises
// "campaign_empty".
std::unique_ptr<CampaignBase> create_campaign(std::int32_t kind);

} // namespace tarvo::game::core
