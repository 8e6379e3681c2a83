/*
 * Turns prizes into coins that drop one by one from a purse at the mouse and fly to the coins
 * area, and adds their worth to the campaign score. An amount moves from the purse into a coin
 * when the coin is made, and whichever holds it pays it on destruction or when the level
 * completes, setting it to zero in the latter case so it is not paid twice. Coins do not draw
 * themselves: in each update they queue their spot in a shared drawer, which also holds their
 * stars and the clock that times them. That drawer must be on the desktop before the first coin.
 */
#include "Gui/scene/flights/PurseRenderer.h"
#include "Gui/render/BasicRenderer.h"

#include "Core/CampaignProgressBase.h"
#include "Core/ObjImagesCache.h"
#include "Gui/render/DrawKeys.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/scene/effects/TextRenderer.h"
#include "animation/InterpolatorsManager.h"
#include "base/log/Log.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/modes/PlayParams.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "popcap/gui/AnimationSpot.h"
#include "render/Box2F.h"
#include "support/DrawingFunctions.h"
#include "support/SpriteBatch.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <string>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel purse_log("Game.PurseRenderer", log_bit_info);
[[maybe_unused]] LogChannel coin_log("Game.CoinRenderer", log_bit_info);
[[maybe_unused]] LogChannel coins_drawer_log("Game.CoinsDrawerRenderer", log_bit_info);

using P = math::Point2<float>;

const char* const purse_node = "menu/game/PurseRenderer";
const char* const coin_node = "menu/game/CoinRenderer";
const char* const coin_stars_node = "menu/game/CoinRenderer/stars";
const char* const coin_explosion_node = "menu/game/CoinRenderer/explosion";
const char* const purse_image = "data/Gui/Images/purse";
const char* const coin_image = "data/Gui/Images/coin";
const char* const coin_start_sound = "data/Sound/Game/Purse/coin_start";
const char* const coin_finish_sound = "data/Sound/Game/Purse/coin_finish";
constexpr float two_pi = 6.2831854820251465f;

// Throws rather than returning null, so the constructors can use the skin unchecked. The purse's
// constructor lets the exception out; for a coin, drop_coin catches it.
popcap::Skin& common() {
    popcap::Skin* skin = popcap::common_skin();
    if (!skin)
        throw std::runtime_error("The purse and its coins need the common skin");
    return *skin;
}

// Blocking scene effects keep the level from ending while they run.
void answer_not_done(const logic::GameAction& packet) {
    answer_effects_query(packet, false);
}

logic::GamePacketSender* sender_of(popcap::Control* control) {
    SceneDesktop* desktop = scene_desktop(control);
    return desktop ? desktop->scene_packet_sender() : nullptr;
}

// A renderer that ends while its desktop goes adds nothing to it.
bool may_add(popcap::Control* control) {
    SceneDesktop* desktop = scene_desktop(control);
    return desktop && !desktop->is_tearing_down();
}

math::Point2<int> mouse_point(SceneDesktop* desktop) {
    const P p = desktop ? desktop->scene_mouse_position() : P();
    return math::Point2<int>(int(p.x), int(p.y));
}

// Null without a desktop, with an empty path or when the load yields nothing; callers test the
// result before using it.
boost::shared_ptr<Sexy::Image> load_rows(popcap::Control* control, const std::string& path,
                                         int rows) {
    SceneDesktop* desktop = scene_desktop(control);
    if (!desktop || path.empty())
        return nullptr;
    boost::shared_ptr<Sexy::Image> image = desktop->obj_images_cache().load_image(path);
    if (image)
        lib::set_image_rows(image.get(), rows);
    return image;
}

} // namespace

