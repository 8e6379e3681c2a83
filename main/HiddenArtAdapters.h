#pragma once
// The hidden-art loading drawer over the game's own pieces: each entry's frame animation is an
// animation spot, its skin lookups go to the main skin (the resource groups to the common
// skin), and its images, also those made from language texts, stay in a cache of its own.
#include "popcap/HiddenArtLoading.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace tarvo::popcap {
class AnimationSpot;
}

namespace tarvo::game::gui {

// An animation spot as the drawer's entry sees it.
class AnimationSpotAdapter : public HiddenArtLoading::Spot {
public:
    explicit AnimationSpotAdapter(boost::shared_ptr<Sexy::Image> image);
    ~AnimationSpotAdapter() override;

    void set_play_time(float seconds) override;
    void set_position(const Sexy::Point& position) override;
    Sexy::Point position() const override;
    void set_loop(bool looped) override;
    bool is_looped() const override;
    void play() override;
    bool is_playing() const override;
    void update(float dt) override;
    void draw(Sexy::Graphics* g) override;
    int frame_count() const override;
    Sexy::Image* image() const override;
    Sexy::Rect frame_source(int frame) const override;
    Sexy::Point frame_offset(int frame) const override;

    popcap::AnimationSpot& spot() { return *m_spot; }

private:
    boost::shared_ptr<Sexy::Image> m_image;
    std::unique_ptr<popcap::AnimationSpot> m_spot;
};

// The drawer for a skin path ("menu/HiddenArtLoading"), owning its skin lookups; null without
// a main skin.
boost::shared_ptr<HiddenArtLoading> make_hidden_art_loading(const std::string& skin_path);

} // namespace tarvo::game::gui
