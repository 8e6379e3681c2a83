#include "popcap/Skin.h"

#include "base/config/ConfigValues.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/property/Properties.h"
#include "base/property/PropertyManagerRegistry.h"
#include "base/util/Path.h"
#include "base/util/ProfileScope.h"
#include "base/util/Text.h"
#include "base/xml/XmlValues.h"
#include "platform/os/Files.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/xml/XMLParser.h"
#include "popcap/PathManager.h"
#include "popcap/PopCapPropertyHolder.h"
#include "popcap/ResourceManager.h"
#include "popcap/SkinAnimations.h"
#include "popcap/SkinResources.h"
#include "render/ParticleEmitter.h"

#include <boost/lexical_cast.hpp>

#include <cstdint>
#include <sstream>

namespace tarvo::popcap {

namespace {

ConfigValueReadOnly<bool> config_create_path_in_language_xml("debug/@create_path_in_language_xml",
                                                             false);

struct SkinPaths {
    std::string skin_file;
    std::string common_skin_file;
    std::string language_xml;
    std::string resources_xml = "properties/resources.xml";
    math::Dimensions2<int> screen;
};

SkinPaths& skin_paths() {
    static SkinPaths paths;
    return paths;
}

std::unique_ptr<Skin>& main_skin_slot() {
    static std::unique_ptr<Skin> slot;
    return slot;
}

std::unique_ptr<Skin>& common_skin_slot() {
    static std::unique_ptr<Skin> slot;
    return slot;
}

SkinAnimations*& animations_slot() {
    static SkinAnimations* slot = nullptr;
    return slot;
}

// Group loads of both skins go through one resource manager, one at a time.
std::mutex& resource_group_lock() {
    static std::mutex lock;
    return lock;
}

std::string join_key(const std::string& node, const std::string& attr) {
    return node + "/@" + attr;
}

template <class Text> void replace_all(Text& text, const Text& key, const Text& value) {
    if (key.empty())
        return;
    for (std::size_t at = text.find(key); at != Text::npos; at = text.find(key, at)) {
        text.replace(at, key.size(), value);
        at += value.size();
    }
}

// The skin file's rule for points and sizes: exactly two integers, each followed by one
// separator character of any kind.
bool parse_pair(const std::string& text, int& a, int& b) {
    std::int32_t v[3] = {};
    if (read_int_values(text.c_str(), v, 3) != 2)
        return false;
    a = v[0];
    b = v[1];
    return true;
}

Sexy::Color parse_color(const std::string& text) {
    // Up to five numbers are read; a fifth is ignored.
    std::int32_t v[5] = {};
    const int n = read_int_values(text.c_str(), v, 5);
    if (n < 3)
        return Sexy::Color(0, 0, 0, 255);
    return Sexy::Color(v[0], v[1], v[2], n > 3 ? v[3] : 255);
}

bool parse_float(const std::string& text, float& out) {
    try {
        out = boost::lexical_cast<float>(text);
        return true;
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
}

std::string format_float(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

Skin::Skin(ManagerKind kind, SkinResources* resources, const std::string& skin_file,
           const std::string& language_id, const std::string& language_file)
    : m_manager_kind(kind), m_language_id(language_id), m_resources(resources) {
    if (kind == language_manager && m_resources) {
        // The language manifest adds to the common one. Whether a missing or bad manifest stops
        // the start is for the resources to say: the game's do.
        m_resources->parse_manifest(resources_xml_path());
        m_resources->parse_manifest(insert_path_suffix(resources_xml_path(), language_id));
    }
    load_files(skin_file, kind == language_manager ? language_file : std::string());
}

Skin::~Skin() = default;

void Skin::load_files(const std::string& skin_file, const std::string& language_file) {
    if (!skin_file.empty()) {
        Sexy::XMLParser parser;
        if (!parser.OpenFile(skin_file)) {
            log_error_channel.record() << "Cannot open skin file " << skin_file << std::endl;
        } else {
            read_skin_values(m_values, parser);
            if (parser.HasFailed())
                log_error_channel.record()
                    << "Damaged skin file: " << parser.GetErrorText() << std::endl;
        }
    }
    if (!language_file.empty()) {
        m_language_path = language_file;
        if (!m_language.load(language_file)) {
            if (m_language.load_error().empty())
                log_error_channel.record()
                    << "Cannot open language file " << language_file << std::endl;
            else
                log_error_channel.record()
                    << "Damaged language file: " << m_language.load_error() << std::endl;
        }
    }
}

bool Skin::file_text(const std::string& key, std::string& out) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return false;
    out = to_narrow(it->second);
    return true;
}

bool Skin::read_through(PopCapPropertyHolder& holder, const std::string& node,
                        const std::string& attr, const std::string* fallback, std::string& out,
                        bool& from_node) {
    from_node = holder.find_property(attr, out);
    if (from_node)
        return true;
    if (file_text(join_key(node, attr), out))
        return true;
    if (!fallback)
        return false;
    out = *fallback;
    return true;
}

std::string Skin::string_value(const std::string& node, const std::string& attr,
                               const std::string& default_value) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    PopCapPropertyHolder holder(node, m_manager_kind == common_manager);
    std::string text;
    bool from_node = false;
    read_through(holder, node, attr, &default_value, text, from_node);
    if (from_node)
        return text;
    std::string stored;
    return holder.string_property(stored, attr, text, properties::UpdaterPtr());
}

bool Skin::try_string_value(const std::string& node, const std::string& attr, std::string& out) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    if (!value_exists(node, attr))
        return false;
    out = string_value(node, attr);
    return true;
}

bool Skin::bool_value(const std::string& node, const std::string& attr, bool default_value) {
    return to_lower_copy(string_value(node, attr, default_value ? "true" : "false")) == "true";
}

float Skin::float_value(const std::string& node, const std::string& attr) {
    return float_variator_(node, attr, false, 0.0f);
}

float Skin::float_value(const std::string& node, const std::string& attr, float default_value) {
    return float_variator_(node, attr, true, default_value);
}

float Skin::float_variator_(const std::string& node, const std::string& attr, bool has_default,
                            float default_value) {
    ProfileScope scope("Skin::float_variator_()");
    properties::PropertyLock lock(properties::property_tree_mutex());
    PopCapPropertyHolder holder(node, m_manager_kind == common_manager);
    std::string text;
    float value = 0;
    if (holder.find_property(attr, text)) {
        if (!parse_float(text, value))
            report_cast_error(node, attr);
        return value;
    }
    if (!file_text(join_key(node, attr), text) || !parse_float(text, value)) {
        if (!has_default)
            report_cast_error(node, attr);
        value = default_value;
    }
    std::string stored;
    holder.string_property(stored, attr, format_float(value), properties::UpdaterPtr());
    // What the node holds now is what every later read gets.
    float read_back = value;
    return parse_float(stored, read_back) ? read_back : value;
}

int Skin::int_value(const std::string& node, const std::string& attr) {
    return static_cast<int>(float_value(node, attr));
}

int Skin::int_value(const std::string& node, const std::string& attr, int default_value) {
    return static_cast<int>(float_value(node, attr, static_cast<float>(default_value)));
}

math::Point2<int> Skin::pair_value(const std::string& node, const char* attr, bool size) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    PopCapPropertyHolder holder(node, m_manager_kind == common_manager);
    std::string text;
    math::Point2<int> p;
    if (holder.find_property(attr, text)) {
        text_to_point(text, p);
        return p;
    }
    if (file_text(join_key(node, attr), text) && !parse_pair(text, p.x, p.y))
        p = math::Point2<int>();
    std::string stored;
    holder.string_property(stored, attr,
                           size ? size_to_text(math::Dimensions2<int>(p.x, p.y)) : point_to_text(p),
                           properties::UpdaterPtr());
    return p;
}

