#include "platform/sexy/app/WindowMessages.h"

#include "platform/os/CodePage.h"
#include "platform/sexy/app/KeyCodes.h"

#include <SDL.h>

namespace Sexy {

namespace {

std::uint32_t button_flag(std::uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MK_LBUTTON;
    case SDL_BUTTON_RIGHT:
        return MK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
        return MK_MBUTTON;
    default:
        return 0;
    }
}

// Down, up and double-click messages of a button, in that order.
bool button_messages(std::uint8_t button, std::uint32_t ids[3]) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        ids[0] = WM_LBUTTONDOWN, ids[1] = WM_LBUTTONUP, ids[2] = WM_LBUTTONDBLCLK;
        return true;
    case SDL_BUTTON_RIGHT:
        ids[0] = WM_RBUTTONDOWN, ids[1] = WM_RBUTTONUP, ids[2] = WM_RBUTTONDBLCLK;
        return true;
    case SDL_BUTTON_MIDDLE:
        ids[0] = WM_MBUTTONDOWN, ids[1] = WM_MBUTTONUP, ids[2] = WM_MBUTTONDBLCLK;
        return true;
    default:
        return false;
    }
}

// Characters that Windows makes from key presses but SDL sends no text for.
int char_of_key(int vk, bool ctrl) {
    switch (vk) {
    case VK_RETURN:
        return 13;
    case VK_BACK:
        return 8;
    case VK_ESCAPE:
        return 27;
    case VK_TAB:
        return 9;
    default:
        break;
    }
    if (ctrl && vk >= 'A' && vk <= 'Z')
        return vk - 'A' + 1;
    return 0;
}

} // namespace

void MessageTranslator::map(int& x, int& y) const {
    if (m_mapping)
        m_mapping(x, y);
}

std::uint32_t MessageTranslator::mouse_key_flags() const {
    std::uint32_t flags = m_buttons;
    if (is_key_down(VK_SHIFT))
        flags |= MK_SHIFT;
    if (is_key_down(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

void MessageTranslator::translate(const SDL_Event& event, std::vector<WindowMessage>& out) {
    switch (event.type) {
    case SDL_QUIT:
        // The system ends the program: not a close request of the player, so it is not asked
        // about.
        out.push_back({WM_CLOSE, 1, 0});
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back({WM_CLOSE, 0, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back({WM_ACTIVATEAPP, 1, 0});
            out.push_back({WM_SETFOCUS, 0, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys held while the focus goes are never released to us.
            clear_key_states();
            m_buttons = 0;
            out.push_back({WM_KILLFOCUS, 0, 0});
            out.push_back({WM_ACTIVATEAPP, 0, 0});
            break;
        case SDL_WINDOWEVENT_LEAVE:
            out.push_back({WM_MOUSELEAVE, 0, 0});
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION: {
        int x = event.motion.x, y = event.motion.y;
        map(x, y);
        m_x = x, m_y = y;
        out.push_back({WM_MOUSEMOVE, mouse_key_flags(), make_lparam(x, y)});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        std::uint32_t ids[3];
        if (!button_messages(event.button.button, ids))
            break;
        int x = event.button.x, y = event.button.y;
        map(x, y);
        m_x = x, m_y = y;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (down)
            m_buttons |= button_flag(event.button.button);
        else
            m_buttons &= ~button_flag(event.button.button);
        // Windows sends down, up, double click, up: every second click of a series.
        const std::uint32_t id =
            down ? (event.button.clicks >= 2 && event.button.clicks % 2 == 0 ? ids[2] : ids[0])
                 : ids[1];
        out.push_back({id, mouse_key_flags(), make_lparam(x, y)});
        break;
    }
    case SDL_MOUSEWHEEL: {
        int dy = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            dy = -dy;
        if (dy == 0)
            break;
        const std::uint32_t delta = static_cast<std::uint16_t>(dy * WHEEL_DELTA);
        out.push_back({WM_MOUSEWHEEL, (delta << 16) | mouse_key_flags(), make_lparam(m_x, m_y)});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool extended = false;
        const int vk = vk_from_scancode(event.key.keysym.scancode, &extended);
        if (vk == 0)
            break;
        const bool down = event.type == SDL_KEYDOWN;
        // Shift, Ctrl and Alt have a key on each side: the shared code stays down while
        // either is held, and each side has its own previous state.
        const int side = side_vk_from_scancode(event.key.keysym.scancode);
        const bool was_down = is_key_down(side ? side : vk);
        if (side) {
            set_key_down(side, down);
            set_key_down(vk, is_key_down(side & ~1) || is_key_down(side | 1));
        } else {
            set_key_down(vk, down);
        }
        const bool alt = is_key_down(VK_MENU);
        const bool ctrl = is_key_down(VK_CONTROL);
        std::uint32_t lparam =
            1u |
            (static_cast<std::uint32_t>(scan_code_from_scancode(event.key.keysym.scancode)) << 16);
        if (extended)
            lparam |= 1u << 24;
        if (alt)
            lparam |= 1u << 29;
        if (!down)
            lparam |= (1u << 30) | (1u << 31);
        else if (was_down || event.key.repeat)
            lparam |= 1u << 30;
        // Alt alone (or F10) makes system keys, as on Windows.
        const bool sys = (alt && !ctrl) || vk == VK_MENU || vk == 0x79;
        const std::uint32_t id =
            down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
        out.push_back({id, static_cast<std::uint32_t>(vk), lparam});
        if (down && !sys) {
            if (const int c = char_of_key(vk, ctrl))
                out.push_back({WM_CHAR, static_cast<std::uint32_t>(c), lparam & 0x01FFFFFFu});
        }
        break;
    }
    case SDL_TEXTINPUT: {
        const std::u16string units =
            tarvo::os::wide_to_utf16(tarvo::os::utf8_to_wide(event.text.text));
        // With the left Alt alone held the character is a system character, as on Windows.
        // The right Alt is AltGr on many layouts here: its characters are text.
        const bool sys = is_key_down(VK_LMENU) && !is_key_down(VK_CONTROL);
        for (char16_t unit : units)
            out.push_back({sys ? WM_SYSCHAR : WM_CHAR, unit, sys ? 1u | (1u << 29) : 1u});
        break;
    }
    default:
        break;
    }
}

} // namespace Sexy
