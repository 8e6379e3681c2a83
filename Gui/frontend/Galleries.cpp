/*
 * Turns the player's completed game actions into numbered pictures and shows them on two screens,
 * a chapter menu and the gallery it pushes. A picture number is resolved by walking the progress
 * afresh, then the level's object data is loaded just far enough to extract one image. In the
 * gallery, clicks start or cut short a zoom between box and full screen, while the arrows start a
 * slide. Both are stepped in on_calculate and drawn from the same state, and a running slide
 * suspends the zoom and ignores clicks. The box must be known before the first picture loads.
 */
#include "Gui/frontend/Galleries.h"

#include "Core/CampaignBase.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Session.h"
#include "Gui/render/GameInterface.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "Gui/scene/presentation/PresentationDrawerImage.h"
#include "Gui/screens/BoxZoom.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "popcap/gui/AnimationSpot.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <exception>

namespace tarvo::game::gui {

namespace {

using popcap::config_screen_lx;
using popcap::config_screen_ly;

const std::string manager_node = GalleriesManagerScreen::skin_path_name;
const std::string gallery_node = GalleryScreen::skin_path_name;
const lib::ValueMoverParams zoom_motion(2, 1, 2);

// Null when there is no session, no current player or no progress. The pointer is borrowed, so
// callers use it at once and don't store it.
core::CampaignProgressBase* current_progress() {
    core::Session* s = session();
    core::CampaignPlayer* player = s ? s->current_player() : nullptr;
    return player ? player->progress().get() : nullptr;
}

void play_once(const std::string& name) {
    popcap::play_sound(name, false, false);
}

// A prefix rather than a folder: a state's name is appended, so "by_box" gives
// "data/Sound/Game/GalleryScreen/picture_state__by_box".
const std::string sound_folder = "data/Sound/Game/GalleryScreen/picture_state__";

// The mirrored copy of an image, left to right.
std::unique_ptr<Sexy::MemoryImage> mirrored(Sexy::Image& image) {
    // The image is first drawn into a memory image because its pixels are read through GetBits,
    // which a plain Image does not offer. The graphics context is confined to its own block so
    // that it is gone before the pixels are read.
    Sexy::MemoryImage source;
    source.Create(image.GetWidth(), image.GetHeight());
    source.Clear();
    {
        Sexy::Graphics g(&source);
        g.DrawImage(&image, 0, 0);
    }
    auto out = std::make_unique<Sexy::MemoryImage>();
    const int w = image.GetWidth(), h = image.GetHeight();
    out->Create(w, h);
    const std::uint32_t* from = source.GetBits();
    std::uint32_t* to = out->GetBits();
    // Rows stay in place and columns are reversed: with w = 4, column 0 takes column 3 and column
    // 1 takes column 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            to[y * w + x] = from[y * w + (w - 1 - x)];
    // The pixels were written directly, so the image has to be told that they changed; otherwise a
    // cached form of it could still be drawn.
    out->BitsChanged();
    return out;
}

// The whole image scaled into the rectangle, without the colour of the context.
void draw_scaled(Sexy::Graphics& g, Sexy::Image& image, const Sexy::Rect& to) {
    // The colorize flag is put back afterwards, so the caller's context leaves as it came. Width
    // and height are scaled independently, which means the picture is stretched when the rectangle
    // has other proportions.
    const bool colorize = g.GetColorizeImages();
    g.SetColorizeImages(false);
    g.DrawImage(&image, to, Sexy::Rect(0, 0, image.GetWidth(), image.GetHeight()));
    g.SetColorizeImages(colorize);
}

} // namespace

// Empty also when there is no campaign or the action index lies outside the level's list, so
// callers need only the one test for "not a picture". The descriptor's type and the class of its
// data must both say that it is a game.
std::string gallery_level_name(const core::LevelActionID& action) {
    core::Session* s = session();
    core::CampaignBase* campaign = s ? s->campaign() : nullptr;
    if (!campaign)
        return std::string();
    const core::LevelActions& actions = campaign->level_actions(action.level_id);
    if (action.level_action_index < 0 || std::size_t(action.level_action_index) >= actions.size())
        return std::string();
    const core::LevelActionDescriptor& descriptor = actions[std::size_t(action.level_action_index)];
    const auto* game = dynamic_cast<const core::LevelActionData_Game*>(descriptor.data.get());
    return descriptor.type == core::LevelActionDescriptor::game && game ? game->fname
                                                                        : std::string();
}

// Nothing is cached: each call walks the completed actions from the start and asks for the window
// size of each candidate until the number is reached. The chapter and name tests come first so
// that the level file is consulted only for game actions of the right chapter. A negative index
// matches nothing.
boost::optional<core::LevelActionID> gallery_picture_action(std::int32_t chapter,
                                                            std::int32_t index) {
    core::Session* s = session();
    core::CampaignBase* campaign = s ? s->campaign() : nullptr;
    core::CampaignProgressBase* progress = current_progress();
    if (!campaign || !progress)
        return boost::none;
    const math::Vector2<int> screen(config_screen_lx.value(), config_screen_ly.value());
    // Counts accepted pictures only, starting before the first. If the completed scenes are small,
    // full, full, then index 1 skips the small one, counts 0 at the second and returns the third.
    std::int32_t i = -1;
    for (const core::LevelActionID& action : progress->level_actions_completed()) {
        if (chapter >= 0 && campaign->chapter_index(action.level_id) != chapter)
            continue;
        const std::string name = gallery_level_name(action);
        if (name.empty())
            continue;
        const math::Vector2<int> window =
            logic::read_level_window_size(core::level_path(name) + ".xml");
        if (window.x != screen.x || window.y != screen.y)
            continue;
        if (++i == index)
            return action;
    }
    return boost::none;
}

// Looks for picture 0, so the walk stops at the first match instead of counting the chapter's
// pictures.
bool gallery_chapter_is_empty(std::int32_t chapter) {
    return !gallery_picture_action(chapter, 0);
}

bool gallery_has_pictures() {
    return bool(gallery_picture_action(-1, 0));
}

// Loads the level's object data and markings without starting the level, picks one placed object
// and builds a drawer for its first presentation to get at the image. An exception derived from
// std::exception is logged and becomes null, so an unreadable level leaves the gallery without a
// picture rather than ending it.
boost::shared_ptr<Sexy::Image> level_picture(const std::string& level_name) {
    const std::string path = core::level_path(level_name);
    try {
        core::ObjsDataReader reader;
        // The level's objects are loaded into a local reader that starts from the session's data,
        // so browsing the gallery does not add them to the session's own reader.
        const core::ObjsDataReader& session_reader = objs_data_reader();
        if (session_reader.objs_data())
            reader.copy_from(session_reader);
        logic::ObjsDataManager objs(reader.objs_data());
        reader.try_load_level_objs(logic::LevelMarkingData::level_data_files(path));
        logic::LevelLoadData data{path, objs, {}, {}, {}};
        core::bind_level_readers(data, reader);
        logic::LevelMarkingData marking;
        marking.load(data);
        // The scene's backmost placed object: the lowest drawing level of a first placement.
        const logic::Place* back = nullptr;
        for (const logic::Place& place : marking.m_places) {
            const logic::ObjCreationData& created = place.m_obj_creation_data;
            if (created.obj_name.empty() || created.positions.empty())
                continue;
            // The comparison is strict, so the earlier place wins a tie: with levels 5, 2, 2 the
            // second place is kept. Only the first position of a place counts, and places without
            // a name or position were passed over above.
            if (!back ||
                created.positions.front().level < back->m_obj_creation_data.positions.front().level)
                back = &place;
        }
        if (!back)
            return nullptr;
        const auto obj = objs.obj_data(back->m_obj_creation_data.obj_name);
        if (!obj || obj->presentation_names().empty())
            return nullptr;
        const auto presentation = objs.presentation_data(obj->presentation_names().front());
        if (!presentation)
            return nullptr;
        // The dummy interface, the cache and the drawer live only for this call. The image is
        // returned as a shared pointer, which keeps it alive after they are gone.
        GameInterfaceDummy dummy;
        lib::ImagesCache cache;
        const boost::shared_ptr<PresentationDrawer> drawer =
            create_presentation_drawer(dummy, presentation, ImageTransform(), {}, &cache, false);
        if (!drawer)
            return nullptr;
        // The picture is the drawer's prepared image, made here as the level's loading would.
        if (const auto prepared = create_precompute_data(*presentation, ImageTransform()))
            drawer->set_precompute_data(*prepared);
        // Only an image drawer has a single picture to give; a presentation of another kind ends
        // in null here.
        const auto* image = dynamic_cast<const PresentationDrawerImage*>(drawer.get());
        return image ? image->image() : nullptr;
    } catch (const std::exception& e) {
        log_warning_channel.record()
            << "Gallery: no picture of " << path << ": " << e.what() << std::endl;
        return nullptr;
    }
}

// The manager.

bool GalleriesManagerScreen::enabled() {
    popcap::Skin* common = popcap::common_skin();
    return common && common->bool_value(manager_node, "enable", false);
}

boost::shared_ptr<GalleriesManagerScreen>
GalleriesManagerScreen::create(popcap::ScreenSystem* system) {
    return boost::make_shared<GalleriesManagerScreen>(system);
}

// Chapter buttons are numbered from 0 and end at the first node without a "position", so a skin
// with chapter_0, chapter_1 and chapter_3 gets two buttons. Without a skin there are none.
GalleriesManagerScreen::GalleriesManagerScreen(popcap::ScreenSystem* system)
    : BasicScreen(system, skin_path_name) {
    m_back = std::make_unique<popcap::ImageTextPushButton>(control(), manager_node + "/back");
    m_back->set_on_click([this] { on_back(); });
    popcap::Skin* skin = popcap::skin();
    for (std::int32_t n = 0; skin; ++n) {
        const std::string node = manager_node + "/chapter_" + std::to_string(n) + "_button";
        if (!skin->value_exists(node, "position"))
            break;
        auto button = boost::make_shared<popcap::ImageTextPushButton>(control(), node);
        popcap::ScreenSystem* screens = system;
        // The screen system and the number are captured by value, because n changes as the loop
        // goes on. The gallery is made only at the click, and not at all without a session
        // controller.
        button->set_on_click([screens, n] {
            if (SessionControllerBase* controller = session_controller_of(screens))
                controller->push_screen(GalleryScreen::create(screens, n));
        });
        // Decided once, when the menu is built; a chapter with no picture keeps its button but
        // disabled.
        button->set_enabled(!gallery_chapter_is_empty(n));
        m_chapters.push_back(button);
    }
}

GalleriesManagerScreen::~GalleriesManagerScreen() = default;

namespace {

// Esc and "/back": the top screen closes, unless a screen change is on its way.
void close_if_top(BasicScreen& screen) {
    popcap::ScreenSystem* system = screen.screen_system();
    if (!system || !system->is_queue_empty() || system->top_screen() != &screen)
        return;
    if (SessionControllerBase* controller = session_controller_of(system))
        controller->pop_screen();
}

} // namespace

void GalleriesManagerScreen::on_back() {
    close_if_top(*this);
}

// The gallery.

boost::shared_ptr<GalleryScreen> GalleryScreen::create(popcap::ScreenSystem* system,
                                                       std::int32_t chapter) {
    return boost::make_shared<GalleryScreen>(system, chapter);
}

// Order matters here: the glides take raw pointers to the arrow buttons, so the buttons are made
// first, and load_picture sizes its small copy from m_box, so the box is read before it. The
// glides are declared after the buttons and are therefore destroyed before them.
GalleryScreen::GalleryScreen(popcap::ScreenSystem* system, std::int32_t chapter)
    : BasicScreen(system, skin_path_name), m_chapter(chapter),
      m_zoom_spot(std::make_unique<popcap::AnimationSpot>()),
      m_caption(std::make_unique<popcap::TextSpot>()) {
    m_back = std::make_unique<popcap::ImageTextPushButton>(control(), gallery_node + "/back");
    m_back->set_on_click([this] { on_back(); });
    m_next = std::make_unique<popcap::ImageTextPushButton>(control(), gallery_node + "/next");
    m_next->set_on_click([this] { slide(1); });
    m_prev = std::make_unique<popcap::ImageTextPushButton>(control(), gallery_node + "/prev");
    m_prev->set_on_click([this] { slide(-1); });
    popcap::Skin* skin = popcap::skin();
    popcap::Skin* common = popcap::common_skin();
    if (skin) {
        const auto by_screen = [&](const std::string& node) {
            const std::string text = skin->string_value(node, "position_when_picture_by_screen");
            const math::Vector2<int> v = lib::string_to_vector2i(text, true);
            return math::Point2<int>(v.x, v.y);
        };
        // The arrows glide with the same motion parameters as the picture's zoom. Without a skin
        // both glides stay default-constructed.
        m_next_glide =
            ControlGlide(m_next.get(), by_screen(gallery_node + "/next"), zoom_motion, true);
        m_prev_glide =
            ControlGlide(m_prev.get(), by_screen(gallery_node + "/prev"), zoom_motion, true);
    }
    // A chapter's own background is tried first. The gallery of every chapter (-1), or a chapter
    // whose image does not load, falls back to the name in the common skin.
    if (chapter >= 0)
        m_background = m_cache.load_image("data/Gui/Screens/GalleryScreen/background_for_chapter_" +
                                          std::to_string(chapter));
    if (!m_background && common) {
        const std::string name = common->string_value(gallery_node, "background_image");
        if (!name.empty())
            m_background = m_cache.load_image(name);
    }
    if (m_background)
        m_background_mirrored = mirrored(*m_background);
    if (common) {
        const std::string box = gallery_node + "/picture_box_dst";
        const math::Point2<int> at = common->position(box);
        const math::Dimensions2<int> size = common->dimensions(box);
        // Turns position and size into edges, with a negative size counted as 0: position (100,
        // 80) and size 300 x 200 give 100, 80, 400, 280.
        m_box = {at.x, at.y, at.x + std::max(0, size.width), at.y + std::max(0, size.height)};
        const std::string text = gallery_node + "/text";
        m_caption->set_break_words(false);
        m_caption_at = common->position(text);
        m_caption->set_position(m_caption_at);
        m_caption->set_size(common->dimensions(text));
        m_caption->set_color(common->color(text));
        m_caption->set_font(common->font_by_node(text + "/font"));
        m_caption->set_alignment(1);
        m_caption->set_rect_alignment_hor(1);
    }
    load_picture(0);
    update_arrows();
}

GalleryScreen::~GalleryScreen() = default;

const std::wstring& GalleryScreen::caption() const {
    return m_caption->text();
}

// Alternating the room with its mirror image makes neighbouring views meet on the same column of
// pixels, so no seam shows while they slide past.
Sexy::Image* GalleryScreen::current_background() const {
    if (m_index % 2 != 0 && m_background_mirrored)
        return m_background_mirrored.get();
    return m_background.get();
}

bool GalleryScreen::is_top() const {
    popcap::ScreenSystem* system = screen_system();
    return system && system->top_screen() == this;
}

// Replaces the picture and, if there is one, its copy at box size. The scaling is done once here,
// so a frame with the picture at rest in the box only draws the prepared copy.
void GalleryScreen::load_picture(std::int32_t index) {
    const boost::optional<core::LevelActionID> action = gallery_picture_action(m_chapter, index);
    const std::string name = action ? gallery_level_name(*action) : std::string();
    m_picture = name.empty() ? nullptr : level_picture(name);
    if (m_picture) {
        if (!m_box_image)
            m_box_image = std::make_unique<Sexy::MemoryImage>();
        m_box_image->Create(m_box.right - m_box.left, m_box.bottom - m_box.top);
        m_box_image->Clear();
        Sexy::Graphics g(m_box_image.get());
        draw_scaled(g, *m_picture,
                    Sexy::Rect(0, 0, m_box_image->GetWidth(), m_box_image->GetHeight()));
    }
    popcap::Skin* skin = popcap::skin();
    const std::string key = "menu/ScalingGameScreen/" + name;
    if (skin && !name.empty() && skin->text_exists(key))
        m_caption->set_text(skin->text(key));
}

// These two tests are what keep m_index in range, since slide does not check it. With three
// pictures, index 2 looks for number 3, finds none and disables "/next"; index 0 disables "/prev".
void GalleryScreen::update_arrows() {
    m_prev->set_enabled(m_index > 0);
    m_next->set_enabled(bool(gallery_picture_action(m_chapter, m_index + 1)));
}

// Freezes the present view in a snapshot, then switches to the new picture and lets both move. A
// request during a running slide is dropped.
void GalleryScreen::slide(int direction) {
    if (m_sliding)
        return;
    if (!m_snapshot) {
        const math::Dimensions2<int> size = control_size();
        m_snapshot = std::make_unique<Sexy::MemoryImage>();
        m_snapshot->Create(size.width, size.height);
    }
    m_snapshot->Clear();
    {
        Sexy::Graphics g(m_snapshot.get());
        // Must run before m_sliding, m_index and the picture change: the drawing then takes its
        // resting branch and records the old view unshifted.
        on_screen_control_draw(&g);
    }
    m_sliding = true;
    popcap::Skin* common = popcap::common_skin();
    const lib::ValueMoverParams motion =
        common ? lib::read_mover_params_skin(*common,
                                             gallery_node + "/room_movement/MovementLineParams")
               : lib::ValueMoverParams(100, 100, 100);
    // The value runs from the direction to 0, so the new view enters from the right for +1 and
    // from the left for -1, and ends at no shift.
    m_slide.start(float(direction), 0, motion);
    m_index += direction;
    m_direction = direction;
    load_picture(m_index);
    // Both arrows stay disabled during the slide; on_calculate calls update_arrows once it is
    // complete.
    m_next->set_enabled(false);
    m_prev->set_enabled(false);
}

// v is 1 with the picture in the box and 0 with it filling the screen; box_zoom_place turns the
// values between into a scale and a position.
void GalleryScreen::place_zoom(float v) {
    const BoxZoomPlace place = m_picture ? box_zoom_place(float(m_picture->GetWidth()),
                                                          float(m_picture->GetHeight()), m_box, v)
                                         : BoxZoomPlace();
    m_zoom_spot->set_scale(place.scale);
    m_zoom_spot->set_float_position(place.position.x, place.position.y);
}

// Prepares the spot completely, including its place at the starting value, so that the first frame
// drawn after the click already shows the picture where the zoom begins. The arrows start gliding
// at the same moment.
void GalleryScreen::start_zoom(PictureState state, float from, float to, const char* sound) {
    m_state = state;
    m_zoom.start(from, to, zoom_motion);
    m_zoom_spot->set_image(m_picture.get());
    m_zoom_spot->set_play_time(1);
    m_zoom_spot->set_loop(true);
    m_zoom_spot->set_float_position(0, 0);
    m_zoom_spot->play();
    m_zoom_spot->on_update(0);
    place_zoom(from);
    m_next_glide.start();
    m_prev_glide.start();
    play_once(sound_folder + sound);
}

// Reached both when the zoom completes and when a click cuts it short. Finishing the glides covers
// the second case, where the arrows are still on their way; the next start_zoom sets the zoom's
// range anew.
void GalleryScreen::arrive(PictureState state, const char* sound) {
    m_state = state;
    m_next_glide.finish();
    m_prev_glide.finish();
    play_once(sound_folder + sound);
}

// In the box, only a click inside it counts, with the right and bottom edges excluded. In the
// other states the point is irrelevant: full screen starts the way back, and a click during a zoom
// jumps to its end.
void GalleryScreen::click_at(const math::Point2<int>& p) {
    if (!is_top() || m_sliding)
        return;
    switch (m_state) {
    case by_box:
        if (p.x >= m_box.left && p.x < m_box.right && p.y >= m_box.top && p.y < m_box.bottom)
            start_zoom(from_box_to_screen, 1, 0, "from_box_to_screen");
        break;
    case from_box_to_screen:
        arrive(by_screen, "by_screen");
        break;
    case by_screen:
        start_zoom(from_screen_to_box, 0, 1, "from_screen_to_box");
        break;
    case from_screen_to_box:
        arrive(by_box, "by_box");
        break;
    }
}

void GalleryScreen::on_click() {
    ScreenSystem* system = game_screen_system(screen_system());
    click_at(system ? system->mouse_position() : math::Point2<int>());
}

void GalleryScreen::on_back() {
    close_if_top(*this);
}

void GalleryScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    // Zoom and slide never advance in the same step. The arrows' glides below advance in either
    // case.
    if (!m_sliding) {
        if (m_state == from_box_to_screen || m_state == from_screen_to_box) {
            m_zoom.update(dt);
            m_zoom_spot->on_update(dt);
            place_zoom(m_zoom.m_value);
            if (m_zoom.m_complete) {
                if (m_state == from_box_to_screen)
                    arrive(by_screen, "by_screen");
                else
                    arrive(by_box, "by_box");
            }
        }
    } else {
        m_slide.update(dt);
        const float v = m_slide.m_value;
        // The caption has to be moved here because draw_view draws it without a shift. It follows
        // the new view: with a screen 1024 wide and v = 0.25 it stands 256 to the right of its
        // place, and at v = 0 it is back.
        m_caption->set_position(
            {m_caption_at.x + int(std::trunc(v * float(config_screen_lx.value()))),
             m_caption_at.y});
        if (m_slide.m_complete) {
            m_sliding = false;
            update_arrows();
        }
    }
    m_next_glide.advance(dt);
    m_prev_glide.advance(dt);
}

