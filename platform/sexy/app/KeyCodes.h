#pragma once
// Windows virtual-key codes and the keyboard state behind GetKeyState / GetAsyncKeyState.
// Keys are taken by their position (SDL scancodes), so the codes follow the US layout whatever
// layout the player uses, as the game's keyboard shortcuts expect.
#include <cstdint>

namespace Sexy {

enum VirtualKey : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F3 = 0x72,
    VK_F5 = 0x74,
    // The level editor's keys.
    VK_F4 = 0x73,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F9 = 0x78,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
    VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,
    VK_OEM_3 = 0xC0,
    VK_OEM_4 = 0xDB,
    VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD,
    VK_OEM_7 = 0xDE,
};

// The virtual-key code of an SDL scancode; 0 for keys Windows has no code for. Sets *extended
// for the keys that carry the extended-key bit in a key message.
int vk_from_scancode(int scancode, bool* extended = nullptr);
// The keyboard's own scan code of a key (PC set 1, without the E0 prefix that the
// extended-key bit stands for), as bits 16 to 23 of a key message carry it; 0 when unknown.
int scan_code_from_scancode(int scancode);
// The left or right code of a Shift, Ctrl or Alt key (VK_LSHIFT ...); 0 for other keys.
int side_vk_from_scancode(int scancode);

// The keyboard state as the window's key messages leave it.
void set_key_down(int vk, bool down);
bool is_key_down(int vk);
void clear_key_states();

// High bit (0x8000 as a short) while down, as the Windows calls answer.
std::int16_t GetKeyState(int vk);
std::int16_t GetAsyncKeyState(int vk);

} // namespace Sexy
