/*
 * Scatters the cut pieces over the strips around the picture and lets the mouse carry them home.
 * create_game() takes the precomputed regions or cuts them itself, then create_elements() turns
 * them into pieces. A piece goes from loose to caught on a press, back to loose or on to attached
 * on the release, and from attached to placed when its glide in update() is done. Pieces hold a
 * bare pointer to the game and ask it for the mouse, the picture's corner, the settings and the
 * cursor, so they depend on it staying alive.
 */
#include "minigames/Puzzle/Puzzle.h"

#include "Gui/minigame/MiniGameTable.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "minigames/Puzzle/PuzzleSettings.h"
#include "minigames/Zones/Zones.h"
#include "platform/os/CodePage.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>

namespace tarvo::puzzle {

namespace {

using math::Point2;

popcap::ConfigValueReadOnly<bool>
    config_pieces_set_orig_positions("debug/@puzzle__pieces_set_orig_positions", false);
popcap::ConfigValueReadOnly<bool> config_show_small_pieces("debug/@puzzle__show_small_pieces",
                                                           false);

// Requested by Piece::update(): the hand over a loose piece, dragging while one is caught, and
// attach while a caught piece is close enough that a release would attach it.
constexpr int cursor_hand = 1;
constexpr int cursor_dragging = 2;
constexpr int cursor_attach = 13;

const char* const sound_catch = "data/Sound/Game/Puzzle/element_catch";
const char* const sound_release_correct = "data/Sound/Game/Puzzle/element_release_correct";
const char* const sound_release_wrong = "data/Sound/Game/Puzzle/element_release_wrong";

// Screen arithmetic wraps in 32 bits, as the game's always did, without undefined behaviour.
int wrap_add(int a, int b) {
    return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
}
// Unsigned subtraction is modular, so -2147483648 minus 1 comes out as 2147483647 instead of
// overflowing.
int wrap_sub(int a, int b) {
    return std::int32_t(std::uint32_t(a) - std::uint32_t(b));
}
// The piece's place, its grab offset and the hit test go through these two operators, so they wrap
// as well.
Point2<int> operator+(const Point2<int>& a, const Point2<int>& b) {
    return {wrap_add(a.x, b.x), wrap_add(a.y, b.y)};
}
Point2<int> operator-(const Point2<int>& a, const Point2<int>& b) {
    return {wrap_sub(a.x, b.x), wrap_sub(a.y, b.y)};
}

bool opaque_black(const Sexy::Color& color) {
    return color.GetRed() == 0 && color.GetGreen() == 0 && color.GetBlue() == 0 &&
           color.GetAlpha() == 255;
}

} // namespace

struct Puzzle::Impl {
    explicit Impl(Puzzle* owner_) : owner(owner_) {}

    void create_elements(const PuzzlePrecomputeData& data);

