#pragma once
// Skins answer how every screen element looks: positions, sizes, colours, numbers, flags, file
// paths, images, fonts and animations, and the texts shown in the current language. A key is a
// node path, "/@" and an attribute name ("menu/main/play/@position").
//
// A skin reads a value from three places: the node of its property manager (the language
// manager for the main skin, the common manager for the common skin), which wins; the skin file,
// flattened into a map of keys; and the getter's default. A value not yet in the node is copied
// there, so the layout editor can show it and the property files can save it. Texts come from the
// language text file, with an optional second file for the texts the first one lacks.
//
// Loading threads read skins while the main thread draws: a typed read holds the one lock of
// the property trees from lookup to write-back, and each cache has a lock of its own held for
// the whole lookup-or-load, so a path is loaded once.
#include "base/util/Math.h"
#include "base/xml/XmlDocument.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Sexy {
class Font;
class Image;
class ImageFont;
} // namespace Sexy

namespace tarvo::popcap {

namespace a3d {
class Animation;
class AnimationRender;
} // namespace a3d

class AnimationData;
struct ParticleSettings;
class PopCapPropertyHolder;
class SkinResources;

class Skin {
public:
    enum ManagerKind { language_manager = 0, common_manager = 1 };

    using ImagePtr = boost::shared_ptr<Sexy::Image>;
    using FontPtr = boost::shared_ptr<Sexy::ImageFont>;
    using AnimationPtr = boost::shared_ptr<a3d::Animation>;
    using RenderPtr = boost::shared_ptr<a3d::AnimationRender>;
    using AnimationDataPtr = boost::shared_ptr<AnimationData>;
    using Replacements = std::map<std::string, std::string>;
    using TextReplacements = std::map<std::wstring, std::wstring>;
    using Values = std::map<std::string, std::wstring>;

    // The main skin (language manager) parses the resource manifests first, then reads the
    // skin file and the language texts; the common skin reads its skin file only. Files that
    // are missing or damaged are logged with their names and leave their part empty.
    Skin(ManagerKind kind, SkinResources* resources, const std::string& skin_file,
         const std::string& language_id, const std::string& language_file = std::string());
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    void load_files(const std::string& skin_file, const std::string& language_file);

    // Typed reads through the property node (see the file comment).
    std::string string_value(const std::string& node, const std::string& attr,
                             const std::string& default_value = std::string());
    bool try_string_value(const std::string& node, const std::string& attr, std::string& out);
    // "true" in any letter case is true, every other text false.
    bool bool_value(const std::string& node, const std::string& attr, bool default_value);
    // The first raises the read error when the value is missing or no number.
    float float_value(const std::string& node, const std::string& attr);
    float float_value(const std::string& node, const std::string& attr, float default_value);
    float float_variator_(const std::string& node, const std::string& attr, bool has_default,
                          float default_value);
    // The float truncated toward zero.
    int int_value(const std::string& node, const std::string& attr);
    int int_value(const std::string& node, const std::string& attr, int default_value);
    // "position", "dimensions", "offset": two integers ("10; 20", "10,20"); 0, 0 when missing
    // or malformed.
    math::Point2<int> position(const std::string& node);
    math::Dimensions2<int> dimensions(const std::string& node);
    math::Point2<int> offset(const std::string& node);
    // "color": "r;g;b" or "r;g;b;a"; black with alpha 255 when missing or malformed.
    Sexy::Color color(const std::string& node);
    // The data folder + the node's "path" after the replacements; empty when the path is empty
    // or would leave the data folder.
    std::string path_value(const std::string& node, const Replacements& replacements = {});
    ImagePtr image_by_node(const std::string& node, const Replacements& replacements = {},
                           bool no_cache = false);
    // A new playback; of the node's animation (loaded anew, not through the cache) when its
    // "path" names one that loads. Empty without the animation library.
    RenderPtr a3d_by_node(const std::string& node, const Replacements& replacements = {});
    // The resource named by the node's "id"; null for an empty id.
    Sexy::Font* font_by_node(const std::string& node);
    // The particle settings file named by the node's "psi" (data folder + path, kept inside it);
    // a record with nothing said when the path is empty or the file does not read. The image
    // is the caller's to set.
    ParticleSettings particle_settings(const std::string& node);

    // The same values from the skin file only, without the property node.
    math::Point2<int> position_text(const std::string& node) const;
    math::Dimensions2<int> dimensions_text(const std::string& node) const;
    math::Point2<int> offset_text(const std::string& node) const;
    Sexy::Color color_text(const std::string& node) const;
    // The skin file's text of node/@attr (8-bit), else the default.
    std::string attribute(const std::string& node, const std::string& attr,
                          const std::string& default_value = std::string()) const;

    // Whether the key has a value in the property node or the skin file (which it then copies
    // into the node). A key without "@" raises.
    bool value_exist(const std::string& key);
    bool value_exists(const std::string& node, const std::string& attr);

    // Language texts. A missing text is its own key, or, with
    // "debug/@create_path_in_language_xml" on, is created (a node empty, an attribute holding
    // its name) and returned.
    std::wstring text(const std::string& key);
    std::wstring text_with_values(const std::string& key, const TextReplacements& replacements);
    bool text_exists(const std::string& key) const;
    bool text_exists(const std::string& node, const std::string& attr) const;
    void create_language_path(const std::string& key, const std::wstring& text);
    void remove_language_attribute(const std::string& node_path, const std::string& attr);
    // Writes the texts back to their file; false when there is none or it could not be written.
    bool save_language();
    void set_fallback_language(const std::string& path);
    const std::string& language_path() const { return m_language_path; }
    const std::string& language_id() const { return m_language_id; }

