#pragma once
// The application's cursors: the drawer that the display draws into each frame, the
// application's own cursor drawn over it, and the system cursor shown over the window (an SDL
// system cursor, or none).
#include "platform/os/SdlHandles.h"
#include "platform/sexy/app/CursorDrawer.h"

namespace Sexy {

class Image;

class AppCursors {
public:
    AppCursors() = default;
    AppCursors(const AppCursors&) = delete;
    AppCursors& operator=(const AppCursors&) = delete;

    // The system cursor shown for a cursor number (SDL_SystemCursor), -1 for hidden.
    static int system_cursor_for(int cursorNum);

    // The display's cursor drawer: false when it is the one held already.
    bool set_drawer(const CursorDrawerPtr& drawer);
    // A drawer of the image, centred on the mouse; null removes the drawer.
    bool set_image(Image* image);
    const CursorDrawerPtr& drawer() const { return m_drawer; }
    // A cursor the application draws itself, over every frame after the drawer (null for
    // none); it decides for itself whether it shows.
    void set_overlay(const CursorDrawerPtr& overlay) { m_overlay = overlay; }
    const CursorDrawerPtr& overlay() const { return m_overlay; }
    // What goes over the frame: the drawer, the overlay, both or nothing (null).
    BaseCursorDrawer* frame_drawer();

    // Shows a system cursor (SDL_SystemCursor) or hides it (-1). Only remembered while the video
    // system is not running.
    void show_system(int which, bool video_started);
    // The one last asked for; -2 before any.
    int shown_system() const { return m_shown; }
    // A new window: the next show_system applies even when it names the same cursor.
    void forget_shown() { m_shown = -2; }

private:
    class Both : public BaseCursorDrawer {
    public:
        explicit Both(AppCursors& owner) : m_owner(owner) {}
        void draw(Graphics& g, int x, int y) override;

    private:
        AppCursors& m_owner;
    };

    CursorDrawerPtr m_drawer;
    CursorDrawerPtr m_overlay;
    Both m_both{*this};
    tarvo::os::sdl::CursorPtr m_cursor;
    int m_shown = -2;
};

} // namespace Sexy
