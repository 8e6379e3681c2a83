// The full load of a level and its checks: the level XML, the marking file, the dynamic
// objects and their reconciliation, the designer's checks, the play modes' reading of the
// marking; the choice of the play parameters and the hand-over of the free places.
#include "logic/level/LevelMarkingData.h"

#include "base/config/ConfigValues.h"
#include "base/error/Exception.h"
#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "base/xml/XmlDocument.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Random.h"
#include "platform/sexy/pak/PakInterface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace tarvo::game::logic {

namespace {

// Both reports stay off unless the configuration turns them on, and load() looks at them only when
// it is called with check set.
popcap::ConfigValueReadOnly<bool> config_check_empty_places("debug/@check_empty_places", false);
popcap::ConfigValueReadOnly<bool> config_check_places_in_window("debug/@check_places_in_window",
                                                                false);
popcap::ConfigValueReadOnly<std::string> config_play_mode_prefer("debug/@play_mode_prefer", "");

// As soon as a pak interface is present the question goes to it alone; the plain file system
// answers only when there is none. load() turns the answer into marking_read.
bool marking_file_exists(const std::string& path) {
    if (Sexy::GetPakPtr())
        return Sexy::p_exists(path.c_str());
    return file_exists(path);
}

// Puts the file name in front of the message. reading() searches for that name, so an error raised
// here inside a reader is not prefixed a second time.
[[noreturn]] void index_error(const std::string& file, const std::string& what) {
    const std::string message = file + ": " + what;
    throw_runtime_error(TARVO_HERE, message.c_str());
}

// Runs a reader of the file; an error that does not name the file yet is raised again with it.
template <class Read> void reading(const std::string& file, Read read) {
    try {
        read();
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // The bare throw passes the error on with its own type. An error without the file name is
        // replaced by the one index_error() raises, which keeps just its text.
        if (what.find(file) != std::string::npos)
            throw;
        index_error(file, what);
    }
}

// Toward zero; beyond the int64 range (and NaN, which is never inside) clamped.
std::int64_t truncated(float value) {
    // NaN is the one value that differs from itself. It becomes the largest integer, so the test
    // against a window's far edge fails and the point is reported as outside.
    if (!(value == value))
        return std::numeric_limits<std::int64_t>::max();
    // The limit lies a little below 2^63, about 9.223e18, so each value that reaches the cast
    // fits. Casting a float beyond the integer's range is undefined behaviour.
    if (value >= 9.2e18f)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18f)
        return std::numeric_limits<std::int64_t>::min();
    // The fraction is cut off: 149.9 gives 149 and -0.5 gives 0, so a point half a pixel left of a
    // window that starts at 0 still counts as inside.
    return std::int64_t(value);
}

// The placements of plane p: first those of the dynamic objects' states, then the positions of
// the places that are not a dynamic object's, each with whether it is the first of its object.
struct PlaneEntry {
    // Points into dyn_objs or m_places, so a level written through it changes the loaded level
    // itself. Neither container may grow or shrink while entries are in use.
    ObjPlacement* placement;
    // Later placements of the same object on this plane carry false, and sharing a level is then
    // no clash for them.
    bool first;
};

} // namespace

// The path is stored first because the overload below builds its file names from the member, not
// from data. clear() leaves that member alone.
void LevelMarkingData::load(const LevelLoadData& data) {
    m_level_file_path_without_ext = data.level_file_path_without_ext;
    load(data, true);
}

