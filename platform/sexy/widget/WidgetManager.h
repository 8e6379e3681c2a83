#pragma once
// The framework's widget manager: the top-level widgets, kept front to back (the latest added
// stands in front of the others), updated and drawn once per framework update and frame; the
// one popup place, which the tooltips use and which is drawn over everything; and the mapping
// of mouse coordinates from the window to the logical screen; the mouse and the keyboard: the
// widget under the cursor gets the moves, the widget a button went down on gets the drag and
// the release, the focus widget gets the keys, and a table keeps which keys are held.
#include "platform/sexy/graphics/Rect.h"
#include "platform/sexy/widget/Widget.h"

namespace Sexy {

class SexyAppBase;

class WidgetManager : public WidgetContainer {
public:
    explicit WidgetManager(SexyAppBase* app);
    // The widgets are not owned: they are only detached.
    ~WidgetManager() override;

    // Puts the widget in front of the others.
    void AddWidget(Widget* widget) override;

    void UpdateFrame();
    // From the back to the front, then the popup widget; widgets whose flags modifier removes
    // the draw flag are left out. Whether anything was drawn.
    bool DrawWidgets(Graphics* g);

    // The popup place: one widget drawn over all others, not one of the manager's widgets.
    void SetPopupWidget(Widget* widget);
    void RemovePopup();
    Widget* GetPopupWidget() const { return mPopupWidget; }

    // Mouse coordinates of the source rectangle are mapped onto the destination rectangle;
    // with either empty they pass unchanged (the window's messages already carry logical
    // coordinates unless a caller says otherwise).
    void SetMouseRemap(const Rect& source, const Rect& dest);
    void RemapMouse(int& x, int& y) const;

    // Input in logical coordinates. Buttons: 0 left, 1 right, 2 middle; a click count of 2 is
    // a double click.
    void MouseMove(int x, int y);
    void MouseDown(int x, int y, int button, int click_count);
    void MouseUp(int x, int y, int button, int click_count);
    void MouseWheel(int delta);
    void KeyDown(int key);
    void KeyUp(int key);
    void KeyChar(wchar_t c);
    // The widget that gets the keys; null for none.
    void SetFocus(Widget* widget);
    // The front-most widget under the point that takes the mouse, with the point in its
    // coordinates; null when none.
    Widget* GetWidgetAt(int x, int y, int* widget_x = nullptr, int* widget_y = nullptr) const;
    // Called for every widget leaving the manager (removed or destroyed).
    void WidgetLeaving(Widget* widget);

    SexyAppBase* mApp;
    Widget* mFocusWidget = nullptr;
    // The widget that had the keys before the focus widget: it takes them back when the focus
    // widget leaves (a screen clicked on its way out leaves the keys where they were).
    Widget* mPreviousFocusWidget = nullptr;
    Widget* mOverWidget = nullptr;
    Widget* mLastDownWidget = nullptr;
    int mDownButtons = 0;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    // Held keys by virtual-key code.
    bool mKeyDown[0xFF] = {};
    Widget* mPopupWidget = nullptr;
    Rect mMouseSourceRect;
    Rect mMouseDestRect;
};

} // namespace Sexy
