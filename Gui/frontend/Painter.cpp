/*
 * Keeps a player's drawing in two pixel buffers of equal size: the canvas with the finished
 * picture and a layer that serves the stroke in progress. The constructor loads the skin
 * resources, but painting works only after attach, which creates the buffers, the mask, the tubes
 * and the input. From then on a press starts a stroke, update extends it to the current mouse
 * position and a release commits it. Log-in, log-off and exit packets drive loading and saving,
 * with the file path derived from the profile name. Drawing also decides whether the system cursor
 * is visible.
 */
#include "Gui/frontend/Painter.h"

#include "Core/Profile.h"
#include "Core/Session.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "base/util/Digest.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/InputControl.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/ValueParsers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace tarvo::game::gui {

namespace {

// Mask pixels of a lighter sum take paint.
constexpr int paintable_sum = 300;
// A shortened name comes to at most 47 kept bytes, the "~" and 16 hex digits, which is 64 again.
constexpr std::size_t longest_folder_name = 64, kept_folder_name = 47;

int alpha_of(std::uint32_t pixel) {
    return int(pixel >> 24);
}

int rgb_sum(std::uint32_t pixel) {
    return int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
}

void clear_image(Sexy::MemoryImage& image) {
    std::uint32_t* bits = image.GetBits();
    std::fill(bits, bits + std::size_t(image.GetWidth()) * image.GetHeight(), 0u);
    image.BitsChanged();
}

// Both images must have the same size, because the amount copied comes from the source alone;
// attach creates the layer with the canvas's dimensions for this.
void copy_image(Sexy::MemoryImage& to, Sexy::MemoryImage& from) {
    const std::uint32_t* source = from.GetBits();
    std::copy(source, source + std::size_t(from.GetWidth()) * from.GetHeight(), to.GetBits());
    to.BitsChanged();
}

// The distance from (x, y) to the segment a-b: to an end when the point projects beyond it.
float segment_distance(float x, float y, const math::Point2<int>& a, const math::Point2<int>& b) {
    const float dx = float(b.x - a.x), dy = float(b.y - a.y);
    const float px = x - float(a.x), py = y - float(a.y);
    const float length2 = dx * dx + dy * dy;
    // Two equal points give a zero length; t stays 0 then, so a click without movement paints a
    // round dab. Otherwise t is clamped to the segment: from (0,0) to (10,0), the point (13,4)
    // projects to t = 1.3, is held at 1 and gets the distance 5 to the far end.
    float t = length2 > 0 ? (px * dx + py * dy) / length2 : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    const float ex = px - t * dx, ey = py - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

std::string hex_escape(unsigned char c) {
    char out[4];
    std::snprintf(out, sizeof out, "%%%02X", unsigned(c));
    return out;
}

// The same digest on every build and standard library.
std::uint64_t stable_digest(const std::string& bytes) {
    return fnv1a_64(bytes.data(), bytes.size());
}

std::string folder_name_with_digest(const std::string& name,
                                    std::uint64_t (*digest)(const std::string&)) {
    // These names would mean no folder, the current one or the parent one, so each byte is
    // escaped: ".." becomes "%2E%2E", and an empty name gets "%00".
    if (name.empty() || name == "." || name == "..") {
        std::string out;
        for (const char c : name)
            out += hex_escape(static_cast<unsigned char>(c));
        return out.empty() ? std::string("%00") : out;
    }
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // "%" is escaped too, otherwise a name that literally contains "%2F" would share a folder
        // with one that contains "/". Bytes from 0x80 up pass unchanged.
        const bool unsafe = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '%' ||
                            c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
                            c == '|';
        out += unsafe ? hex_escape(c) : std::string(1, ch);
    }
    if (out.size() > longest_folder_name) {
        // The kept part stops before a cut escape; the hash tells long names apart.
        std::size_t keep = kept_folder_name;
        // An escape that begins at 45 would need bytes 45 to 47, one more than the 47 kept, so the
        // cut moves back to 45; one that begins at 44 just fits.
        const std::size_t escape = out.rfind('%', keep);
        if (escape != std::string::npos && escape + 3 > keep)
            keep = escape;
        char hash[24];
        std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(digest(name)));
        out = out.substr(0, keep) + hash;
    }
    return out;
}