// The order of the steps matters: the level XML gives the windows and planes, the marking gives
// the places, and the dynamic objects need both. Reconciliation then settles dyn_objs, which the
// index check and everything after it read.
void LevelMarkingData::load(const LevelLoadData& data, bool check) {
    ProfileScope scope("LevelMarkingData::load()");
    clear();
    const std::string xml_path = m_level_file_path_without_ext + ".xml";
    reading(xml_path, [&] { load_level_xml(data, xml_path); });
    const std::string marking_path =
        level_data_files(m_level_file_path_without_ext).level_marking_file_path;
    // A missing marking file is no error. The load goes on without places from it, and
    // reconcile_dyn_objs() learns of this through marking_read.
    const bool marking_read = !marking_path.empty() && marking_file_exists(marking_path);
    if (marking_read)
        load_user_marking_file(marking_path);
    // Must follow the marking: states given by obj_name and the children of states are looked up
    // in m_places, and children may have their positions replaced there.
    reading(xml_path, [&] { load_dyn_objs_xml(data, xml_path); });
    reconcile_dyn_objs(marking_read);
    // Has to come before the checks below, since check_places_in_window() uses each window index
    // without testing it again.
    check_indices(marking_path, xml_path);
    if (check) {
        ProfileScope check_scope("check");
        for (Place& place : m_places) {
            StrDup& name = place.m_obj_creation_data.obj_name;
            // name refers to the string inside the place, so it is recorded in dropped_objects
            // before it is emptied. The place itself stays, with its positions and without an
            // object.
            if (!name.empty() && !data.objs_data_manager.obj_data_exists(name)) {
                dropped_objects.emplace_back(place.place_id, name.str());
                name = StrDup();
            }
        }
        check_levels();
        if (config_check_empty_places.value())
            check_empty_places();
        if (config_check_places_in_window.value())
            check_places_in_window();
    }
    // Runs last, so the necessary objects are applied to places whose indices are checked and,
    // when check is set, whose unknown names are gone and whose level clashes are resolved.
    apply_play_params_to_marking(data, xml_path);
}

void LevelMarkingData::apply_play_params_to_marking(const LevelLoadData& data,
                                                    const std::string& xml_path) {
    if (m_play_params.empty())
        return;
    // The XML is parsed again as a tree, whose paths begin at the root element. An entry path of
    // level/play_params0 becomes root/level/play_params0/necessary_objects.
    const popcap::xml::Document document(xml_path);
    // Each entry reads the necessary objects of the node it was read from.
    for (PlayParams& entry : m_play_params)
        if (entry.necessary_objects)
            entry.necessary_objects->apply_to_marking(data.objs_data_manager, document,
                                                      "root/" + entry.path + "/necessary_objects",
                                                      m_places);
}

// Chooses between two sets of dynamic objects, the marking's and the XML's, and leaves the result
// in dyn_objs. When the XML's set wins over a marking that was read, levels may have to be
// renumbered as well.
void LevelMarkingData::reconcile_dyn_objs(bool marking_read) {
    // Equality means the XML still describes the same objects as the description that came with
    // the marking, so the marking's own version, with its placements, is kept.
    if (marking_read && marking_xml_dyn_objs == xml_dyn_objs) {
        dyn_objs = marking_dyn_objs;
        return;
    }
    dyn_objs = xml_dyn_objs;
    if (!marking_read)
        return;
    // A place_id of -1 marks a state whose placement comes from the XML itself. The other states
    // copy a place's placement, so without such a state the levels are left as they are.
    bool own_presentation = false;
    for (const DynObjInfo& info : dyn_objs)
        for (const DynObjState& state : info.states)
            own_presentation = own_presentation || state.place_id == -1;
    if (!own_presentation)
        return;
    // The box does not open here: ask_message_box() reports the text and queues it for
    // show_load_messages().
    ask_message_box("DynObjs \xe8\xe7\xec\xe5\xed\xe8\xeb\xe8\xf1\xfc \xe2 xml \xe8 \xe1\xf3\xe4"
                    "\xf3\xf2 \xef\xe5\xf0\xe5\xf1\xee\xe7\xe4\xe0\xed\xfb. \xcf\xf0\xee\xe2\xe5"
                    "\xf0\xfc\xf2\xe5 \xea\xee\xf0\xf0\xe5\xea\xf2\xed\xee\xf1\xf2\xfc \xee\xe1"
                    "\xfa\xe5\xea\xf2\xee\xe2 \xe2 \xf0\xe5\xe4\xe0\xea\xf2\xee\xf0\xe5 \xe8 \xf1"
                    "\xee\xf5\xf0\xe0\xed\xe8\xf2\xe5 \xf0\xe0\xe7\xec\xe5\xf2\xea\xf3",
                    "Warning");
    renumber_levels();
}