void pay_taken_coins(popcap::Control* control, int amount) {
    // Makes paying an already emptied purse harmless, as happens when the level completes first
    // and the destructor runs later.
    if (amount == 0)
        return;
    SceneDesktop* desktop = scene_desktop(control);
    logic::Game* game = desktop ? desktop->scene_game() : nullptr;
    logic::CampaignProgressData* progress = game ? game->campaign_data() : nullptr;
    // With no campaign to take them the coins are logged and dropped.
    if (!progress) {
        purse_log.record() << "No campaign progress takes " << amount << " coins" << std::endl;
        return;
    }
    progress->inc_score(amount, core::score_event_taken_coins);
}

boost::shared_ptr<CoinsDrawerRenderer> coins_drawer_of(popcap::Control* control) {
    SceneDesktop* desktop = scene_desktop(control);
    return desktop ? boost::dynamic_pointer_cast<CoinsDrawerRenderer>(desktop->scene_coins_drawer())
                   : nullptr;
}

boost::shared_ptr<CoinsDrawerRenderer> create_coins_drawer(popcap::Control* control) {
    return boost::make_shared<CoinsDrawerRenderer>(control);
}

// PurseRenderer

struct PurseRenderer::Impl {
    logic::GamePacketClient client;
    popcap::AnimationSpot spot;
    boost::shared_ptr<Sexy::Image> image;
    // Runs from 1 (full) to 0 (empty) and is the purse's only clock: it drives the picture, the
    // coin drops and the end.
    float fill = 1;
    // Fill levels in ascending order, one for each coin. They are used from the back, with
    // coins_left - 1 as the index of the next coin to fall.
    std::vector<float> thresholds;
    unsigned coins_left = 0;
    int amount = 0;
    // Counts the packets received, not the prize given to the constructor.
    int prizes_received = 0;
    int coins_all = 1;
    float unfilling_speed = 0;
    std::string cursor_shift;
};

PurseRenderer::PurseRenderer(popcap::Control* control, int prize)
    : BasicGameRenderer(control, draw_keys::topmost_layer, draw_keys::purse_order),
      m(std::make_unique<Impl>()) {
    popcap::Skin& skin = common();
    m->coins_all = skin.int_value(purse_node, "coins_all");
    // The value is a divisor in add_prize and the number of thresholds, so it has to be at least
    // 1.
    if (m->coins_all <= 0) {
        purse_log.record() << purse_node << " coins_all " << m->coins_all << " is taken as 1"
                           << std::endl;
        m->coins_all = 1;
    }
    m->unfilling_speed = skin.float_value(purse_node, "unfilling_speed");
    m->cursor_shift = skin.string_value(purse_node, "image_from_cursor_shift", std::string());
    m->image = load_rows(control, purse_image, skin.int_value(purse_node, "purse_num_rows"));
    if (m->image) {
        m->spot.set_image(m->image.get());
        m->spot.set_play_time(1.0f);
        m->spot.set_time(0);
        m->spot.play();
    }
    m->client.set_sender(sender_of(control));
    m->client.subscribe(
        logic::GamePacketType::take_obj_score_prize, [this](const logic::GameAction& packet) {
            auto* prize = packet.data<logic::GameActionData_TakeObjScorePrize>();
            if (!prize)
                return;
            // Counted before the pairs test, so in that mode the first and third packets add
            // nothing and the second and fourth pay. The prize is marked as claimed in either
            // case.
            ++m->prizes_received;
            prize->unclaimed = false;
            // The pairs mode pays one prize for the two objects of a pair.
            SceneDesktop* desktop = scene_desktop(this->control);
            logic::Game* game = desktop ? desktop->scene_game() : nullptr;
            const bool pairs = game && game->play_mode() == logic::play_mode_search_pairs;
            if (!(pairs && m->prizes_received % 2 == 1))
                add_prize(prize->prize);
        });
    m->client.subscribe(logic::GamePacketType::query_effects_done, answer_not_done);
    // Pays at once instead of waiting for the remaining coins to drop.
    m->client.subscribe(logic::GamePacketType::level_complete,
                        [this](const logic::GameAction&) { pay_rest(); });
    add_prize(prize);
}

PurseRenderer::~PurseRenderer() {
    // The handlers capture this object, so they are cut off before anything else is taken down.
    m->client.disconnect_all();
    pay_rest();
}

