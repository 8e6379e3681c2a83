/*
 * Publishes the configuration switches as plain values: each getter converts its file-private
 * value object on return, so callers never see the configuration classes. The objects are built
 * during static initialization, whose order between source files is not fixed, so another file's
 * static initializer must not call the getters.
 */
#include "popcap/AppSettings.h"

#include "base/config/ConfigValues.h"

namespace tarvo::popcap {

namespace {
// A step of over a second is no frame clock.
ConfigValueReadOnly<float> config_app_dt("app/@dt", 0.032f, 0.0f, 1.0f);
ConfigValueReadOnly<bool> config_app_dt_fixed("app/@dt_fixed", true);
ConfigValueReadOnly<bool> config_app_use_visual_property_holders("app/@use_visual_property_holders",
                                                                 false);
// The lower limit equals the default, so -1 stays a legal setting and marks "not chosen" apart
// from a hover time of 0.
ConfigValueReadOnly<int> config_app_mouse_hover_time("app/@mouse_hover_time", -1, -1, 60000);
ConfigValueReadOnly<bool> config_app_save_window_pos("app/@save_window_pos", false);
ConfigValueReadOnly<bool> config_app_wait_for_vsync("app/@wait_for_vsync", false);
ConfigValueReadOnly<bool> config_app_log_frame_times("app/@log_frame_times", false);
} // namespace

float app_dt_setting() {
    return config_app_dt;
}
bool app_dt_fixed_setting() {
    return config_app_dt_fixed;
}
bool app_use_visual_property_holders_setting() {
    return config_app_use_visual_property_holders;
}
int app_mouse_hover_time_setting() {
    return config_app_mouse_hover_time;
}
bool app_save_window_pos_setting() {
    return config_app_save_window_pos;
}
bool app_wait_for_vsync_setting() {
    return config_app_wait_for_vsync;
}
bool app_log_frame_times_setting() {
    return config_app_log_frame_times;
}

} // namespace tarvo::popcap
