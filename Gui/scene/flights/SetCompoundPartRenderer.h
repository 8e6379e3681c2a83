#pragma once
// A found object's picture flying into its place in a compound (or onto its item in the
// compound's panel) with the part's sounds; on arrival the part is set into the compound's
// picture, and the flying picture fades out only once the part shows through. While it flies the
// level waits, the compound keeps its state and the panel keeps the part's item.
#include "Gui/render/BasicRenderer.h"
#include "Gui/render/DrawKeys.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace tarvo::game::logic {
struct GameActionData_SetCompoundPart;
}

namespace tarvo::game::gui {

class MovingImage;

class SetCompoundPartRenderer : public BasicGameRenderer {
public:
    static constexpr std::int32_t draw_order = draw_keys::set_compound_part_order;
    static constexpr std::int32_t over_items_order = draw_keys::set_compound_part_over_items_order;
    static constexpr const char* skin_node = "menu/SetCompoundPartRenderer";

    // A found object without a renderer has no picture to fly: the part is set at once and the
    // renderer is finished from the start.
    SetCompoundPartRenderer(popcap::Control* control,
                            const logic::GameActionData_SetCompoundPart& payload);
    ~SetCompoundPartRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    bool flies_to_panel() const;
    bool arrived() const;
    const MovingImage& moving() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

boost::shared_ptr<SetCompoundPartRenderer>
create_set_compound_part_renderer(popcap::Control* control,
                                  const logic::GameActionData_SetCompoundPart& payload);

} // namespace tarvo::game::gui
