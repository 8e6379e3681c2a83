// The demo level played to its end on the real game desktop by the pointer alone: each click
// goes through the desktop's event handling at a pixel the object's drawn shape covers, and the
// level then ends as the player would see it end.
#include "tests/support/DesktopFixture.h"

#include "Core/PlayResults.h"
#include "Core/ResultsManager.h"
#include "Gui/modal/GameMessageScreen.h"
#include "logic/game/Game.h"
#include "logic/game/LevelBonuses.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/sound/DSoundManager.h"
#include "popcap/Events.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::logic::GameAction;
using game::logic::GamePacketType;
using game::logic::MaterialObj;

class LevelEndByClicksTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        app.InitSoundManager();
        // The pictures by a path of this suite's own: a path other suites found missing stays
        // missing for the process.
        popcap::app_config_values().set("data/@objects_images_folder", *demo / "Data/Gui/Objects");
        popcap::app_config_values().sync_values();
        if (!std::filesystem::exists(*demo / start_sound))
            demo->write(start_sound, test::make_wav(30.0));
    }
    void TearDown() override {
        set_frame_length(0);
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        popcap::app_config_values().sync_values();
        std::filesystem::current_path(cwd);
        DesktopFixture::TearDown();
    }

    // Frames of that many game seconds, as a slower machine would run them; 0 for the
    // application's own step.
    void set_frame_length(float seconds) {
        const float step = float(system->step_milliseconds());
        popcap::app_config_values().set("debug/@game_time_k",
                                        seconds > 0 && step > 0 ? seconds * 1000.0f / step : 1.0f);
        popcap::app_config_values().sync_values();
    }
    // Whether a is drawn over b: the nearer plane (the lower index), then the higher level.
    static bool drawn_over(const MaterialObj& a, const MaterialObj& b) {
        const auto& pa = a.placement();
        const auto& pb = b.placement();
        return pa.plane_index != pb.plane_index ? pa.plane_index < pb.plane_index
                                                : pa.level > pb.level;
    }
    // A pixel of the screen where the object's drawn shape answers the hit test and no object
    // drawn over it covers it; none when no such pixel is on the screen.
    std::optional<math::Point2<int>> drawn_pixel(const MaterialObj& obj,
                                                 const GameDesktop::Rect& screen) const {
        const boost::shared_ptr<game::logic::Shape> shape = obj.shape();
        if (!shape || !shape->is_valid())
            return std::nullopt;
        std::vector<boost::shared_ptr<game::logic::Shape>> over;
        for (const auto& o : desktop->game().objs())
            if (const auto other = boost::dynamic_pointer_cast<MaterialObj>(o))
                if (other.get() != &obj && other->placement().visible && other->shape() &&
                    other->shape()->is_valid() && drawn_over(*other, obj))
                    over.push_back(other->shape());
        const math::Rect box = shape->visible_box();
        const int left = std::max(screen.left, int(std::floor(std::min(box.x0, box.x1))));
        const int right = std::min(screen.right, int(std::ceil(std::max(box.x0, box.x1))));
        const int top = std::max(screen.top, int(std::floor(std::min(box.y0, box.y1))));
        const int bottom = std::min(screen.bottom, int(std::ceil(std::max(box.y0, box.y1))));
        // The middle rows first: an outline's thin rim is the last place a player would aim.
        for (int y = (top + bottom) / 2, step = 1; top <= y && y < bottom;
             y += (step % 2 ? step : -step), ++step)
            for (int x = left; x < right; ++x) {
                const math::Point2<float> p(float(x) + 0.5f, float(y) + 0.5f);
                if (shape->contains(p) &&
                    std::none_of(over.begin(), over.end(),
                                 [&](const auto& s) { return s->contains(p); }))
                    return math::Point2<int>(x, y);
            }
        return std::nullopt;
    }
    screens::Screen* top_screen() const {
        const std::vector<screens::Screen*> stack = system->pending_stack();
        return stack.empty() ? nullptr : stack.back();
    }
    template <class Event, class... Args> void key(Args... args) {
        Event event(&system->input(), args...);
        desktop->handle_event(event);
    }

    static inline const std::string start_sound = "Data/Sound/Game/start_level.wav";
    std::filesystem::path cwd = std::filesystem::current_path();
};

