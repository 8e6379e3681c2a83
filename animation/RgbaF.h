#pragma once
// A colour as four floats, nominally 0 to 1, in the order files store them.
namespace tarvo::g {

struct RgbaF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

} // namespace tarvo::g
