#pragma once
// The demo level's game desktop with the level editor: "debug/@cheating" on and the editor's
// factory installed before the desktop is built, the demo folder current so that the object
// pictures load, the keys and presses sent through the desktop's input as the player makes them.
#include "Gui/screens/GameGuiFunctions.h"
#include "editor/EditorInterface.h"
#include "editor/MoveablePoint.h"
#include "logic/game/Game.h"
#include "logic/level/Place.h"
#include "platform/sexy/app/KeyCodes.h"
#include "tests/support/LevelPicturesFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {

using game::gui::EditorInterface;

class EditorFixture : public LevelPicturesFixture {
protected:
    void SetUp() override {
        set_cheating(true);
        game::gui::install_level_editor();
        LevelPicturesFixture::SetUp();
    }
    void TearDown() override {
        LevelPicturesFixture::TearDown();
        game::gui::set_level_editor_factory(game::gui::LevelEditorFactory());
        set_cheating(false);
    }
    static void set_cheating(bool on) {
        popcap::app_config_values().set("debug/@cheating", on);
        popcap::app_config_values().sync_values();
    }
    static void set_place_radius(float radius) {
        popcap::app_config_values().set("editor/@place_radius", radius);
        popcap::app_config_values().sync_values();
    }

    // The demo level at 1024 x 768 scrolled to its left end, its editor made, the mouse in the
    // middle.
    EditorInterface& start_editor_level() {
        demo_at_left_end();
        screen->control()->set_dimensions(math::Dimensions2<int>(W, H));
        move_mouse(512, 384);
        packets.clear();
        return editor();
    }
    EditorInterface& editor() {
        auto* editor = dynamic_cast<EditorInterface*>(desktop->level_editor());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    game::logic::Game& level() { return desktop->game(); }
    bool in_edit_mode() { return level().edit_mode() == 1; }

    void move_mouse(int x, int y) { system->input().set_cursor_position(math::Point2<int>(x, y)); }
    template <class Event, class... Args> bool send(Args... args) {
        Event event(&system->input(), args...);
        return bool(desktop->handle_event(event));
    }
    void press_key(int key) { send<popcap::KeyPressEvent>(key, false); }
    void left_press_at(int x, int y) {
        move_mouse(x, y);
        send<popcap::SelectPressEvent>();
    }
    void left_release() { send<popcap::SelectReleaseEvent>(); }
    void right_press_at(int x, int y) {
        move_mouse(x, y);
        send<popcap::ContextPressEvent>();
    }
    void right_release() { send<popcap::ContextReleaseEvent>(); }
    // One frame: the desktop's step, and the editor's own while enabled, as the framework
    // updates enabled controls.
    void frame() {
        desktop->calculate();
        if (desktop->level_editor() && editor().is_enabled())
            editor().on_update(0.01f);
    }
    // F4 into edit mode, then one frame.
    EditorInterface& enter_edit_mode() {
        EditorInterface& e = editor();
        if (!in_edit_mode())
            press_key(Sexy::VK_F4);
        EXPECT_TRUE(in_edit_mode());
        frame();
        return e;
    }
    // The demo level started with its editor in edit mode.
    EditorInterface& enter_edit_mode_of_demo() {
        start_editor_level();
        return enter_edit_mode();
    }
    // The point of a plane of window 0 that shows at a screen point (the planes scroll).
    math::Point2<float> plane_point(const math::Point2<float>& screen, int plane = 0) {
        const math::Point2<float> origin =
            game::gui::scene_to_screen(level(), 0, plane, math::Point2<float>());
        return {screen.x - origin.x, screen.y - origin.y};
    }
    // A place without object at a point of a plane of window 0.
    static game::logic::Place make_place(std::int32_t id, const math::Point2<float>& at,
                                         std::int32_t level_ = 1, std::int32_t plane = 0) {
        return game::logic::Place(id, game::logic::ObjPlacement(0, plane, at, level_, true));
    }
};

} // namespace tarvo::test
