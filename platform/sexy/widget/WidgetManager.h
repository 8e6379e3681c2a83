#pragma once
// The framework's widget manager: the top-level widgets, kept front to back (the latest added
// stands in front of the others), updated and drawn once per framework update and frame; the
// one popup place, which the tooltips use and which is drawn over everything; and the mapping
// of mouse coordinates from the window to the logical screen.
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
    // From the back to the front, then the popup widget.
    void DrawWidgets(Graphics* g);

    // The popup place: one widget drawn over all others, not one of the manager's widgets.
    void SetPopupWidget(Widget* widget);
    void RemovePopup();
    Widget* GetPopupWidget() const { return mPopupWidget; }

    // Mouse coordinates of the source rectangle are mapped onto the destination rectangle;
    // with either empty they pass unchanged (the window's messages already carry logical
    // coordinates unless a caller says otherwise).
    void SetMouseRemap(const Rect& source, const Rect& dest);
    void RemapMouse(int& x, int& y) const;

    SexyAppBase* mApp;
    Widget* mPopupWidget = nullptr;
    Rect mMouseSourceRect;
    Rect mMouseDestRect;
};

} // namespace Sexy
