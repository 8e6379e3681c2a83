#pragma once
// The one scale of the window runs' time bounds: TARVO_TIME_SCALE, a whole number from 1 (the
// default) that stretches every time a run waits (its drivers' sleeps, and so their limits and
// pauses; its timeouts; the test's own waits), so that a slow or loaded machine raises one
// figure instead of each run its own. The runs hand it to their drivers in the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tarvo::test {

inline int time_scale() {
    const char* text = std::getenv("TARVO_TIME_SCALE");
    if (!text || !*text)
        return 1;
    char* end = nullptr;
    const long scale = std::strtol(text, &end, 10);
    if (*end != '\0' || scale < 1 || scale > 100) {
        ADD_FAILURE() << "TARVO_TIME_SCALE must be a whole number from 1 to 100, not \"" << text
                      << "\"";
        return 1;
    }
    return static_cast<int>(scale);
}

// The environment entry that hands the scale to a driver script, and a limit in seconds
// scaled, as shell text.
inline std::string time_scale_variable() {
    return "TARVO_TIME_SCALE=" + std::to_string(time_scale());
}
inline std::string scaled_seconds(int seconds) {
    return std::to_string(seconds * time_scale());
}

} // namespace tarvo::test
