#pragma once
// The ordinary push button: for its current state (normal, active, selected, disabled) a
// picture (an image resource, an ".a3d" animation, or both) and a centred label in the state's
// font and colour. A node's "type" names a shared style under "menu/buttons/". A button laid
// out 0 by 0 sizes itself to its current picture or label and stays centred where it was put.
#include "popcap/gui/BasicButton.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::popcap {

class ImageTextPushButton : public BasicButton {
public:
    ImageTextPushButton(Control* parent, const std::string& skin_path);
    ~ImageTextPushButton() override;

    // With an animation in the current state, a pixel of it with alpha decides.
    bool hit_test(const math::Point2<int>& p) const override;
    bool is_visually_editable() const override;
    void on_update(float dt) override;
    void on_draw(Sexy::Graphics* g) override;
    // An auto-sized button moves its centre with it.
    void adjust_position(math::Point2<int>& p) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    void set_label(const std::wstring& label);
    const std::wstring& label() const;
    // States 0 to 3; null for any other index.
    Sexy::Image* state_image(int index) const;
    void set_state_image(Sexy::Image* image, int index);
    bool is_auto_sized() const;

    // "menu/buttons/" + the node's "text_path", or empty without one.
    static std::string text_key(const std::string& skin_path);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
