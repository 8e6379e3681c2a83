#pragma once
// Cursor drawers: the display draws the cursor through one of these instead of a cursor
// image, so a cursor can be an image, an animation or anything drawable. The application keeps
// one per cursor number; the display keeps its own reference to the one it draws.
#include "platform/sexy/graphics/Rect.h"

#include <boost/shared_ptr.hpp>

namespace Sexy {

class Graphics;
class Image;

class BaseCursorDrawer {
public:
    virtual ~BaseCursorDrawer() = default;
    // Advances the drawer by dt seconds.
    virtual void update(float dt);
    // Draws the cursor for the mouse position (x, y).
    virtual void draw(Graphics& g, int x, int y) = 0;
};

// Draws an image centred on the mouse position; nothing when the image is null.
class CursorImageDrawer : public BaseCursorDrawer {
public:
    explicit CursorImageDrawer(Image* image) : m_image(image) {}
    void draw(Graphics& g, int x, int y) override;

    Image* m_image; // not owned
};

using CursorDrawerPtr = boost::shared_ptr<BaseCursorDrawer>;

// Where the drawer draws the cursor for (x, y) on a picture of width by height: the bounds of
// its drawing operations, all of the picture when they cannot be told.
Rect cursor_bounds(BaseCursorDrawer& cursor, int x, int y, int width, int height);

} // namespace Sexy
