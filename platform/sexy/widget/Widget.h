#pragma once
// The framework's widget core: a container of child widgets with a place and a size, and the
// widget, which adds the visible and disabled flags and the per-update and drawing hooks.
// Children are kept in drawing order: the first is drawn first, behind the later ones.
#include "platform/sexy/graphics/Point.h"
#include "platform/sexy/graphics/Rect.h"

#include <list>

namespace Sexy {

class Color;
class Graphics;
class Widget;
class WidgetManager;

class WidgetContainer {
public:
    WidgetContainer() = default;
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    // Takes the widget off its old container first.
    virtual void AddWidget(Widget* widget);
    virtual void RemoveWidget(Widget* widget);
    bool HasWidget(const Widget* widget) const;
    void RemoveAllWidgets();
    const std::list<Widget*>& GetWidgets() const { return mWidgets; }

    Rect GetRect() const { return Rect(mX, mY, mWidth, mHeight); }
    // The top-left corner in the manager's coordinates.
    Point GetAbsPos() const;
    WidgetManager* GetWidgetManager() const { return mWidgetManager; }

    std::list<Widget*> mWidgets;
    WidgetContainer* mParent = nullptr;
    WidgetManager* mWidgetManager = nullptr;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

protected:
    // The manager a subtree now belongs to.
    static void SetManager(Widget* widget, WidgetManager* manager);
};

// Widget flags: the manager does not draw a widget of its own whose modifier removes the draw
// flag (a covered screen); a widget without the mouse flag gets no mouse input.
enum { WIDGETFLAGS_DRAW = 4, WIDGETFLAGS_ALLOW_MOUSE = 16 };

// Flags added to and removed from the manager's flags for one widget.
struct FlagsMod {
    int mAddFlags = 0;
    int mRemoveFlags = 0;
};

class Widget : public WidgetContainer {
public:
    Widget() = default;
    // Leaves its container and the manager's popup place; children are only detached.
    ~Widget() override;

    virtual void SetVisible(bool visible);
    virtual void SetDisabled(bool disabled);
    virtual void Resize(int x, int y, int width, int height);
    void Resize(const Rect& rect) { Resize(rect.m_x, rect.m_y, rect.m_width, rect.m_height); }
    void Move(int x, int y) { Resize(x, y, mWidth, mHeight); }
    void MarkDirty() { mDirty = true; }

    // Once per framework update.
    virtual void Update() { ++mUpdateCnt; }
    // The widget's own content; g is translated to its top-left corner.
    virtual void Draw(Graphics* /*g*/) {}
    // Mouse callbacks in the widget's coordinates; button 0 left, 1 right, 2 middle.
    virtual void MouseMove(int /*x*/, int /*y*/) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*click_count*/) {}
    virtual void MouseUp(int /*x*/, int /*y*/, int /*button*/, int /*click_count*/) {}
    // The mouse moves with a button held down on this widget.
    virtual void MouseDrag(int /*x*/, int /*y*/) {}
    // Wheel notches, positive away from the player.
    virtual void MouseWheel(int /*delta*/) {}
    // Keys (virtual-key codes) and characters, while the widget has the keyboard focus.
    virtual void KeyDown(int /*key*/) {}
    virtual void KeyUp(int /*key*/) {}
    virtual void KeyChar(wchar_t /*c*/) {}
    virtual void GotFocus() { mHasFocus = true; }
    virtual void LostFocus() { mHasFocus = false; }
    // In the widget's own coordinates, right and bottom edges outside.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }

    // Updates the widget, then its children, whatever their flags.
    void UpdateAll();
    // Draws the widget, then its visible children; nothing for a hidden widget.
    void DrawAll(Graphics* g);

    bool mVisible = true;
    bool mDisabled = false;
    bool mHasAlpha = false;
    bool mDirty = false;
    // The application shows its hand cursor while the mouse is over the widget.
    bool mDoFinger = false;
    // Without it the mouse passes through the widget to what lies below (its children still
    // take it).
    bool mMouseVisible = true;
    bool mHasFocus = false;
    bool mIsOver = false;
    bool mIsDown = false;
    FlagsMod mWidgetFlagsMod;
    int mUpdateCnt = 0;
};

// The filled box and its one-pixel outline that the framework's input widgets draw behind
// their content, over width by height pixels from (0, 0).
void DrawWidgetBox(Graphics* g, int width, int height, const Color& fill, const Color& outline);

} // namespace Sexy
