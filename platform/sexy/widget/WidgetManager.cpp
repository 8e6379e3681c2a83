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

bool WidgetManager::DrawWidgets(Graphics* g) {
    bool drew = false;
    for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
        Widget* w = *it;
        if (!w->mVisible || (w->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_DRAW))
            continue;
        w->DrawAll(g);
        drew = true;
    }
    if (!mPopupWidget || !mPopupWidget->mVisible)
        return drew;
    // A popup inside a widget tree draws there; one without a parent stands on its own.
    if (!mPopupWidget->mParent) {
        mPopupWidget->DrawAll(g);
        return true;
    }
    const Point at = mPopupWidget->GetAbsPos();
    Graphics own(*g);
    own.Translate(at.m_x - mPopupWidget->mX, at.m_y - mPopupWidget->mY);
    mPopupWidget->DrawAll(&own);
    return true;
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

namespace {

Widget* widget_at(Widget* widget, int x, int y, int* wx, int* wy) {
    if (!widget->mVisible || widget->mDisabled)
        return nullptr;
    const int lx = x - widget->mX, ly = y - widget->mY;
    if (!widget->Contains(lx, ly))
        return nullptr;
    // The last child is drawn over the others.
    for (auto it = widget->mWidgets.rbegin(); it != widget->mWidgets.rend(); ++it)
        if (Widget* hit = widget_at(*it, lx, ly, wx, wy))
            return hit;
    if (!widget->mMouseVisible)
        return nullptr;
    *wx = lx;
    *wy = ly;
    return widget;
}

} // namespace

Widget* WidgetManager::GetWidgetAt(int x, int y, int* widget_x, int* widget_y) const {
    int wx = 0, wy = 0;
    for (Widget* top : mWidgets)
        if (Widget* hit = widget_at(top, x, y, &wx, &wy)) {
            if (widget_x)
                *widget_x = wx;
            if (widget_y)
                *widget_y = wy;
            return hit;
        }
    return nullptr;
}

void WidgetManager::MouseMove(int x, int y) {
    mLastMouseX = x;
    mLastMouseY = y;
    if (mLastDownWidget) {
        const Point at = mLastDownWidget->GetAbsPos();
        mLastDownWidget->MouseDrag(x - at.m_x, y - at.m_y);
        return;
    }
    int wx = 0, wy = 0;
    Widget* over = GetWidgetAt(x, y, &wx, &wy);
    if (over != mOverWidget) {
        if (Widget* old = mOverWidget) {
            mOverWidget = nullptr;
            old->mIsOver = false;
            old->MouseLeave();
        }
        // The leave may have changed the tree.
        over = GetWidgetAt(x, y, &wx, &wy);
        mOverWidget = over;
        if (over) {
            over->mIsOver = true;
            over->MouseEnter();
        }
    }
    if (mOverWidget == over && over)
        over->MouseMove(wx, wy);
}

void WidgetManager::MouseDown(int x, int y, int button, int click_count) {
    mLastMouseX = x;
    mLastMouseY = y;
    int wx = 0, wy = 0;
    Widget* widget = mLastDownWidget ? mLastDownWidget : GetWidgetAt(x, y, &wx, &wy);
    if (mLastDownWidget) {
        const Point at = widget->GetAbsPos();
        wx = x - at.m_x;
        wy = y - at.m_y;
    }
    mDownButtons |= 1 << button;
    mLastDownWidget = widget;
    if (!widget)
        return;
    widget->mIsDown = true;
    if (widget != mFocusWidget)
        SetFocus(widget);
    // Giving the focus may have removed it.
    if (mLastDownWidget == widget)
        widget->MouseDown(wx, wy, button, click_count);
}

void WidgetManager::MouseUp(int x, int y, int button, int click_count) {
    mLastMouseX = x;
    mLastMouseY = y;
    mDownButtons &= ~(1 << button);
    Widget* widget = mLastDownWidget;
    if (mDownButtons == 0)
        mLastDownWidget = nullptr;
    if (widget) {
        if (mDownButtons == 0)
            widget->mIsDown = false;
        const Point at = widget->GetAbsPos();
        widget->MouseUp(x - at.m_x, y - at.m_y, button, click_count);
    }
    if (mDownButtons == 0)
        MouseMove(x, y);
}

void WidgetManager::MouseWheel(int delta) {
    if (mFocusWidget)
        mFocusWidget->MouseWheel(delta);
}

void WidgetManager::KeyDown(int key) {
    if (key > 0 && key < 0xFF)
        mKeyDown[key] = true;
    if (mFocusWidget)
        mFocusWidget->KeyDown(key);
}

void WidgetManager::KeyUp(int key) {
    if (key > 0 && key < 0xFF)
        mKeyDown[key] = false;
    if (mFocusWidget)
        mFocusWidget->KeyUp(key);
}

void WidgetManager::KeyChar(wchar_t c) {
    if (mFocusWidget)
        mFocusWidget->KeyChar(c);
}

void WidgetManager::SetFocus(Widget* widget) {
    if (widget == mFocusWidget)
        return;
    if (Widget* old = mFocusWidget) {
        mFocusWidget = nullptr;
        mPreviousFocusWidget = old;
        old->LostFocus();
    }
    if (widget == mPreviousFocusWidget)
        mPreviousFocusWidget = nullptr;
    if (widget && widget->mWidgetManager == this) {
        mFocusWidget = widget;
        widget->GotFocus();
    }
}

void WidgetManager::WidgetLeaving(Widget* widget) {
    if (mPreviousFocusWidget == widget)
        mPreviousFocusWidget = nullptr;
    if (mFocusWidget == widget) {
        mFocusWidget = nullptr;
        widget->mHasFocus = false;
        // Not to one of the leaving widget's own children: they leave with it.
        Widget* back = mPreviousFocusWidget;
        for (const WidgetContainer* c = back; c; c = c->mParent)
            if (c == widget)
                back = nullptr;
        mPreviousFocusWidget = nullptr;
        if (back && back->mWidgetManager == this) {
            mFocusWidget = back;
            back->GotFocus();
        }
    }
    if (mOverWidget == widget) {
        mOverWidget = nullptr;
        widget->mIsOver = false;
    }
    if (mLastDownWidget == widget) {
        mLastDownWidget = nullptr;
        widget->mIsDown = false;
    }
}

} // namespace Sexy
