/*
 * Runs a three-state machine over pictures loaded from numbered skin paths. The constructor
 * collects picture, frame and captions for each fragment and opens the first one; on_calculate
 * then advances the fade or the flight, and on_next moves the state on from clicks. Both ways of
 * ending a flight go through land, which either shows the next fragment or enters the finished
 * state. Drawing reads m_state, m_fragment, m_alpha and m_progress and changes none of them.
 * start_show_effect has to run before the first click, since it is what moves a screen without
 * fragments to the finished state.
 */
#include "Gui/story/ComicsScreen.h"

#include "Gui/story/StoryScreenHelpers.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextSpot.h"
#include "support/DrawingFunctions.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>
#include <string>

namespace tarvo::game::gui {

namespace {

const std::string skin_node = "menu/comics";
// Alpha added per step while a fragment fades in.
constexpr int fade_step = 2;
// The veil over the placed fragments.
constexpr int veil_alpha = 128;

popcap::ConfigValueReadOnly<bool> config_skip_comics("debug/@skip_comics", false);

std::string fragment_node(const std::string& fragments_skin_path, int n) {
    return fragments_skin_path + "/fragment" + std::to_string(n);
}

// The picture, not kept in the skin's cache; null when it does not load.
boost::shared_ptr<Sexy::Image> load_picture(popcap::Skin& skin, const std::string& path) {
    // A failed load becomes null instead of an exception because the constructor counts pictures
    // by trying numbers until one is missing.
    try {
        return skin.get_image(path, true);
    } catch (const std::exception& e) {
        log_warning_channel.record() << "Comics picture " << path << ": " << e.what() << '\n';
        return nullptr;
    }
}

// Keys are tried in order: for fragment 3 first "@text3", which may be absent, then "@text3_0",
// "@text3_1" and so on. The first missing suffix ends the list, so a gap in the numbering hides
// the captions after it.
std::vector<std::wstring> read_captions(popcap::Skin* texts, const std::string& fragments_skin_path,
                                        int n) {
    std::vector<std::wstring> captions;
    if (!texts)
        return captions;
    const std::string key = fragments_skin_path + "/@text" + std::to_string(n);
    if (texts->text_exists(key))
        captions.push_back(texts->text(key));
    for (int m = 0;; ++m) {
        const std::string more = key + "_" + std::to_string(m);
        if (!texts->text_exists(more))
            break;
        captions.push_back(texts->text(more));
    }
    return captions;
}

} // namespace

boost::shared_ptr<ComicsScreen> ComicsScreen::create(popcap::ScreenSystem* system,
                                                     const std::string& images_folder,
                                                     const std::string& fragments_skin_path,
                                                     const Callback& on_finished) {
    return boost::make_shared<ComicsScreen>(system, images_folder, fragments_skin_path,
                                            on_finished);
}

bool ComicsScreen::has_fragments(const std::string& /*images_folder*/,
                                 const std::string& fragments_skin_path) {
    popcap::Skin* common = popcap::common_skin();
    // Having a "position" value on fragment 0 is the whole test, so a true result does not promise
    // that the picture loads.
    return common && common->value_exists(fragment_node(fragments_skin_path, 0), "position");
}

ComicsScreen::ComicsScreen(popcap::ScreenSystem* system, const std::string& images_folder,
                           const std::string& fragments_skin_path, const Callback& on_finished)
    : BasicScreen(system, skin_node), m_on_finished(on_finished) {
    popcap::Control* root = control();
    m_next = std::make_unique<popcap::ImageTextPushButton>(root, skin_node + "/next");
    m_next->set_on_click([this] { on_next(); });
    m_text = std::make_unique<popcap::StaticText>(root, skin_node + "/text");
    popcap::Skin* skin = popcap::skin();
    popcap::Skin* common = popcap::common_skin();
    if (common) {
        // Both raise the skin's read error when missing.
        m_text->set_typing(1, common->float_value(skin_node + "/text", "char_appear_speed"));
        m_position_y = common->int_value(skin_node, "position_y");
    }
    m_text->spot().set_alignment(1);
    // The pictures alone decide how many fragments there are. Without a skin the loop does not run
    // and the list stays empty.
    for (int n = 0; skin; ++n) {
        Fragment fragment;
        fragment.picture = load_picture(*skin, images_folder + "/image" + std::to_string(n));
        if (!fragment.picture)
            break;
        // Assigns just the StoryFrame part of the fragment, so the picture loaded above is kept.
        if (common)
            static_cast<StoryFrame&>(fragment) =
                read_story_frame(*common, fragment_node(fragments_skin_path, n));
        fragment.captions = read_captions(skin, fragments_skin_path, n);
        // A fragment gets here only with a picture, which is why the drawing code uses f.picture
        // without a null check.
        m_fragments.push_back(std::move(fragment));
    }
    if (!m_fragments.empty())
        go_to_fragment(0);
}

ComicsScreen::~ComicsScreen() = default;

// An index outside the current fragment's captions changes nothing: the text and m_caption stay as
// they were.
void ComicsScreen::show_caption(int i) {
    if (m_fragment >= int(m_fragments.size()))
        return;
    const std::vector<std::wstring>& captions = m_fragments[std::size_t(m_fragment)].captions;
    if (i < 0 || i >= int(captions.size()))
        return;
    m_caption = i;
    // The box size is read from the skin again for each caption and applied before the new text is
    // set.
    if (popcap::Skin* skin = popcap::skin()) {
        math::Dimensions2<int> size = skin->dimensions(skin_node + "/text");
        m_text->adjust_dimensions(size);
        m_text->set_dimensions(size);
    }
    m_text->set_text(captions[std::size_t(i)]);
}

// Restarts the fade and the flight progress together, so a fragment begins transparent and unmoved
// even when a click cut the previous flight short.
void ComicsScreen::go_to_fragment(int i) {
    if (i < 0 || i >= int(m_fragments.size()))
        return;
    m_fragment = i;
    m_state = showing;
    m_alpha = 0;
    m_progress = 0;
    show_caption(0);
}

void ComicsScreen::finish() {
    // Two clicks in one step: the pop is queued once and the opener hears once.
    if (m_reported)
        return;
    // Set before the pop and the callback, so a call that comes back in here from either of them
    // returns at once.
    m_reported = true;
    pop_story_screen(screen_system());
    // A local copy, because the callback may release the screen and m_on_finished with it; no
    // member is touched after the call.
    const Callback callback = m_on_finished;
    if (callback)
        callback();
}

void ComicsScreen::land() {
    // With three fragments, landing 0 opens 1 and landing 1 opens 2; landing 2 ends the page.
    if (m_fragment + 1 < int(m_fragments.size()))
        go_to_fragment(m_fragment + 1);
    else
        m_state = finished;
}

void ComicsScreen::start_show_effect() {
    BasicScreen::start_show_effect();
    // The setting is synced right before it is read, so it counts as it stands when the screen is
    // shown, not when it was built.
    config_skip_comics.sync();
    if (m_fragments.empty() || config_skip_comics.value()) {
        m_state = finished;
        finish();
    }
}

void ComicsScreen::on_next() {
    switch (m_state) {
    case showing: {
        // Indexing relies on a non-empty list: an empty screen has left this state in
        // start_show_effect.
        const int count = int(m_fragments[std::size_t(m_fragment)].captions.size());
        // A click goes straight to the next caption even if the current one is still being typed.
        // After the last caption, or with none at all, it starts the flight.
        if (m_caption + 1 < count) {
            show_caption(m_caption + 1);
        } else {
            m_state = flying;
            m_progress = 0;
        }
        break;
    }
    case flying:
        // A click in mid-flight puts the fragment in its place at once.
        land();
        break;
    default:
        finish();
        break;
    }
}

void ComicsScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    switch (m_state) {
    case showing:
        m_text->set_visible(true);
        m_text->update_typing(dt);
        // The fade counts calls, not seconds: alpha is 254 after 127 calls, and the cap makes the
        // 128th give 255 instead of 256.
        m_alpha = std::min(m_alpha + fade_step, 255);
        break;
    case flying:
        m_text->hide();
        // The factor makes the flight speed up. With dt = 0.02 the progress goes 0.01075, then
        // about 0.0223, and passes 1 on the 29th call. As the factor applies once per call, the
        // duration depends on the call rate as well as on dt.
        m_progress = (m_progress + dt * 0.5f) * 1.075f;
        if (m_progress >= 1.0f)
            land();
        break;
    default:
        m_text->hide();
        break;
    }
}

void ComicsScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (!g)
        return;
    const math::Dimensions2<int> screen = control()->dimensions();
    g->SetColor(Sexy::Color(0, 0, 0, 255));
    g->FillRect(0, 0, screen.width, screen.height);
    // The current fragment is not counted as placed: while fragment 2 shows or flies, 0 and 1 are
    // drawn in their frames.
    const int placed = m_state == finished ? int(m_fragments.size()) : m_fragment;
    for (int i = 0; i < placed && i < int(m_fragments.size()); ++i) {
        const Fragment& f = m_fragments[std::size_t(i)];
        Sexy::Image* image = f.picture.get();
        // The frame is stored as edges, so its size is a difference; the whole picture is scaled
        // to fill it.
        g->DrawImage(image, Sexy::Rect(f.left, f.top, f.right - f.left, f.bottom - f.top),
                     Sexy::Rect(0, 0, image->GetWidth(), image->GetHeight()));
    }
    if (m_state == finished || m_fragment >= int(m_fragments.size()))
        return;
    g->SetColor(Sexy::Color(0, 0, 0, veil_alpha));
    g->FillRect(0, 0, screen.width, screen.height);
    const Fragment& f = m_fragments[std::size_t(m_fragment)];
    Sexy::Image* image = f.picture.get();
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    // Centres the picture: a 600 wide one on a 1024 wide screen starts at 212.
    const int x0 = (screen.width - w) / 2;
    if (m_state == showing) {
        lib::draw_image_alpha(*g, image, {x0, m_position_y}, m_alpha);
        return;
    }
    // Linear blend cut to whole pixels: from 100 to 300 at progress 0.25 gives 150. At progress 0
    // it returns the start value, so the flight begins exactly where the picture was showing.
    const auto between = [this](int start, int end) {
        return int(float(start) + m_progress * float(end - start));
    };
    const Sexy::Rect at(between(x0, f.left), between(m_position_y, f.top),
                        between(w, f.right - f.left), between(h, f.bottom - f.top));
    g->DrawImage(image, at, Sexy::Rect(0, 0, w, h));
}

} // namespace tarvo::game::gui
