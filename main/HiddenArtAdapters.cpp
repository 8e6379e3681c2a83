/*
 * Lets the hidden-art drawer run on the game's skins and animation spots by implementing the two
 * interfaces it works through. make_hidden_art_loading builds one heap object that holds both the
 * skin lookups and the drawer, and hands out a pointer to the drawer alone. A request for a spot
 * finds or renders an image and wraps it in an AnimationSpotAdapter, which converts between the
 * Sexy and math point and rectangle types. The main skin is held by reference, so it has to
 * outlive the drawer.
 */
#include "main/HiddenArtAdapters.h"

#include "animation/AnimationData.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/ImagesCache.h"
#include "support/TextImages.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

// A text image is one line as wide as it needs.
constexpr int text_image_width = 4096;

// Values, fonts and texts come from the main skin given at construction, while resource groups go
// to whichever common skin exists at the moment of the call.
class HiddenArtSkin : public HiddenArtLoading::Skin {
public:
    explicit HiddenArtSkin(popcap::Skin& main) : m_main(main) {}

    bool value_exists(const std::string& node, const std::string& attribute) override {
        return m_main.value_exists(node, attribute);
    }
    int int_value(const std::string& node, const std::string& attribute) override {
        return m_main.int_value(node, attribute);
    }
    float float_value(const std::string& node, const std::string& attribute) override {
        return m_main.float_value(node, attribute);
    }
    bool bool_value(const std::string& node, const std::string& attribute, bool fallback) override {
        return m_main.bool_value(node, attribute, fallback);
    }
    std::string string_value(const std::string& node, const std::string& attribute,
                             const std::string& fallback) override {
        return m_main.string_value(node, attribute, fallback);
    }
    Sexy::Point position(const std::string& node) override {
        const math::Point2<int> p = m_main.position(node);
        return Sexy::Point(p.x, p.y);
    }
    // A node with a text of its own is rendered with that node's font and colour, and file is then
    // ignored; otherwise file is loaded through the cache. The result is null when neither way
    // gives an image.
    boost::shared_ptr<HiddenArtLoading::Spot> make_spot(const std::string& node,
                                                        const std::string& file) override {
        boost::shared_ptr<Sexy::Image> image;
        if (m_main.text_exists(node)) {
            image = lib::text_to_image(m_main.text(node), m_main.font_by_node(node + "/font"),
                                       m_main.color(node), text_image_width, false);
            if (image)
                m_cache.add_image(image);
        } else {
            image = m_cache.load_image(file);
        }
        if (!image)
            return nullptr;
        // Before the spot takes the image: the rows give the frame layout.
        if (m_main.value_exists(node, "num_rows"))
            image->m_num_rows = m_main.int_value(node, "num_rows");
        return boost::make_shared<AnimationSpotAdapter>(image);
    }
    Sexy::Font* find_font(const std::string& name) override { return m_main.find_font(name); }
    std::wstring text(const std::string& key) override { return m_main.text(key); }
    std::wstring text_with_values(const std::string& key,
                                  const std::map<std::string, std::string>& values) override {
        // Names and values are widened one character per byte, with no decoding: "42" becomes
        // L"42".
        popcap::Skin::TextReplacements wide;
        for (const auto& v : values)
            wide[std::wstring(v.first.begin(), v.first.end())] =
                std::wstring(v.second.begin(), v.second.end());
        return m_main.text_with_values(key, wide);
    }
    void load_resources(const std::string& group) override {
        // Without a common skin the request is silently dropped.
        if (popcap::Skin* common = popcap::common_skin())
            common->load_resources(group);
    }
    void release_resources(const std::string& group) override {
        if (popcap::Skin* common = popcap::common_skin())
            common->release_resources(group);
    }

private:
    popcap::Skin& m_main;
    lib::ImagesCache m_cache;
};

// The drawer and the lookups it keeps a pointer to, released together.
struct OwnedHiddenArt {
    // The member order matters: skin is built before art, which receives its address, and is
    // destroyed after it.
    explicit OwnedHiddenArt(popcap::Skin& main, const std::string& skin_path)
        : skin(main), art(skin_path, &skin) {}
    HiddenArtSkin skin;
    HiddenArtLoading art;
};

} // namespace

// The spot receives only a bare pointer, so m_image is what keeps the image alive for it. Being
// declared before m_spot, it is also released after the spot.
AnimationSpotAdapter::AnimationSpotAdapter(boost::shared_ptr<Sexy::Image> image)
    : m_image(std::move(image)), m_spot(std::make_unique<popcap::AnimationSpot>()) {
    m_spot->set_image(m_image.get());
}

// Defined here because the header only forward-declares AnimationSpot, and unique_ptr needs the
// complete type to delete it.
AnimationSpotAdapter::~AnimationSpotAdapter() = default;

void AnimationSpotAdapter::set_play_time(float seconds) {
    m_spot->set_play_time(seconds);
}

void AnimationSpotAdapter::set_position(const Sexy::Point& position) {
    m_spot->set_position(math::Point2<int>(position.m_x, position.m_y));
}

Sexy::Point AnimationSpotAdapter::position() const {
    const math::Point2<int> p = m_spot->position();
    return Sexy::Point(p.x, p.y);
}

void AnimationSpotAdapter::set_loop(bool looped) {
    m_spot->set_loop(looped);
}

bool AnimationSpotAdapter::is_looped() const {
    return m_spot->loop();
}

void AnimationSpotAdapter::play() {
    m_spot->play();
}

bool AnimationSpotAdapter::is_playing() const {
    return m_spot->is_playing();
}

void AnimationSpotAdapter::update(float dt) {
    m_spot->update(dt);
}

void AnimationSpotAdapter::draw(Sexy::Graphics* g) {
    m_spot->draw(g);
}

int AnimationSpotAdapter::frame_count() const {
    return m_spot->frame_count();
}

Sexy::Image* AnimationSpotAdapter::image() const {
    return m_image.get();
}

// Turns edges into origin and size: left 10, top 0, right 42, bottom 20 gives x 10, y 0, width 32,
// height 20.
Sexy::Rect AnimationSpotAdapter::frame_source(int frame) const {
    const auto& data = m_spot->animation_data();
    // The negative test has to come before the cast to unsigned, which would turn -1 into a huge
    // index.
    if (!data || frame < 0)
        return Sexy::Rect();
    const math::RectI& r = data->frame(static_cast<std::uint32_t>(frame)).m_rect;
    return Sexy::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

Sexy::Point AnimationSpotAdapter::frame_offset(int frame) const {
    const auto& data = m_spot->animation_data();
    if (!data || frame < 0)
        return Sexy::Point();
    const math::Point2<int>& p = data->frame(static_cast<std::uint32_t>(frame)).m_offset;
    return Sexy::Point(p.x, p.y);
}

boost::shared_ptr<HiddenArtLoading> make_hidden_art_loading(const std::string& skin_path) {
    popcap::Skin* main = popcap::skin();
    if (!main)
        return nullptr;
    auto owned = boost::make_shared<OwnedHiddenArt>(*main, skin_path);
    // This pointer shares ownership of the whole OwnedHiddenArt but points at its art member, so
    // the skin lookups and cached images live as long as a caller holds the drawer.
    return boost::shared_ptr<HiddenArtLoading>(owned, &owned->art);
}

} // namespace tarvo::game::gui
