// The demo level "demo": one window the screen's size over two planes twice as wide, a
// painted room behind them, a catalogue with static, animated and compound objects, a
// butterfly beating its wings, the vase's shadow and the candle's flame, a level object of its own,
// the candle-lighting puzzle's candlestick, wax candle and match in the catalogue (for the
// lighting lookups; no level places them), a locked chest (a dynamic object of two states) with a
// book that lies on it when it is open, a by-title task list of three titled objects with a message
// once the clock is found, two free places for the content generator with two objects of the
// catalogue to fill them, and its marking written by the game's own writer.
#include "DemoLevel.h"

#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "tools/democontent/DemoScene.h"
#include "tools/democontent/DemoWriter.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace tarvo::game;

const char* const xml_head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

const char* const static_xml =
    "<objs>\n"
    "  <obj0>\n"
    "    <name value=\"vase\"/>\n"
    "    <group value=\"Kitchen\"/>\n"
    "    <randomable value=\"true\"/>\n"
    "    <presentation id=\"vase\" file_name=\"vase.png\" "
    "title_key=\"objects/vase\"\n"
    "      junction_point=\"16; 30\" key0=\"glass\"/>\n"
    "  </obj0>\n"
    "  <obj1>\n"
    "    <name value=\"candle\"/>\n"
    "    <randomable value=\"true\"/>\n"
    "    <presentation id=\"candle\" file_name=\"candle.png\" "
    "title_key=\"objects/candle\">\n"
    // The flame burns on the wick's tip, in front of the wax.
    "      <light_source presentation_id=\"candle_light\" fire_point=\"8; 1\" "
    "draw_order=\"above_obj\"\n"
    "        turn_off_available=\"true\"/>\n"
    "    </presentation>\n"
    "  </obj1>\n"
    "  <obj2>\n"
    "    <name value=\"key\"/>\n"
    "    <item value=\"true\"/>\n"
    "    <presentation id=\"key\" file_name=\"key.png\" title_key=\"objects/key\"/>\n"
    "  </obj2>\n"
    "  <obj3>\n"
    "    <name value=\"book\"/>\n"
    "    <randomable value=\"true\"/>\n"
    "    <presentation id=\"book\" file_name=\"book.png\" "
    "title_key=\"objects/book\"/>\n"
    "  </obj3>\n"
    "  <obj4>\n"
    "    <name value=\"chest_closed\"/>\n"
    "    <presentation id=\"chest_closed\" file_name=\"chest_closed.png\" "
    "takeable=\"false\"/>\n"
    "  </obj4>\n"
    "  <obj5>\n"
    "    <name value=\"chest_open\"/>\n"
    "    <presentation id=\"chest_open\" file_name=\"chest_open.png\" "
    "takeable=\"false\"/>\n"
    "  </obj5>\n"
    // Off the marking: the generator puts them into the empty points.
    "  <obj6>\n"
    "    <name value=\"cup\"/>\n"
    "    <randomable value=\"true\"/>\n"
    "    <presentation id=\"cup\" file_name=\"cup.png\" title_key=\"objects/cup\"\n"
    "      key0=\"glass\"/>\n"
    "  </obj6>\n"
    "  <obj7>\n"
    "    <name value=\"pear\"/>\n"
    "    <randomable value=\"true\"/>\n"
    "    <presentation id=\"pear\" file_name=\"pear.png\" "
    "title_key=\"objects/pear\"/>\n"
    "  </obj7>\n"
    // The painted room, one picture per half of the planes, behind everything else; nothing to
    // find.
    "  <obj8>\n"
    "    <name value=\"room_left\"/>\n"
    "    <presentation id=\"room_left\" file_name=\"room_left.png\" "
    "takeable=\"false\"/>\n"
    "  </obj8>\n"
    "  <obj9>\n"
    "    <name value=\"room_right\"/>\n"
    "    <presentation id=\"room_right\" file_name=\"room_right.png\" "
    "takeable=\"false\"/>\n"
    "  </obj9>\n"
    // Four frames of wing beats, played over and over with a rest of 2 to 5 seconds between.
    "  <obj10>\n"
    "    <name value=\"butterfly\"/>\n"
    "    <presentation id=\"butterfly\" file_name=\"butterfly.png\" "
    "takeable=\"false\"\n"
    "      junction_point=\"16; 12\" num_rows=\"4\" play_time=\"0.6\" "
    "animation_looped=\"true\"\n"
    "      animation_cycles_interval=\"2; 5\"/>\n"
    "  </obj10>\n"
    // The candle-lighting puzzle's pieces: a wax candle for the candlestick and the match that
    // lights it ("fire", the key the candlestick's lit picture asks for). Left to a level's own
    // marking: the generator never places them.
    "  <obj11>\n"
    "    <name value=\"wax_candle\"/>\n"
    "    <item value=\"true\"/>\n"
    "    <presentation id=\"wax_candle\" file_name=\"wax_candle.png\" "
    "title_key=\"objects/wax_candle\"/>\n"
    "  </obj11>\n"
    "  <obj12>\n"
    "    <name value=\"match\"/>\n"
    "    <item value=\"true\"/>\n"
    "    <presentation id=\"match\" file_name=\"match.png\" title_key=\"objects/match\"\n"
    "      key0=\"fire\"/>\n"
    "  </obj12>\n"
    "</objs>\n";

