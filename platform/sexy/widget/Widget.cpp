#include "platform/sexy/widget/Widget.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/widget/WidgetManager.h"

#include <algorithm>
#include <vector>

namespace Sexy {

WidgetContainer::~WidgetContainer() {
    RemoveAllWidgets();
}

void WidgetContainer::SetManager(Widget* widget, WidgetManager* manager) {
    // A widget that leaves its manager must not stay its focus or mouse target.
    if (widget->mWidgetManager && widget->mWidgetManager != manager)
        widget->mWidgetManager->WidgetLeaving(widget);
    widget->mWidgetManager = manager;
    for (Widget* child : widget->mWidgets)
        SetManager(child, manager);
}

void WidgetContainer::AddWidget(Widget* widget) {
    if (!widget || widget == this)
        return;
    if (widget->mParent)
        widget->mParent->RemoveWidget(widget);
    mWidgets.push_back(widget);
    widget->mParent = this;
    SetManager(widget, mWidgetManager);
}

void WidgetContainer::RemoveWidget(Widget* widget) {
    auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
    if (it == mWidgets.end())
        return;
    mWidgets.erase(it);
    widget->mParent = nullptr;
    // A widget in the popup place stays known to its manager.
    WidgetManager* manager = widget->mWidgetManager;
    SetManager(widget, manager && manager->mPopupWidget == widget ? manager : nullptr);
}

bool WidgetContainer::HasWidget(const Widget* widget) const {
    return std::find(mWidgets.begin(), mWidgets.end(), widget) != mWidgets.end();
}

void WidgetContainer::RemoveAllWidgets() {
    while (!mWidgets.empty())
        RemoveWidget(mWidgets.front());
}

Point WidgetContainer::GetAbsPos() const {
    Point p(mX, mY);
    for (const WidgetContainer* c = mParent; c; c = c->mParent)
        p = p + Point(c->mX, c->mY);
    return p;
}

Widget::~Widget() {
    if (mWidgetManager && mWidgetManager->mPopupWidget == this)
        mWidgetManager->mPopupWidget = nullptr;
    if (mWidgetManager)
        mWidgetManager->WidgetLeaving(this);
    if (mParent)
        mParent->RemoveWidget(this);
}

void Widget::SetVisible(bool visible) {
    if (mVisible != visible)
        MarkDirty();
    mVisible = visible;
}

void Widget::SetDisabled(bool disabled) {
    mDisabled = disabled;
}

void Widget::Resize(int x, int y, int width, int height) {
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    MarkDirty();
}

void Widget::UpdateAll() {
    Update();
    // A widget's update may add or remove children: walk a copy.
    const std::vector<Widget*> children(mWidgets.begin(), mWidgets.end());
    for (Widget* child : children)
        if (HasWidget(child))
            child->UpdateAll();
}

void Widget::DrawAll(Graphics* g) {
    if (!mVisible)
        return;
    Graphics own(*g);
    own.Translate(mX, mY);
    Draw(&own);
    for (Widget* child : mWidgets)
        child->DrawAll(&own);
    mDirty = false;
}

void DrawWidgetBox(Graphics* g, int width, int height, const Color& fill, const Color& outline) {
    g->SetColor(fill);
    g->FillRect(0, 0, width, height);
    g->SetColor(outline);
    g->DrawRect(0, 0, width - 1, height - 1);
}

} // namespace Sexy
