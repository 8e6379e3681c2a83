/*
 * Follows a score prize from the purse at the mouse, through the coins it lets out, to the payment
 * into the score. The desktop here steps a list of renderers that add further renderers, and the
 * progress object records each payment, so the tests can check that the sum is right however the
 * flight ends. A coin or purse that is let go pays what it still holds, so a pointer kept by a
 * test can delay a payment. The skin values must be set before a purse or coin is made, and the
 * renderers must go while the game is still attached.
 */
#include "Gui/scene/flights/PurseRenderer.h"

#include "Core/CampaignProgressBase.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/scene/effects/TextRenderer.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/tasks/TaskList.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSceneDesktop.h"
#include "tests/support/GridFont.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <numeric>

namespace tarvo::game::gui {
namespace {

using P = math::Point2<float>;
using logic::GamePacketType;

// Every payment, with its score event.
class RecordingProgress : public logic::CampaignProgressData {
public:
    Items& items(std::int32_t) override { return m_items; }
    void add_item(std::int32_t, const std::string&) override {}
    bool remove_item(std::int32_t, const std::string&) override { return false; }
    std::int32_t fouls(std::int32_t) override { return 3; }
    // The two lists grow together, so the event at an index belongs to the payment at the same
    // index.
    void inc_score(std::int32_t amount, std::int32_t event) override {
        payments.push_back(amount);
        events.push_back(event);
    }
    int total() const { return std::accumulate(payments.begin(), payments.end(), 0); }

