#pragma once
// A push button drawn from four state images of its skin node ("/normal", "/active",
// "/selected", "/disabled"), each stretched over the button.
#include "popcap/gui/BasicButton.h"

#include <memory>
#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::popcap {

class ImagePushButton : public BasicButton {
public:
    ImagePushButton();
    // An empty path reads no images.
    ImagePushButton(Control* parent, const std::string& skin_path);
    ~ImagePushButton() override;

    bool is_visually_editable() const override { return true; }
    void on_draw(Sexy::Graphics* g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // Also the current image.
    void set_normal_image(Sexy::Image* image);
    void set_active_image(Sexy::Image* image);
    void set_selected_image(Sexy::Image* image);
    void set_disabled_image(Sexy::Image* image);
    Sexy::Image* normal_image() const;
    Sexy::Image* active_image() const;
    Sexy::Image* selected_image() const;
    Sexy::Image* disabled_image() const;
    Sexy::Image* current_image() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
