/*
 * Runs the trophy room in two modes: the campaign mode sells trophies and starts levels, while the
 * view mode offers a look round and a way back. Purchases and free trophies go through buy, which
 * takes the price and hands the trophy to place, where it becomes a renderer in the list that
 * draw_placed sorts and on_calculate advances. That list is rebuilt on show and dropped on hide.
 * Player, progress and campaign are looked up through the screen system's session controller when
 * needed, and may be null. Level starts run through a campaign manager created on first use.
 */
#include "Gui/frontend/TrophyScreen.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/ChapterDescriptor.h"
#include "Core/Session.h"
#include "Gui/frontend/BestResultsScreen.h"
#include "Gui/frontend/CampaignManager.h"
#include "Gui/frontend/TrophyScreenBuyInterface.h"
#include "Gui/frontend/TutorLessonTrophyRoom.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/TutorHostScreen.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/util/Path.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "platform/os/CodePage.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/ScreenControl.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>

namespace tarvo::game::gui {

namespace {

const std::string room_node = TrophyScreen::skin_path_name;
// The order must follow the indices play, done, menu, back and show_buy_interface, since the
// constructor fills m_buttons from this list and then addresses it by them.
const char* const button_names[] = {"/play", "/done", "/menu", "/back", "/show_buy_interface"};

popcap::ConfigValueReadOnly<bool> config_buttons_for_all_levels("debug/@buttons_for_all_levels",
                                                                false);
using popcap::config_play_all_game_actions;
using popcap::config_start_level_id;
popcap::ConfigValueReadOnly<bool> config_show_all_trophies("debug/@show_all_trophys", false);
// One developer start per run, whichever room comes first.
bool start_level_id_used = false;

// The session of the room's own stack.
core::Session* session_of(popcap::ScreenSystem* system) {
    SessionControllerBase* controller = session_controller_of(system);
    return controller ? controller->session() : nullptr;
}

core::CampaignPlayer* player_of(popcap::ScreenSystem* system) {
    core::Session* s = session_of(system);
    return s ? s->current_player() : nullptr;
}

// Null when the system has no controller, session or player, or the player no progress. The
// pointer is not owned, so callers fetch it anew instead of keeping it.
core::CampaignProgressBase* progress_of(popcap::ScreenSystem* system) {
    core::CampaignPlayer* player = player_of(system);
    return player ? player->progress().get() : nullptr;
}

// The campaign the player is bound to.
core::CampaignBase* campaign_of(popcap::ScreenSystem* system) {
    core::CampaignPlayer* player = player_of(system);
    return player ? player->campaign() : nullptr;
}

} // namespace

boost::shared_ptr<TrophyScreen> TrophyScreen::create_view(popcap::ScreenSystem* system,
                                                          bool resume) {
    return boost::make_shared<TrophyScreen>(system, mode_view, resume);
}

boost::shared_ptr<TrophyScreen> TrophyScreen::create_campaign(popcap::ScreenSystem* system,
                                                              bool resume) {
    return boost::make_shared<TrophyScreen>(system, mode_campaign, resume);
}

TrophyScreen::TrophyScreen(popcap::ScreenSystem* system, Mode mode, bool resume)
    : BasicScreen(system, skin_path_name), m_mode(mode), m_resume(resume) {
    for (const char* name : button_names)
        m_buttons.push_back(
            std::make_unique<popcap::ImageTextPushButton>(control(), room_node + name));
    m_buttons[play]->set_on_click([this] { play_first_active_level(); });
    // done does the same as play; on_activated can show one in place of the other when a single
    // level is left.
    m_buttons[done]->set_on_click([this] { play_first_active_level(); });
    m_buttons[menu]->set_on_click([this] { open_game_break(); });
    m_buttons[back]->set_on_click([this] { on_back(); });
    m_buttons[done]->set_visible(false);
    // Comes after the button loop, as the shop takes one of the buttons.
    m_shop = std::make_unique<BuyInterface>(this, player_of(screen_system()),
                                            m_buttons[show_buy_interface].get());
    m_tutor = std::make_unique<TutorLessonsManager>(session_controller_of(system), this);
    const bool campaign = mode == mode_campaign;
    m_buttons[play]->set_visible(campaign);
    m_buttons[menu]->set_visible(campaign);
    m_buttons[back]->set_visible(!campaign);
    if (!campaign) {
        m_buttons[show_buy_interface]->set_enabled(false);
        m_shop->set_hidden();
    }
    if (config_buttons_for_all_levels.value())
        make_level_buttons();
}

TrophyScreen::~TrophyScreen() {
    // Renderers, runner and tutor go first, while the buttons, the shop and the base screen are
    // still there.
    m_placed.clear();
    m_runner.reset();
    m_tutor.reset();
}

TrophyScreen::Mode TrophyScreen::mode() const {
    return m_mode;
}

TutorLessonsManager& TrophyScreen::tutor() {
    return *m_tutor;
}

const core::TrophyShopItem* TrophyScreen::hovered() const {
    return m_hovered.get();
}

void TrophyScreen::make_level_buttons() {
    core::CampaignBase* campaign = campaign_of(screen_system());
    if (!campaign)
        return;
    const math::Dimensions2<int> size = m_buttons[play]->dimensions();
    // A button height of 60 gives 768 / 60 = 12 rows. Zero height would divide by zero and a
    // height above 768 would give no rows, so both end up as 1.
    const int per_column = size.height > 0 ? std::max(768 / size.height, 1) : 1;
    for (const core::LevelId& id : campaign->all_level_ids()) {
        std::string fname;
        // The first action with game data names the button; a level without one, or with an empty
        // file name, gets no button.
        for (const core::LevelActionDescriptor& action : campaign->level_actions(id))
            if (action.type == core::LevelActionDescriptor::game)
                if (auto* game = dynamic_cast<core::LevelActionData_Game*>(action.data.get())) {
                    fname = game->fname;
                    break;
                }
        if (fname.empty())
            continue;
        // Counts the buttons made and not the ids, so skipped levels leave no holes. With 12 rows,
        // n = 12 is the first of the second column: x = width + 200, y = 0.
        const int n = int(m_level_buttons.size());
        auto button = std::make_unique<popcap::ImageTextPushButton>(control(), room_node + "/play");
        button->set_label(os::cp1251_to_wide(path_stem(fname)));
        button->set_position({(n / per_column) * size.width + 200, (n % per_column) * size.height});
        button->set_on_click([this, id] { start_level(id); });
        m_level_buttons.push_back(std::move(button));
    }
}

void TrophyScreen::place(const core::TrophyShopItem& trophy, bool effect) {
    const std::string path = pictures_folder + trophy.fname;
    const lib::ImagesCache::ImagePtr picture = m_images.load_image(path);
    if (picture) {
        logic::GamePacketSender* sender = game_packet_sender_of(screen_system());
        // Only a purchase by click asks for the effect and its sound; free trophies and those
        // placed again in on_show do without.
        boost::shared_ptr<TrophyAppearRenderer> renderer =
            effect ? create_trophy_appear_effect(sender, trophy, picture, trophy.pos, trophy.depth)
                   : boost::make_shared<TrophyAppearRenderer>(sender, trophy, StarList(), picture,
                                                              trophy.pos, trophy.depth, 255.0f);
        m_placed.push_back({trophy, renderer});
        if (effect)
            popcap::play_sound("data/Sound/Game/TrophyScreen/trophy_appear_effect", false, false);
    }
    // The renderer holds the picture now.
    m_images.remove_image(path);
}

void TrophyScreen::buy(const core::TrophyShopItem& trophy, bool effect) {
    core::CampaignPlayer* player = player_of(screen_system());
    core::CampaignProgressBase* progress = progress_of(screen_system());
    // Having exactly the price is enough: 50 against a price of 50 leaves 0. Free trophies come
    // through here as well, from on_activated.
    if (!player || !progress || progress->score(logic::score_kind_money) < trophy.price)
        return;
    progress->dec_score(trophy.price, core::score_event_trophy_bought);
    player->add_bought_trophy(trophy.id);
    place(trophy, effect);
    m_shop->forget_icon(trophy);
}

void TrophyScreen::start_level(const core::LevelId& id) {
    // Made with the first level started here: only then are its preloads and packets needed.
    if (!m_runner)
        if (SessionControllerBase* controller = session_controller_of(screen_system()))
            m_runner = std::make_unique<CampaignManager>(*controller);
    if (m_runner)
        m_runner->start_level(id);
}

void TrophyScreen::play_first_active_level() {
    core::CampaignProgressBase* progress = progress_of(screen_system());
    if (!progress)
        return;
    const std::vector<core::LevelId> active = progress->levels_active();
    if (!active.empty())
        start_level(active.front());
}

void TrophyScreen::open_game_break() {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    controller->push_modal_screen(GameBreakScreen::create(
        screen_system(), [this](GameBreakScreen::ButtonId id) { on_game_break_button(id); }));
}

void TrophyScreen::on_game_break_button(std::int32_t id) {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    // The break screen is on top and leaves first: the second pop for exit then takes the room
    // below it, and the options are pushed onto the room. Pushed before this pop, the options
    // would be what it removes.
    controller->pop_screen();
    if (id == GameBreakScreen::exit)
        controller->pop_screen();
    else if (id == GameBreakScreen::options)
        // Whichever button answers, the options close.
        controller->push_modal_screen(OptionsScreen::create(
            screen_system(), [controller](OptionsScreen::ButtonId) { controller->pop_screen(); }));
}

void TrophyScreen::on_show() {
    BasicScreen::on_show();
    // The activation may have placed the free trophies already.
    m_placed.clear();
    core::CampaignProgressBase* progress = progress_of(screen_system());
    if (!progress || !progress->chapter_curr())
        return;
    for (const core::TrophyShopItem& trophy :
         config_show_all_trophies.value() ? m_shop->all_items() : m_shop->bought_items())
        place(trophy, false);
}

void TrophyScreen::on_hide() {
    BasicScreen::on_hide();
    // Pictures and renderers are released while the room is hidden; on_show places the trophies
    // again.
    m_images.clear();
    m_shop->images().clear();
    m_placed.clear();
    m_hovered.reset();
    m_hovered_picture.reset();
}

void TrophyScreen::on_activated() {
    BasicScreen::on_activated();
    // Off the screen, so the position from the last visit is not used before the mouse moves
    // again.
    m_cursor = {-1, -1};
    const std::int32_t chapter = m_shop->loaded_chapter();
    m_shop->load_current_chapter();
    // Trophies of the previous chapter go when the shop's chapter changes. This has to happen
    // before the free ones are given, as buy places those in the same list.
    if (m_shop->loaded_chapter() != chapter)
        m_placed.clear();
    m_shop->give_free_items([this](const core::TrophyShopItem& trophy) { buy(trophy, false); });

    core::CampaignProgressBase* progress = progress_of(screen_system());
    popcap::Skin* common = popcap::common_skin();
    const core::ChapterDescriptor* chapter_now = progress ? progress->chapter_curr() : nullptr;
    if (chapter_now && common) {
        const std::string node = room_node + "/chapter" + std::to_string(chapter_now->index);
        if (common->value_exists(node, "background")) {
            // The control gets a bare pointer, so m_background keeps the picture alive.
            m_background = common->get_image(common->string_value(node, "background"));
            if (auto* screen_control = dynamic_cast<popcap::ScreenControl*>(control()))
                screen_control->set_background_image(m_background.get());
        }
    }
    if (m_mode == mode_campaign && progress && common &&
        common->bool_value(room_node, "show_button_done_before_last_level", false)) {
        if (core::CampaignBase* campaign = campaign_of(screen_system())) {
            const std::vector<core::LevelId> all = campaign->all_level_ids();
            const auto completed =
                std::count_if(all.begin(), all.end(), [&](const core::LevelId& id) {
                    return progress->level_info(id).complete;
                });
            // True with exactly one level to go: 9 complete out of 10 shows done instead of play,
            // 10 out of 10 shows play. Adding to the count instead of subtracting from the size
            // keeps an empty campaign from wrapping below zero.
            const bool last = all.size() == std::size_t(completed) + 1;
            m_buttons[play]->set_visible(!last);
            m_buttons[done]->set_visible(last);
        }
    }
    const std::string start_id = config_start_level_id.value();
    if (!start_id.empty() && !start_level_id_used) {
        // Set before the start, because the room can be activated again later in the same run and
        // must not start the level twice.
        start_level_id_used = true;
        start_level(core::LevelId(start_id.c_str()));
    } else if (config_play_all_game_actions.value() && progress &&
               progress->level_id_curr().empty()) {
        play_first_active_level();
    }
}

void TrophyScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    core::CampaignProgressBase* progress = progress_of(screen_system());
    if (m_resume) {
        // Cleared before the conditions are looked at, so resuming is tried once, on the first
        // calculation, even if there is no saved game.
        m_resume = false;
        core::Session* s = session_of(screen_system());
        if (progress && s && !progress->level_id_curr().empty() &&
            s->saved_game_exists(progress->level_id_curr())) {
            start_level(progress->level_id_curr());
            hide();
        }
    }
    popcap::ScreenSystem* system = screen_system();
    // The campaign is over when no level is active. The room also waits for an empty screen queue
    // and for being on top, so that pop_screen removes this room and not a screen above it.
    if (m_mode == mode_campaign && progress && progress->levels_active().empty() && system &&
        system->is_queue_empty() && system->top_screen() == this) {
        if (SessionControllerBase* controller = session_controller_of(system)) {
            controller->pop_screen();
            if (show_best_results_after_campaign())
                controller->push_modal_screen(BestResultsScreen::create(system));
        }
        hide();
    }
    for (auto it = m_placed.begin(); it != m_placed.end();) {
        TrophyAppearRenderer& renderer = *it->renderer;
        // A finished renderer is not updated again, and one that finishes in this update goes in
        // the same pass. erase returns the following element, so the loop steps on only when
        // nothing was removed.
        bool finished = renderer.is_finished();
        if (!finished) {
            renderer.update(dt);
            finished = renderer.is_finished();
        }
        it = finished ? m_placed.erase(it) : it + 1;
    }
    if (m_mode == mode_campaign && m_tutor)
        m_tutor->update();
    m_shop->update(dt);
}