    std::vector<int> payments;
    std::vector<int> events;

private:
    Items m_items;
};

// The desktop as the take's renderers see it: a bus, a coin area, the coins drawer it keeps,
// the tearing-down flag, and a renderer list run the way the game desktop runs it.
class PurseDesktop : public test::FakeSceneDesktop {
public:
    logic::GamePacketSender* scene_packet_sender() override { return &sender; }
    bool is_tearing_down() override { return tearing_down; }
    RandomArea scene_coins_area() override { return coins_area; }
    // The desktop holds the coins drawer weakly, so the renderer list decides how long it lives.
    // Once the list lets it go this returns null instead of keeping it alive.
    boost::shared_ptr<BasicGameRenderer> scene_coins_drawer() override {
        return coins_drawer.lock();
    }
    void add_renderer(const boost::shared_ptr<BasicGameRenderer>& renderer) override {
        // Whatever joins during the tear-down is counted here and still listed. The tests expect
        // zero, as a dying coin must not start new effects.
        if (tearing_down)
            ++added_while_tearing_down;
        if (boost::dynamic_pointer_cast<CoinsDrawerRenderer>(renderer))
            coins_drawer = renderer;
        if (const auto coin = boost::dynamic_pointer_cast<CoinRenderer>(renderer))
            coins_added.push_back(coin->value());
        test::FakeSceneDesktop::add_renderer(renderer);
    }
    // One step: every renderer updated, the finished ones dropped.
    void step(float dt) {
        // The loop goes by index and reads the size again each time, because an update may add
        // renderers and so move the list's storage, which would break an iterator. A renderer
        // added during the loop is updated in the same step.
        for (std::size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->update(dt);
        std::vector<boost::shared_ptr<BasicGameRenderer>> kept, finished;
        for (const auto& r : renderers)
            (r->is_finished() ? finished : kept).push_back(r);
        // The finished renderers are still held while the lists are swapped. Destroyed earlier,
        // they would add their texts and bursts to the old list, which the swap then throws away.
        renderers.swap(kept);
        // Renderers that end may add others.
        finished.clear();
    }
    void tear_down() {
        // The flag is raised before anything is destroyed, so the destructors already see that the
        // desktop is going.
        tearing_down = true;
        std::vector<boost::shared_ptr<BasicGameRenderer>> all;
        // The list is emptied first and its renderers die afterwards from the local one, so a
        // destructor that looks at the desktop finds an empty list and not one half destroyed.
        all.swap(renderers);
        all.clear();
    }
    // The result shares ownership. While a test holds it, a coin dropped by the list stays alive
    // and its ending, payment included, waits.
    template <class T> std::vector<boost::shared_ptr<T>> all_of() const {
        std::vector<boost::shared_ptr<T>> found;
        for (const auto& r : renderers)
            if (auto t = boost::dynamic_pointer_cast<T>(r))
                found.push_back(t);
        return found;
    }
    // Whether the level's effects are done, as the bus answers.
    bool effects_done() {
        // The answer starts as true and a renderer that is still busy sets it to false, so a bus
        // on which nobody answers means that the effects are done.
        auto answer = boost::make_shared<logic::GameActionData_Bool>(true);
        sender.send_packet(logic::GameAction(GamePacketType::query_effects_done, answer));
        return answer->value;
    }
    // The packet is handed back so that a test can read whether a live purse claimed it, which is
    // settled by the time the send returns.
    boost::shared_ptr<logic::GameActionData_TakeObjScorePrize> send_prize(int prize) {
        auto packet = boost::make_shared<logic::GameActionData_TakeObjScorePrize>(prize);
        sender.send_packet(logic::GameAction(GamePacketType::take_obj_score_prize, packet));
        return packet;
    }

    logic::GamePacketSender sender;
    RandomArea coins_area;
    boost::weak_ptr<BasicGameRenderer> coins_drawer;
    bool tearing_down = false;
    int added_while_tearing_down = 0;
    // The value of every coin that joined, in order.
    std::vector<int> coins_added;
};

// A picture the desktop's cache finds under its path.
boost::shared_ptr<Sexy::MemoryImage> filled(int w, int h, std::uint32_t argb,
                                            const std::string& path) {
    // Ownership moves from the helper's pointer to the shared one, so the picture is deleted once.
    boost::shared_ptr<Sexy::MemoryImage> image(tarvo::test::solid_image(w, h, argb).release());
    image->m_file_path = path;
    return image;
}

class PurseRendererTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override {
        testing_reset_log(dir / "run.log.ini", dir / "run.log");
        dir.write("run.log.ini", "[!] =* [*] e=* w=* i=*\n");
        // A fixed seed repeats the random thresholds and coin paths from run to run.
        os::srand(7);
        game.set_campaign_data(&progress);
        desktop.game = &game;
        desktop.mouse = P(100, 100);
        // The area is given by three of its corners: coins end at x 600 to 700 and y 10 to 40.
        desktop.coins_area.set_area(P(600, 10), P(700, 10), P(700, 40));
    }
    void TearDown() override {
        // The renderers go first because purses and coins pay through the game as they end.
        // Detached earlier, the game would not be there for the last payments.
        desktop.tear_down();
        desktop.game = nullptr;
        testing_reset_log("", "");
        SpotSkin::TearDown();
    }
    // The purse and coin nodes with these purse values; the coins fly at 1000 px/s.
    void skins(int coins_all, float unfilling_speed) {
        make_skins("<ui/>",
                   "<?xml version=\"1.0\"?><menu><game>"
                   "<PurseRenderer enable=\"true\" coins_all=\"" +
                       std::to_string(coins_all) + "\" unfilling_speed=\"" +
                       std::to_string(unfilling_speed) +
                       "\" image_from_cursor_shift=\"10;-20\" purse_num_rows=\"2\"/>"
                       "<CoinRenderer speed=\"1000\" acceleration=\"0\" coin_num_rows=\"1\" "
                       "animation_time=\"0.5\">"
                       "<stars stars_per_sec=\"20\" speed_abs=\"30\" accel=\"0\" "
                       "play_time=\"0.2\" fname=\"data/gui/images/coin_star\" num_rows=\"1\"/>"
                       "<explosion star_fname=\"data/gui/images/coin_star\" num_rows=\"1\" "
                       "play_time=\"0.3\" stars_num=\"4\" star_speed_interval=\"10; 20\" "
                       "star_accel_interval=\"0; 0\" scaling_speed=\"0\" scaling_accel=\"0\"/>"
                       "</CoinRenderer></game></menu>");
        // Two rows are set for the purse, so this 8 x 16 picture holds two frames of 8 x 8.
        desktop.images.add_image(filled(8, 16, 0xFF806020u, "data/Gui/Images/purse"));
        desktop.images.add_image(filled(6, 6, 0xFFFFD000u, "data/Gui/Images/coin"));
        desktop.images.add_image(filled(2, 2, 0xFFFFFFFFu, "data/gui/images/coin_star"));
        popcap::app_config_values().sync_values();
    }
    // The purse belongs to the desktop's list and to whoever keeps the result. Tests that wait for
    // it to end by itself drop the result, so that the list is its last holder.
    boost::shared_ptr<PurseRenderer> add_purse(int prize) {
        auto purse = boost::make_shared<PurseRenderer>(&desktop, prize);
        desktop.add_renderer(purse);
        return purse;
    }
    std::vector<int> coin_values() const {
        std::vector<int> values;
        for (const auto& coin : desktop.all_of<CoinRenderer>())
            values.push_back(coin->value());
        return values;
    }
    std::size_t log_count(const std::string& what) const {
        const std::string text = dir.read("run.log");
        std::size_t n = 0;
        for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; ++at)
            ++n;
        return n;
    }

