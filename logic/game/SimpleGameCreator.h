#pragma once
// The game creator of the game desktop: hands the level's game the callbacks through which the
// logic reaches the desktop, the catalogue questions, the campaign data and the level's name,
// and starts a level afresh or from its saved game. It keeps nothing but the desktop (and the
// level XML readers of the game being made): every answer is read from the desktop or the
// current player's progress when asked.
#include "logic/game/GameCreator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace tarvo::io {
class IStream;
}

namespace tarvo::game::logic {
class Game;
}

namespace tarvo::game::core {
class ObjsDataReader;
}

namespace tarvo::game::lib {
class ImagesCache;
}

namespace tarvo::popcap {
class AnimationData;
}

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

class SimpleGameCreator : public logic::GameCreator {
public:
    // The current player's campaign progress as the creator uses it.
    class PlayerProgress {
    public:
        virtual ~PlayerProgress() = default;
        virtual logic::CampaignProgressData* campaign_data() = 0;
        virtual int mode_index() = 0;
        // Lives and points go from level to level.
        virtual bool carry_lives_and_points() = 0;
        virtual std::pair<int, int> lives_and_points() = 0;
        virtual void reset_level_stats(int mode_index) = 0;
        virtual void set_level_stats_points(int mode_index, int points) = 0;
        virtual void set_level_stats_time(int mode_index, float time) = 0;
    };

    // What the creator reads of the game desktop it serves; the desktop implements it.
    class Desktop {
    public:
        virtual ~Desktop() = default;
        virtual logic::Game& game() = 0;
        // Makes and lists the renderer of a new logic object.
        virtual void create_obj_renderer(const boost::weak_ptr<logic::Obj>& obj) = 0;
        // Drops every renderer of the object and makes its renderer anew.
        virtual void reset_obj_renderer(logic::Obj* obj) = 0;
        virtual void on_obj_removed(const boost::weak_ptr<logic::Obj>& obj) = 0;
        // Broadcasts the packet on the bus, then reacts to it.
        virtual void process_game_action(const logic::GameAction& action) = 0;
        virtual math::Point2<float> mouse_position() = 0;
        // Raises "Can not find Renderer for MaterialObj" for an object without a renderer.
        virtual boost::shared_ptr<logic::Shape> obj_shape_function(logic::MaterialObj& obj) = 0;
        virtual boost::shared_ptr<logic::ObjsDataManager> objs_data_manager() = 0;
        // The level's catalogue reader, else the session's.
        virtual core::ObjsDataReader& objs_data_reader() = 0;
        virtual lib::ImagesCache& images_cache() = 0;
        virtual std::string level_name() = 0;
        // Null when no player progress exists.
        virtual PlayerProgress* player_progress() = 0;
    };

    explicit SimpleGameCreator(Desktop& desktop);
    ~SimpleGameCreator() override;

    // The desktop's game from the saved game; no mission is asked for.
    void load_game(io::IStream& saved);
    // A fresh level; carried lives and points, and the player's level statistics of the mode.
    void create_game();

    boost::shared_ptr<logic::Mission> create_mission() override;
    logic::GameObjHandler obj_created_handler() override;
    logic::GameObjChangedHandler obj_renderer_reset_handler() override;
    logic::GameObjHandler obj_removed_handler() override;
    logic::GameActionHandler action_handler() override;
    logic::GameMousePositionFunction mouse_position_function() override;
    logic::GameShapeFunction obj_shape_function() override;
    logic::GameImageParamsFunction image_params_function() override;
    logic::GamePresentationReader xml_presentation_name_function() override;
    logic::GameObjDataReader xml_obj_name_function() override;
    boost::shared_ptr<logic::ObjsDataManager> objs_data_manager() override;
    logic::CampaignProgressData* campaign_data() override;
    std::string level_name() override;

private:
    struct Holder;
    std::unique_ptr<Holder> m;
};

// The frame width and height of a presentation's picture and its junction point as a fraction
// of them, the picture loaded through an images cache of the call's own (nothing stays loaded);
// {128, 128, 0.5, 0.5} for a presentation the catalogue lacks, of an out type other than
// "usual" and "compound", or whose picture does not load.
logic::ObjDrawingImageParams presentation_image_params(const logic::ObjsDataManager& manager,
                                                       const std::string& presentation);

// A presentation's own frame layout of its picture: the "_anim.dat" beside it, else "num_rows"
// rows over the picture's columns. The picture, which the skin may share, is left as it is.
boost::shared_ptr<popcap::AnimationData> presentation_frames(const Sexy::Image& picture,
                                                             std::uint32_t num_rows);

} // namespace tarvo::game::gui
