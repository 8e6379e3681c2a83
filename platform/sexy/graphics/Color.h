#pragma once
// The framework's colour: four channels 0-255 and the packed 0xAARRGGBB form of memory images.
#include <cstdint>

namespace Sexy {

class Color {
public:
    Color() = default;
    Color(int red, int green, int blue) : m_red(red), m_green(green), m_blue(blue) {}
    Color(int red, int green, int blue, int alpha)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}
    // From a packed value: alpha in bits 24-31, then red, green, blue.
    explicit Color(std::uint32_t argb)
        : m_red((argb >> 16) & 0xFF), m_green((argb >> 8) & 0xFF), m_blue(argb & 0xFF),
          m_alpha((argb >> 24) & 0xFF) {}

    int GetRed() const { return m_red; }
    int GetGreen() const { return m_green; }
    int GetBlue() const { return m_blue; }
    int GetAlpha() const { return m_alpha; }

    // Packed 0xAARRGGBB; each channel is limited to 0-255 first.
    std::uint32_t ToInt() const {
        return (clamp(m_alpha) << 24) | (clamp(m_red) << 16) | (clamp(m_green) << 8) |
               clamp(m_blue);
    }

    bool operator==(const Color& o) const {
        return m_red == o.m_red && m_green == o.m_green && m_blue == o.m_blue &&
               m_alpha == o.m_alpha;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }

    static const Color Black;
    static const Color White;

    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_alpha = 255;

private:
    static std::uint32_t clamp(int v) {
        return static_cast<std::uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
};

inline const Color Color::Black{0, 0, 0};
inline const Color Color::White{255, 255, 255};

} // namespace Sexy
