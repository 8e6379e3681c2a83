/*
 * Runs the carving board: loads its pictures, turns clicks into stamped marks and judges when
 * those marks match the pattern. create_game() reads target points out of the pattern pictures and
 * lays a white shadow layer as large as the upper layer. A click goes through on_select_press() to
 * stamp(), which records the point, cuts the upper layer and darkens the shadow; draw() then shows
 * the layers one over another. is_complete() compares the recorded points with the targets and
 * keeps its answer until the next stamp. The methods share one Impl, in which marks and targets
 * run parallel to the settings' instruments.
 */
#include "minigames/Carving/Carving.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/CursorManager.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/BasicScreen.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/DrawingFunctions.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>

namespace tarvo::carving {

namespace {

// Half-open, like the rectangles in MarkIndex: with left 100 and right 150, x = 149 is inside and
// 150 is not. A point that passes for board() is therefore a valid pixel of the upper layer once
// layers_pos is taken off.
bool inside(const math::RectI& r, const math::Point2<int>& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

std::uint32_t alpha(std::uint32_t pixel) {
    return pixel >> 24;
}

// The image's pixels as a memory image: the very one when it is one, else a copy.
boost::shared_ptr<Sexy::MemoryImage> pixels_of(const boost::shared_ptr<Sexy::Image>& image) {
    if (!image)
        return {};
    // The result may share its pixels with the image passed in, so callers that only want to read
    // must not write to it.
    if (auto memory = boost::dynamic_pointer_cast<Sexy::MemoryImage>(image))
        return memory;
    return game::lib::copy_to_memory_image(image.get());
}

bool same_size(const Sexy::Image& a, const Sexy::Image& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

} // namespace

// The state of one game. A null settings pointer means no game is built, and the methods that need
// settings test it or rely on their caller having done so. marks[i] and targets[i] belong to
// settings->instruments[i], so the three lists must keep the same length.
struct Carving::Impl {
    boost::shared_ptr<CarvingSettings> settings;
    std::vector<boost::shared_ptr<popcap::ImageTextPushButton>> buttons;
    // Index into settings->instruments. The buttons and set_instrument() store it unchecked, so
    // stamp() and draw_cursor() test its range before using it.
    int instrument = 0;
    // The cache's own image: stamping changes its pixels.
    boost::shared_ptr<Sexy::MemoryImage> layer_upper;
    boost::shared_ptr<Sexy::Image> layer_lower;
    // Same size as the upper layer, white where nothing is pressed in; stamps only ever lower its
    // colour channels.
    boost::shared_ptr<Sexy::MemoryImage> layer_shadow;
    boost::shared_ptr<Sexy::Image> original;
    std::vector<MarkIndex> marks;
    std::vector<std::vector<math::Point2<int>>> targets;
    // The check's answer until the next stamp.
    mutable bool complete_known = false;
    mutable bool complete = false;

    // Needs settings to be set. The name is a picture's name without directory, such as "cursor"
    // or "mark_mask".
    std::string instrument_path(int i, const char* name) const {
        return settings->graphics_dir + "/Instrument_" + std::to_string(i) + "/" + name;
    }
};

Carving::Carving()
    : MiniGameWith("dynamic_pointer_cast<CarvingSettings>(settings)"), m(std::make_unique<Impl>()) {
}

// Does nothing if settings are already gone, since the cursor functions live in them.
Carving::~Carving() {
    show_game_cursor(true);
}

void Carving::create_game(
    const boost::shared_ptr<CarvingSettings>& settings,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    m->settings = settings;
    const CarvingSettings& s = *m->settings;
    m->original = cache().load_image(s.graphics_dir + "/original");
    // The checks here don't end the function. Without the original the game still runs, at scale
    // 1, while a missing upper layer leads to the refusal at the end.
    if (!m->original)
        soft_check("m->original");
    m->layer_upper = boost::dynamic_pointer_cast<Sexy::MemoryImage>(
        cache().load_image(s.graphics_dir + "/" + s.layer_upper_relative_path));
    m->layer_lower = cache().load_image(s.graphics_dir + "/" + s.layer_lower_relative_path);
    if (!m->layer_upper || !m->layer_lower)
        soft_check("m->layer_upper && m->layer_lower");
    if (m->layer_upper) {
        m->layer_shadow = boost::make_shared<Sexy::MemoryImage>();
        m->layer_shadow->Create(m->layer_upper->GetWidth(), m->layer_upper->GetHeight());
        std::uint32_t* bits = m->layer_shadow->GetBits();
        // White is the neutral colour for the multiplying mode, so an unstamped board looks as if
        // it had no shadow. Starting from white also lets stamp() take the minimum per channel and
        // get the mark's own shadow at the first stamp.
        std::fill(bits,
                  bits + std::size_t(m->layer_upper->GetWidth()) * m->layer_upper->GetHeight(),
                  0xFFFFFFFFu);
        m->layer_shadow->BitsChanged();
    }

    const std::size_t n = s.instruments.size();
    // Both lists get an entry per instrument before the patterns load, so an instrument whose
    // pattern is missing keeps its place with no targets. The game then completes only if that
    // instrument has no marks either.
    m->marks.assign(n, MarkIndex());
    m->targets.assign(n, {});
    popcap::Skin* skin = popcap::skin();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string path =
            s.graphics_dir + "/instrument_" + std::to_string(i) + "_marks_orig";
        const auto pattern = pixels_of(skin ? skin->get_image(path, true) : nullptr);
        if (!pattern) {
            soft_check("Could not load: " + path);
            continue;
        }
        if (m->original && !same_size(*pattern, *m->original))
            soft_check("image_size(*image) == image_size(*m->original)");
        const std::uint32_t* bits = pattern->GetBits();
        const int w = pattern->GetWidth(), h = pattern->GetHeight();
        // Each pixel with alpha above 100 becomes a target of its own: alpha 101 counts and 100
        // doesn't, and a solid 2 x 2 blob asks for four marks. Targets stay in the pattern's
        // pixels and are scaled to the board only when compared or drawn.
        for (int x = 0; bits && x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (alpha(bits[std::size_t(y) * std::size_t(w) + std::size_t(x)]) > 100)
                    m->targets[i].emplace_back(x, y);
    }
    m->instrument = 0;
    // Without a layer to cut or a mark to match the board would be complete at once.
    std::size_t targets = 0;
    for (const auto& t : m->targets)
        targets += t.size();
    if (!m->layer_upper || targets == 0) {
        // Refused, the game is left empty: never complete.
        const boost::shared_ptr<CarvingSettings> refused = m->settings;
        // reset() drops m->settings, so the local pointer must be taken first: it keeps the
        // settings, and the reference s into them, alive for the refusal that follows.
        reset();
        refused->refuse_setting("/@graphics_dir",
                                "\"" + refused->graphics_dir +
                                    "\" gives no layer to carve or no marks to match");
    }
}

void Carving::reset() {
    m->settings.reset();
    m->buttons.clear();
    // The cache shares the upper layer that stamping has cut. Clearing it along with the pointers
    // keeps those cuts from being handed to the next game as a fresh picture.
    cache().clear();
    m->layer_upper.reset();
    m->layer_lower.reset();
    m->layer_shadow.reset();
    m->original.reset();
    m->marks.clear();
    m->targets.clear();
    m->instrument = 0;
    m->complete_known = false;
}

const CarvingSettings* Carving::settings() const {
    return m->settings.get();
}

int Carving::instrument() const {
    return m->instrument;
}

void Carving::set_instrument(int index) {
    m->instrument = index;
}

const std::vector<boost::shared_ptr<popcap::ImageTextPushButton>>& Carving::buttons() const {
    return m->buttons;
}

const std::vector<MarkIndex>& Carving::marks() const {
    return m->marks;
}

const std::vector<std::vector<math::Point2<int>>>& Carving::targets() const {
    return m->targets;
}

Sexy::MemoryImage* Carving::layer_upper() const {
    return m->layer_upper.get();
}

Sexy::MemoryImage* Carving::layer_shadow() const {
    return m->layer_shadow.get();
}

// Without an upper layer the rectangle has no area, so inside() fails for every point: no stamp is
// made and the game cursor stays in use.
math::RectI Carving::board() const {
    if (!m->settings)
        return {};
    const math::Point2<int> p = m->settings->layers_pos;
    const int w = m->layer_upper ? m->layer_upper->GetWidth() : 0;
    const int h = m->layer_upper ? m->layer_upper->GetHeight() : 0;
    return {p.x, p.y, p.x + w, p.y + h};
}

void Carving::make_instrument_buttons(popcap::Control* parent, const std::string& skin_path) {
    if (!m->settings)
        return;
    popcap::Skin* skin = popcap::skin();
    // The position in this list is the state number given to the button: 0 normal, 1 active, 2
    // selected.
    const char* const states[] = {"button-normal", "button-active", "button-selected"};
    for (std::size_t i = 0; i < m->settings->instruments.size(); ++i) {
        const int index = int(i);
        auto button = boost::make_shared<popcap::ImageTextPushButton>(
            parent, skin_path + "/instrument_" + std::to_string(i));
        // The handler copies the index but holds this as a bare pointer, so it must not run after
        // the game is destroyed.
        button->set_on_click([this, index] { m->instrument = index; });
        // The skin's cache keeps the pictures for the buttons.
        for (int state = 0; skin && state < 3; ++state)
            button->set_state_image(skin->get_image(m->instrument_path(index, states[state])).get(),
                                    state);
        m->buttons.push_back(button);
    }
}

void Carving::on_update(float /*dt*/) {
    ProfileScope scope("Carving::on_update()");
}

void Carving::on_select_press() {
    if (m->settings)
        stamp(m->settings->cursor_position());
}

// Needs settings, which on_select_press() has tested. Points off the board and instruments out of
// range are ignored before anything is recorded.
void Carving::stamp(const math::Point2<int>& mouse) {
    const CarvingSettings& s = *m->settings;
    const int i = m->instrument;
    if (!inside(board(), mouse) || i < 0 || std::size_t(i) >= s.instruments.size())
        return;
    // Marks are kept relative to the board's corner, the space that targets are scaled into. With
    // layers_pos (100, 50) a click at (130, 95) is recorded as (30, 45).
    const math::Point2<int> p(mouse.x - s.layers_pos.x, mouse.y - s.layers_pos.y);
    MarkIndex& index = m->marks[std::size_t(i)];
    std::vector<MarkIndex::Entry> there;
    index.find(MarkIndex::point_rect(p), there);
    // A second click of the same instrument on the same pixel adds nothing, since a duplicate
    // would spoil the count that is_complete() compares. Another instrument may still mark that
    // pixel, as each has its own index.
    if (!there.empty())
        return;
    // The value is the count before adding, so an instrument's marks are numbered 0, 1, 2 and so
    // on without gaps. marks_match_targets() uses these numbers as vertices of its graph.
    index.add(MarkIndex::point_rect(p), int(index.size()));
    // The point list has just changed, so the kept answer must go here, before the returns below
    // can leave the function.
    m->complete_known = false;

    const auto mask = pixels_of(cache().load_image(m->instrument_path(i, "mark_mask")));
    const auto shadow = pixels_of(cache().load_image(m->instrument_path(i, "mark_shadow")));
    if (!mask || !shadow) {
        soft_check("mark_mask && mark_shadow");
        return;
    }
    Sexy::MemoryImage* upper = m->layer_upper.get();
    Sexy::MemoryImage* board_shadow = m->layer_shadow.get();
    if (!upper || !board_shadow)
        soft_check("m->layer_upper && m->layer_shadow");
    else if (!same_size(*upper, *board_shadow))
        soft_check("image_size(*m->layer_upper)== image_size(*m->layer_shadow)");
    if (!same_size(*mask, *shadow))
        soft_check("image_size(*mark_mask) == image_size(*mark_shadow)");
    if (!upper || !board_shadow)
        return;

    std::uint32_t* up = upper->GetBits();
    std::uint32_t* sh = board_shadow->GetBits();
    const std::uint32_t* mk = mask->GetBits();
    const std::uint32_t* ms = shadow->GetBits();
    if (!up || !sh || !mk || !ms)
        return;
    const int mw = mask->GetWidth(), mh = mask->GetHeight();
    // Centres the mask on the mouse by whole-number division: a mask 10 wide covers 5 pixels to
    // the left of the mouse, its own column and 4 to the right. draw_cursor() places its preview
    // with the same division, so the cut falls where the preview was.
    const math::Point2<int> corner(mouse.x - mw / 2, mouse.y - mh / 2);
    const math::RectI b = board();
    // Clips the mask to the board so that no index below leaves the upper layer. With the board's
    // left edge at 100, the mouse at 102 and a mask 10 wide, corner.x is 97, so the loop starts at
    // x = 100, which is mask column 3.
    const int x0 = std::max(corner.x, b.left), x1 = std::min(corner.x + mw, b.right);
    const int y0 = std::max(corner.y, b.top), y1 = std::min(corner.y + mh, b.bottom);
    const int uw = upper->GetWidth();
    const int sw = board_shadow->GetWidth(), shh = board_shadow->GetHeight();
    const int tw = shadow->GetWidth(), th = shadow->GetHeight();
    bool upper_changed = false, shadow_changed = false;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            const int lx = x - s.layers_pos.x, ly = y - s.layers_pos.y;
            const int mx = x - corner.x, my = y - corner.y;
            const std::uint32_t v = alpha(mk[std::size_t(my) * std::size_t(mw) + std::size_t(mx)]);
            std::uint32_t& u = up[std::size_t(ly) * std::size_t(uw) + std::size_t(lx)];
            // Lowers the upper layer's alpha to at most 255 - v and never raises it, so
            // overlapping marks keep the deeper cut. Mask alpha 200 takes an opaque pixel to 55; a
            // later mark with alpha 100 would allow 155 and leaves the 55 alone. The colour bits
            // stay as they are.
            if (v > 0 && alpha(u) > 255 - v) {
                u = (u & 0x00FFFFFFu) | ((255 - v) << 24);
                upper_changed = true;
            }
            // A mark shadow or a board shadow of another size is only read where it has pixels.
            if (mx >= tw || my >= th || lx >= sw || ly >= shh)
                continue;
            std::uint32_t& sp = sh[std::size_t(ly) * std::size_t(sw) + std::size_t(lx)];
            const std::uint32_t t = ms[std::size_t(my) * std::size_t(tw) + std::size_t(mx)];
            // Takes the smaller value of each colour channel and keeps the board shadow's own
            // alpha. A shadow pixel FF FF 80 40 (alpha first) under a mark pixel with colour 90 A0
            // 20 becomes FF 90 80 20. Overlapping shadows thus don't add up, and repeating one
            // changes nothing.
            std::uint32_t darker = sp & 0xFF000000u;
            bool lower = false;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t a = (sp >> shift) & 0xFFu, c = (t >> shift) & 0xFFu;
                lower = lower || c < a;
                darker |= std::min(a, c) << shift;
            }
            if (lower) {
                sp = darker;
                shadow_changed = true;
            }
        }
    // The pixels were written directly, so the image has to be told; this is skipped when the mark
    // changed nothing in it.
    if (upper_changed)
        upper->BitsChanged();
    if (shadow_changed)
        board_shadow->BitsChanged();
    s.report_player_action();
}

bool Carving::is_complete() const {
    // Without its settings the game was never built: the player leaves it by closing.
    if (!m->settings)
        return false;
    if (m->complete_known)
        return m->complete;
    // The answer is stored as "no" before the work starts, so each early return below leaves a
    // valid kept result. Only the end of the function turns it to "yes".
    m->complete_known = true;
    m->complete = false;
    // A cheap test first: one mark too many or too few rules out a pairing, so the matching runs
    // only when the counts agree for every instrument.
    for (std::size_t i = 0; i < m->marks.size(); ++i)
        if (m->marks[i].size() != m->targets[i].size())
            return false;
    // A missing layer or pattern leaves the board at the pattern's scale.
    float sx = 1, sy = 1;
    if (m->layer_upper && m->original && m->original->GetWidth() > 0 &&
        m->original->GetHeight() > 0) {
        // Pattern pixels to board pixels: an upper layer 600 wide over an original 300 wide gives
        // sx = 2, and a target at x = 40 is looked for around board x = 80.
        sx = float(m->layer_upper->GetWidth()) / float(m->original->GetWidth());
        sy = float(m->layer_upper->GetHeight()) / float(m->original->GetHeight());
    }
    for (std::size_t i = 0; i < m->marks.size(); ++i)
        if (!marks_match_targets(m->marks[i], m->targets[i], sx, sy, m->settings->error_dist_max))
            return false;
    m->complete = true;
    return true;
}

void Carving::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    const CarvingSettings& s = *m->settings;
    if (const auto background = cache().load_image(s.graphics_dir + "/background"))
        g.DrawImage(background.get(), 0, 0);
    if (m->original)
        g.DrawImage(m->original.get(), s.original_pos.x, s.original_pos.y);
    // The lower layer must come before the upper one, whose lowered alpha lets it show through.
    if (m->layer_lower)
        g.DrawImage(m->layer_lower.get(), s.layers_pos.x, s.layers_pos.y);
    if (m->layer_upper)
        g.DrawImage(m->layer_upper.get(), s.layers_pos.x, s.layers_pos.y);
    if (m->layer_shadow) {
        // The shadow goes over both layers, so it also darkens the parts laid bare by a cut. The
        // former mode is put back for the drawing that follows.
        const int mode = g.GetDrawMode();
        g.SetDrawMode(Sexy::Graphics::DRAWMODE_MULTIPLY);
        g.DrawImage(m->layer_shadow.get(), s.layers_pos.x, s.layers_pos.y);
        g.SetDrawMode(mode);
    }
    if (popcap::config_debug_cheating.value())
        draw_targets(g);
    draw_cursor(g);
}

