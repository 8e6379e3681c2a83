// Arbitrary profiles files ("profiles.dat", with campaign players and their progress): the load
// must not crash or leak, what it read saves and reads back the same bytes, and a damaged file
// is always kept beside it. The seeds are profiles files the core tests' round trips save, with
// player bodies of every version (the older ones patched by hand: version byte and trophies).
#include "fuzz/FuzzFiles.h"

#include "Core/CampaignProgress.h"
#include "Core/ProfilesManager.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using tarvo::game::core::ProfilesManager;

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// The progress classes register their factories beside their code: keep it linked.
const tarvo::game::core::CampaignGraphProgress linked_progress;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("profiles.dat");
    tarvo::fuzz::write_file(path, data, size);
    std::string saved;
    {
        ProfilesManager profiles;
        profiles.set_path(path);
        for (unsigned i = 0; i < profiles.count(); ++i)
            if (!profiles.profile_at(i))
                std::abort();
        if (!exists(path + ".damaged")) {
            if (!profiles.save())
                std::abort();
            saved = tarvo::fuzz::read_file(path);
        }
    }
    if (!saved.empty()) {
        ProfilesManager again;
        again.set_path(path);
        if (!again.save() || tarvo::fuzz::read_file(path) != saved)
            std::abort();
    }
    for (const char* suffix : {"", ".bak", ".damaged"})
        std::remove((path + suffix).c_str());
    return 0;
}
