#pragma once
// What the game desktop asks of the level editor, which lives in a library above the game
// screen: the desktop makes it through the factory the program installs, only under
// "debug/@cheating", and hands it keys, presses and the draw after the scene in edit mode.
#include <boost/function.hpp>

#include <cstdint>
#include <memory>

namespace Sexy {
class Graphics;
}
namespace tarvo::popcap {
class Control;
}

namespace tarvo::game::gui {

class EditorDialogLibrary;
class GameDesktop;

class LevelEditor {
public:
    virtual ~LevelEditor();

    // The editor's control, a child of the desktop.
    virtual popcap::Control& control() = 0;
    // The address of the record handed to the dialog library (EditorDialogData).
    virtual void* dialog_record() = 0;

    // Keys, as the desktop routes them; true when the editor took the key.
    virtual bool on_key(int key) = 0;
    // Whether one of the editor's child controls holds the keyboard focus.
    virtual bool child_has_focus() const = 0;

    virtual void on_select_press() = 0;
    virtual void on_scene_press() = 0;
    virtual void on_select_release() = 0;
    virtual void on_context_press() = 0;
    virtual void on_context_release() = 0;
    // After the desktop switched a dynamic object's state under the mouse.
    virtual void reselect_place() = 0;
    // Whether the mouse is over the editor's visible control.
    virtual bool is_mouse_over() const = 0;

    // After the scene in edit mode; outside it only the mouse is remembered.
    virtual void draw(Sexy::Graphics& g) = 0;
    // The lowest layer the renderers show while editing (none: every layer).
    virtual std::int32_t lowest_layer() const = 0;
    // Before the level is left, restarted or another one opened: with unsaved edits in edit mode
    // the author is asked to save, discard or stay; false means stay.
    virtual bool may_leave_level() { return true; }
    // The desktop's dialog library, which edit mode and F5 show and hide; it outlives the editor.
    virtual void set_dialog_library(EditorDialogLibrary* /*library*/) {}
};

using LevelEditorFactory = boost::function<std::unique_ptr<LevelEditor>(GameDesktop&)>;
// Installed by the program; without one no desktop has an editor.
void set_level_editor_factory(const LevelEditorFactory& factory);
const LevelEditorFactory& level_editor_factory();

} // namespace tarvo::game::gui
