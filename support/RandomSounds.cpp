/*
 * Collects the recordings of a sound by probing for files, then plays the one a random draw picks;
 * the files are looked up again on every call.
 */
#include "support/RandomSounds.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Random.h"
#include "popcap/Sounds.h"
#include "support/FileLookups.h"

namespace tarvo::game::lib {

std::vector<std::string> play_sound_rand_files_existent(const std::string& name) {
    ProfileScope scope("play_sound_rand_files_existent()");
    std::vector<std::string> files;
    if (file_with_any_ext_exists(name))
        files.push_back(name);
    // With name_0, name_1 and name_3 present the loop ends at name_2, so name_3 is not listed.
    for (int n = 0;; ++n) {
        const std::string candidate = name + "_" + std::to_string(n);
        if (!file_with_any_ext_exists(candidate))
            break;
        files.push_back(candidate);
    }
    return files;
}

void play_sound_rand(const std::string& name) {
    ProfileScope scope("play_sound_rand()");
    const std::vector<std::string> files = play_sound_rand_files_existent(name);
    // An empty list must leave here, as the modulo below would divide by zero.
    if (files.empty()) {
        soft_check("no sound file for ", name);
        return;
    }
    popcap::play_sound(files[std::size_t(os::rand()) % files.size()], false, false);
}

} // namespace tarvo::game::lib
