/*
 * Defines the settings with their default values, each tied to an attribute path in the
 * configuration, and the two sound folder prefixes shared with other code.
 */
#include "logic/objects/ObjsGlobals.h"

namespace tarvo::game::logic {

popcap::ConfigValueReadOnly<float> config_fairy_tip_progress_inc("fairy/@tip_progress_inc", 0.25f);
popcap::ConfigValueReadOnly<unsigned> config_fairy_alpha_threshold("fairy/@alpha_threshold", 100u);
popcap::ConfigValueReadOnly<bool>
    config_check_level_complete_ability("debug/@check_level_complete_ability", false);
popcap::ConfigValueReadOnly<bool>
    config_create_empty_wav_for_event_sound("debug/@create_empty_wav_for_event_sound", false);

// Both prefixes end in a slash, so a name can follow directly.
const char* const event_click_sounds_folder = "data/Sound/Game/Objects/Reactions/event_click/";
const char* const event_take_sounds_folder = "data/Sound/Game/Objects/Reactions/event_take/";

} // namespace tarvo::game::logic