void TrophyScreen::on_back() {
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->pop_screen();
}

void TrophyScreen::on_click() {
    if (m_mode != mode_campaign)
        return;
    // The position comes from the last mouse move. The callback goes through buy, which checks the
    // money itself.
    m_shop->try_buy_at(m_cursor, [this](const core::TrophyShopItem& trophy) { buy(trophy, true); });
}

void TrophyScreen::on_mouse_move(int x, int y) {
    BasicScreen::on_mouse_move(x, y);
    m_cursor = {x, y};
}

void TrophyScreen::update_hovered() {
    const core::TrophyShopItem* item =
        m_mode == mode_campaign ? m_shop->item_at(m_cursor) : nullptr;
    if (!item) {
        m_hovered.reset();
        m_hovered_picture.reset();
        m_cursor_sound = false;
        return;
    }
    if (m_hovered && m_hovered->id == item->id)
        return;
    // Only when another trophy comes under the cursor: its picture loads and the room hears of
    // it once.
    m_hovered = std::make_unique<core::TrophyShopItem>(*item);
    m_hovered_picture = m_images.load_image(pictures_folder + item->fname);
    // The cache entry can go, as m_hovered_picture holds the picture itself.
    m_images.remove_image(pictures_folder + item->fname);
    if (logic::GamePacketSender* sender = game_packet_sender_of(screen_system()))
        sender->send_packet(logic::GameAction(logic::GamePacketType::trophy_screen_trophy,
                                              boost::make_shared<GameActionData_Trophy>(*item)));
    // The sound marks the move from no trophy onto one. Sliding straight from one trophy to the
    // next stays silent, since the flag falls only when nothing is under the cursor.
    if (!m_cursor_sound) {
        m_cursor_sound = true;
        popcap::play_sound("data/Sound/Game/TrophyScreen/trophy_by_cursor", false, false);
    }
}