void PurseRenderer::pay_rest() {
    // The amount is cleared before it is paid, so a second call, even one made during the payment,
    // finds nothing left.
    const int amount = m->amount;
    m->amount = 0;
    pay_taken_coins(control, amount);
}

// Refills the purse even if it was half empty: the fill, the coin count and the thresholds start
// over, while the amount not yet dropped is kept and shared out among the new coins.
void PurseRenderer::add_prize(int prize) {
    const unsigned n = unsigned(m->coins_all);
    m->coins_left = n;
    m->fill = 1;
    m->amount += prize;
    m->thresholds.clear();
    const float slot = 1.0f / float(n);
    for (unsigned i = 0; i < n; ++i) {
        // With random_unit between 0 and 1 this shifts a drop by at most a quarter of a slot
        // either way.
        const float x = popcap::random_unit() * 0.5f - 0.25f;
        // With 4 coins a slot is 0.25: the last entry lies between 0.8125 and 0.9375, the first
        // between 0.0625 and 0.1875. Neighbours stay at least half a slot apart, so the list is
        // sorted without a sort, and the lowest level is above 0, so it is passed before the purse
        // is empty.
        m->thresholds.push_back(slot * (x + float(i) + 0.5f));
    }
    if (may_add(control))
        add_pop_up_score(control, prize, mouse_point(scene_desktop(control)), false);
}

bool PurseRenderer::is_finished() {
    // The exact comparison works because update clamps the fill to 0.
    return m->fill == 0;
}

void PurseRenderer::draw(Sexy::Graphics& g) {
    if (m->spot.image())
        m->spot.draw(&g);
}

void PurseRenderer::draw_under(Sexy::Graphics&) {}

void PurseRenderer::update(float dt) {
    m->fill = std::max(0.0f, m->fill - m->unfilling_speed * dt);
    // The animation is placed by the fill instead of running by itself: with a play time of 1 and
    // a fill of 0.25 the spot shows time 0.75.
    if (m->spot.image())
        m->spot.set_time(m->spot.play_time() * (1 - m->fill));
    const math::Vector2<int> shift = lib::string_to_vector2i(m->cursor_shift, true);
    const math::Point2<int> at = mouse_point(scene_desktop(control));
    m->spot.set_position(math::Point2<int>(at.x + shift.x, at.y + shift.y));
    // Drops at most one coin in an update, so after a long step the others follow in later
    // updates. If the fill has already reached 0, what they would have carried is paid by the
    // destructor. The count is tested first because it forms the index.
    if (m->coins_left > 0 && m->thresholds[m->coins_left - 1] >= m->fill)
        drop_coin();
}

void PurseRenderer::drop_coin() {
    SceneDesktop* desktop = scene_desktop(control);
    if (!desktop || desktop->is_tearing_down())
        return;
    // Added before the coin so that it comes earlier in the update order and clears its queue
    // before the coin joins it.
    if (!coins_drawer_of(control))
        desktop->add_renderer(create_coins_drawer(control));
    // Divides what is left by the coins left, so rounding evens out: 100 in three coins gives 33,
    // then 67 / 2 = 33, then 34. The caller guarantees that coins_left is above 0.
    const int per = int(unsigned(m->amount) / m->coins_left);
    // Lowered before the coin is made, so a coin that fails is not tried again at the same
    // threshold.
    --m->coins_left;
    boost::shared_ptr<CoinRenderer> coin;
    try {
        coin = boost::make_shared<CoinRenderer>(control, per);
    } catch (const std::exception& e) {
        // What this coin would have carried stays in the purse and is paid when it ends.
        purse_log.record() << "A coin is not made: " << e.what() << std::endl;
        return;
    }
    // Taken off only once the coin exists; after a failure the share remains in the sum divided
    // among the coins still to come.
    m->amount -= per;
    desktop->add_renderer(coin);
}

bool PurseRenderer::visible_while_paused() const {
    return true;
}

