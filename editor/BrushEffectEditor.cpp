/*
 * Runs a canvas on which a mouse stroke is recorded, replayed and kept on disk. Keys and mouse
 * buttons reach on_key through the input control; it starts, stops, saves or loads the brush
 * effect, and on_calculate then feeds a recording or playing effect one fixed time step per
 * update. Drawing reads the same brush, picture and mask. The constructor has to read the settings
 * before it makes the mask and the picture, because both are built from them.
 */
#include "editor/BrushEffectEditor.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/io/Stream.h"
#include "base/log/Log.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Control.h"
#include "popcap/InputControl.h"
#include "popcap/gui/StaticText.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>
#include <exception>

namespace tarvo::game::gui {

namespace {

// The codes of letter keys equal their upper-case ASCII values, so Shift and Caps Lock make no
// difference here.
enum EditorKey : int {
    key_play = 80,   // P
    key_record = 82, // R
    key_stop = 83,   // S
    key_save = 113,  // F2
    key_load = 114,  // F3
    key_open = 66,   // B, on the main menu
};

popcap::ConfigValueReadOnly<bool> config_brush_effect_editing("debug/@brush_effect_editing", false);

math::Point2<float> to_float(const math::Point2<int>& p) {
    return {float(p.x), float(p.y)};
}

// A stroke file that cannot be read or written is the developer's to see in the log: the
// editor keeps the stroke it has.
template <class Action> void logged(const char* what, Action action) {
    // Only exceptions derived from std::exception are caught and logged; anything else thrown by
    // the action passes on to the caller.
    try {
        action();
        log_info_channel.record() << "Brush effect editor: " << what << " "
                                  << BrushEffectEditor::stroke_file << std::endl;
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "Brush effect editor: " << what << " failed: " << e.what() << std::endl;
    }
}

} // namespace

const char* const BrushEffectEditor::skin_node = "menu/BrushEffectEditor";
const char* const BrushEffectEditor::settings_file = "data/properties.xml";
const char* const BrushEffectEditor::stroke_file = "brush_data.dat";

BrushEffectEditor::BrushEffectEditor(popcap::ScreenSystem* system)
    : BasicScreen(system, skin_node), m_input(std::make_unique<InputControl>()) {
    ScreenSystem* game = game_screen_system(system);
    // The step is fixed here once, in seconds: 10 milliseconds give 0.01. Without a game screen
    // system it is 0.
    m_dt = game ? float(game->step_milliseconds()) / 1000.0f : 0.0f;
    // Recording starts from this point, so it needs a value even if R comes before the first
    // update.
    m_last_mouse = mouse();

    m_input->attach(control());
    // The callbacks hold a bare this; the editor owns m_input, so the two go together.
    m_input->set_key_press_callback([this](int key) { on_key(key); });
    m_input->set_select_press_callback([this] { on_select_press(); });
    m_input->set_select_release_callback([this] { on_select_release(); });
    m_help = std::make_unique<popcap::StaticText>(control(), std::string(skin_node) + "/keys");

    popcap::XmlValues settings;
    if (settings.load(settings_file)) {
        const math::Vector2<int> d =
            lib::string_to_vector2i(settings.get_string("BrushEffectEditor/@dimensions"), true);
        // A negative size would make no picture; the canvas is then empty.
        m_dimensions = {std::max(0, d.x), std::max(0, d.y)};
        // Each side is checked as well as the area. The product is taken in 64 bits because 70000
        // by 70000 is 4900000000, which would wrap in 32 bits and could slip under the limit.
        if (m_dimensions.x > ImageLib::max_image_side ||
            m_dimensions.y > ImageLib::max_image_side ||
            std::uint64_t(m_dimensions.x) * std::uint64_t(m_dimensions.y) >
                ImageLib::max_image_pixels) {
            soft_check(settings_file,
                       ": the brush effect editor's canvas is too large: ", m_dimensions.x, "; ",
                       m_dimensions.y);
            m_dimensions = {0, 0};
        }
    }
    control()->set_dimensions({m_dimensions.x, m_dimensions.y});
    // Without "size" the brush parameters' own defaults stay.
    m_params.read_xml_file(settings_file, "BrushEffectEditor/BrushParams");
    // The mask is made once from the parameters just read, so this has to follow read_xml_file.
    m_brush_mask = lib::create_brush_mask(m_params);

    m_image = boost::make_shared<Sexy::MemoryImage>();
    m_image->Create(m_dimensions.x, m_dimensions.y);
    // The new picture starts as opaque black: alpha 255 with no colour. A picture that gives no
    // bits is left alone.
    if (std::uint32_t* bits = m_image->GetBits())
        std::fill(bits, bits + std::size_t(m_dimensions.x) * std::size_t(m_dimensions.y),
                  0xFF000000u);
    // The pixels were written directly, so the image has to be told before it is drawn or handed
    // to the brush.
    m_image->BitsChanged();
    m_brush.set_image(m_image, brush_image_simple, 0);
}

// Defined here because the header only forward-declares InputControl and StaticText, and
// unique_ptr needs the full types to delete them.
BrushEffectEditor::~BrushEffectEditor() = default;

math::Point2<int> BrushEffectEditor::mouse() const {
    ScreenSystem* game = game_screen_system(screen_system());
    return game ? game->mouse_position() : InputControl::mouse_position();
}

// With the canvas at (100, 50), the screen point (130, 90) becomes (30, 40). Points left of or
// above the canvas come out negative; nothing is clamped.
math::Point2<int> BrushEffectEditor::canvas_point(const math::Point2<int>& screen_point) const {
    const math::Point2<int> origin = control()->position();
    return {screen_point.x - origin.x, screen_point.y - origin.y};
}

// Uses m_dt and not the dt passed in, for recording and playing alike, so a stroke replays in
// steps of the same length as those it was recorded in.
void BrushEffectEditor::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    const math::Point2<int> now = mouse();
    if (m_brush.state() == brush_recording)
        m_brush.update_recording(m_dt, to_float(canvas_point(now)));
    if (m_brush.state() == brush_playing) {
        m_brush.update_playing(m_dt);
        // The stroke's end returns the editor to its idle state, as S would.
        if (m_brush.is_finished())
            m_brush.stop();
    }
    // Stored last, so that a key handled between two updates sees the point this update used.
    m_last_mouse = now;
}