void TrophyScreen::draw_placed(Sexy::Graphics* g) {
    std::vector<const Placed*> order;
    for (const Placed& placed : m_placed)
        order.push_back(&placed);
    // Sorting pointers leaves m_placed in its own order, and the stable sort keeps equal trophies
    // in the order they were placed.
    std::stable_sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) {
        return renderer_draw_order_less(*a->renderer, *b->renderer);
    });
    const core::TrophyShopItem* preview = m_hovered_picture ? m_hovered.get() : nullptr;
    bool preview_drawn = !preview;
    const auto draw_preview = [&] {
        g->DrawImage(m_hovered_picture.get(), preview->pos.x, preview->pos.y);
        preview_drawn = true;
    };
    // Trophies of equal layer and order form a run. draw_under is called for the whole run before
    // any draw, so that what one trophy puts underneath cannot cover a neighbour's picture.
    for (std::size_t run = 0; run < order.size();) {
        std::size_t end = run;
        while (end < order.size() && order[end]->renderer->layer == order[run]->renderer->layer &&
               order[end]->renderer->order == order[run]->renderer->order)
            ++end;
        for (std::size_t i = run; i < end; ++i)
            order[i]->renderer->draw_under(*g);
        for (std::size_t i = run; i < end; ++i) {
            const Placed& placed = *order[i];
            // The preview goes in just before the first trophy of a higher order: with orders 10,
            // 20 and 30 and a depth of 20 it lands between 20 and 30. If none is higher, it is
            // drawn after the loop.
            if (!preview_drawn && placed.renderer->order > preview->depth)
                draw_preview();
            // The preview stands in for the trophy of its group.
            if (preview && !preview->group.empty() && placed.trophy.group == preview->group)
                continue;
            placed.renderer->draw(*g);
        }
        run = end;
    }
    if (!preview_drawn)
        draw_preview();
}

void TrophyScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (!g)
        return;
    // Hover comes first, so the preview drawn next matches the cursor in this frame.
    update_hovered();
    draw_placed(g);
    popcap::Skin* common = popcap::common_skin();
    if (m_mode == mode_view) {
        const std::string node = room_node + "/mode_view/background_1";
        if (common && common->value_exists(node, "image")) {
            if (!m_view_picture)
                m_view_picture = common->get_image(common->string_value(node, "image"));
            if (m_view_picture) {
                const math::Point2<int> at = common->position(node);
                g->DrawImage(m_view_picture.get(), at.x, at.y);
            }
        }
        // The view mode shows neither shop nor money, so its drawing ends here.
        return;
    }
    m_shop->draw(g);
    popcap::Skin* language = popcap::skin();
    core::CampaignProgressBase* progress = progress_of(screen_system());
    if (!language || !progress)
        return;
    const std::string node = room_node + "/money";
    Sexy::Font* font = language->find_font(node + "/font");
    if (!font)
        return;
    const std::wstring text = language->text_with_values(
        node, {{L"%value%", std::to_wstring(progress->score(logic::score_kind_money))}});
    const math::Point2<int> at = language->position(node);
    g->SetFont(font);
    g->SetColor(language->color(node));
    // DrawString takes the baseline, so the ascent turns the skin's top position into it: y = 20
    // with an ascent of 15 draws at 35.
    g->DrawString(text, at.x, at.y + font->GetAscent());
}

TutorLessonList TrophyScreen::create_tutor_lessons(TutorLessonsManager&) {
    // on_calculate updates the lesson manager only in campaign mode, so the view mode does not
    // advance this lesson.
    return {boost::make_shared<TutorLesson_TrophyRoom>()};
}

screens::Screen* TrophyScreen::tutor_lessons_screen() {
    return live_tutor_screen(*this);
}

popcap::Control* TrophyScreen::tutor_control() {
    return control();
}

} // namespace tarvo::game::gui
