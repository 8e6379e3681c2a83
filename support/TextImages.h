#pragma once
// Texts rendered with a font and a colour into memory images: the whole block, or one image
// per laid-out line (the line breaks of the whole text, each line drawn alone and shifted by
// its layout offset), or one line as a string spot draws it.
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Font;
class MemoryImage;
} // namespace Sexy

namespace tarvo::popcap {
class TextSpot;
}

namespace tarvo::game::lib {

// Centred lines within width; words longer than the width are cut when break_long_words is
// set. The spot takes the laid-out block's size.
boost::shared_ptr<popcap::TextSpot> make_text_spot(const std::wstring& text, Sexy::Font* font,
                                                   const Sexy::Color& color, int width,
                                                   bool break_long_words);

// As wide as the block, two pixels higher (room for descenders below the last line).
boost::shared_ptr<Sexy::MemoryImage> text_to_image(const std::wstring& text, Sexy::Font* font,
                                                   const Sexy::Color& color, int width,
                                                   bool break_long_words);

std::vector<boost::shared_ptr<Sexy::MemoryImage>>
text_to_line_images(const std::wstring& text, Sexy::Font* font, const Sexy::Color& color, int width,
                    bool break_long_words);

} // namespace tarvo::game::lib

namespace tarvo::game::gui {

// One line as large as a string spot measures it (the text's width with the spot's margins,
// the font's height), drawn by the spot onto transparent black.
boost::shared_ptr<Sexy::MemoryImage> text_image(Sexy::Font* font, const std::wstring& text,
                                                const Sexy::Color& color);

} // namespace tarvo::game::gui
