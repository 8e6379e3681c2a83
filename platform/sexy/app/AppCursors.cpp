/*
 * Handles two separate kinds of cursor: drawers painted into the frame, and an SDL system cursor
 * shown over the window. frame_drawer() chooses from the drawer and overlay held at that moment,
 * while show_system() takes an SDL cursor number such as system_cursor_for() returns, a negative
 * one hiding the pointer.
 */
#include "platform/sexy/app/AppCursors.h"

#include <SDL.h>

namespace Sexy {

int AppCursors::system_cursor_for(int cursorNum) {
    switch (cursorNum) {
    case 0:
        return SDL_SYSTEM_CURSOR_ARROW;
    case 1:
        return SDL_SYSTEM_CURSOR_HAND;
    case 2:
        return SDL_SYSTEM_CURSOR_SIZEALL; // the application's dragging cursor
    case 3:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case 4:
        return SDL_SYSTEM_CURSOR_NO;
    case 5:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case 6:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case 7:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case 8:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 9:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case 10:
        return SDL_SYSTEM_CURSOR_WAIT;
    case 11:
    case 12:
        return -1;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

bool AppCursors::set_drawer(const CursorDrawerPtr& drawer) {
    if (drawer == m_drawer)
        return false;
    m_drawer = drawer;
    return true;
}

bool AppCursors::set_image(Image* image) {
    if (!image)
        return set_drawer(CursorDrawerPtr());
    // Each call makes a new drawer, so the same image set twice returns true twice; only a
    // repeated null returns false.
    return set_drawer(CursorDrawerPtr(new CursorImageDrawer(image)));
}

BaseCursorDrawer* AppCursors::frame_drawer() {
    // m_both reads both pointers through its owner without checking them, so ask again after
    // changing either one.
    if (m_drawer && m_overlay)
        return &m_both;
    return m_drawer ? m_drawer.get() : m_overlay.get();
}

void AppCursors::Both::draw(Graphics& g, int x, int y) {
    m_owner.m_drawer->draw(g, x, y);
    m_owner.m_overlay->draw(g, x, y);
}

void AppCursors::show_system(int which, bool video_started) {
    if (which == m_shown)
        return;
    // Recorded even before video starts: repeating the request afterwards does nothing unless
    // forget_shown() comes between.
    m_shown = which;
    if (!video_started)
        return;
    if (which < 0) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    tarvo::os::sdl::CursorPtr cursor(SDL_CreateSystemCursor(static_cast<SDL_SystemCursor>(which)));
    // If creation fails, the previous cursor stays set and is made visible.
    if (cursor) {
        // SDL keeps showing the cursor it was given: the old one goes only after the switch.
        SDL_SetCursor(cursor.get());
        m_cursor = std::move(cursor);
    }
    SDL_ShowCursor(SDL_ENABLE);
}

} // namespace Sexy
