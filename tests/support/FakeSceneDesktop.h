#pragma once
// A control that answers as the scene desktop of a level: a catalogue the test fills, an
// object images cache the test can stock with pictures (add_image under the objects folder's
// path), a clock and a mouse the test sets, and the renderers it was handed.
#include "Core/ObjImagesCache.h"
#include "Gui/render/GameInterface.h"
#include "Gui/scene/SceneDesktop.h"
#include "logic/objects/ObjsDataManager.h"
#include "popcap/Control.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace tarvo::game::gui::test {

// Base: SceneDesktop, or a desktop interface built on it (the in-level interface's).
template <class Base = SceneDesktop> class FakeSceneDesktopT : public popcap::Control, public Base {
public:
    logic::Game* scene_game() override { return game; }
    boost::shared_ptr<logic::ObjsDataManager> scene_objs_data_manager() override {
        return objs_data_manager;
    }
    boost::shared_ptr<GameInterface> scene_game_interface() override { return game_interface; }
    void add_renderer(const boost::shared_ptr<BasicGameRenderer>& renderer) override {
        renderers.push_back(renderer);
    }
    boost::shared_ptr<BasicGameRenderer> renderer_of(const logic::MaterialObj*) override {
        return {};
    }
    std::vector<boost::shared_ptr<BasicGameRenderer>> scene_renderers() override {
        return renderers;
    }
    core::ObjImagesCache& obj_images_cache() override { return images; }
    math::Point2<float> scene_mouse_position() override { return mouse; }
    float scene_game_time() override { return time; }

    logic::Game* game = nullptr;
    boost::shared_ptr<logic::ObjsDataManager> objs_data_manager =
        boost::make_shared<logic::ObjsDataManager>();
    boost::shared_ptr<GameInterface> game_interface = boost::make_shared<GameInterfaceDummy>();
    std::vector<boost::shared_ptr<BasicGameRenderer>> renderers;
    core::ObjImagesCache images;
    math::Point2<float> mouse;
    float time = 0;
};

using FakeSceneDesktop = FakeSceneDesktopT<>;

} // namespace tarvo::game::gui::test
