#pragma once
// Where a picture of width x height lands in a window when it is scaled to fit and centred
// with bars: the one rule of the 2D and the 3D full-screen presents and of the mouse mapping.
namespace tarvo::os {

struct LetterboxRect {
    int x, y, width, height;
};

inline LetterboxRect letterbox(int window_width, int window_height, int width, int height) {
    if (width <= 0 || height <= 0 || window_width <= 0 || window_height <= 0)
        return {0, 0, window_width, window_height};
    // Compare window_width / window_height with width / height without rounding.
    const long long a = static_cast<long long>(window_width) * height;
    const long long b = static_cast<long long>(window_height) * width;
    int w = window_width, h = window_height;
    if (a > b)
        w = static_cast<int>(b / height); // window wider: bars left and right
    else if (a < b)
        h = static_cast<int>(a / width); // window higher: bars above and below
    return {(window_width - w) / 2, (window_height - h) / 2, w, h};
}

} // namespace tarvo::os