std::uint64_t library_hash(const std::string& name) {
    return std::hash<std::string>()(name);
}

} // namespace

std::string safe_folder_name(const std::string& name) {
    return folder_name_with_digest(name, stable_digest);
}

std::string Painter::legacy_image_path(const std::string& profile_name) {
    const std::string legacy = folder_name_with_digest(profile_name, library_hash);
    // The digest enters only past 64 escaped bytes, so shorter names give the same folder here and
    // have no old location to look in.
    if (legacy == safe_folder_name(profile_name))
        return std::string();
    return popcap::product_path("Painter/") + legacy + "/image.png";
}

std::string Painter::image_path(const std::string& profile_name) {
    const std::string folder = popcap::product_path("Painter/");
    const std::string path = folder + safe_folder_name(profile_name) + "/image.png";
    const std::string resolved_folder = os::resolve_path(folder);
    const std::string resolved = os::resolve_path(path);
    // The path has to be longer than the resolved folder and begin with it; an empty resolved
    // folder counts as a failure as well. Callers take the empty result as no file to read or
    // write.
    if (resolved_folder.empty() || resolved.size() <= resolved_folder.size() ||
        resolved.compare(0, resolved_folder.size(), resolved_folder) != 0) {
        log_error_channel.record() << "Painter: the picture of the profile \"" << profile_name
                                   << "\" would lie outside " << folder << std::endl;
        return std::string();
    }
    return path;
}

Painter::Painter(popcap::Control* parent, const std::string& node)
    : m_node(node), m_canvas(std::make_unique<Sexy::MemoryImage>()),
      m_layer(std::make_unique<Sexy::MemoryImage>()) {
    if (popcap::Skin* common = popcap::common_skin())
        common->load_resources(m_node);
    m_clear = std::make_unique<popcap::ImageTextPushButton>(parent, m_node + "/button_clear");
    m_clear->set_on_click([this] { clear(); });
}

Painter::~Painter() {
    // This goes through m_screen, so the attached screen must still exist when the painter is
    // destroyed.
    restore_cursor();
    if (popcap::Skin* common = popcap::common_skin())
        common->release_resources(m_node);
}

