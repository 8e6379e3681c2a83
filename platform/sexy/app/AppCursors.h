#pragma once
// The application's two cursors: the drawer that the display draws into each frame, and the
// system cursor shown over the window (an SDL system cursor, or none).
#include "platform/os/SdlHandles.h"
#include "platform/sexy/app/CursorDrawer.h"

namespace Sexy {

class Image;

class AppCursors {
public:
    // The system cursor shown for a cursor number (SDL_SystemCursor), -1 for hidden.
    static int system_cursor_for(int cursorNum);

    // The display's cursor drawer: false when it is the one held already.
    bool set_drawer(const CursorDrawerPtr& drawer);
    // A drawer of the image, centred on the mouse; null removes the drawer.
    bool set_image(Image* image);
    const CursorDrawerPtr& drawer() const { return m_drawer; }

    // Shows a system cursor (SDL_SystemCursor) or hides it (-1). Only remembered while the video
    // system is not running.
    void show_system(int which, bool video_started);
    // A new window: the next show_system applies even when it names the same cursor.
    void forget_shown() { m_shown = -2; }

private:
    CursorDrawerPtr m_drawer;
    tarvo::os::sdl::CursorPtr m_cursor;
    int m_shown = -2;
};

} // namespace Sexy
