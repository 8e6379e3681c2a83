#pragma once
// The narrow view of the screen side that renderers, drawers and the in-level interface get
// when they must ask it something while they update or draw. The desktop answers for a running
// level; the dummy answers neutral values where none runs (menus, mini-games, tools).
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "support/Darkening.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

// The object drawer, defined with the object renderers (Gui/scene/objects/ObjDrawer.h).
class ObjDrawer;
// The level's screen data, which the game screen brings.
class GameScreenData;

// The lighting's light-source image and the desktop point where it is drawn.
struct LightImage {
    boost::shared_ptr<Sexy::Image> image;
    math::Point2<int> position;
};

class GameInterface {
public:
    using DarkeningRegistrar = boost::function<void(const boost::weak_ptr<lighting::Darkening>&)>;

    virtual ~GameInterface();

    virtual bool is_edit_mode() = 0;
    // The level's preloaded data; empty until the level starts.
    virtual boost::shared_ptr<GameScreenData>& preloaded_data() = 0;
    // Game seconds.
    virtual float game_time() = 0;
    // The drawer of the level object of that (interned) name; null when there is none.
    virtual ObjDrawer* obj_drawer(BasicStrDup<char> name) = 0;
    // Hands a darkening to the scene's lighting (the rain registers its own through it).
    virtual DarkeningRegistrar darkening_registrar() = 0;
    virtual LightImage light_image() = 0;
    virtual float cursor_speed() = 0;
    // Seconds an a3d presentation plays at least before the level may complete.
    virtual float a3d_play_time_min_before_level_complete() = 0;
};

class GameInterfaceDummy : public GameInterface {
public:
    bool is_edit_mode() override;
    // One empty pointer shared by every dummy.
    boost::shared_ptr<GameScreenData>& preloaded_data() override;
    float game_time() override;
    ObjDrawer* obj_drawer(BasicStrDup<char> name) override;
    // An empty function.
    DarkeningRegistrar darkening_registrar() override;
    // No image, at (0, 0).
    LightImage light_image() override;
    float cursor_speed() override;
    float a3d_play_time_min_before_level_complete() override;
};

} // namespace tarvo::game::gui