// Works plane by plane. The dynamic objects' states take levels 0 to n-1 in their old order, and
// the positions of other places are lifted above them. With states at 5, 9, 5 and positions at 1
// and 4, the states become 0, 2, 1 and the positions 3 and 6. Placements on plane -1 are not
// touched.
void LevelMarkingData::renumber_levels() {
    for (std::size_t p = 0; p < planes.size(); ++p) {
        const std::int32_t plane = std::int32_t(p);
        std::vector<ObjPlacement*> states;
        for (DynObjInfo& info : dyn_objs)
            for (DynObjState& state : info.states)
                if (state.placement.plane_index == plane)
                    states.push_back(&state.placement);
        // The sort is stable, so states with equal levels keep the order of dyn_objs and the
        // result is the same on every run.
        std::stable_sort(
            states.begin(), states.end(),
            [](const ObjPlacement* a, const ObjPlacement* b) { return a->level < b->level; });
        const std::int32_t n = std::int32_t(states.size());
        for (std::int32_t i = 0; i < n; ++i)
            states[std::size_t(i)]->level = i;
        // Starting at n means that positions which already lie at n or above need no shift, and
        // that a plane without positions needs no special case.
        std::int32_t m = n;
        std::vector<ObjPlacement*> positions;
        for (Place& place : m_places) {
            // Such a place already stands in the list through the state that refers to it; taking
            // it here too would count it twice.
            if (is_place_of_dyn_obj(place.place_id))
                continue;
            for (ObjPlacement& position : place.all_possible_positions())
                if (position.plane_index == plane) {
                    positions.push_back(&position);
                    m = std::min(m, position.level);
                }
        }
        // One common shift keeps the order and the gaps between the positions. In a plane without
        // states n is 0, and a lowest level of -2 lifts all positions by 2.
        if (m < n)
            for (ObjPlacement* position : positions)
                position->level += n - m;
    }
}

// Throws at the first placement that does not fit the loaded level, naming the file it came from
// and its owner. Later code indexes windows and takes first positions relying on this.
void LevelMarkingData::check_indices(const std::string& marking_path,
                                     const std::string& level_xml_path) const {
    auto check = [&](const ObjPlacement& placement, const std::string& file,
                     const std::string& owner) {
        if (placement.window_index < 0 || std::size_t(placement.window_index) >= windows.size())
            index_error(file, owner + ": window index " + std::to_string(placement.window_index) +
                                  " of " + std::to_string(windows.size()) + " windows");
        // Unlike a window index, a plane index may be -1. The comparison is made in signed
        // integers; as an unsigned number -1 would look far too large.
        if (placement.plane_index < -1 || placement.plane_index >= std::int32_t(planes.size()))
            index_error(file, owner + ": plane index " + std::to_string(placement.plane_index) +
                                  " of " + std::to_string(planes.size()) + " planes");
        // A placement that is not a number cannot be seen, clicked or fitted again.
        if (!std::isfinite(placement.position.x) || !std::isfinite(placement.position.y) ||
            !placement.drawing_params.is_finite() || !placement.shadow_drawing_params.is_finite() ||
            !placement.extra_drawing_params.is_finite())
            index_error(file, owner + ": a placement that is not a number or is infinite");
    };
    for (const Place& place : m_places) {
        const std::string owner = "place " + std::to_string(place.place_id);
        const ObjPlacements& positions = place.all_possible_positions();
        if (positions.empty())
            index_error(marking_path, owner + " has no position");
        for (const ObjPlacement& position : positions)
            check(position, marking_path, owner);
        const std::string& parent = place.m_obj_creation_data.parent_id;
        if (parent.empty())
            continue;
        // A place attached to a dynamic object holds one position per state, so two positions for
        // three states stop the load. A parent id not found in dyn_objs is let through without
        // this test.
        if (const DynObjInfo* info = find_dyn_obj(parent))
            if (info->states.size() != positions.size())
                index_error(marking_path, owner + " has " + std::to_string(positions.size()) +
                                              " positions for the " +
                                              std::to_string(info->states.size()) + " states of " +
                                              parent);
    }
    for (const DynObjInfo& info : dyn_objs)
        for (const DynObjState& state : info.states)
            // Own positions come from the level XML, the others from the marking.
            check(state.placement, state.place_id == -1 ? level_xml_path : marking_path,
                  "dynamic object " + info.id);
}

