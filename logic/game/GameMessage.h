#pragma once
// A message shown to the player in a level: a text from the skin with a picture, either of a
// level object or from a file. Task elements and message reactions share it with the packets
// that carry it to the screen.
#include "base/io/Object.h"
#include "base/util/Math.h"
#include "base/xml/XmlDocument.h"

#include <string>

namespace tarvo::game::logic {

class GameMessage : public io::Object {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void load_xml(const popcap::xml::Node& node);
    // The message has no XML form of its own: only the soft check.
    void save_xml(popcap::xml::Node& node) const;

    std::string obj_for_image_id;
    std::string image_file_path;
    math::Vector2<int> image_shift;
    std::string text_skin_path;
};

bool operator==(const GameMessage& a, const GameMessage& b);

} // namespace tarvo::game::logic