void Painter::attach(BasicScreen& screen) {
    m_screen = &screen;
    m_input = std::make_unique<InputControl>();
    m_input->attach(screen.control());
    m_input->set_select_press_callback([this] { on_press(); });
    m_input->set_select_release_callback([this] { on_release(); });

    m_packets.set_sender(game_packet_sender_of(screen.screen_system()));
    m_packets.subscribe(logic::GamePacketType::profile_logged_in,
                        [this](const logic::GameAction&) { on_profile_logged_in(); });
    m_packets.subscribe(logic::GamePacketType::profile_logging_off,
                        [this](const logic::GameAction&) { on_profile_logging_off(); });
    m_packets.subscribe(logic::GamePacketType::app_exit,
                        [this](const logic::GameAction&) { (void)save_image(); });

    popcap::Skin* common = popcap::common_skin();
    if (common) {
        const math::Point2<int> at = common->position(m_node);
        const math::Dimensions2<int> size = common->dimensions(m_node);
        m_board = {at.x, at.y, at.x + std::max(0, size.width), at.y + std::max(0, size.height)};
        const std::string mask = common->string_value(m_node, "board_mask_fname");
        if (!mask.empty()) {
            m_mask_image = m_cache.load_image(mask);
            // m_mask only points into m_mask_image, which keeps the picture alive. The cast also
            // yields null when the image did not load, so one check covers both cases.
            m_mask = dynamic_cast<Sexy::MemoryImage*>(m_mask_image.get());
            if (!m_mask)
                log_error_channel.record()
                    << "Painter: the board mask " << mask
                    << " is not there; the board takes no paint" << std::endl;
        }
    }
    m_last_mouse = mouse();
    m_canvas->Create(m_board.right - m_board.left, m_board.bottom - m_board.top);
    clear_image(*m_canvas);
    m_layer->Create(m_canvas->GetWidth(), m_canvas->GetHeight());
    clear_image(*m_layer);

    if (common) {
        for (auto [params, name] : {std::pair{&m_brush, "Brush"}, std::pair{&m_eraser, "Eraser"}}) {
            const std::string at = m_node + "/" + name + "_BrushParams";
            if (!params->read_common_skin(at))
                log_warning_channel.record() << "Painter: " << at << " has no size; the "
                                             << "brush keeps its defaults" << std::endl;
        }
    }
    m_brush_mask = lib::create_brush_mask(m_brush);
    m_eraser_mask = lib::create_brush_mask(m_eraser);

    for (unsigned i = 0; common; ++i) {
        const std::string at = m_node + "/ColoursTubes/ColourTube_" + std::to_string(i);
        // The tubes are numbered without gaps: with ColourTube_0, _1 and _3 in the skin, the loop
        // ends at 2 and the last one is not read.
        if (!common->value_exists(at, "color") || !common->value_exists(at, "position"))
            break;
        Tube tube;
        const Sexy::Color colour = common->color(at);
        tube.red = colour.m_red;
        tube.green = colour.m_green;
        tube.blue = colour.m_blue;
        tube.eraser = common->bool_value(at, "eraser", false);
        const std::string cursor = common->string_value(at, "cursor_image_fname");
        if (!cursor.empty())
            tube.cursor = m_cache.load_image(cursor);
        tube.cursor_shift = lib::string_to_point2i(common->string_value(at, "cursor_shift"), false);
        m_tubes.push_back(tube);
        auto button = std::make_unique<popcap::ImageTextPushButton>(screen.control(), at);
        button->set_on_click([this, i] { select_tube(i); });
        m_tube_buttons.push_back(std::move(button));
    }
    if (common) {
        const std::string lighting = common->string_value(m_node, "surface_lighting_fname");
        if (!lighting.empty())
            m_lighting = m_cache.load_image(lighting);
        // A soft light over the whole board: in 5-6-5 texels, which an opaque picture gets by
        // default, its gradient would show as rings.
        if (auto* light = dynamic_cast<Sexy::MemoryImage*>(m_lighting.get()))
            light->m_d3d_flags |= Sexy::MemoryImage::D3DFLAG_USE_A8R8G8B8;
    }
    select_tube(0);
    // The player logged in before the board was made (the last one, at start-up) finds the
    // picture of the last session.
    load_image();
}

math::Point2<int> Painter::mouse() const {
    ScreenSystem* system = m_screen ? game_screen_system(m_screen->screen_system()) : nullptr;
    return system ? system->mouse_position() : InputControl::mouse_position();
}

std::string Painter::profile_name() const {
    SessionControllerBase* controller =
        m_screen ? session_controller_of(m_screen->screen_system()) : nullptr;
    core::Session* session = controller ? controller->session() : nullptr;
    const boost::shared_ptr<core::Profile> profile = session ? session->current_profile() : nullptr;
    return profile ? profile->name() : std::string();
}

bool Painter::paintable(int x, int y) const {
    if (!m_mask || x < 0 || y < 0 || x >= m_mask->GetWidth() || y >= m_mask->GetHeight())
        return false;
    // The limit itself is excluded: a mask pixel of 100, 100, 100 sums to 300 and stays bare,
    // while 101, 100, 100 takes paint.
    return rgb_sum(m_mask->GetBits()[std::size_t(y) * m_mask->GetWidth() + x]) > paintable_sum;
}

void Painter::select_tube(unsigned index) {
    m_selected = index;
    // The layer means different things for the two kinds of tube: for an eraser it is a copy of
    // the canvas from before the stroke, which stroke() subtracts from; for paint it is a blank
    // sheet the stroke collects on. Whatever the layer held before is overwritten.
    if (index < m_tubes.size() && m_tubes[index].eraser)
        copy_image(*m_layer, *m_canvas);
    else
        clear_image(*m_layer);
}

void Painter::clear() {
    clear_image(*m_canvas);
    clear_image(*m_layer);
}

void Painter::on_press() {
    m_painting = true;
}

void Painter::on_release() {
    m_painting = false;
    commit_stroke();
}