math::Point2<int> Skin::position(const std::string& node) {
    return pair_value(node, "position", false);
}

math::Dimensions2<int> Skin::dimensions(const std::string& node) {
    const math::Point2<int> p = pair_value(node, "dimensions", true);
    return math::Dimensions2<int>(p.x, p.y);
}

math::Point2<int> Skin::offset(const std::string& node) {
    return pair_value(node, "offset", false);
}

Sexy::Color Skin::color(const std::string& node) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    PopCapPropertyHolder holder(node, m_manager_kind == common_manager);
    std::string text;
    Sexy::Color c(0, 0, 0, 255);
    if (holder.find_property("color", text)) {
        text_to_color(text, c);
        return c;
    }
    if (file_text(join_key(node, "color"), text))
        c = parse_color(text);
    std::string stored;
    holder.string_property(stored, "color", color_to_text(c), properties::UpdaterPtr());
    return c;
}

std::string Skin::content_path(const std::string& node, const std::string& attr,
                               const Replacements& replacements) {
    std::string text = string_value(node, attr);
    for (const auto& r : replacements)
        replace_all(text, r.first, r.second);
    if (text.empty())
        return std::string();
    // The text is content: it names a file inside the data folder, never one beside it.
    if (!os::path_stays_inside(text)) {
        log_error_channel.record() << "Skin path " << join_key(node, attr)
                                   << " leaves the data folder: " << text << std::endl;
        return std::string();
    }
    return os::resolve_path(data_path() + text);
}

