/*
 * Starts new and saved games on the desktop's Game and passes itself to Game::create() as the
 * source of handlers, readers and data. The handlers forward to the desktop, so the logic needs no
 * knowledge of it. The XML readers are made when first asked for and dropped before each game. The
 * two functions at the end work out a presentation's frame size and junction point from its
 * picture.
 */
#include "logic/game/SimpleGameCreator.h"

#include "animation/AnimationData.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/level/ObjDrawingParams.h"
#include "logic/objects/ObjImages.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/tasks/Mission.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <optional>

namespace tarvo::game::gui {

using namespace logic;

// Holds the creator's state. The desktop is kept by reference and must outlive it.
struct SimpleGameCreator::Holder {
    explicit Holder(Desktop& d) : desktop(d) {}
    Desktop& desktop;
    // The two XML readers share one reading of the level file. They write into the catalogue
    // reader they were made over, which the desktop replaces when a level starts: so they are
    // made again for each game and whenever the desktop's reader is another one.
    std::optional<core::LevelXmlReaders> xml_readers;
    // Used just to compare addresses, never to reach the reader.
    const core::ObjsDataReader* bound = nullptr;

    const core::LevelXmlReaders& readers() {
        core::ObjsDataReader& current = desktop.objs_data_reader();
        if (!xml_readers || bound != &current) {
            xml_readers = core::level_xml_readers(current);
            bound = &current;
        }
        return *xml_readers;
    }
    // A new catalogue reader may be allocated at the address of the old one, where the comparison
    // in readers() would notice nothing. Dropping the pair before each game covers that case.
    void forget_readers() {
        xml_readers.reset();
        bound = nullptr;
    }
};

SimpleGameCreator::SimpleGameCreator(Desktop& desktop) : m(new Holder(desktop)) {}

SimpleGameCreator::~SimpleGameCreator() = default;

// Unlike create_game(), this leaves the player's progress alone: no lives are carried over and no
// statistics reset.
void SimpleGameCreator::load_game(io::IStream& saved) {
    m->forget_readers();
    m->desktop.game().create(*this, &saved);
}

void SimpleGameCreator::create_game() {
    Game& game = m->desktop.game();
    m->forget_readers();
    // The game has to be created before lives and points are set on it.
    game.create(*this);
    PlayerProgress* progress = m->desktop.player_progress();
    if (!progress)
        return;
    const int mode = progress->mode_index();
    // Lives and points are carried over in mode 0 alone.
    if (mode == 0 && progress->carry_lives_and_points()) {
        const std::pair<int, int> carried = progress->lives_and_points();
        game.set_lifes(carried.first);
        game.set_points(carried.second);
    }
    // The reset goes first, or it would wipe the two values stored after it. Points are read back
    // from the game, so carried points are part of the starting statistics.
    progress->reset_level_stats(mode);
    progress->set_level_stats_points(mode, game.points());
    progress->set_level_stats_time(mode, game.time());
}

boost::shared_ptr<Mission> SimpleGameCreator::create_mission() {
    return boost::make_shared<Mission>();
}

// The lambda captures the desktop and not this creator, so it may outlive the creator but not the
// desktop. The same holds for the other handlers that capture it.
GameObjHandler SimpleGameCreator::obj_created_handler() {
    Desktop& desktop = m->desktop;
    return [&desktop](const boost::weak_ptr<Obj>& obj) { desktop.create_obj_renderer(obj); };
}

GameObjChangedHandler SimpleGameCreator::obj_renderer_reset_handler() {
    Desktop& desktop = m->desktop;
    return [&desktop](Obj* obj) { desktop.reset_obj_renderer(obj); };
}

GameObjHandler SimpleGameCreator::obj_removed_handler() {
    Desktop& desktop = m->desktop;
    return [&desktop](const boost::weak_ptr<Obj>& obj) { desktop.on_obj_removed(obj); };
}

GameActionHandler SimpleGameCreator::action_handler() {
    Desktop& desktop = m->desktop;
    return [&desktop](const GameAction& action) { desktop.process_game_action(action); };
}

GameMousePositionFunction SimpleGameCreator::mouse_position_function() {
    Desktop& desktop = m->desktop;
    return [&desktop] { return desktop.mouse_position(); };
}

GameShapeFunction SimpleGameCreator::obj_shape_function() {
    Desktop& desktop = m->desktop;
    return [&desktop](MaterialObj& obj) { return desktop.obj_shape_function(obj); };
}

// Captures the shared pointer itself, which keeps this manager alive and in use even if the
// desktop later takes another. When there is none, a default-made manager stands in.
GameImageParamsFunction SimpleGameCreator::image_params_function() {
    const boost::shared_ptr<ObjsDataManager> manager = m->desktop.objs_data_manager();
    return [manager](const std::string& presentation) {
        return manager ? presentation_image_params(*manager, presentation)
                       : presentation_image_params(ObjsDataManager(), presentation);
    };
}

// Whichever of this and xml_obj_name_function() is asked first makes the pair, and the other then
// uses the same reading of the level file.
GamePresentationReader SimpleGameCreator::xml_presentation_name_function() {
    return m->readers().presentation;
}

GameObjDataReader SimpleGameCreator::xml_obj_name_function() {
    return m->readers().obj_data;
}

boost::shared_ptr<ObjsDataManager> SimpleGameCreator::objs_data_manager() {
    return m->desktop.objs_data_manager();
}

// Null when there is no player progress, so callers must allow for it.
CampaignProgressData* SimpleGameCreator::campaign_data() {
    PlayerProgress* progress = m->desktop.player_progress();
    return progress ? progress->campaign_data() : nullptr;
}

std::string SimpleGameCreator::level_name() {
    return m->desktop.level_name();
}

// Gives the size of one frame and the junction point as a share of it. Without usable data,
// picture or frames the answer is 128 by 128 with the junction in the middle.
ObjDrawingImageParams presentation_image_params(const ObjsDataManager& manager,
                                                const std::string& presentation) {
    const ObjDrawingImageParams fallback{math::Dimensions2<float>(128, 128),
                                         math::Vector2<float>(0.5f, 0.5f)};
    const boost::shared_ptr<PresentationData> data =
        manager.presentation_data(BasicStrDup<char>(presentation));
    if (!data || (data->out_type != presentation_data::out_usual &&
                  data->out_type != presentation_data::out_compound))
        return fallback;
    // Local to the call, so the cache itself keeps nothing for the next one.
    lib::ImagesCache cache;
    const lib::ImagesCache::ImagePtr image =
        cache.load_image(core::objects_image_path(data->file_name));
    if (!image)
        return fallback;
    const boost::shared_ptr<popcap::AnimationData> frames =
        presentation_frames(*image, data->num_rows);
    const math::Dimensions2<int> frame =
        frames ? frames->frame_size() : math::Dimensions2<int>(0, 0);
    // Also keeps the divisions below from dividing by zero.
    if (frame.width <= 0 || frame.height <= 0)
        return fallback;
    const float w = float(frame.width), h = float(frame.height);
    // For a frame of 64 by 32 and a junction point at (16, 24) the share is (0.25, 0.75).
    return ObjDrawingImageParams{
        math::Dimensions2<float>(w, h),
        math::Vector2<float>(data->junction_point.x / w, data->junction_point.y / h)};
}

// Frame data found for the picture's file wins over the plain grid, and num_rows is then ignored.
// A picture without a path goes straight to the grid.
boost::shared_ptr<popcap::AnimationData> presentation_frames(const Sexy::Image& picture,
                                                             std::uint32_t num_rows) {
    if (!picture.m_file_path.empty())
        if (auto optimized = popcap::load_animation_optimized_data(picture.m_file_path))
            return optimized;
    // Zero rows or columns become 1, so a picture with neither set counts as a single frame.
    const int rows = num_rows > 0 ? int(num_rows) : 1;
    return boost::make_shared<popcap::AnimationRegularData>(
        math::Dimensions2<int>(picture.GetWidth(), picture.GetHeight()),
        math::Dimensions2<int>(std::max(1, picture.m_num_cols), rows));
}

} // namespace tarvo::game::gui
