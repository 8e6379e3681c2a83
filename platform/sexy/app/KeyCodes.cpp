/*
 * Translates SDL scancodes into Windows virtual-key codes and PC scan codes, and keeps a table of
 * which keys are down. The translations are pure lookups: vk_from_scancode folds left and right
 * modifiers into one code, while side_vk_from_scancode tells them apart. The table is separate and
 * indexed by virtual-key code; it changes only through set_key_down and clear_key_states, and the
 * GetKeyState pair reads it. Nothing here links a translation to the table, so the caller passes
 * the code on.
 */
#include "platform/sexy/app/KeyCodes.h"

#include <SDL.h>

#include <atomic>

namespace Sexy {

namespace {

// Indexed by virtual-key code and all false at start. Atomic entries let one thread read a key
// while another sets it; there is no consistent snapshot across several keys.
std::atomic<bool> g_keys[256];

// Always writes *extended, so the pointer must not be null. Keys outside the navigation block are
// settled first, with the flag false unless their case sets it.
int vk_of(SDL_Scancode sc, bool* extended) {
    *extended = false;
    // SDL numbers the letters alphabetically and Windows uses the capital's ASCII code, so C is
    // 'A' + 2 = 0x43.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return 'A' + (sc - SDL_SCANCODE_A);
    // SDL places 0 after 9, while Windows codes follow ASCII with '0' before '1', so 0 needs its
    // own test.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0)
        return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return VK_F1 + (sc - SDL_SCANCODE_F1);
    // The keypad has the same order, with KP_0 after KP_9: KP_5 gives 0x60 + 1 + 4 = 0x65. These
    // are the digit codes whatever the state of Num Lock.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_KP_0:
        return VK_NUMPAD0;
    case SDL_SCANCODE_RETURN:
        return VK_RETURN;
    // Shares VK_RETURN with the main Enter key; only the extended flag tells the two apart.
    case SDL_SCANCODE_KP_ENTER:
        *extended = true;
        return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_LSHIFT:
        return VK_SHIFT;
    // Right Shift is not an extended key, unlike right Ctrl and right Alt. Its scan code, 0x36
    // against 0x2A, tells it from the left one.
    case SDL_SCANCODE_RSHIFT:
        return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
        return VK_CONTROL;
    case SDL_SCANCODE_RCTRL:
        *extended = true;
        return VK_CONTROL;
    case SDL_SCANCODE_LALT:
        return VK_MENU;
    case SDL_SCANCODE_RALT:
        *extended = true;
        return VK_MENU;
    case SDL_SCANCODE_PAUSE:
        return VK_PAUSE;
    case SDL_SCANCODE_CAPSLOCK:
        return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN:
        *extended = true;
        return VK_SNAPSHOT;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        *extended = true;
        return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK:
        return VK_SCROLL;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD:
        return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE:
        *extended = true;
        return VK_DIVIDE;
    case SDL_SCANCODE_SEMICOLON:
        return VK_OEM_1;
    case SDL_SCANCODE_EQUALS:
        return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA:
        return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS:
        return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD:
        return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
        return VK_OEM_2;
    case SDL_SCANCODE_GRAVE:
        return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET:
        return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH:
        return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET:
        return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE:
        return VK_OEM_7;
    // Not an error yet: the navigation keys are still to be tried below.
    default:
        break;
    }
    // The navigation block carries the extended bit.
    *extended = true;
    switch (sc) {
    case SDL_SCANCODE_PAGEUP:
        return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN:
        return VK_NEXT;
    case SDL_SCANCODE_END:
        return VK_END;
    case SDL_SCANCODE_HOME:
        return VK_HOME;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_INSERT:
        return VK_INSERT;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
    default:
        break;
    }
    *extended = false;
    // An unknown key must not keep the flag that was set for the navigation block.
    return 0;
}

} // namespace

// The local flag gives vk_of a place to write when the caller passes null.
int vk_from_scancode(int scancode, bool* extended) {
    bool ext = false;
    const int vk = vk_of(static_cast<SDL_Scancode>(scancode), &ext);
    if (extended)
        *extended = ext;
    return vk;
}

