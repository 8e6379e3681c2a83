// The logo fader's phase machine, driven by a fake frame clock: one step and one draw a frame.
#include "popcap/LogoFaderScreen.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Events.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

namespace {

using namespace tarvo::popcap;

// Stands in for a logo and keeps the arguments of each update and draw in call order, so a test
// can compare whole sequences. The show time is whatever the test passes in, negative values
// included.
struct RecordingLogo : LogoFaderObject {
    explicit RecordingLogo(float show) : m_show(show) {}
    void update(float elapsed) override { m_updates.push_back(elapsed); }
    void draw(Sexy::Graphics*, float alpha) override { m_alphas.push_back(alpha); }
    float show_time(LogoFaderScreen*) override { return m_show; }
    float m_show;
    std::vector<float> m_updates;
    std::vector<float> m_alphas;
};

class LogoFaderTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so m_target exists before m_g takes its address.
    LogoFaderTest() : m_g(&m_target) {
        m_target.Create(4, 4);
        m_screen.set_completion_callback([this] { ++m_completions; });
    }
    // One frame of the fake clock.
    void frame() {
        // The step has to come before the draw: a second step with no draw in between leaves a
        // queued logo's state as it was.
        m_screen.on_calculate(1.0f);
        m_screen.on_screen_control_draw(&m_g);
    }
    boost::shared_ptr<RecordingLogo> add(float show) {
        auto logo = boost::make_shared<RecordingLogo>(show);
        m_screen.add_logo(logo);
        return logo;
    }

    Sexy::MemoryImage m_target;
    Sexy::Graphics m_g;
    LogoFaderScreen m_screen{nullptr};
    int m_completions = 0;
};

TEST_F(LogoFaderTest, EmptyQueueCompletesAtEveryStep) {
    frame();
    // A bare step with no draw before it still completes, so the empty queue does not wait for a
    // draw as a running logo does.
    m_screen.on_calculate(1.0f);
    EXPECT_EQ(m_completions, 2);
    EXPECT_EQ(m_screen.state().m_phase, 0);
}

TEST_F(LogoFaderTest, OneLogoFadesInShowsAndFadesOutInWholeSteps) {
    // Steps of 0.5 raise alpha by 0.25, so the default fade lasts 2. Four frames fade in and reach
    // 1, four more show, and four fade out. The last of these reaches alpha 0 and draws nothing,
    // which is why twelve updates leave only eleven alphas.
    m_screen.set_step_time(0.5f);
    auto logo = add(-1.0f);
    auto next = add(-1.0f);
    for (int i = 0; i < 12; ++i)
        frame();
    const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 0.75f, 0.5f, 0.25f};
    EXPECT_EQ(logo->m_alphas, expected);
    EXPECT_EQ(logo->m_updates, std::vector<float>(12, 0.5f));
    // The twelfth frame already moved the queue on, but the next logo gets its first update and
    // draw only in the thirteenth.
    EXPECT_EQ(m_screen.state().m_logos.front(), next);
    EXPECT_EQ(m_screen.state().m_phase, LogoFaderScreen::Impl::fading_in);
    EXPECT_TRUE(next->m_updates.empty());
    EXPECT_EQ(m_completions, 0);
    frame();
    EXPECT_EQ(next->m_alphas, std::vector<float>{0.25f});
}

TEST_F(LogoFaderTest, LastLogoOutCompletesOnceThenEveryStep) {
    m_screen.set_fade_time(0);
    auto logo = add(0);
    for (int i = 0; i < 3; ++i)
        frame();
    // Zero fades take one frame each: in at full alpha, out drawing nothing; a zero show one.
    EXPECT_EQ(logo->m_alphas, (std::vector<float>{1, 1}));
    EXPECT_TRUE(m_screen.state().m_logos.empty());
    EXPECT_EQ(m_screen.state().m_phase, 0);
    // The frame that removes the last logo also reports completion; no extra step is needed for
    // it.
    EXPECT_EQ(m_completions, 1);
    m_screen.on_calculate(1.0f);
    EXPECT_EQ(m_completions, 2);
}

TEST_F(LogoFaderTest, StepWithoutADrawChangesNothing) {
    auto logo = add(-1.0f);
    m_screen.on_calculate(1.0f);
    const float left = m_screen.state().m_time_left;
    m_screen.on_calculate(1.0f);
    EXPECT_EQ(m_screen.state().m_time_left, left);
    EXPECT_EQ(logo->m_updates.size(), 1u);
}

TEST_F(LogoFaderTest, AlphaAboveOneIsClamped) {
    m_screen.set_step_time(0.5f);
    // A step of 0.5 over a fade of 0.25 would give an alpha of 2, and the logo must be drawn with
    // 1.
    m_screen.set_fade_time(0.25f);
    auto logo = add(-1.0f);
    // The step overshoots the fade: time left ends below 0.
    frame();
    EXPECT_EQ(logo->m_alphas, std::vector<float>{1.0f});
    EXPECT_EQ(m_screen.state().m_phase, LogoFaderScreen::Impl::showing);
}

TEST_F(LogoFaderTest, SkipEmptiesTheQueueOnlyWhenSkippable) {
    add(-1.0f);
    frame();
    m_screen.set_skippable(false);
    // While skipping is off, the call keeps the logo in the queue and reports nothing.
    m_screen.state().skip();
    EXPECT_EQ(m_screen.state().m_logos.size(), 1u);
    EXPECT_EQ(m_completions, 0);

    m_screen.set_skippable(true);
    Input input;
    KeyPressEvent key(&input, 32, false);
    CancelControl& cancel = m_screen.state().m_cancel;
    ASSERT_TRUE(cancel.accept_event(key));
    cancel.handle_event(key);
    EXPECT_TRUE(m_screen.state().m_logos.empty());
    // A skip drops the logo without a fade-out and reports completion at once, with no further
    // frame.
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(m_screen.state().m_phase, LogoFaderScreen::Impl::fading_in);
}

} // namespace