// The session controller, when there is one, does the popping; the screen system is asked directly
// only without it.
void BrushEffectEditor::on_back() {
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->pop_screen();
    else if (screen_system())
        screen_system()->pop_screen();
}

void BrushEffectEditor::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (!g)
        return;
    g->SetColor(Sexy::Color(255, 255, 255));
    g->FillRect(0, 0, m_dimensions.x, m_dimensions.y);
    if (const boost::shared_ptr<Sexy::MemoryImage>& working = m_brush.image())
        g->DrawImage(working.get(), 0, 0);
    // While a stroke plays, the mask follows the replayed position, cut to whole pixels; otherwise
    // it follows the cursor as it is now, not as the last update saw it.
    const math::Point2<int> at =
        m_brush.state() == brush_playing
            ? math::Point2<int>(int(m_brush.position().x), int(m_brush.position().y))
            : canvas_point(mouse());
    if (m_brush_mask)
        draw_brush_mask(*g, at, *m_brush_mask);
}

void BrushEffectEditor::on_key(int key_code) {
    switch (key_code) {
    case key_play:
        // Passing the stroke's own duration keeps the speed at which it was recorded.
        m_brush.start_playing(brush_reveal, m_brush.duration());
        break;
    case key_record:
        m_brush.start_recording(to_float(canvas_point(m_last_mouse)), m_params, brush_reveal);
        break;
    case key_stop:
        m_brush.stop();
        break;
    case key_save:
        logged("saved", [this] { m_brush.write(stroke_file); });
        break;
    case key_load:
        logged("loaded", [this] { m_brush.read(stroke_file); });
        break;
    default:
        break;
    }
}

void BrushEffectEditor::on_select_press() {
    on_key(key_record);
}

void BrushEffectEditor::on_select_release() {
    on_key(key_stop);
}

// The key is compared first, so the setting is synced only when B is pressed. The result is false
// for another key, with the setting off, or without a session controller.
bool open_brush_effect_editor_on_key(popcap::ScreenSystem* system, int key_code) {
    if (key_code != key_open)
        return false;
    config_brush_effect_editing.sync();
    if (!config_brush_effect_editing.value())
        return false;
    SessionControllerBase* controller = session_controller_of(system);
    if (!controller)
        return false;
    controller->push_modal_screen(boost::make_shared<BrushEffectEditor>(system));
    return true;
}

} // namespace tarvo::game::gui