// Looks on each plane for two objects that share a level and, on a clash, renumbers the whole
// plane. Planes without a clash keep their levels, gaps included.
void LevelMarkingData::check_levels() {
    for (std::size_t p = 0; p < planes.size(); ++p) {
        const std::int32_t plane = std::int32_t(p);
        std::vector<PlaneEntry> entries;
        for (DynObjInfo& info : dyn_objs) {
            bool first = true;
            for (DynObjState& state : info.states)
                if (state.placement.plane_index == plane) {
                    entries.push_back({&state.placement, first});
                    first = false;
                }
        }
        for (Place& place : m_places) {
            if (is_place_of_dyn_obj(place.place_id))
                continue;
            bool first = true;
            for (ObjPlacement& position : place.all_possible_positions())
                if (position.plane_index == plane) {
                    entries.push_back({&position, first});
                    first = false;
                }
        }
        // Stability decides ties: dynamic objects were entered before places, so at equal levels
        // they come first and receive the lower new number.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const PlaneEntry& a, const PlaneEntry& b) {
                             return a.placement->level < b.placement->level;
                         });
        // A clash: the first placement of an object whose level an earlier one already has.
        bool clash = false;
        // Entries sorted as A 3, A 3, B 4 are fine, because the second A is not a first placement.
        // With B at 3 as well the third entry clashes. Starting at 1 also covers an empty plane.
        for (std::size_t i = 1; i < entries.size() && !clash; ++i)
            clash =
                entries[i].first && entries[i].placement->level == entries[i - 1].placement->level;
        if (!clash)
            continue;
        soft_check("\xc5\xf1\xf2\xfc \xef\xee\xe7\xe8\xf6\xe8\xe8 \xee\xe1\xfa\xe5\xea"
                   "\xf2\xee\xe2 \xee\xe4\xed\xee\xe9 \xef\xeb\xee\xf1\xea\xee\xf1\xf2\xe8 "
                   "\xf1 \xee\xe4\xe8\xed\xe0\xea\xee\xe2\xfb\xec level");
        // Levels become the sorted index, which closes gaps too: 2, 2, 7 turns into 0, 1, 2.
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i].placement->level = std::int32_t(i);
        soft_check("\xd3\xf0\xee\xe2\xed\xe8 \xef\xee\xe7\xe8\xf6\xe8\xe9 \xe8\xf1\xef"
                   "\xf0\xe0\xe2\xeb\xe5\xed\xfb, \xef\xf0\xee\xe2\xe5\xf0\xfc\xf2\xe5 \xe8 "
                   "\xf1\xee\xf5\xf0\xe0\xed\xe8\xf2\xe5 \xf0\xe0\xe7\xec\xe5\xf2\xea\xf3");
    }
}

// Makes one report with the total. Places whose unknown object load() has just dropped are counted
// too, since their names are empty by now.
void LevelMarkingData::check_empty_places() const {
    const std::size_t count =
        std::size_t(std::count_if(m_places.begin(), m_places.end(), [](const Place& place) {
            return place.m_obj_creation_data.obj_name.empty();
        }));
    if (count != 0)
        soft_check("\xcf\xf3\xf1\xf2\xfb\xe5 \xf2\xee\xf7\xea\xe8 \xf0\xe0\xe7\xec\xe5"
                   "\xf2\xea\xe8: ",
                   count);
}

void LevelMarkingData::check_places_in_window() const {
    for (const Place& place : m_places)
        for (const ObjPlacement& position : place.all_possible_positions()) {
            // The load checked every window index.
            const LevelWindowRect& window = windows[std::size_t(position.window_index)];
            // Truncated toward zero; positions and edges from the files are compared in 64 bits
            // so that no value converts or adds out of range.
            const std::int64_t x = truncated(position.position.x);
            const std::int64_t y = truncated(position.position.y);
            // The near edges belong to the window, the far ones do not: a window at 100 with width
            // 50 holds 100 to 149. The far edge is added in 64 bits, so a large position plus a
            // large size cannot overflow an int.
            const bool inside = window.position.x <= x &&
                                x < std::int64_t(window.position.x) + window.dimensions.x &&
                                window.position.y <= y &&
                                y < std::int64_t(window.position.y) + window.dimensions.y;
            if (!inside)
                soft_check("\xd2\xee\xf7\xea\xe0 \xf0\xe0\xe7\xec\xe5\xf2\xea\xe8 \xe2"
                           "\xed\xe5 \xee\xea\xed\xe0: ",
                           position.position.x, "; ", position.position.y);
        }
}

// The first entry of the configured mode wins; if the level has none, the choice falls back to a
// random entry. The reference points into m_play_params and ends with the next load.
PlayParams& LevelMarkingData::play_params_rand() {
    const std::string& prefer = config_play_mode_prefer.value();
    if (!prefer.empty()) {
        const PlayMode mode = play_mode_from_str(prefer);
        for (PlayParams& entry : m_play_params)
            if (entry.play_mode == mode)
                return entry;
    }
    // Without this test the remainder below would divide by zero. Loading a level without play
    // parameters only reports the fact; the error comes here.
    if (m_play_params.empty())
        throw_runtime_error(TARVO_HERE, "LevelMarkingData::m_play_params.empty()");
    return m_play_params[std::size_t(os::rand()) % m_play_params.size()];
}