const char* const animated_xml =
    "<objs>\n"
    "  <obj0>\n"
    "    <name value=\"clock\"/>\n"
    "    <state_0>\n"
    "      <presentation id=\"clock\" file_name=\"clock.png\" "
    "title_key=\"objects/clock\"/>\n"
    "    </state_0>\n"
    // A clock at rest shows its step's picture: found by the same title.
    "    <AnimatedObj>\n"
    "      <state0 animation_time=\"1\">\n"
    "        <presentation file_name=\"clock_1.png\" title_key=\"objects/clock\"/>\n"
    "      </state0>\n"
    "      <state1 animation_time=\"1\">\n"
    "        <presentation file_name=\"clock_2.png\" title_key=\"objects/clock\"/>\n"
    "      </state1>\n"
    "    </AnimatedObj>\n"
    "  </obj0>\n"
    "</objs>\n";

const char* const compound_xml =
    "<objs>\n"
    "  <obj0>\n"
    "    <name value=\"lamp\"/>\n"
    "    <state_0>\n"
    "      <presentation id=\"lamp_broken\" file_name=\"lamp_broken.png\"/>\n"
    "    </state_0>\n"
    "    <CompoundObj>\n"
    "      <presentation id=\"lamp_whole\" file_name=\"lamp_whole.png\" "
    "out_type=\"compound\">\n"
    "        <compound_out_data install_parts_in_order=\"true\">\n"
    "          <part_0 file_name=\"lamp_key.png\" shift=\"4; 6\"/>\n"
    "        </compound_out_data>\n"
    "      </presentation>\n"
    "      <state0 item_obj_name=\"key\">\n"
    "        <presentation id=\"lamp_part_key\" file_name=\"lamp_key.png\"/>\n"
    "      </state0>\n"
    "    </CompoundObj>\n"
    "  </obj0>\n"
    // The candle-lighting compound: the candlestick takes the wax candle, which then burns once
    // the match ("fire") is brought to it.
    "  <obj1>\n"
    "    <name value=\"candlestick\"/>\n"
    "    <state_0>\n"
    "      <presentation id=\"candlestick\" file_name=\"candlestick.png\"/>\n"
    "    </state_0>\n"
    "    <CompoundObj>\n"
    "      <presentation id=\"candlestick_empty\" file_name=\"candlestick.png\"/>\n"
    "      <state0 item_obj_name=\"wax_candle\">\n"
    "        <presentation id=\"candlestick_with_candle\" "
    "file_name=\"candlestick_with_candle.png\">\n"
    "          <light_source presentation_id=\"candle_light\" fire_point=\"10; 1\"\n"
    "            draw_order=\"above_obj\" turn_on_obj_key=\"fire\"/>\n"
    "        </presentation>\n"
    "      </state0>\n"
    "    </CompoundObj>\n"
    "  </obj1>\n"
    "</objs>\n";

// The shadow's id is its picture under the objects' "shadows" folder; its anchor is the point
// that lies on the object's position.
const char* const shadows_xml = "<shadows>\n"
                                "  <obj0 file_name=\"vase\" junction_point=\"22; 18\"/>\n"
                                "</shadows>\n";