float PurseRenderer::fill() const {
    return m->fill;
}
const std::vector<float>& PurseRenderer::thresholds() const {
    return m->thresholds;
}
unsigned PurseRenderer::coins_left() const {
    return m->coins_left;
}
int PurseRenderer::amount() const {
    return m->amount;
}
int PurseRenderer::prizes_received() const {
    return m->prizes_received;
}

// CoinRenderer

namespace {

struct CoinStarsSettings {
    float stars_per_sec = 0;
    float speed_abs = 0;
    float accel = 0;
    float play_time = 0;
    std::string fname;
    int num_rows = 1;
};

} // namespace

struct CoinRenderer::Impl {
    logic::GamePacketClient client;
    g::InterpolatorsManager track;
    popcap::AnimationSpot spot;
    boost::shared_ptr<Sexy::Image> image;
    // Still to be paid; 0 once the level's completion has paid it.
    int value = 0;
    // The speed the track's key times were computed for. It stays fixed, while the field below
    // grows with the acceleration.
    float base_speed = 0;
    float speed = 0;
    float acceleration = 0;
    // Moments on the drawer's star clock at which a star is due. The set keeps the earliest in
    // front and allows equal times.
    std::multiset<float> star_times;
    CoinStarsSettings stars;
    std::vector<P> path;
    float flight_time = 0;
};

CoinRenderer::CoinRenderer(popcap::Control* control, int value)
    : BasicGameRenderer(control, draw_keys::topmost_layer, draw_keys::coin_order),
      m(std::make_unique<Impl>()) {
    m->value = value;
    popcap::Skin& skin = common();
    const float speed = skin.float_value(coin_node, "speed");
    const float acceleration = skin.float_value(coin_node, "acceleration");
    const int rows = skin.int_value(coin_node, "coin_num_rows");
    const float animation_time = skin.float_value(coin_node, "animation_time");
    m->stars.stars_per_sec = skin.float_value(coin_stars_node, "stars_per_sec");
    m->stars.speed_abs = skin.float_value(coin_stars_node, "speed_abs");
    m->stars.accel = skin.float_value(coin_stars_node, "accel");
    m->stars.play_time = skin.float_value(coin_stars_node, "play_time");
    m->stars.fname = skin.string_value(coin_stars_node, "fname", std::string());
    m->stars.num_rows = skin.int_value(coin_stars_node, "num_rows");

    const float r1 = popcap::random_unit();
    const float r2 = popcap::random_unit();
    // Varies the speed by a quarter either way, so 400 becomes 300 to 500 and coins from one purse
    // do not fly in step.
    m->base_speed = speed * (0.75f + 0.5f * r1);
    m->acceleration = acceleration * (0.75f + 0.5f * r2);
    m->speed = m->base_speed;

    SceneDesktop* desktop = scene_desktop(control);
    const P s = desktop ? desktop->scene_mouse_position() : P();
    const P t = desktop ? desktop->scene_coins_area().random_point(P()) : P();
    const P d(t.x - s.x, t.y - s.y);
    // Perpendicular to the way from start to target and just as long, so the factor f below is a
    // share of the distance.
    const P n(d.y, -d.x);
    const float f = 0.5f * popcap::random_unit() - 0.25f;
    const float j = 0.4f + 0.2f * popcap::random_unit();
    // Bends the flight: the middle point lies 40 to 60 percent along the way and up to a quarter
    // of the distance to the side. From (0, 0) to (200, 0), with j 0.5 and f 0.25, it is (100,
    // -50).
    const P mid(s.x + j * d.x + f * n.x, s.y + j * d.y + f * n.y);
    // A coin without a speed arrives at once.
    const auto leg = [this](const P& a, const P& b) {
        return m->base_speed > 0 ? std::hypot(b.x - a.x, b.y - a.y) / m->base_speed : 0.0f;
    };
    // Key times add up along the path. In that example each leg is about 111.8 long, so at speed
    // 400 the keys lie at 0, 0.28 and 0.56 seconds.
    const float t1 = leg(s, mid);
    const float t2 = t1 + leg(mid, t);
    g::InterpolatorsData data;
    data.positions = {{0, {s.x, s.y}}, {t1, {mid.x, mid.y}}, {t2, {t.x, t.y}}};
    m->track.set_data(data);
    m->path = {s, mid, t};
    // The duration at the base speed; with an acceleration the real flight takes a different time.
    m->flight_time = t2;

    m->image = load_rows(control, coin_image, rows);
    if (m->image) {
        m->spot.set_image(m->image.get());
        m->spot.set_loop(true);
        m->spot.set_play_time(animation_time);
        m->spot.set_time(0);
        m->spot.play();
    }
    // Star times are counted on the drawer's clock, so without a drawer none are planned.
    if (const auto drawer = coins_drawer_of(control)) {
        const std::pair<float, float> range = data.time_range();
        const float span = std::max(0.0f, range.second - range.first);
        // Cut to a whole number: 0.56 seconds at 20 stars a second gives 11.
        const int stars = int(span * m->stars.stars_per_sec);
        const float clock = drawer->stars().time();
        for (int i = 0; i < stars; ++i)
            m->star_times.insert(clock + popcap::random_unit() * span);
    }
    m->client.set_sender(sender_of(control));
    m->client.subscribe(logic::GamePacketType::query_effects_done, answer_not_done);
    m->client.subscribe(logic::GamePacketType::level_complete, [this](const logic::GameAction&) {
        const int paid = m->value;
        // Cleared before paying, so the destructor neither pays again nor shows the arrival
        // effects.
        m->value = 0;
        pay_taken_coins(this->control, paid);
    });
    popcap::play_sound(coin_start_sound, false, false);
}

