/*
 * Breaks text into lines that fit the spot's width and draws them, the first characters in full
 * colour and the following ones fainter. Changes of text, font or size empty m_lines, and an empty
 * m_lines is the sign that layout has to run again. Drawing and the line queries run it on demand,
 * so the lines and m_block_size are read after that check. Alignment and character counts are
 * applied while drawing and need no new layout.
 */
#include "popcap/gui/TextSpot.h"

#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"

#include <vector>

namespace tarvo::popcap {

namespace {

struct Line {
    std::wstring m_text;
    // Added to the aligned x; the y part is an extra gap above the line.
    math::Point2<int> m_offset;
};

// Each search starts at the beginning again, so from must not be empty and must not occur in to,
// or the loop would not end.
void replace_all(std::wstring& text, const std::wstring& from, const std::wstring& to) {
    for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from))
        text.replace(at, from.size(), to);
}

} // namespace

struct TextSpot::Impl {
    std::wstring m_text;
    Sexy::Font* m_font = nullptr;
    Sexy::Color m_color{0, 0, 0, 255};
    int m_alignment = 0;
    int m_rect_alignment_hor = 0;
    int m_rect_alignment_ver = 0;
    // Counts characters of the laid-out lines; spaces and line feeds dropped at a break use none
    // of it.
    int m_visible_chars = 0;
    int m_appearing_chars = 0;
    float m_appear_factor = 0.5f;
    math::Point2<int> m_block_size;
    bool m_break_words = true;
    math::Point2<int> m_paragraph_offset;
    boost::function<void()> m_on_text_changed;
    std::vector<Line> m_lines;

    void layout(int width);
    void compute_block_size();
};

// The line grows by one character until it is too wide, then ends at its latest space or, with
// m_break_words, before the current character. last is the index of the last character dealt with,
// taken the number used up, dropped separators included. With room for four characters of equal
// width, "ab cde" overflows at "d": "ab" is pushed, taken becomes 3 and the next line starts at
// "c".
void TextSpot::Impl::layout(int width) {
    m_lines.clear();
    m_block_size = math::Point2<int>();
    if (!m_font)
        return;
    const std::wstring& t = m_text;
    const int n = static_cast<int>(t.size());
    int last = -1;
    int space = -1;
    int taken = 0;
    // The first line gets the paragraph's indent but not its gap above; lines after a line feed
    // get both, wrapped lines neither.
    math::Point2<int> o(m_paragraph_offset.x, 0);
    auto push = [&](int from, int to_inclusive) {
        // Zero for an empty paragraph: "a", two line feeds and "b" give the lines "a", "" and "b".
        const int length = to_inclusive - from + 1;
        m_lines.push_back({t.substr(from, length > 0 ? length : 0), o});
        return length > 0 ? length : 0;
    };
    for (int i = 0; i < n; ++i) {
        const wchar_t c = t[i];
        if (c == L' ')
            space = i;
        if (c == L'\n') {
            taken += push(last + 1, i - 1) + 1;
            o = m_paragraph_offset;
            last = i;
            space = -1;
            continue;
        }
        const int w = o.x + m_font->StringWidth(t.substr(last + 1, i - last));
        if (w > width) {
            if (space != -1) {
                taken += push(last + 1, space - 1) + 1;
                last = space;
                // space was the latest one, so what is left of the line has none.
                space = -1;
                o = math::Point2<int>();
            } else if (m_break_words) {
                taken += push(last + 1, i - 1);
                last = i - 1;
                o = math::Point2<int>();
            }
        } else if (i == n - 1) {
            taken += push(last + 1, i);
            o = math::Point2<int>();
        }
    }
    // The tail is still open when the last character itself overflowed, or when a long word may
    // not be broken.
    if (taken < n)
        push(taken, n - 1);
    compute_block_size();
}

void TextSpot::Impl::compute_block_size() {
    int width = 0;
    int height = 0;
    for (const Line& line : m_lines) {
        const int w = line.m_offset.x + m_font->StringWidth(line.m_text);
        if (w > width)
            width = w;
        height += line.m_offset.y + m_font->GetHeight() + m_font->GetLineSpacingOffset();
    }
    // The spacing lies between lines: two lines of height 20 with spacing 4 and no gaps take 44.
    if (!m_lines.empty())
        height -= m_font->GetLineSpacingOffset();
    m_block_size = math::Point2<int>(width, height);
}

TextSpot::TextSpot() : m_impl(std::make_unique<Impl>()) {}

TextSpot::~TextSpot() = default;

void TextSpot::on_size_changed() {
    m_impl->m_lines.clear();
}

void TextSpot::set_text(const std::wstring& text) {
    Impl& d = *m_impl;
    if (text == d.m_text)
        return;
    d.m_text = text;
    replace_all(d.m_text, L"\\n", L"\n");
    replace_all(d.m_text, L"&quot;", L"\"");
    replace_all(d.m_text, L"\\t", L"    ");
    d.m_lines.clear();
    d.m_visible_chars = static_cast<int>(text.size());
    // Called last, so the handler already sees the new text and an emptied layout.
    if (d.m_on_text_changed)
        d.m_on_text_changed();
}

const std::wstring& TextSpot::text() const {
    return m_impl->m_text;
}

void TextSpot::set_font(Sexy::Font* font) {
    m_impl->m_font = font;
    m_impl->m_lines.clear();
}

Sexy::Font* TextSpot::font() const {
    return m_impl->m_font;
}

