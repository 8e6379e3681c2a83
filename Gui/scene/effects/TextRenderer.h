#pragma once
// Short-lived texts of the scene: a few lines that drift upward and fade out within three
// seconds (pop-up scores, the failed bonus task), and the in-game tooltips of packet 71, drawn
// once into a picture that fades in, stays for its life or until the player presses, and
// fades out.
#include "Gui/render/BasicRenderer.h"
#include "Gui/render/DrawKeys.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Font;
class MemoryImage;
} // namespace Sexy
namespace tarvo::game::logic {
struct GameActionCreateTooltip;
}

namespace tarvo::game::gui {

// On the caller's layer, order 900000000. position: the horizontal centre of the lines and
// the baseline of the last one. Without a font it is finished at once.
class TextRenderer : public BasicGameRenderer {
public:
    static constexpr std::int32_t draw_order = draw_keys::text_order;

    TextRenderer(popcap::Control* control, std::int32_t layer, std::vector<std::wstring> lines,
                 const math::Point2<float>& position, Sexy::Font* font, int r, int g, int b, int a);
    ~TextRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    // A text that is not quiet keeps the level from ending while it is shown (quiet by
    // default).
    void set_quiet(bool quiet);
    bool quiet() const;

    const std::vector<std::wstring>& lines() const;
    // New lines where the text is now, shown again from full alpha for a whole life.
    void restart(std::vector<std::wstring> lines);
    // The lines' box as drawn (left, top, right, bottom); all 0 without a font.
    math::Rect box() const;
    // Where lines drawn at position in this font would lie.
    static math::Rect lines_box(const std::vector<std::wstring>& lines,
                                const math::Point2<float>& position, Sexy::Font* font);
    math::Point2<float> position() const;
    float life() const;
    float alpha() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Layer -1, order 880000000. The constructor fills the request's hide handle; the request's
// owner hears once that the tooltip has gone. A request without any text gives a renderer
// that is finished at once and tells nobody.
class TooltipRenderer : public BasicGameRenderer {
public:
    static constexpr std::int32_t draw_order = draw_keys::tooltip_order;

    TooltipRenderer(popcap::Control* control, logic::GameActionCreateTooltip& request);
    ~TooltipRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    // The tooltip as drawn, empty without a text; its top-left on the desktop.
    const boost::shared_ptr<Sexy::MemoryImage>& image() const;
    math::Point2<int> position() const;
    // Seconds of full visibility left.
    float life() const;
    // The alpha the picture is drawn with now (0 to 255).
    int alpha() const;

    // How many tooltip renderers live (the debug overlay shows it).
    static int live_count();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
