// Arbitrary saved games. Nothing may crash: a body that does not read is refused with an error
// and leaves the game as it was; one that reads saves again into bytes that read back and save
// into as many bytes. The body is then restored into a game on a packet bus, over the demo
// levels' catalogue so that the objects of the demo saves bind, and played for a few steps.
#include "fuzz/DemoCatalogue.h"

#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/scene/ObjsMap.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace tarvo;
using namespace tarvo::game::logic;

struct BusGame {
    BusGame() : game(tarvo::fuzz::demo_catalogue()) {
        sender.connect(GamePacketType::query_packet_sender, [this](const GameAction& a) {
            if (auto* query = a.data<GameActionData_GamePacketSender>())
                query->sender = &sender;
        });
        game.set_action_handler([this](const GameAction& packet) { sender.send_packet(packet); });
    }
    GamePacketSender sender; // outlives the game's objects
    Game game;
};

struct Input {
    Input(const char* data, std::size_t size) {
        buffer.sputn(data, std::streamsize(size));
        buffer.pubseekpos(0, std::ios_base::in);
        in = std::make_unique<io::IStream>(&buffer);
    }
    io::MemBuf buffer;
    std::unique_ptr<io::IStream> in;
};

// False when the body is refused; any other exception escapes and stops the run.
bool load(Game& game, const std::string& bytes, bool bind) {
    Input input(bytes.data(), bytes.size());
    try {
        game.load(*input.in, bind, "fuzz");
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).rfind("Saved game \"fuzz\" ", 0) != 0)
            std::abort();
        return false;
    }
    return true;
}

std::string saved(Game& game) {
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        game.save(out);
    }
    return std::string(buffer.data(), buffer.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        BusGame inspected;
        if (!load(inspected.game, bytes, false)) {
            if (!inspected.game.objs().empty() || inspected.game.task_list())
                std::abort(); // a refused body reached the game
            return 0;
        }
        // Compared by size: the task list stores its managers in the order of their addresses.
        const std::string once = saved(inspected.game);
        BusGame again;
        if (!load(again.game, once, false) || saved(again.game).size() != once.size())
            std::abort();
    }

    BusGame played;
    if (!load(played.game, bytes, true))
        std::abort();
    Game& game = played.game;
    for (int i = 0; i < 3; ++i) {
        game.set_time(game.time() + 0.5f);
        // The game's own objects may add to the list while they step.
        for (std::size_t k = 0; k < game.objs().size(); ++k)
            game.objs()[k]->update(0.5f);
        if (game.task_list())
            game.task_list()->update();
        if (game.mission())
            game.mission()->on_update();
        game.remove_expired_objs();
        game.objs_map().update(game.objs());
    }
    (void)game.task_elements_progress();
    (void)saved(game);
    return 0;
}
