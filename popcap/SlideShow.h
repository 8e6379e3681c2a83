#pragma once
// Cross-fades a numbered series of images, each with a caption, at a fixed pace (the credits
// screen). Runs forever, looping over its slides.
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::game::gui {

// What a slide show node of the skin says.
struct SlideShowSettings {
    bool m_has_slides = false; // the node has "slide_time"
    std::string m_images_folder;
    float m_alpha_inc_time = 0; // seconds a slide takes to fade in
    float m_slide_time = 0;     // seconds before the next slide begins
    math::Point2<int> m_image_position;
    math::RectI m_caption_rect;
};

class SlideShow {
public:
    // Loads an image by path (through the screen's image cache); empty when it does not load.
    using ImageLoader = boost::function<boost::shared_ptr<Sexy::Image>(const std::string& path)>;
    // Makes the caption image of slide k.
    using CaptionMaker = boost::function<boost::shared_ptr<Sexy::MemoryImage>(int k)>;

    // Slides images folder + "/slide" + k for k = 0, 1, ... up to the first that does not load.
    SlideShow(const SlideShowSettings& settings, const ImageLoader& load_image,
              const CaptionMaker& make_caption);

    void update(float dt);
    // Straight onto the destination image: the Graphics' translation and clip do not apply.
    void draw(Sexy::Graphics* g) const;

    int slide_count() const { return int(m_slides.size()); }
    boost::shared_ptr<Sexy::Image> slide_image(int index) const;
    int current() const { return m_current; }
    int previous() const { return m_previous; }
    float alpha() const { return m_alpha; }

private:
    void draw_slide(Sexy::Graphics* g, int index, int alpha) const;

    SlideShowSettings m_settings;
    std::vector<boost::shared_ptr<Sexy::Image>> m_slides;
    std::vector<boost::shared_ptr<Sexy::MemoryImage>> m_captions;
    int m_current = 0;
    int m_previous = -1;
    float m_alpha = 0;
    float m_time = 0;
};

} // namespace tarvo::game::gui