std::string Skin::path_value(const std::string& node, const Replacements& replacements) {
    return content_path(node, "path", replacements);
}

ParticleSettings Skin::particle_settings(const std::string& node) {
    const std::string path = content_path(node, "psi", {});
    return path.empty() ? ParticleSettings() : load_particle_settings(path);
}

Skin::ImagePtr Skin::image_by_node(const std::string& node, const Replacements& replacements,
                                   bool no_cache) {
    const std::string path = path_value(node, replacements);
    return path.empty() ? ImagePtr() : get_image(path, no_cache);
}

Skin::RenderPtr Skin::a3d_by_node(const std::string& node, const Replacements& replacements) {
    SkinAnimations* animations = skin_animations();
    if (!animations)
        return RenderPtr();
    const std::string path = path_value(node, replacements);
    // Each node animation is a playback of its own file: texture mode 1, not the cache's 2.
    return animations->new_render(path.empty() ? AnimationPtr()
                                               : animations->load_animation(path, 1));
}

Sexy::Font* Skin::font_by_node(const std::string& node) {
    const std::string id = string_value(node, "id");
    return id.empty() ? nullptr : font(id);
}

math::Point2<int> Skin::position_text(const std::string& node) const {
    std::string text;
    math::Point2<int> p;
    if (file_text(join_key(node, "position"), text) && !parse_pair(text, p.x, p.y))
        p = math::Point2<int>();
    return p;
}

math::Dimensions2<int> Skin::dimensions_text(const std::string& node) const {
    std::string text;
    math::Dimensions2<int> d;
    if (file_text(join_key(node, "dimensions"), text) && !parse_pair(text, d.width, d.height))
        d = math::Dimensions2<int>();
    return d;
}

math::Point2<int> Skin::offset_text(const std::string& node) const {
    std::string text;
    math::Point2<int> p;
    if (file_text(join_key(node, "offset"), text) && !parse_pair(text, p.x, p.y))
        p = math::Point2<int>();
    return p;
}

Sexy::Color Skin::color_text(const std::string& node) const {
    std::string text;
    return file_text(join_key(node, "color"), text) ? parse_color(text) : Sexy::Color(0, 0, 0, 255);
}

std::string Skin::attribute(const std::string& node, const std::string& attr,
                            const std::string& default_value) const {
    std::string text;
    return file_text(join_key(node, attr), text) ? text : default_value;
}

bool Skin::value_exist(const std::string& key) {
    ProfileScope scope("Skin::value_exist()");
    const std::size_t at = key.rfind('@');
    if (at == std::string::npos)
        throw_runtime_error(TARVO_HERE,
                            "Invalid path at attempt to check up existence of attribute");
    std::string node = key.substr(0, at);
    if (!node.empty() && node.back() == '/')
        node.pop_back();
    const std::string attr = key.substr(at + 1);

    properties::PropertyLock lock(properties::property_tree_mutex());
    if (properties::PropertyManager* manager =
            property_manager_by_kind(m_manager_kind == common_manager))
        if (properties::Properties* found = manager->find_node(node))
            if (found->find_deep(attr))
                return true;
    std::string text;
    if (!file_text(key, text))
        return false;
    PopCapPropertyHolder holder(node, m_manager_kind == common_manager);
    std::string stored;
    holder.string_property(stored, attr, text, properties::UpdaterPtr());
    return true;
}

bool Skin::value_exists(const std::string& node, const std::string& attr) {
    return value_exist(join_key(node, attr));
}

void Skin::report_cast_error(const std::string& node, const std::string& attr) const {
    const std::string message =
        "Attempt to read incorrect value of parameter '" + attr + "' on a path '" + node + "'";
    throw_runtime_error(TARVO_HERE, message.c_str());
}