// Shows each target twice, on the original and at its scaled place on the board. Needs settings,
// which draw() has tested, and a original with a size, as the scale divides by it.
void Carving::draw_targets(Sexy::Graphics& g) const {
    if (!m->layer_upper || !m->original || m->original->GetWidth() <= 0 ||
        m->original->GetHeight() <= 0)
        return;
    const CarvingSettings& s = *m->settings;
    const float sx = float(m->layer_upper->GetWidth()) / float(m->original->GetWidth());
    const float sy = float(m->layer_upper->GetHeight()) / float(m->original->GetHeight());
    const Sexy::Color colours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const int mode = g.GetDrawMode();
    const Sexy::Color colour = g.GetColor();
    g.SetDrawMode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    for (std::size_t i = 0; i < m->targets.size(); ++i) {
        // The three colours repeat, so instruments 0 and 3 are both red.
        g.SetColor(colours[i % 3]);
        for (const math::Point2<int>& t : m->targets[i]) {
            const int ox = s.original_pos.x + t.x, oy = s.original_pos.y + t.y;
            // A line from a point to itself marks the single pixel of the target.
            g.DrawLine(ox, oy, ox, oy);
            const int bx = s.layers_pos.x + int(float(t.x) * sx);
            const int by = s.layers_pos.y + int(float(t.y) * sy);
            g.DrawLine(bx, by, bx, by);
        }
    }
    g.SetColor(colour);
    g.SetDrawMode(mode);
}

