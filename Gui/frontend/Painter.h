#pragma once
// The painting board of the main menu ("menu/main/Painter" of the common skin): the player picks
// a colour tube or an eraser and paints with the mouse; paint only takes where the board's mask
// is light (red + green + blue above 300), so the board can be a colouring page. The picture is
// the logged-in player's: saved as "Painter/<name>/image.png" in the product folder when the
// player logs off or the program exits, loaded again at log-in. Over paintable parts the system
// cursor gives way to the selected tube's own picture.
#include "logic/game/GamePacketClient.h"
#include "support/BrushParams.h"
#include "support/ImagesCache.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::popcap {
class Control;
class ImageTextPushButton;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class BasicScreen;
class InputControl;
class ScreenSystem;

class Painter {
public:
    struct Tube {
        int red = 0, green = 0, blue = 0;
        bool eraser = false;
        boost::shared_ptr<Sexy::Image> cursor;
        math::Point2<int> cursor_shift;
    };

    // Holds the node's resource group of the common skin while it lives; the clear button goes
    // under the parent.
    Painter(popcap::Control* parent, const std::string& node);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The rest of the set-up, on the main menu: input, packets, board, brushes, tubes.
    void attach(BasicScreen& screen);
    void update();
    void draw(Sexy::Graphics& g);
    // Shows the system cursor again when the board hid it.
    void restore_cursor();

    void select_tube(unsigned index);
    void clear();
    // False when a logged-in player's picture could not be written (the old file stays).
    bool save_image();
    void load_image();
    // The product folder + "Painter/" + the name made a safe folder name + "/image.png"; empty
    // when the result would not lie inside the product folder.
    static std::string image_path(const std::string& profile_name);
    // Where builds that named long profiles' folders by the standard library's hash kept the
    // picture; empty when the name gives the same folder either way.
    static std::string legacy_image_path(const std::string& profile_name);

    void on_press();
    void on_release();

    const std::vector<Tube>& tubes() const { return m_tubes; }
    unsigned selected_tube() const { return m_selected; }
    bool painting() const { return m_painting; }
    Sexy::MemoryImage& canvas() { return *m_canvas; }
    Sexy::MemoryImage& stroke_layer() { return *m_layer; }
    const math::RectI& board() const { return m_board; }
    bool cursor_hidden() const { return m_cursor_hidden; }

private:
    void on_profile_logged_in();
    void on_profile_logging_off();
    void commit_stroke();
    void stroke(const math::Point2<int>& from, const math::Point2<int>& to);
    bool paintable(int x, int y) const;
    math::Point2<int> mouse() const;
    std::string profile_name() const;
    void show_cursor(bool show);

    std::string m_node;
    std::unique_ptr<popcap::ImageTextPushButton> m_clear;
    std::vector<std::unique_ptr<popcap::ImageTextPushButton>> m_tube_buttons;
    std::unique_ptr<InputControl> m_input;
    BasicScreen* m_screen = nullptr;
    logic::GamePacketClient m_packets;
    lib::ImagesCache m_cache;
    math::RectI m_board;
    boost::shared_ptr<Sexy::Image> m_mask_image;
    Sexy::MemoryImage* m_mask = nullptr;
    std::unique_ptr<Sexy::MemoryImage> m_canvas;
    std::unique_ptr<Sexy::MemoryImage> m_layer;
    BrushParams m_brush;
    BrushParams m_eraser;
    boost::shared_ptr<const lib::BrushMask> m_brush_mask;
    boost::shared_ptr<const lib::BrushMask> m_eraser_mask;
    std::vector<Tube> m_tubes;
    boost::shared_ptr<Sexy::Image> m_lighting;
    unsigned m_selected = 0;
    bool m_painting = false;
    math::Point2<int> m_last_mouse;
    bool m_cursor_hidden = false;
};

// A profile name as one safe folder name: separators, "%", control characters, "." and ".."
// become "%XX" escapes and a name over 64 bytes keeps its first 47 and a stable digest of the
// whole (FNV-1a, in 16 hex digits); plain names stay as they are.
std::string safe_folder_name(const std::string& name);

} // namespace tarvo::game::gui
