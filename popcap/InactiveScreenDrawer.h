#pragma once
// A screen covered by modal screens only can show a frozen grey copy of itself that fades in
// over its live controls, so the dialog stands out. The drawer is a child of the screen's root
// control; the common skin switches it on per screen.
#include "popcap/Control.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class MemoryImage;
}

namespace tarvo::popcap {

class BasicScreen;

class InactiveScreenDrawer : public Control {
public:
    explicit InactiveScreenDrawer(BasicScreen* screen);
    ~InactiveScreenDrawer() override;

    BasicScreen* screen() const { return m_screen; }
    // In the stack, with at least one screen above it and every screen above it modal.
    bool is_screen_inactive() const;

private:
    BasicScreen* m_screen;
};

class InactiveScreenDrawer_BlackAndWhite : public InactiveScreenDrawer {
public:
    InactiveScreenDrawer_BlackAndWhite(BasicScreen* screen, float alpha_inc_time);
    ~InactiveScreenDrawer_BlackAndWhite() override;

    void on_update(float dt) override;
    void on_draw(Sexy::Graphics* g) override;

    const boost::shared_ptr<Sexy::MemoryImage>& snapshot() const { return m_snapshot; }
    float alpha() const { return m_alpha; }

private:
    boost::shared_ptr<Sexy::MemoryImage> m_snapshot;
    float m_alpha = 0;
    float m_alpha_inc_time;
};

// The text of an attribute of a common-skin node, or none when the node lacks it.
using SkinAttributeLookup =
    boost::function<boost::optional<std::string>(const std::string& node, const std::string& name)>;

// Reads screen skin path + "/InactiveScreenDrawer/BlackAndWhite": no drawer unless "enabled" is
// there and true; "alpha_inc_time" defaults to 1. The drawer covers the root control.
boost::shared_ptr<InactiveScreenDrawer>
create_inactive_screen_drawer(BasicScreen* screen, const SkinAttributeLookup& skin);

// Each pixel becomes (grey, grey, grey, alpha), grey the plain mean of red, green and blue.
void convert_to_grey(Sexy::MemoryImage* image);

} // namespace tarvo::popcap
