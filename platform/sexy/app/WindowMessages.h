#pragma once
// Windows message records made from SDL events, so the application's window procedure and the
// game's input code read them as they read the messages of a Windows window: the WM_* codes,
// the MK_* button flags in wParam, coordinates packed into lParam as two signed 16-bit halves,
// key messages with virtual-key codes and the repeat/scan/extended/transition bits, and WM_CHAR
// with the character as a Unicode window gets it: UTF-16, a character above U+FFFF as two
// messages, one for each half of its surrogate pair.
#include <cstdint>
#include <functional>
#include <vector>

union SDL_Event;

namespace Sexy {

enum WindowMessageId : std::uint32_t {
    WM_NULL = 0x0000,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_CLOSE = 0x0010,
    WM_ACTIVATEAPP = 0x001C,
    WM_NCMOUSEMOVE = 0x00A0,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_MOUSEHOVER = 0x02A1,
    WM_MOUSELEAVE = 0x02A3,
    WM_USER = 0x0400,
    WM_APP = 0x8000,
};

enum MouseKeyFlags : std::uint32_t {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

constexpr int WHEEL_DELTA = 120;

struct WindowMessage {
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
};

inline std::uint32_t make_lparam(int low, int high) {
    return (static_cast<std::uint32_t>(low) & 0xFFFFu) |
           ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16);
}
// The signed halves, as GET_X_LPARAM / GET_Y_LPARAM read them.
inline int lparam_x(std::uint32_t lParam) {
    return static_cast<std::int16_t>(lParam & 0xFFFFu);
}
inline int lparam_y(std::uint32_t lParam) {
    return static_cast<std::int16_t>(lParam >> 16);
}

// Turns SDL events into message records. Keeps the mouse buttons held and updates the keyboard
// state of KeyCodes.h. Window coordinates are mapped to the application's logical coordinates
// by the mapping given (the letterboxed full-screen picture); without one they pass unchanged.
class MessageTranslator {
public:
    using Mapping = std::function<void(int& x, int& y)>;

    void set_mapping(Mapping mapping) { m_mapping = std::move(mapping); }
    // Appends the messages of one event (none for events the window procedure never sees).
    void translate(const SDL_Event& event, std::vector<WindowMessage>& out);
    // MK_* flags of the buttons held and the modifier keys down.
    std::uint32_t mouse_key_flags() const;
    int mouse_x() const { return m_x; }
    int mouse_y() const { return m_y; }

private:
    void map(int& x, int& y) const;

    Mapping m_mapping;
    std::uint32_t m_buttons = 0;
    int m_x = 0;
    int m_y = 0;
};

} // namespace Sexy