// Draws one view displaced sideways by shift. At full screen the picture alone is drawn, without
// room or caption. Otherwise the caption comes before the picture, so an enlarging picture covers
// it.
void GalleryScreen::draw_view(Sexy::Graphics& g, float shift) {
    Sexy::Image* background = current_background();
    if (m_state == by_screen) {
        if (m_picture)
            g.DrawImageF(m_picture.get(), shift, 0);
        return;
    }
    if (background)
        g.DrawImageF(background, shift, 0);
    m_caption->on_draw(&g);
    if (m_state == by_box) {
        if (m_box_image)
            g.DrawImageF(m_box_image.get(), float(m_box.left) + shift, float(m_box.top));
    } else {
        m_zoom_spot->on_draw(&g);
    }
}

void GalleryScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (!g)
        return;
    if (!m_sliding) {
        draw_view(*g, 0);
    } else {
        const float screen = float(config_screen_lx.value());
        const float v = m_slide.m_value;
        // The old view stays exactly one screen behind the new one. For "/next" on a screen 1024
        // wide, v = 1 puts them at 0 and 1024, v = 0.5 at -512 and 512, and v = 0 at -1024 and 0.
        if (m_snapshot)
            g->DrawImageF(m_snapshot.get(), (v - float(m_direction)) * screen, 0);
        draw_view(*g, v * screen);
    }
    // The arrows are drawn last and without the shift, so they lie above the moving room and the
    // enlarged picture.
    m_next_glide.draw(*g);
    m_prev_glide.draw(*g);
}

} // namespace tarvo::game::gui
