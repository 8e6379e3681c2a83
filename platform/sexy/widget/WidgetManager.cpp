#include "platform/sexy/widget/WidgetManager.h"

#include "platform/sexy/graphics/Graphics.h"

#include <vector>

namespace Sexy {

WidgetManager::WidgetManager(SexyAppBase* app) : mApp(app) {
    mWidgetManager = this;
}

WidgetManager::~WidgetManager() {
    RemovePopup();
    RemoveAllWidgets();
}

void WidgetManager::AddWidget(Widget* widget) {
    WidgetContainer::AddWidget(widget);
    if (!widget || widget->mParent != this)
        return;
    // In front: the front of the list.
    mWidgets.pop_back();
    mWidgets.push_front(widget);
}

void WidgetManager::UpdateFrame() {
    const std::vector<Widget*> widgets(mWidgets.begin(), mWidgets.end());
    for (Widget* w : widgets)
        if (HasWidget(w))
            w->UpdateAll();
}

void WidgetManager::DrawWidgets(Graphics* g) {
    for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it)
        (*it)->DrawAll(g);
    if (!mPopupWidget)
        return;
    // A popup inside a widget tree draws there; one without a parent stands on its own.
    if (!mPopupWidget->mParent) {
        mPopupWidget->DrawAll(g);
        return;
    }
    const Point at = mPopupWidget->GetAbsPos();
    Graphics own(*g);
    own.Translate(at.m_x - mPopupWidget->mX, at.m_y - mPopupWidget->mY);
    mPopupWidget->DrawAll(&own);
}

void WidgetManager::SetPopupWidget(Widget* widget) {
    if (mPopupWidget == widget)
        return;
    RemovePopup();
    mPopupWidget = widget;
    if (widget && !widget->mParent)
        SetManager(widget, this);
}

void WidgetManager::RemovePopup() {
    Widget* widget = mPopupWidget;
    mPopupWidget = nullptr;
    if (widget && !widget->mParent)
        SetManager(widget, nullptr);
}

void WidgetManager::SetMouseRemap(const Rect& source, const Rect& dest) {
    mMouseSourceRect = source;
    mMouseDestRect = dest;
}

void WidgetManager::RemapMouse(int& x, int& y) const {
    if (mMouseSourceRect.IsEmpty() || mMouseDestRect.IsEmpty())
        return;
    x = (x - mMouseSourceRect.m_x) * mMouseDestRect.m_width / mMouseSourceRect.m_width +
        mMouseDestRect.m_x;
    y = (y - mMouseSourceRect.m_y) * mMouseDestRect.m_height / mMouseSourceRect.m_height +
        mMouseDestRect.m_y;
}

} // namespace Sexy
