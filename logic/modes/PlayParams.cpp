/*
 * Turns the text names of play modes and task lists into enumeration values and back, and fills,
 * saves and restores one set of play parameters. load_xml takes attributes through the reader and
 * lets the mode's own NecessaryObjects generator load its part from the parsed level file, so the
 * mode must be known before the generator is created. write and read are a matched pair: a change
 * of order or width in one has to be repeated in the other. The bonus records are shared between
 * copies of a set, which matters wherever they are filled in place.
 */
#include "logic/modes/PlayParams.h"

#include "base/error/Exception.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "base/xml/XmlDocument.h"
#include "logic/modes/NecessaryObjectsDifferences.h"
#include "logic/modes/NecessaryObjectsImages.h"
#include "logic/modes/NecessaryObjectsKeys.h"
#include "logic/modes/NecessaryObjectsPairs.h"
#include "logic/modes/NecessaryObjectsTitles.h"

namespace tarvo::game::logic {

namespace {

// The position is the PlayMode value, since play_mode_from_str casts the index it finds:
// "by_image" at 3 gives play_mode_by_image. A new mode needs its name at the position of its
// number.
const char* const play_mode_names[play_modes_num] = {"by_title", "search_pairs",
                                                     "search_differences", "by_image", "by_keys"};
// Ordered by TaskListType in the same way, and also indexed directly by task_list_type_to_str:
// type 4 gives "groups".
const char* const task_list_type_names[task_list_types_num] = {"titles", "pairs", "differences",
                                                               "images", "groups"};

// The last entry first, as the names are matched exactly; raises "Wrong <what>: <text>".
int index_of_name(const char* const* names, int count, const std::string& text, const char* what) {
    for (int i = count - 1; i >= 0; --i)
        if (text == names[i])
            return i;
    const std::string message = std::string("Wrong ") + what + ": " + text;
    throw_runtime_error(TARVO_HERE, message.c_str());
}

// Accepts the two exact names; any other text, the empty one included, raises.
SearchPairsTaskMode search_pairs_task_mode_from_str(const std::string& text) {
    if (text == "titles")
        return search_pairs_task_mode_titles;
    if (text == "num")
        return search_pairs_task_mode_num;
    const std::string message = "Wrong task_mode: " + text;
    throw_runtime_error(TARVO_HERE, message.c_str());
}

// An absent attribute gives 0, so in load_xml it replaces a field's initial value instead of
// keeping it.
float attr_float(const popcap::XmlAttributesReader& reader, const std::string& key) {
    return reader.exists(key) ? reader.get<float>(key, 0.0f) : 0.0f;
}

// The names have to stay in the order of ImageType, because the index is cast: "icon" at 1 becomes
// ImageType(1).
ImageType image_type_from_str(const std::string& text) {
    const char* const names[] = {"contour", "icon", "part"};
    for (int i = 0; i < 3; ++i)
        if (text == names[i])
            return ImageType(i);
    const std::string message = "Wrong image_type: " + text;
    throw_runtime_error(TARVO_HERE, message.c_str());
}

} // namespace

// An unknown name raises inside index_of_name, so the cast gets 0 to play_modes_num - 1.
PlayMode play_mode_from_str(const std::string& text) {
    return PlayMode(index_of_name(play_mode_names, play_modes_num, text, "play_mode"));
}

TaskListType task_list_type_from_str(const std::string& text) {
    return TaskListType(
        index_of_name(task_list_type_names, task_list_types_num, text, "task_list_type"));
}

std::string task_list_type_to_str(int type) {
    // Unsigned, so that negative types fall outside too.
    if (unsigned(type) < unsigned(task_list_types_num))
        return task_list_type_names[type];
    log_error_channel.record() << "Not exists string for TaskListType = " << type << std::endl;
    return std::string();
}

// Relies on both enumerations being numbered alike: task_list_type_groups and play_mode_by_keys
// are both 4. Renumbering one of them alone breaks the mapping. The unsigned comparison sends
// negative types to -1 as well.
int play_mode_of_task_list_type(int type) {
    return unsigned(type) < unsigned(task_list_types_num) ? type : -1;
}

// Works in dependent steps: the mode, then the default title and the generator, then the
// generator's content and its check. Fields are assigned directly, so an exception can leave the
// set partly filled.
bool PlayParams::load_xml(const ObjsDataManager& objs_data_manager,
                          const std::string& level_file_path,
                          const popcap::XmlAttributesReader& xml_reader,
                          const std::string& node_path) {
    // Tested before a field is touched, so a false return leaves the set as it was.
    if (!xml_reader.exists(node_path + "/@play_mode"))
        return false;
    const popcap::xml::Document document(level_file_path);
    path = node_path;
    play_mode =
        play_mode_from_str(popcap::config_get_string(xml_reader, node_path + "/@play_mode"));
    random_filling_percentage = attr_float(xml_reader, node_path + "/@random_filling_percentage");
    if (!xml_reader.exists(node_path + "/@not_everpresent_objects_percentage"))
        soft_check("xml_reader.exists(path + \"/@not_everpresent_objects_percentage\")");
    // If the soft check above returns, an absent attribute is read here as 0, which replaces the
    // initial 100.
    not_everpresent_objects_percentage =
        attr_float(xml_reader, node_path + "/@not_everpresent_objects_percentage");
    tasks_list_title_key =
        popcap::config_get_string(xml_reader, node_path + "/@tasks_list_title_key");
    // A key given in the file wins. The two search modes have a default title; the other modes
    // keep the empty key.
    if (tasks_list_title_key.empty() && play_mode == play_mode_search_pairs)
        tasks_list_title_key = "menu/tasks_lists/pairs";
    if (tasks_list_title_key.empty() && play_mode == play_mode_search_differences)
        tasks_list_title_key = "menu/tasks_lists/differences";
    // Each play mode's own generator; a mode without one gets the base.
    if (play_mode == play_mode_by_title)
        necessary_objects.reset(new NecessaryObjectsTitles);
    else if (play_mode == play_mode_by_image)
        necessary_objects.reset(new NecessaryObjectsImages(image_type_from_str(
            popcap::config_get_string(xml_reader, node_path + "/@image_type"))));
    else if (play_mode == play_mode_by_keys)
        necessary_objects.reset(new NecessaryObjectsKeys);
    else if (play_mode == play_mode_search_pairs)
        necessary_objects.reset(new NecessaryObjectsPairs(search_pairs_task_mode_from_str(
            popcap::config_get_string(xml_reader, node_path + "/@task_mode"))));
    else if (play_mode == play_mode_search_differences)
        necessary_objects.reset(new NecessaryObjectsDifferences);
    else
        necessary_objects.reset(new NecessaryObjects);
    // Paths in the document begin at its root node, unlike the reader's: "level/play_params0"
    // becomes "root/level/play_params0/necessary_objects".
    necessary_objects->load_xml(document, "root/" + node_path + "/necessary_objects");
    // Judges the content just loaded against the object data, so it has to follow the generator's
    // load_xml.
    if (!necessary_objects->is_data_correct(objs_data_manager))
        throw_runtime_error(TARVO_HERE, "\xce\xe1\xfa\xe5\xea\xf2\xfb \xe7\xe0\xe4\xe0\xed\xe8\xff "
                                        "- \xed\xe5 \xea\xee\xf0\xf0\xe5\xea\xf2\xed\xfb");
    necessary_action.title_key =
        popcap::config_get_string(xml_reader, node_path + "/necessary_action/@title_key");
    necessary_action.dyn_obj_id =
        popcap::config_get_string(xml_reader, node_path + "/necessary_action/@dyn_obj_id");
    // The three bonus records are filled in place. Copies of this set point to the same records
    // and see the new values too.
    bonus_group_params->load_xml(xml_reader, node_path + "/BonusGroupParams");
    bonus_good_clicks_params->load_xml(xml_reader, node_path + "/BonusGoodClicksParams");
    bonus_without_tips_params->load_xml(xml_reader, node_path + "/BonusWithoutTipsParams");
    return true;
}

// Fields go out in the order read() expects them. path is not written. The three bonus pointers
// are dereferenced without a test, so they must not be null.
void PlayParams::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(play_mode));
    io::write_pod4(out, random_filling_percentage);
    io::write_pod4(out, not_everpresent_objects_percentage);
    io::write_shared(out, necessary_objects);
    // A second version byte, ahead of the two strings of necessary_action; read() takes it in at
    // the same point.
    io::write_pod1(out, std::uint8_t(0));
    out.write_string(necessary_action.title_key);
    out.write_string(necessary_action.dyn_obj_id);
    out.write_string(tasks_list_title_key);
    bonus_group_params->write(out);
    bonus_good_clicks_params->write(out);
    bonus_without_tips_params->write(out);
}

