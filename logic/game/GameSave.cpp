// The saved game: Game::save writes the level's state in the newest version, Game::load reads
// any version up to it. A load reads the whole body into a state of its own first, so that a
// body that fails half-way never reaches the game.
#include "logic/game/Game.h"

#include "base/error/Exception.h"
#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/io/StreamBufEx.h"
#include "logic/game/GameImpl.h"
#include "logic/level/Obj.h"
#include "logic/modes/ModeSearchDifferences.h"
#include "logic/modes/ModeSearchPairs.h"
#include "logic/modes/PlayParams.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskList.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <string>
#include <utility>

namespace tarvo::game::logic {

namespace {

// Everything a body holds, read before any of it replaces the game's own state.
struct SavedGame {
    // Stays 0 when the version byte cannot be read, so load then skips the body and reports the
    // stream's failure rather than a newer version.
    std::uint8_t version = 0;
    bool running = false;
    float time = 0;
    float reserved_time = 0;
    std::int32_t lifes = 0;
    std::int32_t points = 0;
    boost::shared_ptr<Mission> mission;
    Game::Objs objs;
    std::vector<LevelWindow> windows;
    Planes planes;
    std::int32_t edit_mode = 0;
    boost::shared_ptr<TaskList> task_list;
    std::int32_t play_mode = -1;
    BadClicks bad_clicks;
    std::string cursor_type;
    boost::weak_ptr<DynamicObj> dyn_obj_in_separate_window;
    float tip_progress = 0;
    std::int32_t tips_used = 0;
    PlayParams play_params;
    bool level_complete_ability_checked = false;
    boost::shared_ptr<ModeSearchDifferences> mode_search_differences;
    boost::shared_ptr<ModeSearchPairs> mode_search_pairs;
    TaskElementsTracker::Managers task_element_managers;
    TaskElementsProgress finished_task_elements;
};

// The body's layout of versions 0 to 7; the rows the older versions lack keep their values.
void read_saved_game(io::IStream& in, SavedGame& s) {
    // Each row is read in the order save writes it, and the branches on v only add, drop or
    // replace rows. One row read with the wrong size shifts everything after it.
    const std::uint8_t v = s.version;
    io::read_pod1(in, s.running);
    io::read_pod4(in, s.time);
    io::read_pod4(in, s.reserved_time);
    // Versions 0 to 2 carry one more byte here. It is read only to bring the stream to the lives.
    if (v <= 2) {
        std::uint8_t dropped = 0;
        io::read_pod1(in, dropped);
    }
    io::read_pod4(in, s.lifes);
    io::read_pod4(in, s.points);
    io::read_shared(in, s.mission);
    io::read_vector(in, s.objs);
    std::uint8_t objs_map = 0; // the map is rebuilt from the objects
    io::read_pod1(in, objs_map);
    read_windows(in, s.windows);
    read_planes(in, s.planes);
    io::read_pod4(in, s.edit_mode);
    std::uint8_t items = 0; // the items live in the campaign data
    io::read_pod1(in, items);
    io::read_shared(in, s.task_list);
    // Version 0 has no play mode row. The mode then follows from the task list's type, so the task
    // list must be read before this step; without a list it is -1.
    if (v >= 1)
        io::read_pod4(in, s.play_mode);
    else
        s.play_mode = s.task_list ? play_mode_of_task_list_type(s.task_list->type()) : -1;
    // Versions 0 to 4 hold a byte and an object reference that no longer have a field. Both must
    // still be consumed, or the bad clicks would start at the wrong place.
    if (v <= 4) {
        std::uint8_t dropped = 0;
        boost::weak_ptr<MaterialObj> dropped_obj;
        io::read_pod1(in, dropped);
        io::read_shared(in, dropped_obj);
    }
    s.bad_clicks.load(in);
    // From version 4 on the cursor type is a string; versions 0 to 3 store a number that is turned
    // into its name. A version 4 body therefore has both the dropped reference above and the
    // string here.
    if (v >= 4) {
        in.read_string(s.cursor_type);
    } else {
        std::int32_t cursor_type = 0;
        io::read_pod4(in, cursor_type);
        s.cursor_type = lib::cursor_type_to_str(cursor_type);
    }
    io::read_shared(in, s.dyn_obj_in_separate_window);
    io::read_pod4(in, s.tip_progress);
    io::read_pod4(in, s.tips_used);
    s.play_params.read(in);
    // For versions 0 and 1 the flag keeps the value load put in before reading.
    if (v >= 2)
        io::read_pod1(in, s.level_complete_ability_checked);
    // Versions 0 to 4 carry no mode objects, so a fresh one is made when the play mode needs it.
    // This relies on play_mode being settled above, also for version 0, and makes at most one of
    // the two.
    if (v >= 5) {
        io::read_shared(in, s.mode_search_differences);
        io::read_shared(in, s.mode_search_pairs);
    } else if (s.play_mode == play_mode_search_differences) {
        s.mode_search_differences = boost::make_shared<ModeSearchDifferences>();
    } else if (s.play_mode == play_mode_search_pairs) {
        s.mode_search_pairs = boost::make_shared<ModeSearchPairs>();
    }
    // Up to version 6 the managers are found among the loaded objects, in list order. An empty
    // entry casts to null and is passed over here; load refuses it afterwards.
    if (v >= 7) {
        io::read_vector(in, s.task_element_managers);
    } else {
        for (const Game::ObjPtr& obj : s.objs)
            if (auto manager = boost::dynamic_pointer_cast<TaskElementManagerBase>(obj))
                s.task_element_managers.push_back(manager);
    }
    // Versions 0 to 5 leave the finished elements empty. Version 6 has this list but not the
    // manager list, so it takes the managers from the objects and the progress from the body.
    if (v >= 6)
        io::read_vector(in, s.finished_task_elements);
}

// The stream's own name: the file a file stream reads.
std::string stream_source(const io::IStream& in) {
    // The buffer's name may be null or empty; either falls back to the name of the stream itself.
    if (in.extended_buffer() && in.extended_buffer()->name() && *in.extended_buffer()->name())
        return in.extended_buffer()->name();
    return in.name();
}

// Always throws, so load can treat what follows a refused check as having passed it.
[[noreturn]] void refuse(const std::string& source, const std::string& why) {
    const std::string name =
        source.empty() ? std::string("(unnamed stream)") : "\"" + source + "\"";
    throw_runtime_error(TARVO_HERE, ("Saved game " + name + " " + why).c_str());
}

} // namespace

// The rows must match what read_saved_game expects for saved_game_version, in order and size. A
// row added, moved or resized here needs a higher version and a branch in the reader, or bodies
// already written would be misread. Expired objects are removed first because the body has no row
// for pending removals.
void Game::save(io::OStream& out) {
    remove_expired_objs();
    io::write_pod1(out, saved_game_version);
    io::write_pod1(out, m_running);
    io::write_pod4(out, m_time);
    io::write_pod4(out, m_reserved_time);
    io::write_pod4(out, m_lifes);
    io::write_pod4(out, m_points);
    io::write_shared(out, m_mission);
    io::write_vector(out, m_objs);
    io::write_pod1(out, std::uint8_t(0)); // the object map, rebuilt after loading
    write_windows(out, m_windows);
    write_planes(out, m_planes);
    io::write_pod4(out, m_edit_mode);
    io::write_pod1(out, std::uint8_t(0)); // the items, kept in the campaign data
    io::write_shared(out, m_task_list);
    io::write_pod4(out, m_play_mode);
    m_bad_clicks.save(out);
    out.write_string(cursor_type());
    io::write_shared(out, m_dyn_obj_in_separate_window);
    io::write_pod4(out, m_tip_meter.progress());
    io::write_pod4(out, m_tip_meter.used());
    m_level->play_params.write(out);
    io::write_pod1(out, m_level_complete_ability_checked);
    io::write_shared(out, m_mode_search_differences);
    io::write_shared(out, m_mode_search_pairs);
    io::write_vector(out, m_task_elements.managers());
    io::write_vector(out, m_task_elements.finished());
}

// Works in stages: read into s, check it, take it over, then connect the objects when bind is set.
// Every refusal comes before the first member changes, so a refused body leaves the game's fields
// as they were. Without bind the state is replaced, but the steps that hand this game to the
// objects, task list and modes are left out.
void Game::load(io::IStream& in, bool bind, const std::string& source) {
    const std::string name = source.empty() ? stream_source(in) : source;
    SavedGame s;
    // Versions 0 and 1 have no such row, so the game's present value is put in first and survives
    // the takeover below.
    s.level_complete_ability_checked = m_level_complete_ability_checked;
    std::string failure;
    // The exception is only noted here, so that the refusal further down can add the name of the
    // source to its message.
    try {
        // The version is compared before the body is touched: the layout of a newer one is
        // unknown, so none of it is read.
        if (io::read_pod1(in, s.version) && s.version <= saved_game_version)
            read_saved_game(in, s);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (s.version > saved_game_version)
        refuse(name, "has version " + std::to_string(s.version) + ", newer than this game reads (" +
                         std::to_string(saved_game_version) + ")");
    // A stream can also fail without throwing, so its state is checked beside the noted message.
    if (!failure.empty() || in.fail())
        refuse(name, "does not read" + (failure.empty() ? std::string() : ": " + failure));
    // The game never holds empty entries in these lists; a body with one is damaged.
    for (const ObjPtr& obj : s.objs)
        if (!obj)
            refuse(name, "lists an empty object");
    for (const Refs<Plane>& plane : s.planes)
        if (!plane)
            refuse(name, "lists an empty plane");

    // The saved running flag is not taken over: only Game::create starts a game.
    m_running = false;
    m_time = s.time;
    m_reserved_time = s.reserved_time;
    m_lifes = s.lifes;
    m_points = s.points;
    m_mission = s.mission;
    // The swap leaves the old objects in s, which keeps its references to them until load ends,
    // after the new ones are bound.
    m_objs.swap(s.objs);
    // Pending removals belong to the replaced objects and must not carry over to the loaded list.
    m_objs_to_remove.clear();
    objs_map().reset();
    m_windows.swap(s.windows);
    m_planes.swap(s.planes);
    m_edit_mode = s.edit_mode;
    m_task_list = s.task_list;
    m_play_mode = s.play_mode;
    m_bad_clicks = s.bad_clicks;
    set_cursor_type(s.cursor_type);
    m_dyn_obj_in_separate_window = s.dyn_obj_in_separate_window;
    m_tip_meter.restore(s.tip_progress, s.tips_used);
    m_level->play_params = s.play_params;
    m_level_complete_ability_checked = s.level_complete_ability_checked;
    m_mode_search_differences = s.mode_search_differences;
    m_mode_search_pairs = s.mode_search_pairs;
    m_task_elements.assign(std::move(s.task_element_managers), std::move(s.finished_task_elements));
    if (!bind)
        return;

    // Objects that join the list while the loaded ones start are bound by add_obj already.
    const Objs loaded = m_objs;
    // The created handler sees each object before this load hands it the game; set_game comes
    // before rebind_game.
    for (const ObjPtr& obj : loaded) {
        if (m_obj_created_handler)
            m_obj_created_handler(obj);
        obj->set_game(this);
        obj->rebind_game(this);
    }
    set_mission(m_mission);
    if (m_task_list) {
        // A host that is already set is kept; otherwise this game becomes the host before the list
        // is given its game.
        if (!m_task_list->manager_host())
            m_task_list->set_manager_host(this);
        m_task_list->set_game(this, false);
    }
    if (m_mode_search_differences)
        m_mode_search_differences->set_game(this);
    if (m_mode_search_pairs)
        m_mode_search_pairs->set_game(this);
    // Sent last, when objects, mission, task list and modes have all been given the game, so
    // receivers meet a connected level.
    action(GameAction(GamePacketType::level_objs_created, boost::make_shared<GameActionData>()));
}

} // namespace tarvo::game::logic