// The candle's flame: a calm flame for exactly two cycles, then a flickering one for one to
// three, and again; the light's strength follows each flame's lighting keys.
const char* const light_sources_xml =
    "<light_sources>\n"
    // Its light picture lies under the lightings folder, centred a little above the wick.
    "  <obj0 id=\"candle_light\" lighting_image_default=\"candle_light.png\"\n"
    "    lighting_default_center_pos=\"8; 12\">\n"
    "    <light_source_animation_0 file_name=\"flames\\candle_calm.png\" num_rows=\"4\"\n"
    "      junction_point=\"8; 22\" additive=\"false\" play_time=\"0.8\">\n"
    "      <lighting_animation>\n"
    "        <key_0 time=\"0\" value=\"0.8\"/>\n"
    "        <key_1 time=\"0.4\" value=\"1\"/>\n"
    "        <key_2 time=\"0.8\" value=\"0.8\"/>\n"
    "      </lighting_animation>\n"
    "    </light_source_animation_0>\n"
    "    <light_source_animation_1 file_name=\"flames\\candle_flicker.png\" num_rows=\"4\"\n"
    "      junction_point=\"8; 22\" additive=\"false\" play_time=\"0.4\">\n"
    "      <lighting_animation>\n"
    "        <key_0 time=\"0\" value=\"0.6\"/>\n"
    "        <key_1 time=\"0.1\" value=\"1\"/>\n"
    "        <key_2 time=\"0.2\" value=\"0.5\"/>\n"
    "        <key_3 time=\"0.3\" value=\"0.9\"/>\n"
    "        <key_4 time=\"0.4\" value=\"0.6\"/>\n"
    "      </lighting_animation>\n"
    "    </light_source_animation_1>\n"
    "    <animations_changing>\n"
    "      <animation_0 times_min=\"2\" times_max=\"2\"/>\n"
    "      <animation_1 times_min=\"1\" times_max=\"3\"/>\n"
    "    </animations_changing>\n"
    "  </obj0>\n"
    "</light_sources>\n";

// The level's own object, over the common catalogue.
const char* const level_objs_xml = "<objs>\n"
                                   "  <obj0>\n"
                                   "    <name value=\"apple\"/>\n"
                                   "    <randomable value=\"true\"/>\n"
                                   "    <presentation id=\"apple\" file_name=\"apple.png\" "
                                   "title_key=\"objects/apple\"/>\n"
                                   "  </obj0>\n"
                                   "</objs>\n";

const char* const level_xml =
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"by_title\" random_filling_percentage=\"50\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    // The task list: the three titled objects of the marking, all shown at once.
    "      <necessary_objects num=\"3\" output_group=\"3\">\n"
    "        <obj title_key=\"objects/vase\"/>\n"
    "        <obj title_key=\"objects/candle\"/>\n"
    "        <task_element type=\"obj_by_title\" id=\"clock\" title_key=\"objects/clock\"/>\n"
    // A second after the clock is found the player is told about it; the level waits for it.
    // The picture's path is the program folder's, as the skin loads it.
    "        <message image_file_path=\"Data\\Gui\\Objects\\clock.png\"\n"
    "          text_skin_path=\"menu/game/messages/clock_found\">\n"
    "          <availability_condition type=\"by_element_progress\" task_element_id=\"clock\"\n"
    "            delay_time=\"1\"/>\n"
    "        </message>\n"
    "      </necessary_objects>\n"
    "      <necessary_action title_key=\"objects/chest\" dyn_obj_id=\"chest\"/>\n"
    // Level-end prizes: few bad clicks, and no hint used.
    "      <BonusGoodClicksParams>\n"
    "        <prize0 bad_clicks_max=\"2\" score_prize=\"300\"/>\n"
    "        <prize1 bad_clicks_max=\"5\" score_prize=\"100\"/>\n"
    "      </BonusGoodClicksParams>\n"
    "      <BonusWithoutTipsParams score_prize=\"200\"/>\n"
    "    </play_params>\n"
    "    <play_params0 play_mode=\"by_keys\" not_everpresent_objects_percentage=\"50\">\n"
    "      <necessary_objects num=\"2\" output_group=\"2\">\n"
    "        <group title_key=\"groups/glass\" num=\"2\" key0=\"glass\"/>\n"
    "      </necessary_objects>\n"
    "    </play_params0>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"2048; 768\"/>\n"
    "    <plane1 dimensions=\"2048; 768\"/>\n"
    "    <dyn_obj0 id=\"chest\" locked=\"true\" key_name=\"key\">\n"
    "      <name value=\"chest\"/>\n"
    "      <state0 obj_name=\"chest_closed\"/>\n"
    "      <state1 obj_name=\"chest_open\">\n"
    "        <child obj_name=\"book\"/>\n"
    "      </state1>\n"
    "    </dyn_obj0>\n"
    "  </level>\n"
    "</root>\n";