    // Passed on to each piece as its back pointer. A piece kept through a copied shared pointer
    // must not be used after the game is gone.
    Puzzle* owner;
    // Null before create_game() and after reset(); the accessors below answer with default values
    // then.
    boost::shared_ptr<PuzzleSettings> settings;
    boost::shared_ptr<Sexy::Image> back_image;
    // The order matters: within a drawing pass later pieces cover earlier ones, and
    // piece_under_mouse() walks the list backwards to agree with that.
    std::vector<boost::shared_ptr<Piece>> pieces;
};

Puzzle::Puzzle()
    : MiniGameWith("settings", game::lib::OnWrongSettings::play_defaults),
      m_impl(std::make_unique<Impl>(this)) {}

Puzzle::~Puzzle() = default;

void Puzzle::create_game(const boost::shared_ptr<PuzzleSettings>& settings,
                         const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) {
    ProfileScope profile("Puzzle::create()");
    m_impl->settings = settings;
    boost::shared_ptr<PuzzlePrecomputeData> pieces =
        boost::dynamic_pointer_cast<PuzzlePrecomputeData>(data);
    // The cast gives null both for absent data and for data of another type; either way the pieces
    // are computed on the spot.
    if (!pieces) {
        pieces = boost::make_shared<PuzzlePrecomputeData>();
        pieces->compute(m_impl->settings.get());
        take_precomputed_resources(settings, pieces);
    }
    // Has to be set before create_elements(), which takes the picture's rectangle from this image
    // and makes no pieces without it.
    m_impl->back_image = pieces->back_image;
    m_impl->create_elements(*pieces);
    // A board without a loose piece would count as won at once: refused, the game left
    // empty.
    if (m_impl->pieces.empty() || is_complete()) {
        // reset() drops the game's own pointer, and the message below still needs the file names,
        // so a second pointer keeps the settings at hand.
        const boost::shared_ptr<PuzzleSettings> s = m_impl->settings;
        reset();
        s->refuse_setting("/@image_fname", "the pictures \"" + s->image_fname + "\", \"" +
                                               s->mask_fname + "\" and \"" + s->back_fname +
                                               "\" give no piece to place");
    }
}

void Puzzle::Impl::create_elements(const PuzzlePrecomputeData& data) {
    ProfileScope profile("Puzzle::Impl::create_elements()");
    if (!back_image)
        return;
    const float sx = float(settings->screen_size.x);
    const float sy = float(settings->screen_size.y);
    const float px = float(settings->image_pos.x);
    const float py = float(settings->image_pos.y);
    const float w = float(back_image->GetWidth());
    const float h = float(back_image->GetHeight());
    // The strips around the picture: above, below, left, right.
    ZoneCompound zones;
    // With a 800 x 600 screen, image_pos (200, 100) and a 400 x 300 back image, the strips are y
    // 0..100 and y 400..600 at full width, then x 0..200 and x 600..800 for y 100..400.
    zones.add(boost::make_shared<ZoneBox>(0, 0, sx, py));
    zones.add(boost::make_shared<ZoneBox>(0, py + h, sx, sy));
    zones.add(boost::make_shared<ZoneBox>(0, py, px, py + h));
    zones.add(boost::make_shared<ZoneBox>(px + w, py, sx, py + h));

    for (const PuzzlePrecomputeData::Region& region : data.regions) {
        if (!region.image)
            continue;
        // Gives null if the zone handed back is no box; a default rectangle then stands in for the
        // strip.
        const auto strip = boost::dynamic_pointer_cast<ZoneBox>(zones.random_zone());
        // The start zone below is the strip less the piece's size. In a strip of x 0..200 a piece
        // 60 wide gets its left edge in 0..140; one 250 wide would give -50, which max() lifts to
        // 0, so it starts at the strip's left edge and sticks out on the right.
        const math::Rect r = strip ? strip->rect() : math::Rect();
        // A corner inside keeps the whole piece in the strip when the strip is large enough.
        const ZoneBox start(r.x0, r.y0, std::max(r.x0, r.x1 - float(region.image->GetWidth())),
                            std::max(r.y0, r.y1 - float(region.image->GetHeight())));
        auto piece = boost::make_shared<Piece>(owner, region.position, region.image, region.shadow);
        piece->set_position(point_f_to_i(start.random_point()));
        // Replaces the random start only: the piece stays loose and still has to be caught and
        // released to attach.
        if (config_pieces_set_orig_positions.value())
            piece->set_position(region.position);
        // A region coloured opaque black starts out finished: it is drawn in its place, cannot be
        // caught and already counts towards completion.
        if (opaque_black(region.color))
            piece->set_placed();
        pieces.push_back(piece);
    }
}

void Puzzle::reset() {
    m_impl->settings.reset();
    m_impl->back_image.reset();
    m_impl->pieces.clear();
}

void Puzzle::draw(Sexy::Graphics& g) {
    const Point2<int> at = image_pos();
    if (m_impl->back_image)
        g.DrawImage(m_impl->back_image.get(), at.x, at.y);
    // Attached pieces go first and loose ones over them, so a piece that is home never hides one
    // still to be placed.
    for (const auto& piece : m_impl->pieces)
        if (piece->attached())
            piece->draw(g);
    for (const auto& piece : m_impl->pieces)
        if (!piece->attached())
            piece->draw(g);
    if (popcap::config_debug_cheating.value()) {
        popcap::Skin* skin = popcap::skin();
        if (Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr) {
            g.SetFont(font);
            g.SetColor(Sexy::Color(255, 255, 255));
            g.DrawString(os::cp1251_to_wide("Pieces num: " + std::to_string(m_impl->pieces.size())),
                         50, 50);
        }
    }
}

// all_of() is true for an empty list, hence the separate check. Asking for placed rather than
// attached holds completion back until the last glide has ended.
bool Puzzle::is_complete() const {
    return !m_impl->pieces.empty() &&
           std::all_of(m_impl->pieces.begin(), m_impl->pieces.end(),
                       [](const auto& piece) { return piece->placed(); });
}

math::Point2<int> Puzzle::mouse_position() const {
    return m_impl->settings ? m_impl->settings->cursor_position() : Point2<int>();
}

// Searches from the last drawn piece to the first and passes over attached ones, so a loose piece
// lying on top of a finished one is still found.
Piece* Puzzle::piece_under_mouse() const {
    const Point2<int> mouse = mouse_position();
    for (auto it = m_impl->pieces.rbegin(); it != m_impl->pieces.rend(); ++it)
        if (!(*it)->attached() && (*it)->hit_test(mouse))
            return it->get();
    return nullptr;
}

math::Point2<int> Puzzle::image_pos() const {
    return m_impl->settings ? m_impl->settings->image_pos : Point2<int>();
}

// Falls back to one shared default object, so callers get a valid reference even after reset().
const PuzzleSettings& Puzzle::settings() const {
    static const PuzzleSettings none;
    return m_impl->settings ? *m_impl->settings : none;
}

const std::vector<boost::shared_ptr<Piece>>& Puzzle::pieces() const {
    return m_impl->pieces;
}

void Puzzle::on_update(float dt) {
    ProfileScope profile("Puzzle::on_update()");
    for (const auto& piece : m_impl->pieces)
        piece->update(dt);
}

void Puzzle::on_select_press() {
    if (Piece* piece = piece_under_mouse())
        piece->take();
}

// Goes to the whole list because nobody records which piece is caught; release() returns at once
// for the others.
void Puzzle::on_select_release() {
    for (const auto& piece : m_impl->pieces)
        piece->release();
}

// ---- piece

Piece::Piece(Puzzle* owner, const Point2<int>& offset,
             const boost::shared_ptr<Sexy::MemoryImage>& image,
             const boost::shared_ptr<Sexy::MemoryImage>& shadow)
    : m_owner(owner), m_offset(offset), m_image(image), m_shadow(shadow) {}

// A caught piece's position is worked out afresh from the mouse on each update, so no error builds
// up over a long drag.
void Piece::update(float dt) {
    if (m_caught)
        m_position = m_owner->mouse_position() + m_grab_offset;
    // The speed grows before it is used: with initial_speed 1, acceleration 2 and dt 0.1 the first
    // step makes the speed 1.2 and the progress 0.12, the second 1.4 and 0.26. m_position stays at
    // the drop point meanwhile.
    if (m_attached && !m_placed) {
        m_speed += m_owner->settings().acceleration * dt;
        m_progress += m_speed * dt;
        if (m_progress >= 1)
            set_placed();
    }
    // Pieces ask in list order; the last request of the frame stands.
    if (m_caught)
        m_owner->set_cursor_type(near_place() ? cursor_attach : cursor_dragging);
    else if (!m_attached && hit_test(m_owner->mouse_position()) &&
             m_owner->piece_under_mouse() == this)
        m_owner->set_cursor_type(cursor_hand);
}

// An attached piece is drawn on the line from where it was dropped to its place, m_progress being
// the fraction covered. Dropped at x 110 with its place at x 100, it shows at 107.5 for a progress
// of 0.25, and a shadow shift of 8 has shrunk to 6. At 1 the shadow lies exactly under the piece.
void Piece::draw(Sexy::Graphics& g) const {
    const Point2<int> shift = m_owner->settings().shift;
    if (m_attached) {
        const Point2<int> target = place();
        const float t = m_progress;
        const float dx = float(m_position.x) + float(wrap_sub(target.x, m_position.x)) * t;
        const float dy = float(m_position.y) + float(wrap_sub(target.y, m_position.y)) * t;
        if (m_shadow)
            g.DrawImageF(m_shadow.get(), dx + float(shift.x) * (1 - t),
                         dy + float(shift.y) * (1 - t));
        g.DrawImageF(m_image.get(), dx, dy);
    } else {
        if (m_shadow) {
            const Point2<int> at = m_position + shift;
            g.DrawImage(m_shadow.get(), at.x, at.y);
        }
        g.DrawImage(m_image.get(), m_position.x, m_position.y);
    }
    // Marks pieces by the area of their box: 7 x 7 = 49 gets the red frame, 5 x 10 = 50 does not.
    if (config_show_small_pieces.value() && m_image->GetWidth() * m_image->GetHeight() < 50) {
        g.SetColor(Sexy::Color(255, 0, 0));
        g.DrawRect(m_position.x, m_position.y, m_image->GetWidth(), m_image->GetHeight());
    }
}

// Does no hit test of its own; the caller picks the piece with piece_under_mouse().
void Piece::take() {
    if (m_attached)
        return;
    m_caught = true;
    // Keeps the grabbed point under the cursor. A piece at (100, 50) caught at (120, 60) stores
    // (-20, -10), so with the mouse at (200, 100) it lies at (180, 90).
    m_grab_offset = m_position - m_owner->mouse_position();
    m_owner->play_sound(sound_catch, false);
}

void Piece::release() {
    if (m_attached || !m_caught)
        return;
    m_caught = false;
    // Judged from the position set by the last update(), not from a fresh reading of the mouse.
    if (near_place()) {
        m_attached = true;
        m_progress = 0;
        m_speed = m_owner->settings().initial_speed;
        m_owner->settings().report_milestone();
    }
    // Comes after the decision above, since m_attached picks the sound.
    m_owner->play_sound(m_attached ? sound_release_correct : sound_release_wrong, false);
}

bool Piece::hit_test(const Point2<int>& point) const {
    const Point2<int> l = point - m_position;
    const int width = m_image->GetWidth();
    const int height = m_image->GetHeight();
    // Has to precede the pixel lookup, whose index is valid only for points inside the image.
    if (l.x < 0 || l.x >= width || l.y < 0 || l.y >= height)
        return false;
    const std::uint32_t* bits = m_image->GetBits();
    // Pixels lie row by row with alpha in the top byte: in an image 40 wide, the point (3, 2) is
    // entry 2 * 40 + 3 = 83. Fainter pixels let the mouse through to a piece below.
    return bits && (bits[std::size_t(l.y) * width + l.x] >> 24) >= 10;
}

bool Piece::near_place() const {
    const Point2<int> d = place() - m_position;
    const double limit = m_owner->settings().distance;
    // Compares squares, in double because 50000 squared is already beyond int. With a distance of
    // 20, an offset of (12, 16) gives 400 <= 400 and still counts; with 0 only the exact place
    // does.
    return double(d.x) * d.x + double(d.y) * d.y <= limit * limit;
}

void Piece::set_position(const Point2<int>& position) {
    m_position = position;
}

// Ends a glide, or skips it for pieces that start finished. Setting the progress to 1 also removes
// an overshoot such as 1.04, so draw() lands exactly on the place; m_position is left as it was.
void Piece::set_placed() {
    m_attached = true;
    m_placed = true;
    m_caught = false;
    m_progress = 1;
}

Point2<int> Piece::place() const {
    return m_owner->image_pos() + m_offset;
}

// ---- the table's row

void install_row() {
    game::gui::MiniGameRowOf<Puzzle> row;
    // Makes the same data type that create_game() casts to; with another type the prepared work
    // would be ignored and done again.
    row.make_precompute_data = [] { return boost::make_shared<PuzzlePrecomputeData>(); };
    game::gui::set_mini_game_row(game::lib::mini_game_puzzle, row.row());
}

} // namespace tarvo::puzzle
