/*
 * Builds string spots from numbered skin nodes, then forwards update and draw to them in list
 * order. Each spot is configured completely while it is read, so updating and drawing do not
 * consult the skin.
 */
#include "support/TextLines.h"

#include "popcap/Skin.h"
#include "popcap/gui/StringSpot.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

TextLines read_text_lines(const std::string& node) {
    TextLines lines;
    popcap::Skin* main = popcap::skin();
    if (!main)
        return lines;
    // The numbering must have no gap: with string0, string1 and string3 the loop stops at 2 and
    // returns two lines.
    for (int k = 0;; ++k) {
        const std::string key = node + "/string" + std::to_string(k);
        if (!main->value_exists(key, "position"))
            break;
        auto spot = boost::make_shared<popcap::StringSpot>();
        spot->set_position(main->position(key));
        spot->set_angle(main->float_value(key, "angle"));
        if (main->value_exists(key, "centering") && main->bool_value(key, "centering", false))
            spot->set_centered();
        spot->set_color(main->color(key));
        const std::string font_node = key + "/font";
        Sexy::Font* font = main->font_by_node(font_node);
        spot->set_font(font ? font : main->find_font(font_node));
        spot->set_text(main->text(key));
        // Measured after font and text, which decide the size.
        const math::Point2<int> size = spot->text_size();
        spot->set_size({size.x, size.y});
        lines.push_back(spot);
    }
    return lines;
}

// The const list fixes which spots it holds, not their state, so they can still advance.
void update_text_lines(const TextLines& lines, float dt) {
    for (const auto& line : lines)
        line->update(dt);
}

void draw_text_lines(const TextLines& lines, Sexy::Graphics* g) {
    for (const auto& line : lines)
        line->draw(g);
}

} // namespace tarvo::game::gui
