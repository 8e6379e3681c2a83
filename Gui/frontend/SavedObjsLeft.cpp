/*
 * Counts what is left to find in a saved game by loading it into a private game object and asking
 * its task list. The bytes are read twice, first only as far as the launch data that say which
 * level they belong to, then from the start by the record itself. Another level, data that throw
 * while being read and a missing task list all come back as -1. The cache in front still reads the
 * file on each call and saves only the parsing, as long as size and hash are unchanged.
 */
#include "Gui/frontend/SavedObjsLeft.h"

#include "Gui/game/saves/SavedLevelRecord.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/scene/fouls/FoulBlot.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/tasks/TaskList.h"
#include "platform/os/Files.h"

#include <exception>
#include <functional>
#include <ios>

namespace tarvo::game::gui {

namespace {

// A game that answers its objects' question for the packet bus with a bus of its own, so that
// nothing it reads reaches the running program.
struct ThrowAwayGame {
    ThrowAwayGame() : game((logic::ObjsDataManager())) {
        bus.connect(logic::GamePacketType::query_packet_sender, [this](const logic::GameAction& a) {
            if (auto* query = a.data<logic::GameActionData_GamePacketSender>())
                query->sender = &bus;
        });
        game.set_action_handler(
            [this](const logic::GameAction& packet) { bus.send_packet(packet); });
    }
    logic::GamePacketSender bus; // outlives the game's objects
    logic::Game game;
};

struct MemoryStream {
    explicit MemoryStream(const std::string& bytes) : in(&buffer) {
        buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
        buffer.pubseekpos(0, std::ios_base::in);
    }
    // Declared before the stream, which is constructed on its address.
    io::MemBuf buffer;
    io::IStream in;
};

} // namespace

std::int32_t saved_game_objs_left(const std::string& bytes, const core::LevelId& id,
                                  const std::string& source) {
    try {
        // The record reads only into the level it was saved from: its launch data come first.
        LevelLaunchData info;
        {
            MemoryStream peek(bytes);
            peek.in.read_header();
            std::uint8_t version = 0;
            io::read_pod1(peek.in, version);
            info.read(peek.in);
            if (!peek.in.good() || info.id.level_id != id)
                return -1;
        }
        // A fresh stream, because peek has already consumed the header and the launch data that
        // the record has to start from.
        MemoryStream file(bytes);
        ThrowAwayGame played;
        FoulBlot blot;
        SavedLevelRecord record(info, played.game, blot, source);
        file.in.read_header();
        record.read(file.in);
        const auto& tasks = played.game.task_list();
        return tasks ? tasks->num_left() : -1;
    } catch (const std::exception& e) {
        log_warning_channel.record() << "The saved game " << source
                                     << " does not read for its tooltip: " << e.what() << std::endl;
        return -1;
    }
}

std::int32_t SavedObjsLeftCache::objs_left(const core::LevelId& id, const std::string& save_path) {
    std::string bytes;
    if (save_path.empty() || !os::read_whole_file(os::resolve_path(save_path), &bytes)) {
        // The old entry goes, so a file that comes back is parsed anew.
        m_entries.erase(save_path);
        return -1;
    }
    const std::size_t hash = std::hash<std::string>()(bytes);
    const auto found = m_entries.find(save_path);
    if (found != m_entries.end() && found->second.size == bytes.size() &&
        found->second.hash == hash)
        return found->second.count;
    ++m_reads;
    Entry& entry = m_entries[save_path];
    entry.size = bytes.size();
    entry.hash = hash;
    // A result of -1 is stored as well, so an unreadable file with unchanged bytes is not parsed
    // and logged again at each call.
    entry.count = saved_game_objs_left(bytes, id, save_path);
    return entry.count;
}

} // namespace tarvo::game::gui
