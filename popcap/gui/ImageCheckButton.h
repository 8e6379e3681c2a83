#pragma once
// A check box drawn from state images of its skin node: "/normal", "/active", "/selected" and
// "/disabled" while unchecked, the same with "checked-" while checked. A press released over
// the button toggles it and tells the check action.
#include "popcap/gui/BasicButton.h"

#include <boost/function.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::popcap {

class ImageCheckButton : public BasicButton {
public:
    ImageCheckButton(Control* parent, const std::string& skin_path);
    ~ImageCheckButton() override;

    bool is_visually_editable() const override { return true; }
    void on_draw(Sexy::Graphics* g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // The same value does nothing and tells no one.
    void set_checked(bool checked);
    bool is_checked() const;
    void set_check_action(const boost::function<void(bool)>& action);

    // Also the current image while there is none.
    void set_normal_image(Sexy::Image* image);
    void set_active_image(Sexy::Image* image);
    void set_selected_image(Sexy::Image* image);
    void set_disabled_image(Sexy::Image* image);
    void set_checked_normal_image(Sexy::Image* image);
    void set_checked_active_image(Sexy::Image* image);
    void set_checked_selected_image(Sexy::Image* image);
    void set_checked_disabled_image(Sexy::Image* image);
    Sexy::Image* current_image() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