// Texts.

bool Skin::find_text(const std::string& key, std::wstring& out) const {
    if (key.find("/@") == std::string::npos) {
        const xml::NodePtr node = m_language.find_node(key);
        if (!node)
            return false;
        out = node->text;
        return true;
    }
    return m_language.try_attribute(key_node(key), key_attribute(key), out);
}

void Skin::copy_from_fallback_language(const std::string& key) {
    if (!m_fallback || key.empty())
        return;
    std::wstring text;
    if (find_text(key, text))
        return;
    if (key.find("/@") == std::string::npos) {
        if (const xml::NodePtr from = m_fallback->find_node(key))
            if (const xml::NodePtr to = m_language.create_node(key))
                to->text = from->text;
    } else if (m_fallback->try_attribute(key_node(key), key_attribute(key), text)) {
        m_language.set_attribute(key_node(key), key_attribute(key), text);
    }
}

std::wstring Skin::text(const std::string& key) {
    copy_from_fallback_language(key);
    std::wstring out;
    if (find_text(key, out))
        return out;
    if (config_create_path_in_language_xml.value()) {
        create_language_path(key, std::wstring());
        if (find_text(key, out))
            return out;
    }
    return widen(key);
}

std::wstring Skin::text_with_values(const std::string& key, const TextReplacements& replacements) {
    std::wstring out = text(key);
    for (const auto& r : replacements)
        replace_all(out, r.first, r.second);
    return out;
}

bool Skin::text_exists(const std::string& key) const {
    std::wstring ignored;
    if (find_text(key, ignored))
        return true;
    if (!m_fallback)
        return false;
    if (key.find("/@") == std::string::npos)
        return bool(m_fallback->find_node(key));
    return m_fallback->try_attribute(key_node(key), key_attribute(key), ignored);
}

bool Skin::text_exists(const std::string& node, const std::string& attr) const {
    return text_exists(join_key(node, attr));
}

void Skin::create_language_path(const std::string& key, const std::wstring& text) {
    if (key.empty())
        return;
    const bool is_attribute = key.find("/@") != std::string::npos;
    std::wstring existing;
    if (!find_text(key, existing)) {
        if (is_attribute) {
            const std::string attr = key_attribute(key);
            if (!attr.empty())
                m_language.set_attribute(key_node(key), attr, text.empty() ? widen(attr) : text);
            return;
        }
        m_language.create_node(key);
    }
    if (!is_attribute) {
        if (const xml::NodePtr node = m_language.find_node(key))
            node->text = text;
    } else if (const xml::NodePtr node = m_language.find_node(key_node(key))) {
        put_text_pair(*node, key_attribute(key), text);
    }
}

void Skin::remove_language_attribute(const std::string& node_path, const std::string& attr) {
    m_language.remove_attribute(node_path, attr);
}

bool Skin::save_language() {
    if (m_language_path.empty())
        return false;
    if (!m_language.save(m_language_path)) {
        log_error_channel.record() << "Cannot save language file " << m_language_path << std::endl;
        return false;
    }
    return true;
}

void Skin::set_fallback_language(const std::string& path) {
    m_fallback.reset();
    if (path == m_language_path)
        return;
    std::unique_ptr<xml::Document> fallback(new xml::Document);
    if (fallback->load(path))
        m_fallback = std::move(fallback);
    else
        log_error_channel.record() << "Cannot open fallback language file " << path << std::endl;
}

// Resources.

void Skin::load_resources(const std::string& group) {
    if (!m_resources)
        return;
    std::lock_guard<std::mutex> lock(resource_group_lock());
    if (m_resources->load_group(group))
        return;
    const std::string text = m_resources->error_text();
    log_error_channel.record() << text << std::endl;
    throw_runtime_error(TARVO_HERE, text.c_str());
}

void Skin::release_resources(const std::string& group) {
    if (m_resources)
        m_resources->release_group(group);
}

Sexy::Image* Skin::find_image(const std::string& id) {
    return m_resources ? m_resources->image_by_id(id) : nullptr;
}

Sexy::Image* Skin::image(const std::string& id) {
    if (Sexy::Image* found = find_image(id))
        return found;
    throw_runtime_error(TARVO_HERE, ("Image resource not found: " + id).c_str());
}