// Asks the necessary objects of each entry and goes on after a failure, so all entries get their
// check before the single message box. Entries without necessary objects pass.
bool LevelMarkingData::check_marking(Game& game) {
    const std::vector<Place> places(m_places.begin(), m_places.end());
    bool all = true;
    for (PlayParams& entry : m_play_params)
        if (entry.necessary_objects && !entry.necessary_objects->check_marking(game, places))
            all = false;
    if (!all)
        os::message_box(nullptr,
                        "\xc0\xeb\xe3\xee\xf0\xe8\xf2\xec \xe0\xe2\xf2\xee\xf0\xe0\xe7\xec\xe5"
                        "\xf2\xea\xe8 \xed\xe5 \xe2\xf1\xe5\xe3\xe4\xe0 \xf1\xec\xee\xe6\xe5\xf2 "
                        "\xe7\xe0\xef\xee\xeb\xed\xe8\xf2\xfc \xf3\xf0\xee\xe2\xe5\xed\xfc \xe2 "
                        "\xf1\xee\xee\xf2\xe2\xe5\xf2\xf1\xf2\xe2\xe8\xe8 \xf1 \xe7\xe0\xe4\xe0"
                        "\xed\xe8\xe5\xec (m_level_file_path_without_ext = " +
                            m_level_file_path_without_ext + ")",
                        "Error", os::mb_ok);
    return all;
}

void LevelMarkingData::generate_objs(GeneratedLevelContent& out, Game& game,
                                     const PlayParams& chosen,
                                     const std::vector<TakenPlaceRecord>& taken) const {
    // Places that stand for a dynamic object's state are left out, so the generator cannot fill
    // them. usage runs parallel to this filtered copy, not to m_places.
    std::vector<Place> places;
    for (const Place& place : m_places)
        if (!is_place_of_dyn_obj(place.place_id))
            places.push_back(place);
    std::vector<bool> usage(places.size(), false);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ObjPlacements& positions = places[i].all_possible_positions();
        for (const TakenPlaceRecord& record : taken) {
            // A record fits a place when the object name, the number of positions and then each
            // window, plane and position agree, in the same order. The coordinates are compared
            // exactly, without tolerance.
            if (record.first != places[i].m_obj_creation_data.obj_name ||
                record.second.size() != positions.size())
                continue;
            bool same = true;
            for (std::size_t j = 0; j < positions.size() && same; ++j)
                same = record.second[j].first.first == positions[j].window_index &&
                       record.second[j].first.second == positions[j].plane_index &&
                       record.second[j].second == positions[j].position;
            if (same)
                usage[i] = true;
        }
    }
    if (chosen.necessary_objects)
        chosen.necessary_objects->generate_objs(out, game, places, usage,
                                                chosen.random_filling_percentage,
                                                chosen.not_everpresent_objects_percentage);
    // Set even when the entry has no necessary objects and nothing was generated.
    out.necessary_action = chosen.necessary_action;
}

// Reports the text at once but only queues the box. Messages still waiting when the next load
// begins are discarded by clear().
void LevelMarkingData::ask_message_box(const std::string& text, const std::string& caption) {
    soft_check(text);
    m_load_messages.push_back({text, caption});
}

// The queue is emptied before the first box opens, so calling this again, even while a box is up,
// does not repeat a message.
void LevelMarkingData::show_load_messages() {
    std::vector<LevelLoadMessage> messages;
    messages.swap(m_load_messages);
    for (const LevelLoadMessage& m : messages)
        os::message_box(nullptr, m.text, m.caption, os::mb_ok);
}

} // namespace tarvo::game::logic

namespace tarvo::game::core {

// Must run before a load that meets dynamic objects: without these functions load_dyn_objs_xml()
// reports the lack and leaves object names unset.
void bind_level_readers(logic::LevelLoadData& data, ObjsDataReader& reader) {
    const LevelXmlReaders readers = level_xml_readers(reader);
    data.read_dyn_obj_data = readers.obj_data;
    // The set of readers is captured by copy because the local one ends with this function. The
    // lambda also reorders the arguments: the object name comes first here, the XML path first in
    // the reader.
    data.read_dyn_obj_presentation = [readers](const std::string& obj_name,
                                               const std::string& xml_path,
                                               const std::string& path) {
        return readers.presentation(xml_path, obj_name, path);
    };
}

} // namespace tarvo::game::core
