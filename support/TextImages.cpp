/*
 * Renders text into memory images by laying it out in popcap spots and drawing those through a
 * Graphics bound to the image. make_text_spot does the layout for wrapped text, and text_to_image
 * draws that spot into one picture. text_to_line_images uses the same layout only to learn the
 * line breaks and offsets, then sends each line back through text_to_image. text_image is a
 * separate route that takes no width and measures the text with a string spot.
 */
#include "support/TextImages.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"
#include "support/ValueParsers.h"

namespace tarvo::game::lib {

boost::shared_ptr<popcap::TextSpot> make_text_spot(const std::wstring& text, Sexy::Font* font,
                                                   const Sexy::Color& color, int width,
                                                   bool break_long_words) {
    boost::shared_ptr<popcap::TextSpot> spot(new popcap::TextSpot);
    spot->set_break_words(break_long_words);
    spot->set_position({0, 0});
    spot->set_size({width, 0});
    spot->set_color(color);
    spot->set_font(font);
    spot->set_alignment(1);
    spot->set_text(text);
    // Layout runs last because it depends on the width, font, alignment and text set above. The
    // height starts at 0; callers read the laid-out one from size().
    spot->relayout();
    return spot;
}

boost::shared_ptr<Sexy::MemoryImage> text_to_image(const std::wstring& text, Sexy::Font* font,
                                                   const Sexy::Color& color, int width,
                                                   bool break_long_words) {
    const boost::shared_ptr<popcap::TextSpot> spot =
        make_text_spot(text, font, color, width, break_long_words);
    boost::shared_ptr<Sexy::MemoryImage> image(new Sexy::MemoryImage);
    const math::Dimensions2<int> size = spot->size();
    image->Create(size.width, size.height + 2);
    image->Clear();
    Sexy::Graphics g(image.get());
    spot->draw(&g);
    return image;
}

std::vector<boost::shared_ptr<Sexy::MemoryImage>>
text_to_line_images(const std::wstring& text, Sexy::Font* font, const Sexy::Color& color, int width,
                    bool break_long_words) {
    std::vector<boost::shared_ptr<Sexy::MemoryImage>> lines;
    const boost::shared_ptr<popcap::TextSpot> spot =
        make_text_spot(text, font, color, width, break_long_words);
    const int count = spot->line_count();
    for (int i = 0; i < count; ++i) {
        // The line is laid out again on its own with the same width, so the height of its image
        // comes from that line and not from the whole block.
        boost::shared_ptr<Sexy::MemoryImage> text_image =
            text_to_image(spot->line_text(i), font, color, width, break_long_words);
        if (!text_image) {
            soft_check("text_image");
            continue;
        }
        boost::shared_ptr<Sexy::MemoryImage> line_image = text_image;
        const math::Point2<int> offset = spot->line_offset(i);
        // A line at offset (0, 0) keeps its image without a copy. Otherwise the offset becomes
        // empty space at the left and top: an 80x18 line at (10, 20) gives a 90x38 image.
        if (offset != math::Point2<int>()) {
            line_image.reset(new Sexy::MemoryImage);
            line_image->Create(text_image->GetWidth() + offset.x,
                               text_image->GetHeight() + offset.y);
            line_image->Clear();
            Sexy::Graphics g(line_image.get());
            g.DrawImage(text_image.get(), offset.x, offset.y);
        }
        if (!line_image) {
            soft_check("line_image");
            continue;
        }
        lines.push_back(line_image);
    }
    return lines;
}

} // namespace tarvo::game::lib

namespace tarvo::game::gui {

boost::shared_ptr<Sexy::MemoryImage> text_image(Sexy::Font* font, const std::wstring& text,
                                                const Sexy::Color& color) {
    popcap::StringSpot spot;
    spot.set_font(font);
    spot.set_text(text);
    spot.set_color(color);
    // Measured once font and text are set; the spot and the image then get the same size.
    const math::Point2<int> size = spot.text_size();
    spot.set_size({size.x, size.y});
    boost::shared_ptr<Sexy::MemoryImage> image(new Sexy::MemoryImage);
    image->Create(size.x, size.y);
    image->Clear();
    Sexy::Graphics g(image.get());
    spot.draw(&g);
    return image;
}

} // namespace tarvo::game::gui
