#pragma once
// A sound event with several recordings: the name itself and the numbered variants "name_0",
// "name_1", ..., each with any audio extension; the first missing number ends the variants.
#include <string>
#include <vector>

namespace tarvo::game::lib {

std::vector<std::string> play_sound_rand_files_existent(const std::string& name);
// Plays one existing variant at random. With none it logs and plays nothing: no placeholder
// file is ever written during play.
void play_sound_rand(const std::string& name);

} // namespace tarvo::game::lib
