#pragma once
// The campaign code's development switches, declared once here beside the catalogue reader's
// other program-wide registrations; the campaign progress and the campaign player read them.
#include "base/config/ConfigValues.h"

#include <cstdint>

namespace tarvo::game::core {

// "debug/@tutor_lessons_info_clear": a campaign player that (re)creates its campaign progress
// also clears its tutor lesson records.
extern popcap::ConfigValueReadOnly<bool> config_tutor_lessons_info_clear;
// "debug/@score_initial_infinity": the campaign progress and every new per-level record start
// with score_infinity.
extern popcap::ConfigValueReadOnly<bool> config_score_initial_infinity;
// "debug/@decrease_calculations_in_debug_build": declared only, so the file lists it.
extern popcap::ConfigValueReadOnly<bool> config_decrease_calculations_in_debug_build;

constexpr std::int32_t score_infinity = 1000000000;

// The score a new per-level progress record starts with.
std::int32_t initial_level_score();

} // namespace tarvo::game::core
