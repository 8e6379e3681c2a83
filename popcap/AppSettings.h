#pragma once
// The switches of the node "app" that the application shell and the developer tools read.
namespace tarvo::popcap {

float app_dt_setting();                         // "app/@dt": seconds per update step
bool app_dt_fixed_setting();                    // "app/@dt_fixed": fixed-step updating
bool app_use_visual_property_holders_setting(); // "app/@use_visual_property_holders"
int app_mouse_hover_time_setting();             // "app/@mouse_hover_time": -1 is the default
bool app_save_window_pos_setting();             // "app/@save_window_pos"
// "app/@wait_for_vsync": frames wait for the display's refresh where the driver can.
bool app_wait_for_vsync_setting();
// "app/@log_frame_times": the frame times' figures written to the log every five seconds.
bool app_log_frame_times_setting();

} // namespace tarvo::popcap
