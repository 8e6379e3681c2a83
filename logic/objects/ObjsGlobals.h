#pragma once
// Settings and texts that sit with the scene objects; some are read elsewhere (the fairy, the
// title-mode generator).
#include "base/config/ConfigValues.h"

namespace tarvo::game::logic {

// What the fairy adds to the hint meter when it ends after the player clicked it.
extern popcap::ConfigValueReadOnly<float> config_fairy_tip_progress_inc;
extern popcap::ConfigValueReadOnly<unsigned> config_fairy_alpha_threshold;
// Development check: the title-mode generator takes its whole title list.
extern popcap::ConfigValueReadOnly<bool> config_check_level_complete_ability;
// Development switch: a missing click or take sound is made as an empty ".wav" file.
extern popcap::ConfigValueReadOnly<bool> config_create_empty_wav_for_event_sound;

// The folders in front of a presentation name for an object's click and take sounds.
extern const char* const event_click_sounds_folder;
extern const char* const event_take_sounds_folder;

} // namespace tarvo::game::logic
