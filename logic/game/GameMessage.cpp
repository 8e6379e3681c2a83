/*
 * Saves, loads and compares the message that pairs a skin text with a picture. The stream and the
 * XML are two ways in, and both end in the same path check, so a refused image path is emptied
 * whichever way it came. Writing does no such check and stores the fields as they stand.
 */
#include "logic/game/GameMessage.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/objects/XmlRead.h"
#include "support/ContentPaths.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

Factory<GameMessage> g_game_message_factory("class tarvo::game::logic::GameMessage");

// A picture named outside the data folder is dropped: the message keeps its text.
void refuse_outside_path(std::string& path) {
    // An empty path passes untouched: it means that no picture file is named.
    if (!path.empty() && !lib::is_content_path_allowed(path))
        path.clear();
}

} // namespace

void GameMessage::write(io::OStream& out) const {
    // The leading byte is a version. The reader consumes it without branching on it, so the fields
    // must keep the same order and widths in both methods.
    io::write_pod1(out, std::uint8_t(0));
    out.write_string(obj_for_image_id);
    out.write_string(image_file_path);
    io::write_pod4(out, std::int32_t(image_shift.x));
    io::write_pod4(out, std::int32_t(image_shift.y));
    out.write_string(text_skin_path);
}

void GameMessage::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    in.read_string(obj_for_image_id);
    in.read_string(image_file_path);
    std::int32_t x = 0, y = 0;
    io::read_pod4(in, x);
    io::read_pod4(in, y);
    image_shift = math::Vector2<int>(x, y);
    in.read_string(text_skin_path);
    refuse_outside_path(image_file_path);
}

void GameMessage::load_xml(const popcap::xml::Node& node) {
    obj_for_image_id = attr_text(node, "obj_for_image_id");
    image_file_path = attr_text(node, "image_file_path");
    image_shift = has_attr(node, "image_shift")
                      ? lib::string_to_vector2i(attr_text(node, "image_shift"), true)
                      : math::Vector2<int>();
    text_skin_path = attr_text(node, "text_skin_path");
    refuse_outside_path(image_file_path);
    // Tested after the path check, so a message whose only picture was a refused file fails here
    // too.
    TARVO_EXPECT(!obj_for_image_id.empty() || !image_file_path.empty());
}

void GameMessage::save_xml(popcap::xml::Node&) const {
    TARVO_EXPECT(false);
}

bool operator==(const GameMessage& a, const GameMessage& b) {
    return a.obj_for_image_id == b.obj_for_image_id && a.image_file_path == b.image_file_path &&
           a.image_shift.x == b.image_shift.x && a.image_shift.y == b.image_shift.y &&
           a.text_skin_path == b.text_skin_path;
}

} // namespace tarvo::game::logic