void Painter::commit_stroke() {
    const bool eraser = m_selected < m_tubes.size() && m_tubes[m_selected].eraser;
    if (eraser) {
        // Erasing has already changed the canvas directly, so only the snapshot is renewed;
        // without this the next stroke would measure from the old alpha.
        copy_image(*m_layer, *m_canvas);
        return;
    }
    {
        Sexy::Graphics g(m_canvas.get());
        g.DrawImage(m_layer.get(), 0, 0);
    }
    clear_image(*m_layer);
}

void Painter::update() {
    const math::Point2<int> now = mouse();
    // A segment from the previous position, rather than a dot at the current one, keeps fast mouse
    // movement from leaving gaps. stroke() indexes m_tubes with m_selected, hence the range check.
    if (m_painting && m_selected < m_tubes.size())
        stroke({m_last_mouse.x - m_board.left, m_last_mouse.y - m_board.top},
               {now.x - m_board.left, now.y - m_board.top});
    // Followed even while nothing is painted, so a new stroke starts where the mouse was an update
    // ago and not where the last stroke ended.
    m_last_mouse = now;
}

void Painter::stroke(const math::Point2<int>& from, const math::Point2<int>& to) {
    const Tube& tube = m_tubes[m_selected];
    const BrushParams& params = tube.eraser ? m_eraser : m_brush;
    const float radius = params.size / 2;
    const int w = m_canvas->GetWidth(), h = m_canvas->GetHeight();
    // Only the segment's bounding box, widened by the radius and clipped to the buffers, is
    // visited: x from 10 to 20 with radius 4 gives 6 to 24. Entirely off the board, the first
    // bound exceeds the second and the loops do nothing.
    const int x0 = std::max(0, int(std::floor(float(std::min(from.x, to.x)) - radius)));
    const int x1 = std::min(w - 1, int(std::ceil(float(std::max(from.x, to.x)) + radius)));
    const int y0 = std::max(0, int(std::floor(float(std::min(from.y, to.y)) - radius)));
    const int y1 = std::min(h - 1, int(std::ceil(float(std::max(from.y, to.y)) + radius)));
    std::uint32_t* canvas = m_canvas->GetBits();
    std::uint32_t* layer = m_layer->GetBits();
    bool changed = false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = segment_distance(float(x), float(y), from, to);
            if (d > radius || !paintable(x, y))
                continue;
            const int a =
                int(lib::brush_alpha(d, params.size, params.alpha_max, params.smooth_len));
            if (a <= 0)
                continue;
            const std::size_t i = std::size_t(y) * w + x;
            if (tube.eraser) {
                // The subtraction starts from the snapshot and the lower result wins, so
                // overlapping segments of one stroke do not erase more and more. With 255 in the
                // layer, a = 100 leaves 155; a later pass with a = 60 would give 195, and the
                // canvas stays at 155.
                const int kept = std::min(alpha_of(canvas[i]), std::max(0, alpha_of(layer[i]) - a));
                canvas[i] = (canvas[i] & 0x00FFFFFFu) | std::uint32_t(kept) << 24;
            } else {
                // The stronger alpha wins instead of adding up, so segments that overlap within a
                // stroke do not build up: 100 followed by 60 stays 100. The limit of 255 matters
                // for the shift below, where 256 would wrap round to 0.
                const int alpha = std::min(255, std::max(alpha_of(layer[i]), a));
                layer[i] = std::uint32_t(alpha) << 24 | std::uint32_t(tube.red) << 16 |
                           std::uint32_t(tube.green) << 8 | std::uint32_t(tube.blue);
            }
            changed = true;
        }
    if (changed)
        (tube.eraser ? m_canvas : m_layer)->BitsChanged();
}

void Painter::show_cursor(bool show) {
    ScreenSystem* system = m_screen ? game_screen_system(m_screen->screen_system()) : nullptr;
    // The manager is called only on a change, so one hide is matched by one show although draw
    // asks every time it runs.
    if (!system || show == !m_cursor_hidden)
        return;
    if (show)
        system->cursor_manager().show();
    else
        system->cursor_manager().hide();
    m_cursor_hidden = !show;
}

void Painter::restore_cursor() {
    show_cursor(true);
}