Sexy::Font* Skin::find_font(const std::string& id) {
    return m_resources ? m_resources->font_by_id(id) : nullptr;
}

Sexy::Font* Skin::font(const std::string& id) {
    if (Sexy::Font* found = find_font(id))
        return found;
    throw_runtime_error(TARVO_HERE, ("Font resource not found: " + id).c_str());
}

Skin::FontPtr Skin::font_from_file(const std::string& path) {
    if (path.empty())
        return FontPtr();
    std::lock_guard<std::mutex> lock(m_font_lock);
    FontPtr& loaded = m_fonts[path];
    if (!loaded) {
        const std::string local = resource_local_path(path);
        std::string file;
        if (!local.empty() && os::path_exists(local))
            file = local;
        else if (os::path_exists(path))
            file = path;
        if (file.empty()) {
            m_fonts.erase(path);
            return FontPtr();
        }
        FontPtr font(new Sexy::ImageFont(file));
        if (!font->IsLoaded()) {
            log_error_channel.record() << font->GetError() << std::endl;
            m_fonts.erase(path);
            return FontPtr();
        }
        loaded = font;
    }
    // A font of the caller's own over the glyphs read once.
    return FontPtr(new Sexy::ImageFont(*loaded));
}

// Caches.

Skin::ImagePtr Skin::get_image(const std::string& path, bool no_cache) {
    ProfileScope scope("Skin::get_image");
    std::lock_guard<std::mutex> lock(m_image_lock);
    auto found = m_images.find(path);
    if (found != m_images.end()) {
        ProfileScope hit("exists in cache");
        return found->second;
    }
    Sexy::SexyAppBase* app = Sexy::gSexyAppBase;
    if (!app)
        return ImagePtr();
    ImagePtr image(load_image_language_first(app, path));
    // A failure is remembered too: a missing picture is not looked for again.
    if (!no_cache)
        m_images[path] = image;
    return image;
}

Skin::AnimationPtr Skin::get_a3d_animation(const std::string& path, bool no_cache) {
    ProfileScope scope("Skin::get_a3d_animation");
    std::lock_guard<std::mutex> lock(m_a3d_lock);
    auto found = m_a3d.find(path);
    if (found != m_a3d.end())
        return found->second;
    SkinAnimations* animations = skin_animations();
    if (!animations)
        return AnimationPtr();
    AnimationPtr animation;
    const std::string local = resource_local_path(path);
    if (!local.empty() && local != path)
        animation = animations->load_animation(local, 2);
    if (!animation)
        animation = animations->load_animation(path, 2);
    if (!no_cache)
        m_a3d[path] = animation;
    return animation;
}

Skin::AnimationDataPtr Skin::animation_data(Sexy::Image* image, bool no_cache) {
    std::lock_guard<std::mutex> lock(m_animation_data_lock);
    SkinAnimations* animations = skin_animations();
    if (!image || !animations)
        return AnimationDataPtr();
    const std::string& path = image->m_file_path;
    if (path.empty())
        return animations->regular_data(*image);
    auto found = m_animation_data.find(path);
    if (found != m_animation_data.end())
        return found->second;
    AnimationDataPtr data = load_animation_optimized_data(path);
    if (!data)
        data = animations->regular_data(*image);
    if (!no_cache)
        m_animation_data[path] = data;
    return data;
}

Skin::AnimationDataPtr Skin::animation_data(const std::string& path, bool no_cache) {
    {
        std::lock_guard<std::mutex> lock(m_animation_data_lock);
        auto found = m_animation_data.find(path);
        if (found != m_animation_data.end())
            return found->second;
        if (AnimationDataPtr data = load_animation_optimized_data(path)) {
            if (!no_cache)
                m_animation_data[path] = data;
            return data;
        }
    }
    // The picture itself is not kept: only its layout is wanted.
    const ImagePtr picture = get_image(path, true);
    return picture ? animation_data(picture.get(), no_cache) : AnimationDataPtr();
}