TEST_F(LevelEndByClicksTest, TheTaskObjectsClickedWhereTheyAreDrawnEndTheLevelOnce) {
    std::vector<game::core::LevelActionID> announced;
    session().game_packet_sender().connect(GamePacketType::level_action, [&](const GameAction& p) {
        if (const auto* id = p.data<game::logic::GameActionData_Value<game::core::LevelActionID>>())
            announced.push_back(id->value);
    });
    // The game runs in its data's folder: the pictures and sounds are found from there.
    std::filesystem::current_path(demo->path());
    GameDesktop& level = start_demo_level();
    level.set_dimensions(math::Dimensions2<int>(1024, 768));
    EXPECT_EQ(count(GamePacketType::level_started), 1);
    const game::core::LevelActionID action{game::core::level_id_from_indices(0, 0), 0};
    EXPECT_EQ(level.level_action_id(), action);
    EXPECT_EQ(announced, std::vector<game::core::LevelActionID>{action});
    EXPECT_TRUE(sound_loaded("start_level"));
    EXPECT_EQ(app.mSoundManager->GetNumChannelsInUse(), 2)
        << "the start sound and the ambient wind";

    boost::shared_ptr<game::logic::BonusGoodClicks> good_clicks;
    boost::shared_ptr<game::logic::BonusWithoutTips> without_tips;
    for (const auto& obj : level.game().objs()) {
        if (auto b = boost::dynamic_pointer_cast<game::logic::BonusGoodClicks>(obj))
            good_clicks = b;
        if (auto b = boost::dynamic_pointer_cast<game::logic::BonusWithoutTips>(obj))
            without_tips = b;
    }
    ASSERT_TRUE(good_clicks && good_clicks->params());
    ASSERT_TRUE(without_tips && without_tips->params());

    // Each frame numbered, the end's queries and the finish stamped with it.
    int frame = 0, finished_at = -1, finishes = 0, completions = 0;
    std::vector<int> queried_at;
    level.set_finish_callback([&] {
        ++finishes;
        finished_at = frame;
    });
    level.set_level_complete_callback([&] { ++completions; });
    // A subscriber still busy with its effect answers false three times.
    int holds = 3;
    session().game_packet_sender().connect(
        GamePacketType::query_effects_done, [&](const GameAction& p) {
            queried_at.push_back(frame);
            if (holds > 0) {
                --holds;
                p.data<game::logic::GameActionData_Bool>()->value = false;
            }
        });
    const std::string profiles_file = GetAppDataFolder() + "saves/profiles.dat";
    std::filesystem::remove(profiles_file);
    const std::int32_t money = progress().score(game::logic::score_kind_money);
    // Every take pays its prize as well.
    int take_prizes = 0;
    session().game_packet_sender().connect(
        GamePacketType::take_obj_score_prize, [&](const GameAction& p) {
            if (const auto* prize = p.data<game::logic::GameActionData_TakeObjScorePrize>())
                take_prizes += prize->prize;
        });

    // Click what the task list shows until the mission ends, the pointer away from the
    // scrolling edges between clicks.
    set_frame_length(0.1f);
    std::vector<std::string> clicked, missed;
    test::TaskListPanel panel;
    int scrolling = 0;
    boost::shared_ptr<MaterialObj> aimed;
    math::Rect aimed_box;
    std::set<screens::Screen*> messages;
    for (; frame < 600 && level.game().mission()->state() == game::logic::Mission::playing;
         ++frame) {
        level.calculate();
        // The clock's message stands above the level: its "ok" lets the level go on.
        if (auto* message = dynamic_cast<game::gui::GameMessageScreen*>(top_screen())) {
            // Shown first, then answered.
            messages.insert(message);
            system->calculate(0.032f);
            message->on_button(0);
            system->calculate(0.032f);
            continue;
        }
        panel.step(level.game(), [&](const GameAction& a) { level.process_game_action(a); });
        const boost::shared_ptr<MaterialObj> target = test::next_shown_obj(level.game());
        if (!target || level.game().mission()->state() != game::logic::Mission::playing)
            continue;
        const GameDesktop::Rect area = level.play_area();
        const std::optional<math::Point2<int>> p = drawn_pixel(*target, area);
        if (!p) {
            // Off the screen: the arrow key scrolls the camera towards it.
            const math::Rect box = target->shape() ? target->shape()->visible_box() : math::Rect();
            const int towards =
                std::min(box.x0, box.x1) >= float(area.right) ? Sexy::VK_RIGHT : Sexy::VK_LEFT;
            if (box.size().x <= 0 || (scrolling && scrolling != towards)) {
                missed.push_back(target->obj_data_id().str());
                continue;
            }
            // Held: a frame that does not play lets the key go.
            system->input().set_cursor_position(math::Point2<int>(512, 384));
            key<popcap::KeyPressEvent>(towards, scrolling == towards);
            scrolling = towards;
            continue;
        }
        if (scrolling)
            key<popcap::KeyReleaseEvent>(std::exchange(scrolling, 0));
        // The player aims once the picture holds still: the level's hit map is built from what
        // the previous frame drew.
        const math::Rect box = target->shape()->visible_box();
        const bool still = target == aimed && box.x0 == aimed_box.x0 && box.y0 == aimed_box.y0;
        aimed = target;
        aimed_box = box;
        if (!still)
            continue;
        clicked.push_back(target->obj_data_id().str());
        click_at(*p);
    }
    ASSERT_NE(level.game().mission()->state(), game::logic::Mission::playing)
        << frame << " frames; missed " << ::testing::PrintToString(missed) << "; clicked "
        << ::testing::PrintToString(clicked);
    // The three titled objects and the key were taken, the chest opened: each by one click.
    EXPECT_EQ(std::multiset<std::string>(clicked.begin(), clicked.end()),
              (std::multiset<std::string>{"candle", "chest", "clock", "key", "vase"}));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed);
    EXPECT_EQ(good_clicks->bad_clicks(), 0)
        << "every click hit what it aimed at: " << ::testing::PrintToString(clicked);
    EXPECT_EQ(without_tips->tips_used(), 0);

    // The end sequence waits exactly for the frames the subscriber answers false, then runs.
    for (int more = 0; more < 20; ++more, ++frame)
        level.calculate();
    ASSERT_EQ(queried_at.size(), 4u);
    EXPECT_EQ(queried_at.back() - queried_at.front(), 3) << "asked once a frame";
    EXPECT_EQ(finished_at, queried_at.back());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(completions, 1);

    const auto good_prize = good_clicks->params()->prizes.lower_bound(0)->second;
    const auto tips_prize = without_tips->params()->score_prize;
    using Row = std::pair<std::wstring, std::int32_t>;
    std::vector<Row> rows;
    for (const auto& row : level.bonus_table())
        rows.emplace_back(row.title, row.amount);
    EXPECT_EQ(level.game().level_marking_data().prize, 100);
    EXPECT_EQ(rows, (std::vector<Row>{{L"Level complete", 100},
                                      {L"Good clicks", good_prize},
                                      {L"No hints", tips_prize}}));
    EXPECT_GT(take_prizes, 0);
    EXPECT_EQ(progress().score(game::logic::score_kind_money),
              money + 100 + good_prize + tips_prize + take_prizes);
    const auto results =
        session().results_manager().level_top(game::core::level_id_from_indices(0, 0), 10);
    ASSERT_EQ(results.size(), 1u);
    const auto* result = dynamic_cast<const game::core::ScoreLevelResult*>(results[0].get());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score(), progress().score(game::logic::score_kind_level));
    EXPECT_TRUE(std::filesystem::exists(profiles_file)) << "saved with the level's end";
}

} // namespace
