/*
 * Holds the plain records that describe how objects, shadows and light sources look, with their
 * XML reading and writing. A PresentationData is the root for an object: out_type and
 * out_mask_type say how it is output, while the cyclic, rain and compound settings sit side by
 * side in it whichever type is set. Colour, playing speed and light source extras hang off shared
 * pointers and are null until given. Enumerated fields are kept as integers that match positions
 * in the name tables, so enumerators and tables have to change together.
 */
#pragma once
// Presentation data: one way of showing an object (an image or sprite sheet, maybe animated)
// with its taking region, title, keys, light and cursor dependences, carried light source and
// out type. Also the shadow record and the light-source presentation record of the catalogue.
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "base/xml/XmlDocument.h"
#include "base/xml/XmlValues.h"
#include "logic/objects/KeysHolder.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

// (time, value) keys of an animated value.
using KeyList = std::vector<std::pair<float, float>>;
// Children "key_<N>" with "time" and "value" until one is missing.
void read_key_list(const popcap::XmlAttributesReader& reader, const std::string& path,
                   KeyList& keys);
// Children have to be numbered without a gap, because read_key_list ends at the first missing
// number: with key_5 absent, key_6 and later ones would not be read.
void write_key_list(popcap::xml::Node& element, const KeyList& keys);

namespace presentation_data {

enum OutType { out_usual, out_cyclic, out_rain, out_animation_3d, out_compound, out_mask };
enum OutMaskType { out_mask_default, out_mask_by_torch };
// Values count from 0, so take_by_box is 2 and an unknown text, which reads as the table's size,
// gives 3. Code that branches on the stored integer has to expect that extra value.
enum TakingRegionType { take_by_image, take_by_image_box, take_by_box };

// Each length equals the number of enumerators of its type. A new enumerator needs a name at the
// same position, a longer table and, for the three tables used in PresentationEnumNames.cpp, a new
// count there.
extern const char* const out_type_names[6];
extern const char* const out_mask_type_names[2];
extern const char* const taking_region_type_names[3];
extern const char* const draw_order_names[2];

struct CyclicOutData {
    math::Vector2<std::int32_t> output_size;
    float cycle_time = 0;
};

struct RainData {
    std::string drop_image_path;
    std::string drop_landing_image_path;
    math::Vector2<float> speed_interval;
    math::Vector2<float> angle_interval;
    float num_per_sec = 0;
    float acceleration = 0;
    float drop_landing_animation_time = 0;
    math::Vector2<std::int32_t> drop_landing_animation_center;
    math::Vector2<float> raining_time_interval;
    math::Vector2<float> between_rainings_time_interval;
    std::string darkening_image_path;
    KeyList darkening_animation_data;
    float darkening_increasing_decreasing_speed = 0;
};

struct CompoundPart {
    std::string file_name;
    math::Vector2<float> shift;
};

struct CompoundOutData {
    // True when at least one part was read.
    bool load_xml(const popcap::XmlAttributesReader& reader, const std::string& path);
    void save_xml(popcap::xml::Node& element) const;

    std::vector<CompoundPart> parts;
    bool install_parts_in_order = false;
};

struct ColorDependence {
    bool load_xml(const popcap::XmlAttributesReader& reader, const std::string& path);
    void save_xml(popcap::xml::Node& element) const;

    std::int32_t type = 0; // "by_intersection_area_torch_and_obj"
    BasicStrDup<char> obj_data_id;
};

// The suffixes tie the fields into two pairs: cursor_speed_0 belongs with playing_speed_0 and
// cursor_speed_1 with playing_speed_1, so a change to one field of a pair concerns the other.
struct PlayingSpeedDependence {
    bool load_xml(const popcap::XmlAttributesReader& reader, const std::string& path);
    void save_xml(popcap::xml::Node& element) const;
    float playing_speed(float cursor_speed) const;

