// Arbitrary music playlists: every line read is at most one entry, without its line end, and
// no entry is empty. Only the reading is fuzzed: playing would open whatever files the entries
// name.
#include "fuzz/FuzzFiles.h"

#include "popcap/MusicPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("playlist.txt");
    tarvo::fuzz::write_file(path, data, size);
    tarvo::popcap::MusicPlayer player;
    if (!player.load_playlist(path))
        std::abort();
    std::size_t lines = 0;
    for (std::size_t i = 0; i < size; ++i)
        lines += data[i] == '\n';
    if (player.playlist_size() > lines + 1)
        std::abort();
    for (std::size_t i = 0; i < player.playlist_size(); ++i) {
        const std::string& entry = player.playlist_entry(i);
        if (entry.empty() || entry.find('\n') != std::string::npos)
            std::abort();
    }
    // Without a sound manager nothing starts, whatever the entries say.
    player.start();
    player.update();
    player.stop();
    return 0;
}