    // Resource groups of the manifest: a failed load logs and raises the manager's error.
    void load_resources(const std::string& group);
    void release_resources(const std::string& group);
    // By resource id; image and font raise "... resource not found: <id>".
    Sexy::Image* image(const std::string& id);
    Sexy::Image* find_image(const std::string& id);
    Sexy::Font* font(const std::string& id);
    Sexy::Font* find_font(const std::string& id);

    // A bitmap font of a descriptor file, the language form of the path first. Each call gives
    // a font of its own; the glyphs and images of a file are read once and shared.
    FontPtr font_from_file(const std::string& path);

    // Cached loads, the language form of the path first; a failed load is remembered too.
    // With no_cache a cached entry is still returned, but a new load is not kept.
    ImagePtr get_image(const std::string& path, bool no_cache = false);
    ImagePtr shared_image(const std::string& path, bool no_cache = false) {
        return get_image(path, no_cache);
    }
    AnimationPtr get_a3d_animation(const std::string& path, bool no_cache = false);
    AnimationPtr shared_a3d_animation(const std::string& path, bool no_cache = false) {
        return get_a3d_animation(path, no_cache);
    }

    // Frame layouts of frame-animation images: the "_anim.dat" file beside the image, else a
    // regular grid over it.
    AnimationDataPtr animation_data(Sexy::Image* image, bool no_cache = false);
    AnimationDataPtr animation_data(const std::string& path, bool no_cache = false);
    AnimationDataPtr animation_data(const std::string& path, const math::Dimensions2<int>& frame,
                                    const math::Dimensions2<int>& image, bool no_cache = false);

    void clear_image_cache();
    void clear_a3d_cache();

    const Values& values() const { return m_values; }
    int manager_kind() const { return m_manager_kind; }

    // "menu/main/@position" gives "menu/main" and "position"; without "/@" the whole key and "".
    static std::string key_node(const std::string& key);
    static std::string key_attribute(const std::string& key);

private:
    // The data folder + the node's attr after the replacements; empty when that is empty or
    // would leave the data folder.
    std::string content_path(const std::string& node, const std::string& attr,
                             const Replacements& replacements);
    // The text of node/@attr in the property node; else the skin file's text (or the
    // fallback) is stored there. False when neither the node nor the file has it and there is
    // no fallback.
    bool read_through(PopCapPropertyHolder& holder, const std::string& node,
                      const std::string& attr, const std::string* fallback, std::string& out,
                      bool& from_node);
    math::Point2<int> pair_value(const std::string& node, const char* attr, bool size);
    bool file_text(const std::string& key, std::string& out) const;
    [[noreturn]] void report_cast_error(const std::string& node, const std::string& attr) const;
    void copy_from_fallback_language(const std::string& key);
    bool find_text(const std::string& key, std::wstring& out) const;

    int m_manager_kind;
    std::string m_language_path;
    Values m_values;
    xml::Document m_language;
    std::unique_ptr<xml::Document> m_fallback;
    std::string m_language_id;
    SkinResources* m_resources;

    std::mutex m_image_lock;
    std::map<std::string, ImagePtr> m_images;
    std::mutex m_animation_data_lock;
    std::map<std::string, AnimationDataPtr> m_animation_data;
    std::mutex m_a3d_lock;
    std::map<std::string, AnimationPtr> m_a3d;
    std::mutex m_font_lock;
    std::map<std::string, FontPtr> m_fonts;
};

// The main skin and the common skin; null before they are made.
Skin* skin();
Skin* common_skin();
// Make a skin from the paths below and install it in place of the old one; with a group name
// the group is loaded through the new skin.
Skin* create_skin(SkinResources* resources);
Skin* create_skin(SkinResources* resources, const std::string& group);
Skin* create_common_skin(SkinResources* resources);
Skin* create_common_skin(SkinResources* resources, const std::string& group);
void destroy_skin();
void destroy_common_skin();

// The process-wide paths the skins are made from. The language id and the data folder are the
// path manager's (set_language_id, set_data_path).
const std::string& skin_file_path();
void set_skin_file_path(const std::string& path);
const std::string& common_skin_file_path();
void set_common_skin_file_path(const std::string& path);
const std::string& language_xml_path();
void set_language_xml_path(const std::string& path);
// "properties/resources.xml" until set.
const std::string& resources_xml_path();
void set_resources_xml_path(const std::string& path);
// The logical screen size ("screen/@lx", "screen/@ly").
math::Dimensions2<int> screen_size();
void set_screen_size(int width, int height);

// "resources.xml" and "en" give "resources_en.xml".
std::string insert_path_suffix(const std::string& path, const std::string& suffix);
// "data/Gui/cursor.png" gives "data/Gui/cursor_anim.dat".
std::string animation_data_path(const std::string& image_path);
// The frame layout in the "_anim.dat" file beside an image; empty when it is missing or
// unreadable, or without the animation library.
boost::shared_ptr<AnimationData> load_animation_optimized_data(const std::string& image_path);

// Sets an attribute of a node being built, replacing one of that name.
void put_text_pair(xml::Node& node, const std::string& name, const std::wstring& text);
void put_text_pair_narrow(xml::Node& node, const std::string& name, const std::string& text);

} // namespace tarvo::popcap
