#pragma once
// A block of wide text broken into lines that fit the spot's width, each line aligned, the
// block placed in the spot and drawn with one font and one colour. The first visible-characters
// characters are drawn in the colour and the next appearing characters fainter, which owners
// advance over time for a typing effect. The layout is a cache, emptied by a new text, font or
// size.
#include "platform/sexy/graphics/Color.h"
#include "popcap/gui/BasicSpot.h"

#include <boost/function.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Font;
}

namespace tarvo::popcap {

class TextSpot : public BasicSpot {
public:
    TextSpot();
    ~TextSpot() override;

    void on_draw(Sexy::Graphics* g) override;
    void on_size_changed() override;

    // "\\n" becomes a line feed, "&quot;" a double quote, "\\t" four spaces; the whole text
    // shows.
    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    // Not owned.
    void set_font(Sexy::Font* font);
    Sexy::Font* font() const;
    void set_color(const Sexy::Color& color);
    const Sexy::Color& color() const;
    // 0 left, 1 centre, 2 right.
    void set_alignment(int alignment);
    // Where a left-aligned block sits in the spot: 0 left or top, 1 centre, 2 right or bottom.
    void set_rect_alignment_hor(int alignment);
    void set_rect_alignment_ver(int alignment);
    void set_break_words(bool on);
    void set_paragraph_offset(const math::Point2<int>& offset);
    void set_visible_chars(int count);
    void set_appearing_chars(int count, float factor);
    void set_text_changed_handler(const boost::function<void()>& handler);

    // Lays out when needed and takes the block's size.
    void relayout();
    int line_count();
    std::wstring line_text(int index);
    math::Point2<int> line_offset(int index);
    math::Point2<int> block_size();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
