/*
 * Reads the numbered actions of a level and finds the level files an action needs. The type
 * attribute of an action picks the data class, and that class then loads its own attributes from
 * the same key. A false from a load travels up to read_level_actions, which takes it as the end of
 * the list. Afterwards the type tells which class the data pointer holds, and
 * level_files_of_action relies on that pairing to cast it back.
 */
#include "Core/LevelActionDescriptor.h"

#include "Core/CampaignBase.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataReader.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::core {

namespace {

// Reads the attribute into out; false (out untouched) when it has no value.
bool read_text(const popcap::XmlAttributesReader& values, const std::string& key,
               std::string& out) {
    // The null test separates a missing attribute from one that is present with empty text; the
    // latter counts as read.
    const popcap::ConfigAttribute* a = values.find(key);
    if (!a)
        return false;
    out = a->text();
    return true;
}

// The position of a name here becomes the action's type, so the order must match the constants of
// LevelActionDescriptor. A new name also needs the count 6 in LevelActionDescriptor::load raised
// and a case in make_data.
const char* const type_names[] = {"dialog", "scenario_action", "mini_game",
                                  "game",   "comics",          "animation_a3d"};

boost::shared_ptr<LevelActionData> make_data(int type) {
    switch (type) {
    case LevelActionDescriptor::dialog:
        return boost::make_shared<LevelActionData_Dialog>();
    case LevelActionDescriptor::scenario_action:
        return boost::make_shared<LevelActionData_ScenarioAction>();
    case LevelActionDescriptor::mini_game:
        return boost::make_shared<LevelActionData_MiniGame>();
    case LevelActionDescriptor::game:
        return boost::make_shared<LevelActionData_Game>();
    case LevelActionDescriptor::comics:
        return boost::make_shared<LevelActionData_Comics>();
    // Takes the last type, animation_a3d, and would also take a new type that was given no case of
    // its own.
    default:
        return boost::make_shared<LevelActionData_animation_a3d>();
    }
}

} // namespace

LevelActionData::~LevelActionData() = default;

// The id is required; the background and the need_for_open list may be absent.
bool LevelActionData_Dialog::load(const popcap::XmlAttributesReader& values,
                                  const std::string& key) {
    if (!read_text(values, key + "/@id", id))
        return false;
    const std::string level = values.get_string(key + "/@background_level");
    // A level "hall" becomes "/dialogs/hall". Without a level the background stays empty instead
    // of naming the bare folder.
    background = level.empty() ? std::string() : "/dialogs/" + level;
    // Stops at the first missing number, so entries after a gap are not read.
    for (int n = 0;; ++n) {
        const std::string need_key = key + "/@need_for_open_" + std::to_string(n);
        if (!values.exists(need_key))
            break;
        need_for_open.push_back(lib::attr_int(values, need_key, 0));
    }
    return true;
}

bool LevelActionData_ScenarioAction::load(const popcap::XmlAttributesReader& values,
                                          const std::string& key) {
    // Both attributes are required. The second is not read when the first is missing, and id may
    // already be filled when this returns false.
    return read_text(values, key + "/@id", id) && read_text(values, key + "/@image", image);
}

bool LevelActionData_MiniGame::load(const popcap::XmlAttributesReader& values,
                                    const std::string& key) {
    return read_text(values, key + "/@mini_game_type", mini_game_type) &&
           read_text(values, key + "/@id", id);
}

bool LevelActionData_Game::load(const popcap::XmlAttributesReader& values, const std::string& key) {
    return read_text(values, key + "/@fname", fname);
}

bool LevelActionData_Comics::load(const popcap::XmlAttributesReader& values,
                                  const std::string& key) {
    return read_text(values, key + "/@images_folder", images_folder) &&
           read_text(values, key + "/@fragments_skin_path", fragments_skin_path);
}

bool LevelActionData_animation_a3d::load(const popcap::XmlAttributesReader& values,
                                         const std::string& key) {
    return read_text(values, key + "/@id", id);
}

// A missing type is the normal end of a level's actions and returns false quietly, while a type
// name not in the table throws, with the name and key in the message.
bool LevelActionDescriptor::load(const popcap::XmlAttributesReader& values,
                                 const std::string& key) {
    std::string name;
    if (!read_text(values, key + "/@type", name))
        return false;
    const int found = lib::string_to_enum(type_names, 6, name, false);
    // The table is searched from its end; the names are distinct, so the first match is the
    // only one.
    if (found >= 6)
        throw_runtime_error(TARVO_HERE,
                            ("Did not find type: " + name + " LevelAction::path = " + key).c_str());
    // Type and data are set together from the same value, so that later casts chosen by type find
    // the matching class.
    type = found;
    data = make_data(type);
    const bool data_loaded = data->load(values, key);
    TARVO_EXPECT(data_loaded);
    // If control gets past the check above, a false here makes read_level_actions drop this action
    // and read no further ones.
    return data_loaded;
}

// Appends the actions and tells whether the list has any, which group levels use as their test of
// existence.
bool read_level_actions(LevelActions& actions, const popcap::XmlAttributesReader& values,
                        const std::string& level_key) {
    for (int i = 0;; ++i) {
        // The action is loaded in place and taken off again on failure. With action0, action1 and
        // action3 in the file, two remain.
        actions.emplace_back();
        if (!actions.back().load(values, level_key + "/action" + std::to_string(i))) {
            actions.pop_back();
            break;
        }
    }
    return !actions.empty();
}

// Gives -1 when the level has no game action, so the result must be tested before it is used as an
// index.
std::int32_t first_game_action_index(const LevelActions& actions) {
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i].type == LevelActionDescriptor::game)
            return std::int32_t(i);
    return -1;
}

logic::LevelDataFiles level_files_of_action(const CampaignBase& campaign, const LevelActionID& id) {
    const LevelActions& actions = campaign.level_actions(id.level_id);
    // The index may equal the size: a level's action_index counts completed actions, so after the
    // last of 3 it is 3 and names no action. Such an id gives an empty result.
    if (id.level_action_index < 0 || std::size_t(id.level_action_index) >= actions.size()) {
        soft_check("level_action_id.level_action_index() < level.actions.size()");
        return {};
    }
    const LevelActionDescriptor& action = actions[std::size_t(id.level_action_index)];
    std::string name;
    // Game and dialog actions are the two types that name a level: a game by its fname, a dialog
    // by its background, which already has the "/dialogs/" prefix from loading.
    if (action.type == LevelActionDescriptor::game) {
        const auto* game = dynamic_cast<const LevelActionData_Game*>(action.data.get());
        if (!game)
            soft_check("dynamic_cast<const LevelActionData_Game*>(level_action.data.get())");
        name = level_path(game ? game->fname : std::string());
    } else if (action.type == LevelActionDescriptor::dialog) {
        const auto* dialog = dynamic_cast<const LevelActionData_Dialog*>(action.data.get());
        if (!dialog)
            soft_check("dynamic_cast<const LevelActionData_Dialog*>(level_action.data.get())");
        name = level_path(dialog ? dialog->background : std::string());
    } else {
        soft_check("level_action.type == LevelActionDescriptor::game || level_action.type == "
                   "LevelActionDescriptor::dialog");
    }
    return logic::LevelMarkingData::level_data_files(name);
}

} // namespace tarvo::game::core