const char* const ambience_xml = "<root>\n"
                                 "  <sounds>\n"
                                 "    <sound fname=\"wind\" looped=\"true\"/>\n"
                                 "  </sounds>\n"
                                 "</root>\n";

// A rounded blob of one colour with a darker rim, so that each object is told apart.
std::string blob_image(int w, int h, std::uint32_t colour) {
    std::vector<std::uint32_t> px(std::size_t(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
            const double r = dx * dx + dy * dy;
            if (r <= 1)
                px[std::size_t(y * w + x)] = r > 0.7 ? (colour & 0xFF7F7F7F) : colour;
        }
    std::vector<unsigned char> png;
    std::string error;
    ImageLib::codec::encode_png(px.data(), w, h, &png, &error);
    return std::string(png.begin(), png.end());
}

// Soft noise, the same every run.
std::string wind_wav() {
    const std::uint32_t rate = 11025, frames = rate;
    std::string samples;
    std::uint32_t state = 1;
    int value = 0;
    for (std::uint32_t i = 0; i < frames; ++i) {
        state = state * 214013u + 2531011u;
        value = (value * 15 + int((state >> 16) & 0x7FFF) - 16384) / 16;
        const auto v = static_cast<std::int16_t>(value / 4);
        samples += char(v & 0xFF);
        samples += char((v >> 8) & 0xFF);
    }
    std::string wav = "RIFF";
    auto put = [&wav](std::uint32_t x, int bytes) {
        for (int b = 0; b < bytes; ++b)
            wav += char((x >> (8 * b)) & 0xFF);
    };
    put(std::uint32_t(36 + samples.size()), 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(std::uint32_t(samples.size()), 4);
    return wav + samples;
}

} // namespace

namespace demo_level {

using namespace tarvo::game;

logic::ObjPlacement at(int window, int plane, float x, float y, int level, bool visible) {
    return logic::ObjPlacement(window, plane, tarvo::math::Point2<float>(x, y), level, visible);
}

logic::Place place(std::int32_t id, const char* obj, const logic::ObjPlacement& position) {
    logic::Place p(id, position);
    p.m_obj_creation_data.obj_name = tarvo::StrDup(obj);
    return p;
}

} // namespace demo_level

namespace {

using namespace demo_level;

std::list<logic::Place> demo_places() {
    std::list<logic::Place> places;
    // The chest's two states stand where these places are.
    places.push_back(place(0, "chest_closed", at(0, 0, 1200, 500, 1)));
    places.push_back(place(1, "chest_open", at(0, 0, 1200, 500, 1)));
    // The book lies on the open chest only.
    logic::Place book(2, "chest", 2, at(0, 0, 1210, 470, 2));
    book.m_obj_creation_data.obj_name = tarvo::StrDup("book");
    book.all_possible_positions()[0].visible = false;
    places.push_back(book);
    places.push_back(place(3, "vase", at(0, 0, 200, 520, 3)));
    // The vase casts its shadow on the floor, a little to the right.
    places.back().m_obj_creation_data.place_presentation_name = tarvo::StrDup("vase");
    places.back().m_obj_creation_data.place_presentation_shift = tarvo::math::Vector2<float>(6, 4);
    places.back().keys.insert("glass");
    places.push_back(place(4, "candle", at(0, 0, 700, 300, 4)));
    places.back().m_obj_creation_data.light_on = true;
    places.push_back(place(5, "clock", at(0, 0, 1600, 250, 5)));
    places.push_back(place(6, "lamp", at(0, 1, 500, 200, 0)));
    places.push_back(place(7, "apple", at(0, 1, 300, 600, 1)));
    places.back().obj_everpresent = true;
    places.push_back(place(8, "", at(0, 1, 850, 600, 2)));
    // Nothing to find lies low enough for the heads-up panel's band (from y 638) to hide it.
    places.push_back(place(9, "", at(0, 1, 1800, 600, 3)));
    places.back().keys.insert("glass");
    places.push_back(place(10, "key", at(0, 1, 1500, 590, 4)));
    // The room's two halves lie behind the farthest plane's objects; they are always there.
    places.push_back(place(11, "room_left", at(0, 1, 0, 0, -11)));
    places.back().obj_everpresent = true;
    places.push_back(place(12, "room_right", at(0, 1, 1024, 0, -10)));
    places.back().obj_everpresent = true;
    places.push_back(place(13, "butterfly", at(0, 0, 860, 180, 6)));
    places.back().obj_everpresent = true;
    return places;
}

} // namespace

bool demo_level::write_marking(const std::string& root, const std::string& name,
                               const std::list<logic::Place>& places, std::int32_t next_place_id) {
    const std::string level = root + "/Data/Logic/Levels/" + name;
    const std::string file = "Data/Logic/Levels/" + name + ".dat";
    return write_demo_saved(root, file, [&](const std::string& path) {
        core::ObjsDataReader reader;
        reader.reread_folder(root + "/Data/Logic/Objects");
        reader.try_load_level_objs(logic::LevelMarkingData::level_data_files(level));
        const logic::ObjsDataManager manager(reader.objs_data());
        logic::LevelLoadData data{level, manager, {}, {}, {}};
        core::bind_level_readers(data, reader);
        logic::LevelMarkingData marking;
        marking.m_level_file_path_without_ext = level;
        marking.load_level_xml(data, level + ".xml");
        marking.set_places(places);
        marking.load_dyn_objs_xml(data, level + ".xml");
        marking.dyn_objs = marking.xml_dyn_objs;
        marking.set_next_place_id(next_place_id);
        marking.save_user_marking(path);
    });
}

bool write_demo_level(const std::string& root) {
    struct File {
        const char* name;
        std::string content;
    };
    const std::string head = xml_head;
    const File files[] = {
        {"Data/Logic/Objects/Static.xml", head + static_xml},
        {"Data/Logic/Objects/Animated.xml", head + animated_xml},
        {"Data/Logic/Objects/Compound.xml", head + compound_xml},
        {"Data/Logic/Objects/shadows.xml", head + shadows_xml},
        {"Data/Logic/Objects/light_sources.xml", head + light_sources_xml},
        {"Data/Logic/Levels/demo.xml", head + level_xml},
        {"Data/Logic/Levels/demo_objs.xml", head + level_objs_xml},
        // The level's music and ambience at their default places.
        {"Data/Music/demo.txt", "Data/Music/theme.wav\r\n"},
        {"Data/Sound/Game/Amb/demo.xml", head + ambience_xml},
    };
    for (const File& f : files)
        if (!write_demo_file(root, f.name, f.content))
            return false;
    struct Image {
        const char* name;
        int w, h;
        std::uint32_t colour;
    };
    const Image images[] = {
        {"vase", 32, 48, 0xFF3060C0},
        {"key", 24, 12, 0xFFD0B040},
        {"book", 40, 28, 0xFF803020},
        {"chest_closed", 96, 64, 0xFF805020},
        {"chest_open", 96, 80, 0xFF906030},
        {"clock", 48, 48, 0xFFC0C0C0},
        {"clock_1", 48, 48, 0xFFB0B0D0},
        {"clock_2", 48, 48, 0xFFA0A0E0},
        {"lamp_broken", 40, 64, 0xFF60A060},
        {"lamp_whole", 40, 64, 0xFF80E080},
        {"lamp_key", 12, 12, 0xFFD0B040},
        {"apple", 24, 24, 0xFFD03020},
        {"cup", 24, 20, 0xFF70C0E0},
        {"pear", 20, 28, 0xFFB0C040},
        {"light/candle_light", 64, 64, 0x60FFE080},
        {"wax_candle", 10, 30, 0xFFF0E8D0},
        {"match", 24, 6, 0xFFC08040},
        {"candlestick", 20, 36, 0xFFB08830},
        {"candlestick_with_candle", 20, 60, 0xFFC09840},
    };
    for (const Image& image : images) {
        const std::string name = std::string("Data/Gui/Objects/") + image.name + ".png";
        if (!write_demo_file(root, name, blob_image(image.w, image.h, image.colour)))
            return false;
    }
    return write_demo_scene_pictures(root) &&
           write_demo_file(root, "Data/Sound/Game/Amb/wind.wav", wind_wav()) &&
           demo_level::write_marking(root, "demo", demo_places(), 14);
}