void TextSpot::set_color(const Sexy::Color& color) {
    m_impl->m_color = color;
}

const Sexy::Color& TextSpot::color() const {
    return m_impl->m_color;
}

void TextSpot::set_alignment(int alignment) {
    m_impl->m_alignment = alignment;
}

void TextSpot::set_rect_alignment_hor(int alignment) {
    m_impl->m_rect_alignment_hor = alignment;
}

void TextSpot::set_rect_alignment_ver(int alignment) {
    m_impl->m_rect_alignment_ver = alignment;
}

void TextSpot::set_break_words(bool on) {
    m_impl->m_break_words = on;
}

void TextSpot::set_paragraph_offset(const math::Point2<int>& offset) {
    m_impl->m_paragraph_offset = offset;
}

void TextSpot::set_visible_chars(int count) {
    m_impl->m_visible_chars = count;
}

void TextSpot::set_appearing_chars(int count, float factor) {
    m_impl->m_appearing_chars = count;
    m_impl->m_appear_factor = factor;
}

void TextSpot::set_text_changed_handler(const boost::function<void()>& handler) {
    m_impl->m_on_text_changed = handler;
}

void TextSpot::relayout() {
    if (m_impl->m_lines.empty())
        m_impl->layout(size().width);
    const math::Point2<int> block = m_impl->m_block_size;
    set_size(math::Dimensions2<int>(block.x, block.y));
}

int TextSpot::line_count() {
    if (m_impl->m_lines.empty() && !m_impl->m_text.empty())
        m_impl->layout(size().width);
    return static_cast<int>(m_impl->m_lines.size());
}

std::wstring TextSpot::line_text(int index) {
    // line_count() lays out when needed, so it has to run before m_lines is indexed.
    return index >= 0 && index < line_count() ? m_impl->m_lines[index].m_text : std::wstring();
}

math::Point2<int> TextSpot::line_offset(int index) {
    return index >= 0 && index < line_count() ? m_impl->m_lines[index].m_offset
                                              : math::Point2<int>();
}

math::Point2<int> TextSpot::block_size() {
    if (m_impl->m_lines.empty())
        m_impl->layout(size().width);
    return m_impl->m_block_size;
}

void TextSpot::on_draw(Sexy::Graphics* g) {
    ProfileScope scope("TextSpot::on_draw");
    Impl& d = *m_impl;
    Sexy::Font* font = d.m_font;
    if (d.m_text.empty() || !font)
        return;
    if (d.m_lines.empty())
        d.layout(size().width);
    const math::Point2<int> p = position();
    const math::Dimensions2<int> s = size();
    const math::Point2<int> block = d.m_block_size;
    int y = p.y + font->GetAscent();
    if (d.m_rect_alignment_ver == 1)
        y += (s.height - block.y) / 2;
    else if (d.m_rect_alignment_ver == 2)
        y += s.height - block.y;
    Sexy::Color appearing = d.m_color;
    appearing.m_alpha = static_cast<int>(static_cast<float>(d.m_color.m_alpha) * d.m_appear_factor);
    const Sexy::Rect clip(static_cast<int>(static_cast<float>(p.x) + g->GetTransX()),
                          static_cast<int>(static_cast<float>(p.y) + g->GetTransY()), s.width + 1,
                          s.height + 1);
    auto line_x = [&](const std::wstring& text) {
        if (d.m_alignment == 1)
            return p.x + (s.width - font->StringWidth(text)) / 2;
        if (d.m_alignment == 2)
            return p.x + s.width - font->StringWidth(text);
        if (d.m_rect_alignment_hor == 1)
            return p.x + (s.width - block.x) / 2;
        if (d.m_rect_alignment_hor == 2)
            return p.x + s.width - block.x;
        return p.x;
    };
    int v = d.m_visible_chars;
    int a = d.m_appearing_chars;
    // Both counts run on across lines. For the lines "Hello" and "world" with 7 visible and 2
    // appearing, the first line uses 5, then "wo" is drawn in full, "rl" faint, and "d" is left
    // out.
    for (const Line& line : d.m_lines) {
        if (v == 0 && a == 0)
            break;
        std::wstring rest = line.m_text;
        int x = line.m_offset.x + line_x(line.m_text);
        y += line.m_offset.y;
        if (v > 0) {
            if (v >= static_cast<int>(rest.size())) {
                font->DrawString(g, x, y, rest, d.m_color, clip);
                v -= static_cast<int>(rest.size());
                rest.clear();
            } else {
                const std::wstring shown = rest.substr(0, v);
                font->DrawString(g, x, y, shown, d.m_color, clip);
                rest = rest.substr(v);
                // Moves past the shown part and adds the kerning between its last character and
                // the next one, so that the faint part stands where it would in an undivided line.
                x += font->StringWidth(shown) + font->CharWidthKern(rest[0], shown.back()) -
                     font->CharWidth(rest[0]);
                v = 0;
            }
        }
        if (v == 0 && a > 0 && !rest.empty()) {
            if (a < static_cast<int>(rest.size())) {
                font->DrawString(g, x, y, rest.substr(0, a), appearing, clip);
                a = 0;
            } else {
                font->DrawString(g, x, y, rest, appearing, clip);
                a -= static_cast<int>(rest.size());
            }
        }
        y += font->GetHeight() + font->GetLineSpacingOffset();
    }
}

} // namespace tarvo::popcap
