#pragma once
// The demo data's pictures: drawn pixel by pixel, with lines of text in the demo fonts on top
// (the fonts must have been written first: write_demo_fonts).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using DemoPixel = std::uint32_t;

DemoPixel rgb(int r, int g, int b);
// From a at t = 0 to b at t = 1 (t clamped), opaque.
DemoPixel mix(DemoPixel a, DemoPixel b, float t);

struct DemoCaption {
    const char* font; // a demo font's name ("DejaVuSansBold24")
    std::wstring text;
    int centre_x; // the line is centred on it
    int top;      // of the line
    DemoPixel color;
};

// A plate with rounded corners, a vertical gradient from top to bottom and a border: the
// panels and buttons of the screens.
struct Plate {
    DemoPixel top, bottom, border;
};
std::function<DemoPixel(int, int)> plate(int w, int h, int radius, const Plate& p);

// A white rounded rectangle whose alpha falls off over its outer four pixels: a tutor's overlay
// leaves it undimmed with a soft edge.
std::function<DemoPixel(int, int)> soft_region(int w, int h, int radius);

// Plates of a button style in its four states (normal, active, selected, disabled),
// "<prefix>_<state>.png"; with a label, the label drawn on them (for buttons whose skin draws
// no text).
bool write_buttons(const std::string& root, const std::string& prefix, int w, int h,
                   const std::wstring& label = std::wstring());

// Encodes the picture as PNG under name; false (with a message) on failure.
bool write_picture(const std::string& root, const std::string& name, int w, int h,
                   const std::function<DemoPixel(int, int)>& pixel,
                   const std::vector<DemoCaption>& captions = {});
// GCC 12 at -O2 takes the temporaries of many write_picture calls (drawing functions, lists of
// captions) for maybe uninitialised where they end: the closing brace of a function that makes
// them sits between these two, which silence that false warning there.
#if defined(__GNUC__) && !defined(__clang__)
#define DEMO_PICTURE_TEMPORARIES_END                                                               \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#define DEMO_PICTURE_TEMPORARIES_ENDED _Pragma("GCC diagnostic pop")
#else
#define DEMO_PICTURE_TEMPORARIES_END
#define DEMO_PICTURE_TEMPORARIES_ENDED
#endif
