#pragma once
// The skinned scroll bar of a list box, over the framework's scroll bar: its own background,
// thumb images for the normal, hovered and dragged thumb, and step buttons with images of
// their own. Attached to a framework list it sits along the list's right edge, inside it, and
// scrolls it one line a step.
#include "platform/sexy/widget/ScrollbarWidget.h"
#include "platform/sexy/widget/ScrollbuttonWidget.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Image;
class ListWidget;
} // namespace Sexy

namespace tarvo::popcap {

class ScrollBar : public Sexy::ScrollbarWidget {
public:
    class SBListener : public Sexy::ScrollListener {
    public:
        // The attached list scrolls to the position.
        void ScrollPosition(int id, double position) override;
        Sexy::ListWidget* list = nullptr;
    };

    explicit ScrollBar(const std::string& skin_path);
    // Leaves the attached list (its children and its scroll-bar pointer).
    ~ScrollBar() override;

    // Detaches from a list it was attached to first.
    void attach(Sexy::ListWidget* list);
    Sexy::ListWidget* attached_list() const { return m_list; }
    // One line, while attached.
    void step_forward();
    void step_back();
    // -1: the framework's.
    void set_thumb_length(int pixels);
    Sexy::Image* current_thumb() const { return m_current_thumb; }

    int GetThumbSize() const override;
    void Draw(Sexy::Graphics* g) override;
    void Update() override;
    void MouseMove(int x, int y) override;
    void MouseUp(int x, int y, int button, int click_count) override;
    void MouseLeave() override;

private:
    void detach();
    void set_current_thumb(Sexy::Image* image);
    void hover_test(int x, int y);

    Sexy::ListWidget* m_list = nullptr;
    Sexy::Image* m_thumb_normal = nullptr;
    Sexy::Image* m_thumb_active = nullptr;
    Sexy::Image* m_thumb_selected = nullptr;
    Sexy::Image* m_current_thumb = nullptr;
    int m_thumb_length = -1;
    Sexy::Image* m_background = nullptr;
    boost::shared_ptr<SBListener> m_listener;
};

class ScrollBarButton : public Sexy::ScrollbuttonWidget {
public:
    // Type 1 or 3 steps back, 2 or 4 forward.
    ScrollBarButton(ScrollBar* bar, int type, const std::string& skin_path);

    void Draw(Sexy::Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int button, int click_count) override;
    void MouseUp(int x, int y, int button, int click_count) override;
    Sexy::Image* current_image() const { return m_current; }

private:
    class BL : public Sexy::ButtonListener {
    public:
        explicit BL(ScrollBarButton* button) : m_button(button) {}
        // Only presses step the bar; holding the button does not repeat.
        void ButtonPress(int id) override;

    private:
        ScrollBarButton* m_button;
    };

    void set_current(Sexy::Image* image);

    ScrollBar* m_bar;
    Sexy::Image* m_normal = nullptr;
    Sexy::Image* m_active = nullptr;
    Sexy::Image* m_selected = nullptr;
    Sexy::Image* m_current = nullptr;
    int m_type;
    BL m_bl;
};

} // namespace tarvo::popcap
