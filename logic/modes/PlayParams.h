#pragma once
// One set of play parameters of a level: the play mode, the two percentages that steer the
// random filling, the mode's necessary objects and the level's necessary action. A level
// carries one or more; one is chosen per game.
#include "logic/modes/BonusParams.h"
#include "logic/modes/NecessaryObjects.h"

#include "base/xml/XmlValues.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tarvo::game::logic {

class ObjsDataManager;

enum PlayMode {
    play_mode_by_title = 0,
    play_mode_search_pairs = 1,
    play_mode_search_differences = 2,
    play_mode_by_image = 3,
    play_mode_by_keys = 4,
    play_modes_num = 5
};

// What a pair is in the pairs mode and how its task list counts.
enum SearchPairsTaskMode { search_pairs_task_mode_titles = 0, search_pairs_task_mode_num = 1 };

// The exact name; any other text raises "Wrong play_mode: <text>".
PlayMode play_mode_from_str(const std::string& text);

// The kind of a task list; each kind belongs to the play mode of the same number.
enum TaskListType {
    task_list_type_titles = 0,
    task_list_type_pairs = 1,
    task_list_type_differences = 2,
    task_list_type_images = 3,
    task_list_type_groups = 4,
    task_list_types_num = 5
};

// The exact name; any other text raises "Wrong task_list_type: <text>".
TaskListType task_list_type_from_str(const std::string& text);
// Empty, with a log record and no throw, for a type without a name.
std::string task_list_type_to_str(int type);
// The play mode of a task list of that type; -1 for a type outside the table.
int play_mode_of_task_list_type(int type);

struct PlayParams {
    // False when path has no "@play_mode"; bad content raises.
    bool load_xml(const ObjsDataManager& objs_data_manager, const std::string& level_file_path,
                  const popcap::XmlAttributesReader& xml_reader, const std::string& path);
    // Version byte 0 (ignored on reading); the necessary objects as a shared reference, so
    // the level data's sets and the game's copy stay one object.
    void write(io::OStream& out) const;
    void read(io::IStream& in);

    PlayMode play_mode = play_mode_by_title;
    float random_filling_percentage = 0;
    boost::shared_ptr<NecessaryObjects> necessary_objects;
    NecessaryAction necessary_action;
    std::string tasks_list_title_key;
    float not_everpresent_objects_percentage = 100;
    // Shared with every copy of the set, like the necessary objects.
    boost::shared_ptr<BonusGroupParams> bonus_group_params{new BonusGroupParams};
    boost::shared_ptr<BonusGoodClicksParams> bonus_good_clicks_params{new BonusGoodClicksParams};
    boost::shared_ptr<BonusWithoutTipsParams> bonus_without_tips_params{new BonusWithoutTipsParams};
    // The node the entry was read from ("level/play_params", "level/play_params0", ...).
    std::string path;
};

} // namespace tarvo::game::logic
