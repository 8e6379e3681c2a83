/*
 * Reads a slide show's settings from the common skin, gives the show two loaders (pictures through
 * an image cache, captions rendered from the skins) and draws it over a background picture.
 * Construction builds the button, the cache and the slides inside Impl. After that each
 * calculation advances the slides, and each drawing paints the base screen, the background and
 * then the slides.
 */
#include "Gui/modal/CreditsScreen.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/SlideShow.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/ImagesCache.h"
#include "support/TextImages.h"

namespace tarvo::game::gui {

SlideShowSettings read_slide_show_settings(popcap::Skin& common, const std::string& node) {
    SlideShowSettings settings;
    // "slide_time" is the switch: without it the other values of the node are not read and the
    // default settings are returned.
    if (!common.value_exists(node, "slide_time"))
        return settings;
    settings.m_has_slides = true;
    settings.m_images_folder = common.string_value(node, "images_dir");
    settings.m_alpha_inc_time = common.float_value(node, "alpha_inc_time", 0.0f);
    settings.m_slide_time = common.float_value(node, "slide_time", 0.0f);
    settings.m_image_position = common.position(node + "/image");
    const math::Point2<int> at = common.position(node + "/text");
    const math::Dimensions2<int> size = common.dimensions(node + "/text");
    // The skin gives a corner and a size, the rectangle takes edges: a text at (100, 400) sized
    // 600 by 80 becomes 100, 400, 700, 480.
    settings.m_caption_rect = {at.x, at.y, at.x + size.width, at.y + size.height};
    return settings;
}

namespace {

const std::string slides_node = std::string(CreditsScreen::skin_path_name) + "/slides";

// Slide k's text laid out once in the text rectangle's width, centred, words kept whole.
boost::shared_ptr<Sexy::MemoryImage> caption(const SlideShowSettings& settings, int k) {
    popcap::Skin* common = popcap::common_skin();
    popcap::Skin* texts = popcap::skin();
    if (!common || !texts)
        return {};
    const std::string key = slides_node + "/slide" + std::to_string(k);
    // The common skin's font comes first and the text skin's is the fallback. With neither, or
    // with no text for the slide, the caption is an empty pointer.
    Sexy::Font* font = common->font_by_node(slides_node + "/text/font");
    if (!font)
        font = texts->find_font(slides_node + "/text/font");
    if (!font || !texts->text_exists(key))
        return {};
    const int width = settings.m_caption_rect.right - settings.m_caption_rect.left;
    return lib::text_to_image(texts->text(key), font, common->color(slides_node + "/text"), width,
                              false);
}

} // namespace

struct CreditsScreen::Impl {
    explicit Impl(popcap::Control* root)
        : ok(root, std::string(skin_path_name) + "/ok"), slides(make_slides(images)) {}

    static SlideShow make_slides(lib::ImagesCache& cache) {
        popcap::Skin* common = popcap::common_skin();
        if (!common)
            return SlideShow(SlideShowSettings(), {}, {});
        const SlideShowSettings settings = read_slide_show_settings(*common, slides_node);
        // The cache is captured by reference and must outlive the slide show; the settings are a
        // local, so the caption loader keeps a copy.
        return SlideShow(
            settings, [&cache](const std::string& path) { return cache.load_image(path); },
            [settings](int k) { return caption(settings, k); });
    }

    // Declared before slides because members are built in this order and the slides' loader refers
    // to this cache. Destruction runs in reverse, so the cache also goes last.
    lib::ImagesCache images;
    popcap::ImageTextPushButton ok;
    SlideShow slides;
    boost::shared_ptr<Sexy::Image> background;
    bool background_looked_up = false;
};

boost::shared_ptr<CreditsScreen> CreditsScreen::create(popcap::ScreenSystem* system) {
    return boost::shared_ptr<CreditsScreen>(new CreditsScreen(system));
}

CreditsScreen::CreditsScreen(popcap::ScreenSystem* system)
    : BasicScreen(system, skin_path_name), m_impl(std::make_unique<Impl>(control())) {
    m_impl->ok.set_on_click([this] { on_back(); });
}

CreditsScreen::~CreditsScreen() = default;

popcap::ImageTextPushButton& CreditsScreen::ok_button() {
    return m_impl->ok;
}

const SlideShow& CreditsScreen::slides() const {
    return m_impl->slides;
}

void CreditsScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    const ScreenSystem* game = game_screen_system(screen_system());
    // The step is in milliseconds and the slides take seconds, so a step of 20 becomes 0.02. dt is
    // used when no game screen system is found.
    m_impl->slides.update(game ? static_cast<float>(game->step_milliseconds()) / 1000.0f : dt);
}

// The session controller does the pop when there is one, otherwise the screen system does it
// directly. With neither, nothing happens.
void CreditsScreen::on_back() {
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->pop_screen();
    else if (screen_system())
        screen_system()->pop_screen();
}

void CreditsScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    Impl& d = *m_impl;
    // Looked up on the first drawing only, also when it is missing.
    if (!d.background_looked_up) {
        d.background_looked_up = true;
        d.background = d.images.load_image(background_path);
    }
    if (d.background)
        g->DrawImage(d.background.get(), 0, 0);
    d.slides.draw(g);
}

} // namespace tarvo::game::gui