int scan_code_from_scancode(int scancode) {
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // Letters by rows of the keyboard, as the scan codes run.
    static const char letters[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
    // Runs parallel to letters, entry for entry. The jumps from 0x19 to 0x1E and from 0x26 to 0x2C
    // are the row ends; A is at index 10 and gives 0x1E.
    static const int letter_codes[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                       0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                                       0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        const char letter = static_cast<char>('A' + (sc - SDL_SCANCODE_A));
        for (int i = 0; letters[i]; ++i)
            if (letters[i] == letter)
                return letter_codes[i];
    }
    // One range covers all ten digits here, because both numberings put 0 after 9: 0 gives 0x02 +
    // 9 = 0x0B.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        return 0x02 + (sc - SDL_SCANCODE_1);
    // Stops at F10 (0x44), since the codes of F11 and F12 do not follow on and have their own
    // cases.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return 0x3B + (sc - SDL_SCANCODE_F1);
    switch (sc) {
    case SDL_SCANCODE_F11:
        return 0x57;
    case SDL_SCANCODE_F12:
        return 0x58;
    case SDL_SCANCODE_ESCAPE:
        return 0x01;
    case SDL_SCANCODE_MINUS:
        return 0x0C;
    case SDL_SCANCODE_EQUALS:
        return 0x0D;
    case SDL_SCANCODE_BACKSPACE:
        return 0x0E;
    case SDL_SCANCODE_TAB:
        return 0x0F;
    case SDL_SCANCODE_LEFTBRACKET:
        return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 0x1B;
    // Keys sharing a case here and below have the same code without the prefix. A key message
    // needs the extended flag from vk_from_scancode as well to tell such a pair apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return 0x1C;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return 0x1D;
    case SDL_SCANCODE_SEMICOLON:
        return 0x27;
    case SDL_SCANCODE_APOSTROPHE:
        return 0x28;
    case SDL_SCANCODE_GRAVE:
        return 0x29;
    case SDL_SCANCODE_LSHIFT:
        return 0x2A;
    case SDL_SCANCODE_BACKSLASH:
        return 0x2B;
    case SDL_SCANCODE_COMMA:
        return 0x33;
    case SDL_SCANCODE_PERIOD:
        return 0x34;
    case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_KP_DIVIDE:
        return 0x35;
    case SDL_SCANCODE_RSHIFT:
        return 0x36;
    case SDL_SCANCODE_KP_MULTIPLY:
    case SDL_SCANCODE_PRINTSCREEN:
        return 0x37;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return 0x38;
    case SDL_SCANCODE_SPACE:
        return 0x39;
    case SDL_SCANCODE_CAPSLOCK:
        return 0x3A;
    // Num Lock and Pause share 0x45, and it is Num Lock that vk_of marks as extended.
    case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_PAUSE:
        return 0x45;
    case SDL_SCANCODE_SCROLLLOCK:
        return 0x46;
    // Keypad digits pair with the navigation keys printed on them: keypad 7 and Home both give
    // 0x47, and only Home is extended. Keypad 5 has no partner.
    case SDL_SCANCODE_KP_7:
    case SDL_SCANCODE_HOME:
        return 0x47;
    case SDL_SCANCODE_KP_8:
    case SDL_SCANCODE_UP:
        return 0x48;
    case SDL_SCANCODE_KP_9:
    case SDL_SCANCODE_PAGEUP:
        return 0x49;
    case SDL_SCANCODE_KP_MINUS:
        return 0x4A;
    case SDL_SCANCODE_KP_4:
    case SDL_SCANCODE_LEFT:
        return 0x4B;
    case SDL_SCANCODE_KP_5:
        return 0x4C;
    case SDL_SCANCODE_KP_6:
    case SDL_SCANCODE_RIGHT:
        return 0x4D;
    case SDL_SCANCODE_KP_PLUS:
        return 0x4E;
    case SDL_SCANCODE_KP_1:
    case SDL_SCANCODE_END:
        return 0x4F;
    case SDL_SCANCODE_KP_2:
    case SDL_SCANCODE_DOWN:
        return 0x50;
    case SDL_SCANCODE_KP_3:
    case SDL_SCANCODE_PAGEDOWN:
        return 0x51;
    case SDL_SCANCODE_KP_0:
    case SDL_SCANCODE_INSERT:
        return 0x52;
    case SDL_SCANCODE_KP_PERIOD:
    case SDL_SCANCODE_DELETE:
        return 0x53;
    default:
        return 0;
    }
}

// Supplies the side that vk_from_scancode drops: right Ctrl is VK_CONTROL there and VK_RCONTROL
// here.
int side_vk_from_scancode(int scancode) {
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT:
        return VK_LSHIFT;
    case SDL_SCANCODE_RSHIFT:
        return VK_RSHIFT;
    case SDL_SCANCODE_LCTRL:
        return VK_LCONTROL;
    case SDL_SCANCODE_RCTRL:
        return VK_RCONTROL;
    case SDL_SCANCODE_LALT:
        return VK_LMENU;
    case SDL_SCANCODE_RALT:
        return VK_RMENU;
    default:
        return 0;
    }
}

// Codes outside 1 to 255 are ignored, so the 0 that the lookups return for an unknown key can be
// passed in without marking anything. A sided code such as VK_LSHIFT has its own entry and does
// not set VK_SHIFT.
void set_key_down(int vk, bool down) {
    if (vk > 0 && vk < 256)
        g_keys[vk] = down;
}

// The range tests come first so that the table is never indexed out of bounds; a code out of range
// reads as up.
bool is_key_down(int vk) {
    return vk > 0 && vk < 256 && g_keys[vk];
}

void clear_key_states() {
    for (auto& k : g_keys)
        k = false;
}

// The result for a held key is -32768, so both a test for a negative value and a mask with 0x8000
// work. The low bit, which Windows uses for the toggle state, is never set.
std::int16_t GetKeyState(int vk) {
    return is_key_down(vk) ? static_cast<std::int16_t>(0x8000) : 0;
}

// Reads the same table rather than the hardware, so a key changes here only once set_key_down has
// been called for it.
std::int16_t GetAsyncKeyState(int vk) {
    return GetKeyState(vk);
}

} // namespace Sexy