    apptest::TestApp app;
    PurseDesktop desktop;
    RecordingProgress progress;
    logic::ObjsDataManager manager;
    // The game is built from the manager, so it has to be declared after it.
    logic::Game game{manager};
};

TEST_F(PurseRendererTest, OneCoinCarriesTheWholePrizeFromTheMiddleOfItsSlot) {
    skins(1, 1);
    // The threshold is random, so forty purses are tried. The single slot runs from 0 to 1 and its
    // middle half is 0.25 to 0.75.
    for (int i = 0; i < 40; ++i) {
        PurseRenderer purse(&desktop, 9);
        ASSERT_EQ(purse.thresholds().size(), 1u);
        EXPECT_GE(purse.thresholds()[0], 0.25f);
        EXPECT_LE(purse.thresholds()[0], 0.75f);
        // A prize of zero adds nothing. The purse is local and dies at the end of the round before
        // letting out a coin, so it pays its 9 itself, 360 over all rounds.
        purse.add_prize(0);
    }
    EXPECT_EQ(progress.total(), 40 * 9);
    progress.payments.clear();
    progress.events.clear();

    add_purse(9);
    // A purse with its coin still inside already holds back the end of the level.
    EXPECT_FALSE(desktop.effects_done());
    // 100 steps are 5 s, enough to empty the purse, land the coin and let its text and burst run
    // out.
    for (int i = 0; i < 100; ++i)
        desktop.step(0.05f);
    EXPECT_EQ(desktop.coins_added, std::vector<int>{9});
    EXPECT_EQ(progress.payments, std::vector<int>{9});
    EXPECT_EQ(progress.events, std::vector<int>{core::score_event_taken_coins});
    // Only the drawer stays, and it lets the level end.
    EXPECT_EQ(desktop.renderers.size(), 1u);
    EXPECT_EQ(desktop.all_of<CoinsDrawerRenderer>().size(), 1u);
    EXPECT_TRUE(desktop.effects_done());
}

TEST_F(PurseRendererTest, CoinsShareThePrizeByWhatIsLeft) {
    skins(3, 0.5f);
    add_purse(7);
    for (int i = 0; i < 100; ++i)
        desktop.step(0.05f);
    // Each coin takes what is left divided by the coins left, rounded down: 7 / 3 = 2, then 5 / 2
    // = 2, then 3 / 1 = 3. The last coin gets the remainder, so nothing of the prize is lost.
    EXPECT_EQ(desktop.coins_added, (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(progress.payments, (std::vector<int>{2, 2, 3}));
    EXPECT_TRUE(desktop.all_of<CoinRenderer>().empty());
    EXPECT_TRUE(desktop.all_of<PurseRenderer>().empty());
}

TEST_F(PurseRendererTest, ASecondPrizeRefillsTheHalfEmptyPurse) {
    skins(4, 0.5f);
    auto purse = add_purse(10);
    // 20 steps are 1 s, and at 0.5 per second the fill falls to 0.5. The upper two of the four
    // slots are passed, so two coins are out.
    for (int i = 0; i < 20; ++i)
        desktop.step(0.05f);
    ASSERT_NEAR(purse->fill(), 0.5f, 1e-4f);
    const int left = purse->amount();
    ASSERT_EQ(purse->coins_left(), 2u);
    // The first coin took 10 / 4 = 2 and the second 8 / 3 = 2, which leaves 6.
    EXPECT_EQ(left, 10 - 2 - 2);

    const auto packet = desktop.send_prize(6);
    // The live purse claims the prize: the desktop makes no second purse.
    EXPECT_FALSE(packet->unclaimed);
    EXPECT_EQ(purse->prizes_received(), 1);
    EXPECT_EQ(purse->fill(), 1.0f);
    EXPECT_EQ(purse->coins_left(), 4u);
    // What was left is kept: the 6 join the new 6, and the 12 are spread over four fresh coins.
    EXPECT_EQ(purse->amount(), left + 6);
    ASSERT_EQ(purse->thresholds().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Each slot is 0.25 wide and its threshold lies in the middle half. For slot 0 that is
        // 0.0625 to 0.1875.
        EXPECT_GE(purse->thresholds()[i], 0.25f * (float(i) + 0.25f)) << i;
        EXPECT_LE(purse->thresholds()[i], 0.25f * (float(i) + 0.75f)) << i;
    }
    for (int i = 0; i < 100; ++i)
        desktop.step(0.05f);
    EXPECT_EQ(progress.total(), 16);
    // Two coins from before the refill and four after it.
    EXPECT_EQ(desktop.coins_added.size(), 6u);
}

// A pairs list: the level plays in the pairs mode.
struct PairsList : logic::TaskList {
    // The mode passed here is what the tests need; the list itself is empty and answers every
    // lookup with nothing.
    PairsList() : TaskList(logic::play_mode_search_pairs) {}
    std::size_t size() const override { return 0; }
    std::int32_t element_num_left(std::size_t) const override { return 0; }
    logic::TaskElementPtr element(std::size_t) const override { return nullptr; }
    logic::ConditionsStats* availability_stats(std::size_t) override { return nullptr; }
    std::vector<int> element_indices_by_obj(const logic::MaterialObj&) const override { return {}; }
    int element_index_by_obj(const logic::MaterialObj&) const override { return -1; }
    BasicStrDup<char> element_str_id(std::size_t) const override { return {}; }
};

TEST_F(PurseRendererTest, InThePairsModeALivePurseAddsEverySecondPrize) {
    skins(2, 0.1f);
    // The game takes its play mode from the task list, so the list has to be set before the first
    // prize is sent.
    game.set_task_list(boost::make_shared<PairsList>(), false);
    ASSERT_EQ(game.play_mode(), logic::play_mode_search_pairs);
    auto purse = add_purse(5);
    // The first prize sent is claimed, so no second purse is made, but its 5 are not added; the
    // next one brings the amount to 10. No step is run in between, so no coin changes the amounts.
    EXPECT_FALSE(desktop.send_prize(5)->unclaimed);
    EXPECT_EQ(purse->amount(), 5);
    EXPECT_FALSE(desktop.send_prize(5)->unclaimed);
    EXPECT_EQ(purse->amount(), 10);
    EXPECT_EQ(purse->prizes_received(), 2);
}

TEST_F(PurseRendererTest, APurseEmptierThanACoinAFramePaysTheRestWhenItEnds) {
    // At 10 per second a step of 0.05 s empties half the purse. It is gone after two steps,
    // although five coins were planned and a frame lets out one at most.
    skins(5, 10);
    add_purse(23);
    desktop.step(0.05f);
    desktop.step(0.05f);
    // Two frames, two coins at most; the purse is empty and gone.
    EXPECT_TRUE(desktop.all_of<PurseRenderer>().empty());
    ASSERT_EQ(desktop.coins_added.size(), 2u);
    const int in_coins = desktop.coins_added[0] + desktop.coins_added[1];
    // The two coins are still flying, so the one payment so far is the purse's own: whatever of
    // the 23 they did not take.
    EXPECT_EQ(progress.payments, std::vector<int>{23 - in_coins});
    for (int i = 0; i < 40; ++i)
        desktop.step(0.05f);
    EXPECT_EQ(progress.total(), 23);
    // One payment from the purse and one from each of the two coins.
    EXPECT_EQ(progress.payments.size(), 3u);
}

// Whatever ends the flight, the prize reaches the score exactly once.
TEST_F(PurseRendererTest, TheWholePrizeIsPaidOnceWhenTheLevelCompletesOrTheDesktopGoes) {
    skins(3, 0.5f);
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "level complete" : "torn down");
        progress.payments.clear();
        desktop.coins_added.clear();
        desktop.tearing_down = false;
        add_purse(7);
        // 22 steps are 1.1 s, so the fill is 1 - 0.55 = 0.45. The threshold of the lowest of the
        // three slots lies between 0.083 and 0.25, so the last coin has not left yet.
        for (int i = 0; i < 22; ++i)
            desktop.step(0.05f);
        // Coins on their way, one still in the purse.
        ASSERT_FALSE(desktop.all_of<CoinRenderer>().empty());
        ASSERT_EQ(desktop.all_of<PurseRenderer>().size(), 1u);
        if (complete) {
            desktop.sender.send_packet(logic::GameAction(GamePacketType::level_complete));
            // The total is complete as soon as the packet returns, before another step. The steps
            // that follow let the coins finish, and the total checked at the end shows that they
            // do not pay again.
            EXPECT_EQ(progress.total(), 7);
            for (int i = 0; i < 100; ++i)
                desktop.step(0.05f);
        } else {
            int called_back = 0;
            // An explosion that is cut off by the tear-down must not run its callback, as that
            // could start something on a desktop that is going.
            desktop.add_renderer(boost::make_shared<ExplosionRenderer>(
                &desktop, P(5, 5), "menu/game/CoinRenderer/explosion", -1, 505000000,
                [&] { ++called_back; }));
            // One coin lands just as the desktop goes: it bursts into nothing.
            auto landing = desktop.all_of<CoinRenderer>().front();
            // The coin is updated directly and not through a step, so it is finished yet still
            // listed. Five seconds are far longer than its flight.
            landing->update(5);
            ASSERT_TRUE(landing->is_finished());
            // Without this the local pointer would keep the coin alive past the tear-down, and it
            // would not end while the flag is set.
            landing.reset();
            const std::size_t listed = desktop.renderers.size();
            desktop.tear_down();
            EXPECT_EQ(desktop.added_while_tearing_down, 0);
            EXPECT_EQ(called_back, 0);
            // Makes sure that the tear-down had a purse, a coin and the explosion to deal with and
            // did not pass on a nearly empty list.
            EXPECT_GT(listed, 2u);
        }
        EXPECT_EQ(progress.total(), 7);
        EXPECT_TRUE(desktop.all_of<CoinRenderer>().empty());
    }
}

TEST_F(PurseRendererTest, ACoinFliesIntoTheCoinAreaAndBurstsThere) {
    skins(1, 1);
    // The drawer is added before the coin, so the coin finds it on the desktop when it wants to be
    // queued.
    desktop.add_renderer(create_coins_drawer(&desktop));
    const auto drawer = desktop.all_of<CoinsDrawerRenderer>().front();
    auto coin = boost::make_shared<CoinRenderer>(&desktop, 4);
    desktop.add_renderer(coin);
    ASSERT_EQ(coin->path().size(), 3u);
    // The path starts at the mouse position set in SetUp and ends somewhere in the coins area,
    // with one point in between.
    EXPECT_EQ(coin->path()[0], P(100, 100));
    const P end = coin->path()[2];
    EXPECT_GE(end.x, 600.0f);
    EXPECT_LE(end.x, 700.0f);
    EXPECT_GE(end.y, 10.0f);
    EXPECT_LE(end.y, 40.0f);
    // One star per 1/20 s of flight at the base speed.
    EXPECT_EQ(coin->stars_pending(), std::size_t(coin->flight_time() * 20));
    EXPECT_FALSE(desktop.effects_done());
    // However many updates run before a draw, the coin is queued once.
    desktop.step(0.05f);
    desktop.step(0.05f);
    EXPECT_EQ(drawer->coins_queued(), 1u);
    std::size_t stars_seen = 0;
    for (int i = 0; i < 40 && !coin->is_finished(); ++i) {
        desktop.step(0.05f);
        // The largest number is kept, because stars live for 0.2 s and may be gone again by the
        // time the coin lands.
        stars_seen = std::max(stars_seen, drawer->stars().stars().size());
    }
    EXPECT_GT(stars_seen, 0u);
    EXPECT_TRUE(coin->is_finished());
    // The list dropped the coin; the last holder lets it go.
    coin.reset();
    EXPECT_EQ(progress.payments, std::vector<int>{4});
    const auto texts = desktop.all_of<TextRenderer>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FALSE(texts[0]->quiet());
    EXPECT_EQ(texts[0]->lines(), std::vector<std::wstring>{L"+4!"});
    EXPECT_EQ(desktop.all_of<ExplosionRenderer>().size(), 1u);
}

// Coins that arrive at one spot over the score show one text of their sum, made new with each
// coin; a coin that lands clear of it has a text of its own.
TEST_F(PurseRendererTest, CoinsArrivingTogetherShowOneSumRatherThanTextsPiledUp) {
    skins(1, 1);
    tarvo::test::GridFont font;
    resources.fonts["pop_up_score"] = &font;
    desktop.add_renderer(create_coins_drawer(&desktop));
    // The area is one pixel wide and high, so every coin lands on practically the same spot.
    desktop.coins_area.set_area(P(600, 10), P(601, 10), P(601, 11));
    // Sends the coins off together and steps until the last has landed, for 2 s at most. It stops
    // there, so the texts they leave are still fresh when checked.
    const auto land = [&](std::initializer_list<int> values) {
        for (int value : values)
            desktop.add_renderer(boost::make_shared<CoinRenderer>(&desktop, value));
        for (int i = 0; i < 40 && !desktop.all_of<CoinRenderer>().empty(); ++i)
            desktop.step(0.05f);
        ASSERT_TRUE(desktop.all_of<CoinRenderer>().empty());
    };
    land({4, 5});
    auto texts = desktop.all_of<PopUpScoreRenderer>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->lines(), std::vector<std::wstring>{L"+9!"});
    EXPECT_FALSE(texts[0]->quiet());
    // A little later, while the text still covers the spot.
    desktop.step(0.2f);
    land({3});
    texts = desktop.all_of<PopUpScoreRenderer>();
    // The list must hold one text, not two: the sum 9 + 3 = 12 takes the place of the old text
    // instead of lying on top of it.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->lines(), std::vector<std::wstring>{L"+12!"});
    EXPECT_GT(texts[0]->life(), 2.5f) << "shown again for a whole life";

    // The new spot is far from the first text, so the 2 is shown beside the 12 and not added to
    // it.
    desktop.coins_area.set_area(P(300, 300), P(301, 300), P(301, 301));
    land({2});
    EXPECT_EQ(desktop.all_of<PopUpScoreRenderer>().size(), 2u);
    // The texts change what is shown and not what is paid: 4 + 5 + 3 + 2 = 14.
    EXPECT_EQ(progress.total(), 14);
}

TEST_F(PurseRendererTest, NoCoinsAtAllIsOneCoinWithARecord) {
    // Zero coins would leave the prize without a carrier and the sharing with a division by zero,
    // so the purse works with one coin and writes that to the log once.
    skins(0, 1);
    PurseRenderer purse(&desktop, 3);
    EXPECT_EQ(purse.thresholds().size(), 1u);
    EXPECT_EQ(purse.coins_left(), 1u);
    EXPECT_EQ(log_count("coins_all 0 is taken as 1"), 1u) << dir.read("run.log");
}

} // namespace
} // namespace tarvo::game::gui