// Mirrors write() field by field. path is not in the stream and keeps whatever it held before.
void PlayParams::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    std::int32_t mode = 0;
    io::read_pod4(in, mode);
    // The mode is kept as the enumeration, which holds no other value.
    if (mode < 0 || mode >= play_modes_num)
        in.fail_with("Play parameters of an unknown play mode.");
    else
        play_mode = PlayMode(mode);
    // Reading goes on after an unknown mode, with play_mode unchanged, so the caller learns of the
    // failure from the stream and not from this object.
    io::read_pod4(in, random_filling_percentage);
    io::read_pod4(in, not_everpresent_objects_percentage);
    io::read_shared(in, necessary_objects);
    // The variable is reused to step over the second version byte; its value is not looked at.
    io::read_pod1(in, version);
    in.read_string(necessary_action.title_key);
    in.read_string(necessary_action.dyn_obj_id);
    in.read_string(tasks_list_title_key);
    // Fresh records: a copy read from a stream shares nothing with the set it was copied from.
    bonus_group_params.reset(new BonusGroupParams);
    bonus_good_clicks_params.reset(new BonusGoodClicksParams);
    bonus_without_tips_params.reset(new BonusWithoutTipsParams);
    bonus_group_params->read(in);
    bonus_good_clicks_params->read(in);
    bonus_without_tips_params->read(in);
}

} // namespace tarvo::game::logic
