/*
 * Registers three debug settings, all off by default, and turns one of them into the score a fresh
 * per-level record starts with.
 */
#include "logic/game/CampaignSwitches.h"

namespace tarvo::game::core {

popcap::ConfigValueReadOnly<bool> config_tutor_lessons_info_clear("debug/@tutor_lessons_info_clear",
                                                                  false);
popcap::ConfigValueReadOnly<bool> config_score_initial_infinity("debug/@score_initial_infinity",
                                                                false);
popcap::ConfigValueReadOnly<bool>
    config_decrease_calculations_in_debug_build("debug/@decrease_calculations_in_debug_build",
                                                false);

// The switch is read on each call, giving 1000000000 with it on and 0 otherwise.
std::int32_t initial_level_score() {
    return config_score_initial_infinity.value() ? score_infinity : 0;
}

} // namespace tarvo::game::core
