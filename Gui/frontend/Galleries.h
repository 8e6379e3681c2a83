#pragma once
// The galleries: every completed hidden-object scene that fills the whole screen becomes a
// picture, shown small in a box on a room background with its caption and enlarged on a click.
// The manager ("menu/GalleriesManagerScreen") has a button per chapter; a gallery
// ("menu/GalleryScreen") shows one chapter's pictures, or every chapter's (-1), in the order the
// player completed the scenes, the room sliding sideways between pictures.
#include "Core/LevelActionDescriptor.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ControlGlide.h"
#include "support/ImagesCache.h"
#include "support/ValueMover.h"

#include <boost/optional.hpp>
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
class AnimationSpot;
class ImageTextPushButton;
class TextSpot;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

// The completed game action that is picture number index of the chapter (chapter < 0: of every
// chapter): walked in completion order, counting the game actions whose scene's first window is
// exactly the screen's size.
boost::optional<core::LevelActionID> gallery_picture_action(std::int32_t chapter,
                                                            std::int32_t index);
bool gallery_chapter_is_empty(std::int32_t chapter);
// For the main menu's gallery button.
bool gallery_has_pictures();
// The picture of the scene of a level file: the image of its backmost placed object; empty when
// that object has no image presentation or the level does not read.
boost::shared_ptr<Sexy::Image> level_picture(const std::string& level_name);
// The level file of a game action; empty for any other action.
std::string gallery_level_name(const core::LevelActionID& action);

class GalleriesManagerScreen : public BasicScreen {
public:
    static constexpr const char* skin_path_name = "menu/GalleriesManagerScreen";
    // The common skin's "enable" of the node (false when missing).
    static bool enabled();
    static boost::shared_ptr<GalleriesManagerScreen> create(popcap::ScreenSystem* system);
    explicit GalleriesManagerScreen(popcap::ScreenSystem* system);
    ~GalleriesManagerScreen() override;

    const std::vector<boost::shared_ptr<popcap::ImageTextPushButton>>& chapter_buttons() const {
        return m_chapters;
    }
    void on_back() override;

private:
    std::unique_ptr<popcap::ImageTextPushButton> m_back;
    std::vector<boost::shared_ptr<popcap::ImageTextPushButton>> m_chapters;
    lib::ImagesCache m_cache;
};

class GalleryScreen : public BasicScreen {
public:
    static constexpr const char* skin_path_name = "menu/GalleryScreen";
    enum PictureState : int {
        by_box = 0,
        by_screen = 1,
        from_box_to_screen = 2,
        from_screen_to_box = 3,
    };

    static boost::shared_ptr<GalleryScreen> create(popcap::ScreenSystem* system,
                                                   std::int32_t chapter);
    GalleryScreen(popcap::ScreenSystem* system, std::int32_t chapter);
    ~GalleryScreen() override;

    PictureState picture_state() const { return m_state; }
    bool sliding() const { return m_sliding; }
    std::int32_t picture_index() const { return m_index; }
    const std::wstring& caption() const;
    const math::RectI& box() const { return m_box; }
    popcap::ImageTextPushButton& next_button() { return *m_next; }
    popcap::ImageTextPushButton& prev_button() { return *m_prev; }
    // The background the current picture stands on: mirrored for odd pictures.
    Sexy::Image* current_background() const;
    // A click at a point of the screen, as the background's press hands it on.
    void click_at(const math::Point2<int>& p);
    // "/next" (+1) and "/prev" (-1).
    void slide(int direction);

    void on_calculate(float dt) override;
    void on_back() override;
    void on_click() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    void load_picture(std::int32_t index);
    void update_arrows();
    void start_zoom(PictureState state, float from, float to, const char* sound);
    void arrive(PictureState state, const char* sound);
    void place_zoom(float v);
    void draw_view(Sexy::Graphics& g, float shift);
    bool is_top() const;

    lib::ImagesCache m_cache;
    std::int32_t m_chapter;
    std::unique_ptr<popcap::ImageTextPushButton> m_back;
    std::unique_ptr<popcap::ImageTextPushButton> m_next;
    std::unique_ptr<popcap::ImageTextPushButton> m_prev;
    ControlGlide m_next_glide;
    ControlGlide m_prev_glide;
    boost::shared_ptr<Sexy::Image> m_background;
    std::unique_ptr<Sexy::MemoryImage> m_background_mirrored;
    boost::shared_ptr<Sexy::Image> m_picture;
    std::unique_ptr<Sexy::MemoryImage> m_box_image;
    math::RectI m_box;
    lib::ValueMover m_zoom;
    std::unique_ptr<popcap::AnimationSpot> m_zoom_spot;
    std::unique_ptr<popcap::TextSpot> m_caption;
    math::Point2<int> m_caption_at;
    std::int32_t m_index = 0;
    bool m_sliding = false;
    PictureState m_state = by_box;
    lib::ValueMover m_slide;
    std::unique_ptr<Sexy::MemoryImage> m_snapshot;
    int m_direction = 1;
};

} // namespace tarvo::game::gui
