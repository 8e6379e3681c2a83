#pragma once
// The small effects with which a picture of the interface or the scene fades in, fades out, is
// wiped off by a recorded brush stroke or is crossed out line by line: their owners update and
// draw them and ask whether they are over.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::popcap {
class Skin;
}

namespace tarvo::game::gui {

class BrushEffect;

struct AlphaFadeParams {
    float alpha_dst = 255;
    float alpha_speed = 255;

    AlphaFadeParams() = default;
    AlphaFadeParams(float alpha_dst_, float alpha_speed_)
        : alpha_dst(alpha_dst_), alpha_speed(alpha_speed_) {}

    // "alpha_dst" and "alpha_speed" of the node, 255 each when missing.
    void read_appearance(popcap::Skin& skin, const std::string& node);
    // "alpha_dst" 0 and "alpha_speed" 255 when missing.
    void read_disappearance(popcap::Skin& skin, const std::string& node);
    static bool exists(popcap::Skin& skin, const std::string& node);
    // Reads as read_disappearance when both keys exist; otherwise false and nothing changes.
    bool read_disappearance_if_exists(popcap::Skin& skin, const std::string& node);
};

struct AlphaFade {
    float alpha = 0;
    float alpha_dst = 255;
    float alpha_speed = 255;

    AlphaFade() = default;
    AlphaFade(float start, const AlphaFadeParams& params)
        : alpha(start), alpha_dst(params.alpha_dst), alpha_speed(params.alpha_speed) {}

    void increase(float dt); // at most 255
    bool increased() const;
    void decrease(float dt); // at least 0
    bool decreased() const;
};

// An effect on an element's picture, fading it in or out or wiping it away; its owner updates
// and draws it and asks whether it is over.
class ElementEffect {
public:
    virtual ~ElementEffect();
    virtual void update(float dt) = 0;
    // The effect with its top-left corner at the point.
    virtual void draw(Sexy::Graphics& g, const math::Point2<int>& at) = 0;
    virtual void draw(Sexy::Graphics& g, const math::Point2<float>& at) = 0;
    // The effect's tool (brush, pen) above everything else of the owner; snap asks for whole
    // pixels.
    virtual void draw_overlay(Sexy::Graphics& g, const math::Point2<float>& at, bool snap);
    virtual bool is_finished() const = 0;
};

class AppearanceByAlpha : public ElementEffect {
public:
    AppearanceByAlpha(const boost::shared_ptr<Sexy::Image>& image, float start_alpha,
                      const AlphaFadeParams& params);
    void update(float dt) override;
    void draw(Sexy::Graphics& g, const math::Point2<int>& at) override;
    void draw(Sexy::Graphics& g, const math::Point2<float>& at) override;
    bool is_finished() const override;
    float alpha() const { return fade.alpha; }

    boost::shared_ptr<Sexy::Image> image;
    AlphaFade fade;
};

class DisappearanceByAlpha : public ElementEffect {
public:
    DisappearanceByAlpha(const boost::shared_ptr<Sexy::Image>& image, float start_alpha,
                         const AlphaFadeParams& params);
    void update(float dt) override;
    void draw(Sexy::Graphics& g, const math::Point2<int>& at) override;
    void draw(Sexy::Graphics& g, const math::Point2<float>& at) override;
    bool is_finished() const override;
    float alpha() const { return fade.alpha; }

    boost::shared_ptr<Sexy::Image> image;
    AlphaFade fade;
};

struct DisappearanceByBrushParams {
    std::string brush_path_fname; // the folder of the two stroke files
    float playing_time = 0;
    float image1_appear_time = 0;
    math::Point2<int> brush_shift;

    // From the common skin; false, untouched, unless the first three keys exist.
    bool read(const std::string& node);
};

class DisappearanceByBrush : public ElementEffect {
public:
    // A stroke file that is missing or damaged is logged with its name and the effect is over
    // at once.
    DisappearanceByBrush(const boost::shared_ptr<Sexy::MemoryImage>& image,
                         const boost::shared_ptr<Sexy::MemoryImage>& image2,
                         const DisappearanceByBrushParams& params);
    ~DisappearanceByBrush() override;
    void update(float dt) override;
    void draw(Sexy::Graphics& g, const math::Point2<int>& at) override;
    void draw(Sexy::Graphics& g, const math::Point2<float>& at) override;
    void draw_overlay(Sexy::Graphics& g, const math::Point2<float>& at, bool snap) override;
    bool is_finished() const override;

    int stage() const;
    // The stroke file it read (or tried to); empty before the stroke starts.
    const std::string& stroke_path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

struct DisappearanceByCrossParams {
    float cross_time = 1;
    float alpha_dst = 0;
    float alpha_speed = 255;
    float instrument_alpha_dst = 0;
    float instrument_alpha_speed = 255;
    math::Point2<int> instrument_shift;

    // False unless "cross_time", "alpha_dst" and "alpha_speed" exist.
    bool read(popcap::Skin& skin, const std::string& node);
};

class DisappearanceByCross : public ElementEffect {
public:
    DisappearanceByCross(const math::Point2<int>& cell_size,
                         const std::vector<boost::shared_ptr<Sexy::Image>>& lines,
                         const boost::shared_ptr<Sexy::Image>& cross_image,
                         const boost::shared_ptr<Sexy::Image>& instrument_image,
                         const DisappearanceByCrossParams& params);
    void update(float dt) override;
    void draw(Sexy::Graphics& g, const math::Point2<int>& at) override;
    void draw(Sexy::Graphics& g, const math::Point2<float>& at) override;
    void draw_overlay(Sexy::Graphics& g, const math::Point2<float>& at, bool snap) override;
    bool is_finished() const override;

    int stage() const { return m_stage; }
    float progress() const { return m_progress; }
    math::Point2<float> instrument_position() const { return m_instrument_position; }

private:
    int m_stage = 0;
    math::Point2<int> m_cell_size;
    std::vector<boost::shared_ptr<Sexy::Image>> m_lines;
    boost::shared_ptr<Sexy::Image> m_cross_image;
    boost::shared_ptr<Sexy::Image> m_instrument_image;
    float m_progress = 0;
    float m_alpha = 255;
    float m_instrument_alpha = 255;
    DisappearanceByCrossParams m_params;
    math::Point2<float> m_instrument_position;
};

} // namespace tarvo::game::gui
