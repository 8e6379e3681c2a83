#pragma once
// The framework's list of text lines: one font, a line under the cursor (highlighted) and a
// selected line, scrolled by an attached scroll bar, whose position it follows as its scroll
// listener. Its list listener, which knows it by its id, hears clicks and highlight changes.
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/widget/ScrollbarWidget.h"
#include "platform/sexy/widget/Widget.h"

#include <string>
#include <vector>

namespace Sexy {

class Font;

class ListListener {
public:
    virtual ~ListListener() = default;
    virtual void ListClicked(int /*id*/, int /*index*/, int /*click_count*/) {}
    virtual void ListClosed(int /*id*/) {}
    virtual void ListHiliteChanged(int /*id*/, int /*old_index*/, int /*new_index*/) {}
};

class ListWidget : public Widget, public ScrollListener {
public:
    enum {
        COLOR_BKG,
        COLOR_OUTLINE,
        COLOR_TEXT,
        COLOR_HILITE,
        COLOR_SELECT,
        COLOR_SELECT_TEXT,
        NUM_COLORS
    };

    // The font is not owned.
    ListWidget(int id, Font* font, ListListener* listener);

    // Appends, or inserts in order when asked; the new line's index.
    int AddLine(const std::wstring& line, bool alphabetical = false);
    void RemoveLine(int index);
    void RemoveAll();
    const std::vector<std::wstring>& GetLines() const { return mLines; }
    // Redraws; -1 for none.
    void SetSelect(int index);
    void SetColor(int index, const Color& color);
    const Color& GetColor(int index) const { return mColors[index]; }
    // The height that shows every line.
    int GetOptimalHeight() const;
    int GetLineHeight() const;
    // Whole lines that fit.
    int GetPageSize() const;
    // The line at a point of the widget; -1 for none.
    int LineAt(int x, int y) const;

    void ScrollPosition(int id, double position) override;
    void Resize(int x, int y, int width, int height) override;
    void Draw(Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int button, int click_count) override;
    void MouseWheel(int delta) override;

    int mId;
    Font* mFont;
    ListListener* mListListener;
    std::vector<std::wstring> mLines;
    Color mColors[NUM_COLORS];
    int mSelectIdx = -1;
    int mHiliteIdx = -1;
    // The first line shown (fractional while a bar scrolls).
    double mPosition = 0;
    // Not owned: whoever attaches the bar keeps it.
    ScrollbarWidget* mScrollbar = nullptr;

protected:
    void SetHilite(int index);
    void UpdateScrollbar();
};

} // namespace Sexy
