#pragma once
// The framework's one-line text entry: a text with a cursor and an optional selection, typed
// into while the widget has the keyboard focus. Its listener, which knows the widget only by
// its id, is asked about every key, character and resulting text, and told when Enter is
// pressed.
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/widget/Widget.h"

#include <string>

namespace Sexy {

class Font;

class EditListener {
public:
    virtual ~EditListener() = default;
    virtual void EditWidgetText(int /*id*/, const std::wstring& /*text*/) {}
    virtual bool AllowKey(int /*id*/, int /*key*/) { return true; }
    virtual bool AllowChar(int /*id*/, wchar_t /*c*/) { return true; }
    virtual bool AllowText(int /*id*/, const std::wstring& /*text*/) { return true; }
};

class EditWidget : public Widget {
public:
    enum { COLOR_BKG, COLOR_OUTLINE, COLOR_TEXT, COLOR_HILITE, COLOR_HILITE_TEXT, NUM_COLORS };

    EditWidget(int id, EditListener* listener);
    // The font is the widget's own copy.
    ~EditWidget() override;

    // A copy of the font (Font::Duplicate), or none.
    void SetFont(Font* font);
    Font* GetFont() const { return mFont; }
    // Shows the text from its first character when asked; the cursor goes after the last
    // character and nothing stays selected.
    virtual void SetText(const std::wstring& text, bool left_pos_to_zero = true);
    const std::wstring& GetText() const { return mString; }
    void SetColor(int index, const Color& color);
    const Color& GetColor(int index) const { return mColors[index]; }

    void Update() override;
    void Draw(Graphics* g) override;
    void KeyDown(int key) override;
    void KeyChar(wchar_t c) override;
    void MouseDown(int x, int y, int button, int click_count) override;
    void MouseDrag(int x, int y) override;
    void GotFocus() override;
    void LostFocus() override;

    int mId;
    EditListener* mEditListener;
    Font* mFont = nullptr;
    std::wstring mString;
    Color mColors[NUM_COLORS];
    // -1: no limit.
    int mMaxChars = -1;
    int mMaxPixels = -1;
    int mCursorPos = 0;
    // The other end of the selection; -1 for none.
    int mHilitePos = -1;
    // The first character shown.
    int mLeftPos = 0;
    int mBlinkCount = 0;
    bool mShowingCursor = false;

protected:
    // The character index nearest to x in the widget's coordinates.
    int IndexAt(int x) const;
    bool HasSelection() const { return mHilitePos >= 0 && mHilitePos != mCursorPos; }
    void DeleteSelection();
    // Puts the candidate in place when the listener and the limits allow it.
    bool TryText(const std::wstring& candidate, int cursor);
    void FocusCursor();
};

} // namespace Sexy
