// A question no native message box can show, asked over a headless screen stack: the screen
// comes up while the asker runs frames, and the answer is the button the player clicks; Enter
// and Esc press the default and the escape buttons; a second question from inside the frames
// comes up over the first; a frame that throws is not asked; an application that ends, or a
// stack cleared under the box, answers as a closed box.
#include "Gui/modal/MessageBoxScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"

#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/ScreenSkins.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;

class MessageBoxScreens : public ::testing::Test {
protected:
    void SetUp() override {
        test::ScreenSkins::Files files;
        files.layout = "<menu><message-box position=\"0; 0\" dimensions=\"480; 240\">"
                       "<yes dimensions=\"160; 44\"/><no dimensions=\"160; 44\"/>"
                       "<ok dimensions=\"160; 44\"/><cancel dimensions=\"160; 44\"/>"
                       "</message-box></menu>";
        skins = std::make_unique<test::ScreenSkins>(dir, &resources, files);
        system.set_session_controller(boost::make_shared<SessionControllerBase>(&system, nullptr));
        system.calculate(0);
    }
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        skins.reset();
    }

    MessageBoxScreen* shown() { return dynamic_cast<MessageBoxScreen*>(system.top_screen()); }
    // The button of an answer on the shown screen.
    popcap::ImageTextPushButton* button(int answer) {
        for (popcap::Control* c : shown()->control()->children())
            if (auto* b = dynamic_cast<popcap::ImageTextPushButton*>(c))
                if (b->skin_path() == std::string(MessageBoxScreen::skin_path_name) + "/" +
                                          message_box_button_name(answer))
                    return b;
        return nullptr;
    }
    void click_at(const math::Point2<int>& p) {
        const std::uint32_t at = Sexy::make_lparam(p.x, p.y);
        system.process_message(Sexy::WM_MOUSEMOVE, 0, at);
        system.process_message(Sexy::WM_LBUTTONDOWN, 0, at);
        system.process_message(Sexy::WM_LBUTTONUP, 0, at);
    }
    // One frame of an application whose player acts on the shown screen at the third frame.
    std::function<bool()> frames(std::function<void()> act) {
        return [this, act] {
            system.calculate(0.01f);
            if (++frame == 3 && act)
                act();
            return frame < 100;
        };
    }

    test::TempFolder dir;
    test::FakeSkinResources resources;
    std::unique_ptr<test::ScreenSkins> skins;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app, nullptr, nullptr};
    int frame = 0;
};

TEST_F(MessageBoxScreens, TheAnswerIsTheButtonTheClickHits) {
    const os::MessageBoxRequest request{"Clear \xe2\xf1\xe5\xec?", "Question",
                                        os::mb_yesno | os::mb_iconquestion};
    std::wstring title, text;
    math::Point2<int> yes_at, no_at;
    const int answer = ask_on_screens(&system, request, frames([&] {
        ASSERT_NE(shown(), nullptr);
        EXPECT_TRUE(shown()->is_modal());
        title = shown()->title().text();
        text = shown()->text().text();
        ASSERT_NE(button(os::id_yes), nullptr);
        ASSERT_NE(button(os::id_no), nullptr);
        yes_at = button(os::id_yes)->position();
        no_at = button(os::id_no)->position();
        const math::Point2<int> no = button(os::id_no)->absolute_position();
        click_at({no.x + 80, no.y + 22});
    }));
    EXPECT_EQ(answer, os::id_no);
    EXPECT_EQ(title, L"Question");
    EXPECT_EQ(text, L"Clear \u0432\u0441\u0435\u043c?") << "windows-1251 text";
    // Side by side on the dialog's foot, centred: (480 - 160 - 20 - 160) / 2.
    EXPECT_EQ(yes_at.x, 70);
    EXPECT_EQ(no_at.x, 250);
    EXPECT_EQ(yes_at.y, 240 - 30 - 44);
    EXPECT_EQ(no_at.y, yes_at.y);
    EXPECT_EQ(system.top_screen(), nullptr) << "closed before the answer is returned";
    EXPECT_FALSE(system.has_pending_commands());
}

TEST_F(MessageBoxScreens, EnterAndEscPressTheDefaultAndTheEscapeButtons) {
    struct Case {
        unsigned style;
        int key;
        int answer;
    };
    const Case table[] = {
        {os::mb_yesno | os::mb_defbutton2, Sexy::VK_RETURN, os::id_no},
        {os::mb_okcancel, Sexy::VK_RETURN, os::id_ok},
        {os::mb_okcancel, Sexy::VK_ESCAPE, os::id_cancel},
        {os::mb_ok, Sexy::VK_ESCAPE, os::id_ok},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.style);
        frame = 0;
        const int answer = ask_on_screens(&system, {"t", "c", c.style}, frames([&] {
            ASSERT_NE(shown(), nullptr);
            if (c.key == Sexy::VK_RETURN)
                shown()->on_forward();
            else
                shown()->on_back();
        }));
        EXPECT_EQ(answer, c.answer);
    }
    // A yes-no box has no escape button: Esc leaves it open, the click answers.
    frame = 0;
    const int answer = ask_on_screens(&system, {"t", "c", os::mb_yesno}, [&] {
        system.calculate(0.01f);
        if (++frame == 3)
            shown()->on_back();
        if (frame == 5) {
            EXPECT_NE(shown(), nullptr) << "still asking";
            const math::Point2<int> p = button(os::id_yes)->absolute_position();
            click_at({p.x + 5, p.y + 5});
        }
        return frame < 100;
    });
    EXPECT_EQ(answer, os::id_yes);
}

