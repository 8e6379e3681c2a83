// Arbitrary restart points' players ("player_data.dat" of a "restart_for_<level id>" folder),
// read as the restore reads the file: nothing may crash or leak; a file is taken only when it
// reads whole, and what it held then writes into bytes that read whole again into the same
// bytes. The seeds are the players the restart point tests keep.
#include "fuzz/FuzzFiles.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgress.h"
#include "Gui/game/saves/RestartPoint.h"
#include "Gui/game/saves/StreamFile.h"
#include "base/io/OStream.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using tarvo::game::core::CampaignPlayer;

// The progress classes register their factories beside their code: keep it linked.
const tarvo::game::core::CampaignGraphProgress linked_progress;

std::string bytes_of(const CampaignPlayer& player) {
    return tarvo::game::gui::stream_file_bytes(
        [&player](tarvo::io::OStream& out) { player.write(out); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("player_data.dat");
    tarvo::fuzz::write_file(path, data, size);
    std::string once;
    try {
        once = bytes_of(*tarvo::game::gui::read_restart_player_file(path));
    } catch (const std::exception&) {
        std::remove(path.c_str());
        return 0;
    }
    tarvo::fuzz::write_file(path, once.data(), once.size());
    try {
        if (bytes_of(*tarvo::game::gui::read_restart_player_file(path)) != once)
            std::abort();
    } catch (const std::exception&) {
        std::abort(); // what was read whole no longer reads once written
    }
    std::remove(path.c_str());
    return 0;
}