void Carving::draw_cursor(Sexy::Graphics& g) {
    const CarvingSettings& s = *m->settings;
    if (!s.owner_screen)
        soft_check("settings().owner_screen");
    const math::Point2<int> mouse = s.cursor_position();
    // The game cursor comes back as soon as the mouse leaves the board or another screen is
    // active; otherwise it would stay hidden where this game draws none.
    if (!s.owner_screen || !s.owner_screen->is_active() || !inside(board(), mouse)) {
        show_game_cursor(true);
        return;
    }
    show_game_cursor(false);
    const int i = m->instrument;
    if (i < 0 || std::size_t(i) >= s.instruments.size())
        return;
    if (const auto cursor = cache().load_image(m->instrument_path(i, "cursor"))) {
        const math::Point2<int> shift = s.instruments[std::size_t(i)];
        g.DrawImage(cursor.get(), mouse.x - shift.x, mouse.y - shift.y);
    }
    if (const auto mask = cache().load_image(m->instrument_path(i, "mark_mask")))
        g.DrawImage(mask.get(), mouse.x - mask->GetWidth() / 2, mouse.y - mask->GetHeight() / 2);
}

// Only a change is passed on: the cursor manager is asked first.
void Carving::show_game_cursor(bool show) const {
    // Both functions are tested because an empty boost::function throws when called.
    if (!m->settings || !m->settings->cursor_visible || !m->settings->set_cursor_visible)
        return;
    if (m->settings->cursor_visible() != show)
        m->settings->set_cursor_visible(show);
}

// The host's steps depend on their order: the settings get their screen and cursor functions
// first, and the buttons are made after create because their number comes from the settings held
// by the game. A refused game holds none, so it gets no buttons.
void install_row() {
    game::gui::MiniGameRowOf<Carving> row;
    row.wire_settings = [](CarvingSettings& s, const game::gui::MiniGameWiring& w) {
        s.set_owner_screen(&w.screen);
        game::gui::ScreenSystem* system = game::gui::game_screen_system(w.screen.screen_system());
        // Without a screen system the cursor counts as visible and the setter does nothing, so the
        // game can run without a cursor manager.
        s.set_cursor_functions(
            [system] { return !system || system->cursor_manager().is_visible(); },
            [system](bool visible) {
                if (!system)
                    return;
                if (visible)
                    system->cursor_manager().show();
                else
                    system->cursor_manager().hide();
            });
    };
    row.after_create = [](Carving& carving, const game::gui::MiniGameWiring& w) {
        carving.make_instrument_buttons(w.root, w.skin_path);
    };
    game::gui::set_mini_game_row(game::lib::mini_game_carving, row.row());
}

} // namespace tarvo::carving