void Painter::draw(Sexy::Graphics& g) {
    g.DrawImage(m_canvas.get(), m_board.left, m_board.top);
    // Paint in progress is not on the canvas yet, so it is drawn on top. For an eraser the layer
    // holds the picture as it was before the stroke and would bring the erased paint back.
    if (m_painting && m_selected < m_tubes.size() && !m_tubes[m_selected].eraser)
        g.DrawImage(m_layer.get(), m_board.left, m_board.top);
    if (m_lighting) {
        const int mode = g.GetDrawMode();
        g.SetDrawMode(Sexy::Graphics::DRAWMODE_MULTIPLY);
        g.DrawImage(m_lighting.get(), m_board.left, m_board.top);
        g.SetDrawMode(mode);
    }
    const math::Point2<int> at = mouse();
    const bool active = m_screen && m_screen->screen_system() &&
                        m_screen->screen_system()->top_screen() == m_screen;
    const bool inside = at.x >= m_board.left && at.x < m_board.right && at.y >= m_board.top &&
                        at.y < m_board.bottom;
    if (active && inside && paintable(at.x - m_board.left, at.y - m_board.top)) {
        show_cursor(false);
        if (m_selected < m_tubes.size() && m_tubes[m_selected].cursor) {
            const Tube& tube = m_tubes[m_selected];
            g.DrawImage(tube.cursor.get(), at.x - tube.cursor_shift.x, at.y - tube.cursor_shift.y);
        }
    } else {
        show_cursor(true);
    }
}

bool Painter::save_image() {
    log_info_channel.record() << "Painter::save_image()" << std::endl;
    // A paint stroke still under way exists only in the layer, so it is committed before the
    // canvas is encoded.
    if (m_painting) {
        m_painting = false;
        commit_stroke();
    }
    const std::string name = profile_name();
    if (name.empty())
        return true;
    const std::string path = image_path(name);
    if (path.empty())
        return false;
    std::vector<unsigned char> png;
    std::string error;
    bool saved = ImageLib::codec::encode_png(m_canvas->GetBits(), m_canvas->GetWidth(),
                                             m_canvas->GetHeight(), &png, &error);
    if (saved) {
        create_directories(path);
        saved = os::write_file_safely(path, png.data(), png.size());
    }
    log_info_channel.record() << "saved = " << (saved ? "true" : "false") << std::endl;
    if (!saved)
        log_error_channel.record() << "Painter: the picture " << path << " is not saved"
                                   << (error.empty() ? std::string() : ": " + error) << std::endl;
    return saved;
}

void Painter::load_image() {
    const std::string name = profile_name();
    if (name.empty())
        return;
    const std::string path = image_path(name);
    if (path.empty())
        return;
    // A picture kept under the folder name of earlier builds moves to the stable one, once.
    const std::string legacy = legacy_image_path(name);
    // A picture already at the new path wins, so an old one cannot overwrite newer work.
    if (!os::path_exists(path) && !legacy.empty() && os::path_exists(legacy)) {
        create_directories(path);
        if (os::move_file(legacy, path))
            (void)os::remove_directory(legacy.substr(0, legacy.rfind('/')));
        else
            log_warning_channel.record()
                << "Painter: the picture " << legacy << " does not move to " << path << std::endl;
    }
    if (!os::path_exists(path))
        return;
    const std::unique_ptr<ImageLib::Image> picture = ImageLib::GetImage(path, false);
    if (!picture) {
        log_warning_channel.record()
            << "Painter: the picture " << path << " does not read" << std::endl;
        return;
    }
    // The copy below writes as many pixels as the picture has straight into the canvas, so the
    // sizes must match exactly.
    if (picture->GetWidth() != m_canvas->GetWidth() ||
        picture->GetHeight() != m_canvas->GetHeight()) {
        log_warning_channel.record()
            << "Painter: the picture " << path << " is of another size" << std::endl;
        return;
    }
    std::copy(picture->m_bits.begin(), picture->m_bits.end(), m_canvas->GetBits());
    m_canvas->BitsChanged();
    clear_image(*m_layer);
}

void Painter::on_profile_logged_in() {
    // load_image leaves the canvas alone when there is no usable picture, so without this a new
    // player would see what was there before.
    clear();
    load_image();
}

// The session must still name the profile at this point, as save_image takes the path from it.
void Painter::on_profile_logging_off() {
    (void)save_image();
    clear();
}

} // namespace tarvo::game::gui