CoinRenderer::~CoinRenderer() {
    m->client.disconnect_all();
    // Covers coins already paid and coins that carried nothing; both end without a pop-up, an
    // explosion or a sound.
    if (m->value == 0)
        return;
    // Paid however far the coin has flown; only the effects below depend on its arrival.
    pay_taken_coins(control, m->value);
    if (m->track.has_no_keys() || !m->track.is_finished() || !may_add(control))
        return;
    const P at = position();
    add_pop_up_score(control, m->value, math::Point2<int>(int(at.x), int(at.y)), true);
    if (SceneDesktop* desktop = scene_desktop(control))
        desktop->add_renderer(create_explosion_renderer(control, at, coin_explosion_node));
    popcap::play_sound(coin_finish_sound, false, false);
}

bool CoinRenderer::is_finished() {
    // A coin without a picture ends at the first check, and its value is then paid by the
    // destructor.
    return m->track.is_finished() || !m->spot.image();
}

void CoinRenderer::draw(Sexy::Graphics&) {}
void CoinRenderer::draw_under(Sexy::Graphics&) {}

void CoinRenderer::update(float dt) {
    const boost::shared_ptr<CoinsDrawerRenderer> drawer = coins_drawer_of(control);
    // Without the drawer the coin has nowhere to queue and no star clock, so it does not move
    // either.
    if (!drawer)
        return;
    m->speed += dt * m->acceleration;
    m->spot.on_update(dt);
    // Acceleration is done by stretching time on a track keyed for the base speed: at a base of
    // 400 and a current speed of 500, a step of 0.02 advances the track by 0.025. The zero test
    // avoids the division.
    m->track.update(m->base_speed > 0 ? dt * m->speed / m->base_speed : dt);
    if (!m->track.has_no_keys()) {
        const math::Vector2<float>& p = m->track.position();
        // The size of the single frame shown, not of the whole image with its rows, so the coin is
        // centred on the path.
        const Sexy::Rect& frame = m->spot.source_rect();
        m->spot.set_float_position(p.x - float(frame.m_width) * 0.5f,
                                   p.y - float(frame.m_height) * 0.5f);
    }
    // Needed in every update, because the drawer empties its queue in its own.
    drawer->add_coin(m->spot);
    const float clock = drawer->stars().time();
    // Releases all the stars that have come due, so a long step emits several at once.
    while (!m->star_times.empty() && *m->star_times.begin() <= clock) {
        // Removed before the picture is loaded: if the load fails, the loop moves on instead of
        // meeting the same entry forever.
        m->star_times.erase(m->star_times.begin());
        const boost::shared_ptr<Sexy::Image> star =
            load_rows(control, m->stars.fname, m->stars.num_rows);
        const float theta = popcap::random_unit() * two_pi;
        const float rho = popcap::random_unit() * two_pi;
        if (!star)
            continue;
        // Speed and acceleration share this unit direction, so the acceleration acts along the
        // star's line of flight and does not bend it.
        const P dir(std::cos(theta), std::sin(theta));
        drawer->add_star(clock, make_star(star.get(), position(), rho,
                                          P(dir.x * m->stars.speed_abs, dir.y * m->stars.speed_abs),
                                          P(dir.x * m->stars.accel, dir.y * m->stars.accel),
                                          m->stars.play_time));
    }
}