Skin::AnimationDataPtr Skin::animation_data(const std::string& path,
                                            const math::Dimensions2<int>& frame,
                                            const math::Dimensions2<int>& image, bool no_cache) {
    std::lock_guard<std::mutex> lock(m_animation_data_lock);
    SkinAnimations* animations = skin_animations();
    if (!animations)
        return AnimationDataPtr();
    if (!path.empty()) {
        auto found = m_animation_data.find(path);
        if (found != m_animation_data.end())
            return found->second;
    }
    AnimationDataPtr data = path.empty() ? AnimationDataPtr() : load_animation_optimized_data(path);
    if (!data)
        data = animations->regular_data(frame, image);
    if (!path.empty() && !no_cache)
        m_animation_data[path] = data;
    return data;
}

void Skin::clear_image_cache() {
    std::lock_guard<std::mutex> lock(m_image_lock);
    m_images.clear();
}

void Skin::clear_a3d_cache() {
    std::lock_guard<std::mutex> lock(m_a3d_lock);
    m_a3d.clear();
}

std::string Skin::key_node(const std::string& key) {
    const std::size_t at = key.rfind("/@");
    return at == std::string::npos ? key : key.substr(0, at);
}

std::string Skin::key_attribute(const std::string& key) {
    const std::size_t at = key.rfind("/@");
    return at == std::string::npos ? std::string() : key.substr(at + 2);
}

// Module functions.

Skin* skin() {
    return main_skin_slot().get();
}

Skin* common_skin() {
    return common_skin_slot().get();
}

Skin* create_skin(SkinResources* resources) {
    main_skin_slot().reset();
    main_skin_slot().reset(new Skin(Skin::language_manager, resources, skin_file_path(),
                                    language_id(), language_xml_path()));
    return skin();
}

Skin* create_skin(SkinResources* resources, const std::string& group) {
    Skin* made = create_skin(resources);
    made->load_resources(group);
    return made;
}

Skin* create_common_skin(SkinResources* resources) {
    common_skin_slot().reset();
    common_skin_slot().reset(
        new Skin(Skin::common_manager, resources, common_skin_file_path(), language_id()));
    return common_skin();
}

Skin* create_common_skin(SkinResources* resources, const std::string& group) {
    Skin* made = create_common_skin(resources);
    made->load_resources(group);
    return made;
}

void destroy_skin() {
    main_skin_slot().reset();
}

void destroy_common_skin() {
    common_skin_slot().reset();
}

const std::string& skin_file_path() {
    return skin_paths().skin_file;
}
void set_skin_file_path(const std::string& path) {
    skin_paths().skin_file = path;
}
const std::string& common_skin_file_path() {
    return skin_paths().common_skin_file;
}
void set_common_skin_file_path(const std::string& path) {
    skin_paths().common_skin_file = path;
}
const std::string& language_xml_path() {
    return skin_paths().language_xml;
}
void set_language_xml_path(const std::string& path) {
    skin_paths().language_xml = path;
}
const std::string& resources_xml_path() {
    return skin_paths().resources_xml;
}
void set_resources_xml_path(const std::string& path) {
    skin_paths().resources_xml = path;
}
math::Dimensions2<int> screen_size() {
    return skin_paths().screen;
}
void set_screen_size(int width, int height) {
    skin_paths().screen = math::Dimensions2<int>(width, height);
}

void set_skin_animations(SkinAnimations* animations) {
    animations_slot() = animations;
}

SkinAnimations* skin_animations() {
    return animations_slot();
}

std::string insert_path_suffix(const std::string& path, const std::string& suffix) {
    const PathParts<char> parts = split_path(path);
    const std::size_t extension_at = path.size() - parts.extension.size();
    return path.substr(0, extension_at) + "_" + suffix + path.substr(extension_at);
}

std::string animation_data_path(const std::string& image_path) {
    const PathParts<char> parts = split_path(image_path);
    return join_path(parts.folder, std::string(parts.name) + "_anim.dat");
}

boost::shared_ptr<AnimationData> load_animation_optimized_data(const std::string& image_path) {
    SkinAnimations* animations = skin_animations();
    if (!animations || image_path.empty())
        return boost::shared_ptr<AnimationData>();
    return animations->optimized_data(animation_data_path(image_path));
}

void put_text_pair(xml::Node& node, const std::string& name, const std::wstring& text) {
    node.attributes.erase(xml::Attribute(name, std::wstring()));
    node.attributes.insert(xml::Attribute(name, text));
}

void put_text_pair_narrow(xml::Node& node, const std::string& name, const std::string& text) {
    put_text_pair(node, name, widen(text));
}

} // namespace tarvo::popcap
