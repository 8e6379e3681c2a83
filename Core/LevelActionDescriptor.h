#pragma once
// The steps of a campaign level ("campaign.xml", under a level's "action0", "action1", ...):
// what the level-action runner plays in order. A descriptor's type names the class of its data.
#include "base/util/StrDup.h"
#include "base/xml/XmlValues.h"
#include "logic/objects/LevelDataFiles.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::core {

class CampaignBase;

class LevelActionData {
public:
    virtual ~LevelActionData();
    // Reads the action's attributes under its key; false when a required one is missing
    // (what was read before that test stays).
    virtual bool load(const popcap::XmlAttributesReader& values, const std::string& key) = 0;
};

class LevelActionData_Dialog : public LevelActionData {
public:
    bool load(const popcap::XmlAttributesReader& values, const std::string& key) override;

    std::string id;
    // "/dialogs/" and the background level, relative to the levels folder; empty for none.
    std::string background;
    std::vector<std::int32_t> need_for_open;
};

class LevelActionData_ScenarioAction : public LevelActionData {
public:
    bool load(const popcap::XmlAttributesReader& values, const std::string& key) override;

    std::string id;
    std::string image;
};

class LevelActionData_MiniGame : public LevelActionData {
public:
    bool load(const popcap::XmlAttributesReader& values, const std::string& key) override;

    std::string mini_game_type;
    std::string id;
};

class LevelActionData_Game : public LevelActionData {
public:
    bool load(const popcap::XmlAttributesReader& values, const std::string& key) override;

    // The level's description relative to the levels folder, without its extension.
    std::string fname;
};

class LevelActionData_Comics : public LevelActionData {
public:
    bool load(const popcap::XmlAttributesReader& values, const std::string& key) override;

    std::string images_folder;
    std::string fragments_skin_path;
};

class LevelActionData_animation_a3d : public LevelActionData {
public:
    bool load(const popcap::XmlAttributesReader& values, const std::string& key) override;

    std::string id;
};

struct LevelActionDescriptor {
    enum Type : std::int32_t { dialog, scenario_action, mini_game, game, comics, animation_a3d };

    // False when the action has no type or its data lacks a required attribute; a type that
    // names no kind raises.
    bool load(const popcap::XmlAttributesReader& values, const std::string& key);

    std::int32_t type = dialog;
    boost::shared_ptr<LevelActionData> data;
};

using LevelActions = std::vector<LevelActionDescriptor>;

// One action of the campaign: a level id and the action's position in the level's list.
struct LevelActionID {
    BasicStrDup<char> level_id;
    std::int32_t level_action_index = 0;

    bool operator==(const LevelActionID& other) const {
        return level_id == other.level_id && level_action_index == other.level_action_index;
    }
    bool operator!=(const LevelActionID& other) const { return !(*this == other); }
};

// Appends the actions under the level's key up to the first one that is missing or does not
// load; true when the list is not empty afterwards.
bool read_level_actions(LevelActions& actions, const popcap::XmlAttributesReader& values,
                        const std::string& level_key);

// The position of the first game action; -1 when there is none.
std::int32_t first_game_action_index(const LevelActions& actions);

// The level files of a game action's level or of a dialog's background level.
logic::LevelDataFiles level_files_of_action(const CampaignBase& campaign, const LevelActionID& id);

} // namespace tarvo::game::core
