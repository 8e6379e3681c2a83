// Arbitrary saved level files (the stream header, the record version, the launch data, the
// game's state and the blot state) opened as the level "0;1" of "data/logic/levels/demo", its
// objects bound over the demo levels' catalogue.
// Nothing may crash: a file that does not read is refused with a std::exception and leaves the
// launch data and the blot as they were; one that reads writes again into bytes that read back
// into as many bytes.
#include "fuzz/DemoCatalogue.h"

#include "Gui/game/saves/SavedLevelRecord.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/scene/fouls/FoulBlot.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using namespace tarvo;
using namespace tarvo::game;

struct BusGame {
    BusGame() : game(tarvo::fuzz::demo_catalogue()) {
        sender.connect(logic::GamePacketType::query_packet_sender,
                       [this](const logic::GameAction& a) {
                           if (auto* query = a.data<logic::GameActionData_GamePacketSender>())
                               query->sender = &sender;
                       });
        game.set_action_handler(
            [this](const logic::GameAction& packet) { sender.send_packet(packet); });
    }
    logic::GamePacketSender sender; // outlives the game's objects
    logic::Game game;
};

gui::LevelLaunchData opened_level() {
    gui::LevelLaunchData info({BasicStrDup<char>("0;1"), 1}, "demo");
    info.path = "data/logic/levels/demo";
    return info;
}

// False when the file is refused.
bool read(BusGame& played, gui::LevelLaunchData& info, gui::FoulBlot& blot,
          const std::string& bytes) {
    io::MemBuf buffer;
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    buffer.pubseekpos(0, std::ios_base::in);
    io::IStream in(&buffer);
    gui::SavedLevelRecord record(info, played.game, blot, "fuzz",
                                 [&played](io::IStream& s) { played.game.load(s, true, "fuzz"); });
    try {
        in.read_header();
        record.read(in);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string written(BusGame& played, gui::LevelLaunchData& info, gui::FoulBlot& blot) {
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        out.write_header();
        gui::SavedLevelRecord(info, played.game, blot, "fuzz").write(out);
    }
    return std::string(buffer.data(), buffer.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    BusGame played;
    gui::LevelLaunchData info = opened_level();
    gui::FoulBlot blot;
    blot.count = 77;
    if (!read(played, info, blot, bytes)) {
        if (info.file_name != "demo" || info.id.level_action_index != 1 || blot.count != 77)
            std::abort(); // a refused file reached the launch data or the blot
        return 0;
    }
    const std::string once = written(played, info, blot);
    BusGame again;
    gui::LevelLaunchData info_again = opened_level();
    gui::FoulBlot blot_again;
    if (!read(again, info_again, blot_again, once) ||
        written(again, info_again, blot_again).size() != once.size())
        std::abort();
    return 0;
}
