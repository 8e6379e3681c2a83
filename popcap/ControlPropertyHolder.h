#pragma once
// Rectangle holders: a property node's "position" and "dimensions", the rectangle the layout
// tools move and resize. The control holder binds both keys to a live control, which takes the
// node's layout at once and follows every later change of it.
#include "popcap/PopCapPropertyHolder.h"

#include <boost/function.hpp>

#include <string>

namespace tarvo::popcap {

class Control;

class RectanglePropertyHolderBase : public PopCapPropertyHolder {
public:
    using PopCapPropertyHolder::PopCapPropertyHolder;

    virtual math::Point2<int> position() = 0;
    virtual math::Dimensions2<int> dimensions() = 0;
    virtual void set_position(const math::Point2<int>& p) = 0;
    virtual void set_dimensions(const math::Dimensions2<int>& d) = 0;
    // The top-left corner on the screen, for picking and outlines.
    virtual math::Point2<int> screen_position() = 0;
    // Whether the layout editor may pick and outline the holder.
    virtual bool is_visible() = 0;
};

class RectanglePropertyHolder : public RectanglePropertyHolderBase {
public:
    // Registers "position" (0, 0) and "dimensions" 50 by 50 when the node lacks them.
    RectanglePropertyHolder(const std::string& node_path, const std::string& manager_id);
    // Leaves the layout editor.
    ~RectanglePropertyHolder() override;

    math::Point2<int> position() override;
    math::Dimensions2<int> dimensions() override;
    // A text equal to the stored one changes nothing: no updater runs, the manager stays clean.
    void set_position(const math::Point2<int>& p) override;
    void set_dimensions(const math::Dimensions2<int>& d) override;
    math::Point2<int> screen_position() override;
    bool is_visible() override;

protected:
    void register_rectangle(const math::Point2<int>& default_position,
                            const math::Dimensions2<int>& default_dimensions);
    // Both keys bound to setters that run at once with the node's texts and on every change.
    void bind_rectangle(const math::Point2<int>& position,
                        const boost::function<void(const math::Point2<int>&)>& set_position,
                        const math::Dimensions2<int>& dimensions,
                        const boost::function<void(const math::Dimensions2<int>&)>& set_dimensions);
    void set_text(const std::string& name, const std::string& text);
};

class ControlPropertyHolder : public RectanglePropertyHolder {
public:
    // The control is not owned; it owns the holder.
    ControlPropertyHolder(Control* control, const std::string& node_path,
                          const std::string& manager_id);

    math::Dimensions2<int> dimensions() override;
    math::Point2<int> screen_position() override;
    bool is_visible() override;

private:
    Control* m_control;
};

} // namespace tarvo::popcap