// A question asked from inside the frames of another comes up over it, takes the clicks and is
// answered first; the first is still there to be answered after it.
TEST_F(MessageBoxScreens, AQuestionAskedWhileOneIsOpenComesUpOverItAndIsAnsweredFirst) {
    int inner = 0, inner_frame = 0;
    std::vector<std::wstring> stacked_texts;
    std::wstring after_inner;
    const int outer = ask_on_screens(&system, {"outer", "c", os::mb_okcancel}, frames([&] {
        MessageBoxScreen* first = shown();
        ASSERT_NE(first, nullptr);
        inner = ask_on_screens(&system, {"inner", "c", os::mb_yesno}, [&] {
            system.calculate(0.01f);
            if (++inner_frame == 3) {
                for (screens::Screen* s : system.stack())
                    if (auto* box = dynamic_cast<MessageBoxScreen*>(s))
                        stacked_texts.push_back(box->text().text());
                first->on_forward(); // Enter meant for the box beneath: nothing
                const math::Point2<int> no = button(os::id_no)->absolute_position();
                click_at({no.x + 5, no.y + 5});
            }
            return inner_frame < 100;
        });
        after_inner = shown() ? shown()->text().text() : L"";
        const math::Point2<int> cancel = button(os::id_cancel)->absolute_position();
        click_at({cancel.x + 5, cancel.y + 5});
    }));
    EXPECT_EQ(stacked_texts, (std::vector<std::wstring>{L"outer", L"inner"}));
    EXPECT_EQ(inner, os::id_no);
    EXPECT_EQ(after_inner, L"outer") << "still asked once the inner one is answered";
    EXPECT_EQ(outer, os::id_cancel) << "the click's, not the default";
    EXPECT_EQ(system.top_screen(), nullptr);
}

// Code that asks in every frame nests its questions only so deep; the rest take their defaults.
TEST_F(MessageBoxScreens, QuestionsAskedInEveryFrameNestOnlySoDeep) {
    int depth = 0, deepest = 0, refused = 0, frames_run = 0;
    std::function<bool()> asking_frame = [&] {
        system.calculate(0.01f);
        ++depth;
        deepest = std::max(deepest, depth);
        if (ask_on_screens(&system, {"again", "c", os::mb_ok}, asking_frame) ==
            os::message_box_not_asked)
            ++refused;
        --depth;
        return ++frames_run < 200;
    };
    ask_on_screens(&system, {"first", "c", os::mb_ok}, asking_frame);
    EXPECT_EQ(deepest, 8);
    EXPECT_GT(refused, 0);
    system.pop_all_screens();
    system.calculate(0);
}

// A question of another thread waits on the loop's thread, comes up on the screens there and
// takes the player's click, not the default, back to the thread that asked.
TEST_F(MessageBoxScreens, AnotherThreadsQuestionIsAnsweredOnTheScreensByAClick) {
    test::ScopedEnv native_off("TARVO_NATIVE_MESSAGE_BOX", "0");
    std::wstring text;
    const os::MessageBoxHook previous =
        os::set_message_box_asker([this, &text](const os::MessageBoxRequest& request) {
            frame = 0;
            return ask_on_screens(&system, request, frames([this, &text] {
                text = shown()->text().text();
                const math::Point2<int> no = button(os::id_no)->absolute_position();
                click_at({no.x + 5, no.y + 5});
            }));
        });
    std::atomic<int> answer{0};
    std::thread worker([&answer] {
        answer = os::message_box(nullptr, "Overwrite?", "Confirmation",
                                 os::mb_yesno | os::mb_defbutton1);
    });
    for (int i = 0; i < 10000 && answer == 0; ++i) {
        system.calculate(0.01f);
        os::serve_posted_message_boxes();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    os::set_message_box_asker(previous);
    EXPECT_EQ(answer, os::id_no);
    EXPECT_EQ(text, L"Overwrite?");
}

TEST_F(MessageBoxScreens, WhatCannotBeAskedOnTheScreensIsLeftToTheDefault) {
    // A frame that throws: the screen is taken back.
    frame = 0;
    EXPECT_EQ(ask_on_screens(&system, {"t", "c", os::mb_ok},
                             frames([] { throw std::runtime_error("draw failed"); })),
              os::message_box_not_asked);
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), nullptr);

    // The application ends while asking: as a box closed without a button.
    frame = 0;
    EXPECT_EQ(ask_on_screens(&system, {"t", "c", os::mb_yesnocancel}, frames({})), os::id_cancel);

    // No screens yet.
    EXPECT_EQ(ask_on_screens(nullptr, {"t", "c", os::mb_ok}, [] { return true; }),
              os::message_box_not_asked);
}

} // namespace