bool CoinRenderer::visible_while_paused() const {
    return true;
}

int CoinRenderer::value() const {
    return m->value;
}
math::Point2<float> CoinRenderer::position() const {
    const math::Vector2<float>& p = m->track.position();
    return P(p.x, p.y);
}
const std::vector<math::Point2<float>>& CoinRenderer::path() const {
    return m->path;
}
float CoinRenderer::flight_time() const {
    return m->flight_time;
}
std::size_t CoinRenderer::stars_pending() const {
    return m->star_times.size();
}

// CoinsDrawerRenderer

struct CoinsDrawerRenderer::Impl {
    SpriteBatch batch;
    // Its running time is also the clock by which coins plan and release their stars.
    StarEffect stars;
};

CoinsDrawerRenderer::CoinsDrawerRenderer(popcap::Control* control)
    : BasicGameRenderer(control, draw_keys::topmost_layer, draw_keys::coin_order),
      m(std::make_unique<Impl>()) {
    m->batch.reserve(128);
}

CoinsDrawerRenderer::~CoinsDrawerRenderer() = default;

bool CoinsDrawerRenderer::is_finished() {
    // Does not end with the last coin, so the coins of a later purse find the same drawer.
    return false;
}

void CoinsDrawerRenderer::draw(Sexy::Graphics& g) {
    m->batch.draw(g);
}

void CoinsDrawerRenderer::draw_under(Sexy::Graphics& g) {
    // Drawn in the under pass, which keeps the stars apart from the coins in draw.
    m->stars.draw(g);
}

// The coins queue themselves on their own update, after this one (the drawer joins the list
// before its first coin): a frame drawn after several updates, or none while the game is
// paused, shows each coin once, where it is now.
void CoinsDrawerRenderer::update(float dt) {
    m->batch.clear();
    // Moves the star clock on before the coins compare their star times with it.
    m->stars.update(dt);
}

bool CoinsDrawerRenderer::visible_while_paused() const {
    return true;
}

void CoinsDrawerRenderer::add_coin(const popcap::AnimationSpot& spot) {
    if (!spot.image())
        return;
    BatchSprite sprite;
    sprite.from_animation_spot(spot);
    // Whatever scale and alpha came from the spot, coins are drawn at full size and fully opaque.
    sprite.scale = 1;
    sprite.alpha = 255;
    m->batch.add(sprite);
}

void CoinsDrawerRenderer::add_star(float start, const boost::shared_ptr<SpotRenderer>& star) {
    // A null star is ignored, so callers may pass on what they got without a test.
    if (star)
        m->stars.add(TimedStar{start, star});
}

const StarEffect& CoinsDrawerRenderer::stars() const {
    return m->stars;
}

std::size_t CoinsDrawerRenderer::coins_queued() const {
    // Covers the coins queued since the drawer's last update, not all that are in flight.
    return m->batch.size();
}

} // namespace tarvo::game::gui