    std::int32_t type = 0; // "by_cursor_speed"
    float cursor_speed_0 = 0;
    float cursor_speed_1 = 0;
    float playing_speed_0 = 0;
    float playing_speed_1 = 0;
};

struct LightSource {
    enum DrawOrder { above_obj, below_obj };

    BasicStrDup<char> presentation_id;
    math::Point2<float> fire_point;
    // Starts as below_obj, which is 1 and not the zero value, so a zero-filled field would mean
    // above_obj instead.
    std::int32_t draw_order = below_obj;
    std::string turn_on_obj_key;
    bool turn_off_available = false;
};

int out_type_from_str(const std::string& text);
std::string out_type_to_str(int value);

} // namespace presentation_data

struct PresentationData {
    void set_id_and_file_name(BasicStrDup<char> new_id, const std::string& new_file_name);

    std::int32_t out_type = presentation_data::out_usual;
    std::int32_t out_mask_type = presentation_data::out_mask_default;
    presentation_data::CyclicOutData cyclic_out_data;
    presentation_data::RainData rain_data;
    presentation_data::CompoundOutData compound_out_data;
    math::RectI painted_box;
    BasicStrDup<char> id;
    std::string file_name;
    math::Point2<float> junction_point;
    bool additive = false;
    // Copying a PresentationData copies only the pointer here, as with playing_speed_dependence
    // and light_source. A change made through one copy shows in the others, so give a copy its own
    // object before altering it. Null is the starting state and has to be checked before use.
    boost::shared_ptr<presentation_data::ColorDependence> color_dependence;
    boost::shared_ptr<presentation_data::PlayingSpeedDependence> playing_speed_dependence;
    std::uint32_t num_rows = 1;
    float play_time = 1.0f;
    bool animation_looped = true;
    math::Vector2<float> animation_cycles_interval;
    BasicStrDup<char> synchronize_animation_frames_with_obj;
    BasicStrDup<char> title_key;
    bool takeable = true;
    float tip_progress = 0;
    std::int32_t taking_region_type = presentation_data::take_by_image;
    math::RectI taking_box;
    KeysHolder keys;
    boost::shared_ptr<presentation_data::LightSource> light_source;
};

// False when the element is not a presentation (neither "id" nor "file_name").
bool read_presentation_data(PresentationData& presentation,
                            const popcap::XmlAttributesReader& reader, const std::string& path);
void write_presentation_data(const PresentationData& presentation, popcap::xml::Node& element);

// Loading returns nothing, so a caller has to look at the fields to learn whether a shadow was
// found. Saving takes the document and a path, where the presentation writers take a ready
// element.
struct ShadowData {
    void load_xml(const popcap::XmlAttributesReader& reader, const std::string& path);
    void save_xml(popcap::xml::Document& document, const std::string& path) const;

    std::string file_name;
    math::Point2<float> junction_point;
};

// The defaults are not those of PresentationData: additive starts true here and false there. The
// row count is signed here and unsigned there, so -1 copied across would turn into 4294967295.
struct LightSourceAnimation {
    std::string file_name;
    std::int32_t num_rows = 1;
    bool additive = true;
    float play_time = 1.0f;
    math::Vector2<float> junction_point;
    KeyList lighting_animation;
};

struct AnimationChanging {
    std::int32_t times_min = 1;
    std::int32_t times_max = 1;
};

struct LightSourcePresentationData {
    // False when the element has no id.
    bool load_xml(const popcap::XmlAttributesReader& reader, const std::string& path);

    BasicStrDup<char> id;
    std::vector<LightSourceAnimation> light_source_animations;
    std::vector<AnimationChanging> animations_changing;
    std::string lighting_image_default;
    // A vector has no spare value for "not given", as zero is a possible centre, so this flag
    // carries it. Code that sets the centre has to clear the flag too.
    bool lighting_default_center_pos_missing = true;
    math::Vector2<float> lighting_default_center_pos;
};

} // namespace tarvo::game::logic
