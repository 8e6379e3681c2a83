/*
 * Fills the play parameters of a level from one XML node. Attributes are read through the reader
 * passed in, while the necessary objects are loaded from a document opened on the level file
 * itself. The play mode is settled early, because the fallback title and the class that loads the
 * necessary objects both depend on it.
 */
#include "logic/PlayParams.h"

#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/xml/XmlDocument.h"
#include "logic/NecessaryObjectsTitles.h"

namespace tarvo::game::logic {

namespace {

// Indexed by PlayMode: play_mode_from_str casts the matching index straight to the enum, so the
// order here must follow the enum's values.
const char* const play_mode_names[play_modes_num] = {"by_title", "search_pairs",
                                                     "search_differences", "by_image", "by_keys"};

float attr_float(const popcap::XmlAttributesReader& reader, const std::string& key) {
    return reader.exists(key) ? reader.get<float>(key, 0.0f) : 0.0f;
}

} // namespace

// The match is exact, case included; text that matches no name ends in an exception carrying that
// text.
PlayMode play_mode_from_str(const std::string& text) {
    for (int i = play_modes_num - 1; i >= 0; --i)
        if (text == play_mode_names[i])
            return PlayMode(i);
    const std::string message = "Wrong play_mode: " + text;
    throw_runtime_error(TARVO_HERE, message.c_str());
}

bool PlayParams::load_xml(const ObjsDataManager& objs_data_manager,
                          const std::string& level_file_path,
                          const popcap::XmlAttributesReader& xml_reader,
                          const std::string& node_path) {
    // A node without this attribute counts as having no play parameters: the result is false and
    // the fields keep their values.
    if (!xml_reader.exists(node_path + "/@play_mode"))
        return false;
    const popcap::xml::Document document(level_file_path);
    path = node_path;
    play_mode =
        play_mode_from_str(popcap::config_get_string(xml_reader, node_path + "/@play_mode"));
    random_filling_percentage = attr_float(xml_reader, node_path + "/@random_filling_percentage");
    // A missing percentage is logged but does not stop the load; attr_float then gives 0.
    if (!xml_reader.exists(node_path + "/@not_everpresent_objects_percentage"))
        log_error_channel.record()
            << "EXPECT: "
            << "xml_reader.exists(path + \"/@not_everpresent_objects_percentage\")" << std::endl;
    not_everpresent_objects_percentage =
        attr_float(xml_reader, node_path + "/@not_everpresent_objects_percentage");
    tasks_list_title_key =
        popcap::config_get_string(xml_reader, node_path + "/@tasks_list_title_key");
    // Only the two search modes have a fallback title; in the other modes a missing key stays
    // empty.
    if (tasks_list_title_key.empty() && play_mode == play_mode_search_pairs)
        tasks_list_title_key = "menu/tasks_lists/pairs";
    if (tasks_list_title_key.empty() && play_mode == play_mode_search_differences)
        tasks_list_title_key = "menu/tasks_lists/differences";
    // The other modes' generators come with their play modes; until then they get the base.
    if (play_mode == play_mode_by_title)
        necessary_objects.reset(new NecessaryObjectsTitles);
    else
        necessary_objects.reset(new NecessaryObjects);
    necessary_objects->load_xml(document, "root/" + node_path + "/necessary_objects");
    // By now the fields above are already overwritten, so a caller that catches this exception
    // holds a partly loaded object.
    if (!necessary_objects->is_data_correct(objs_data_manager))
        throw_runtime_error(TARVO_HERE, "\xce\xe1\xfa\xe5\xea\xf2\xfb \xe7\xe0\xe4\xe0\xed\xe8\xff "
                                        "- \xed\xe5 \xea\xee\xf0\xf0\xe5\xea\xf2\xed\xfb");
    necessary_action.title_key =
        popcap::config_get_string(xml_reader, node_path + "/necessary_action/@title_key");
    necessary_action.dyn_obj_id =
        popcap::config_get_string(xml_reader, node_path + "/necessary_action/@dyn_obj_id");
    return true;
}

} // namespace tarvo::game::logic
