#pragma once
// A set of positioned one-line texts read from the main skin (the main menu's lines): line k
// of a node is its child "string" + k, with a "position", an "angle" (radians, required), an
// optional "centering" and the node's colour, font and text.
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class StringSpot;
}

namespace tarvo::game::gui {

using TextLines = std::vector<boost::shared_ptr<popcap::StringSpot>>;

// Lines 0, 1, ... up to the first without a "position"; empty without a main skin. A line
// without a readable "angle" raises the skin's read error. The font is the resource named by
// the line's "font" node: its "id", else the node's path.
TextLines read_text_lines(const std::string& node);
// dt in seconds.
void update_text_lines(const TextLines& lines, float dt);
void draw_text_lines(const TextLines& lines, Sexy::Graphics* g);

} // namespace tarvo::game::gui
