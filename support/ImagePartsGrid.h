#pragma once
// A large picture held as a grid of small memory images, so that a per-pixel change only
// re-uploads the parts it touched.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <utility>
#include <vector>

namespace Sexy {
class Graphics;
class MemoryImage;
} // namespace Sexy

namespace tarvo::game::lib {

class ImagePartsGrid {
public:
    ImagePartsGrid();
    ~ImagePartsGrid();

    // Zero counts are reported and leave the grid as it was.
    void set(const math::Dimensions2I& size_overall, int parts_num_by_x, int parts_num_by_y);
    // An image of another size is reported and nothing is copied.
    void copy_from(Sexy::MemoryImage& image_src);
    void clear_parts();
    std::size_t part_count() const { return m_images.size(); }
    void reset();
    // Tells the parts changed since the last commit that their pixels changed.
    void commit();
    void draw(Sexy::Graphics& g, const math::Point2<int>& position);

    // The picture's pixel (x, y) inside its part; marks the part as changed. A point outside
    // the picture is reported and gets a scratch pixel.
    std::uint32_t& pixel(int x, int y);
    // The part index of a picture pixel and the pixel's offset in that part's words, for
    // reading without marking the part changed. The point must lie inside the picture.
    std::pair<std::size_t, std::size_t> part_of(int x, int y) const;
    // Every pixel's alpha byte: one value, or the alpha of the same pixel of src (of the
    // picture's size; another size is reported and changes nothing). The colour stays.
    void set_alpha(int alpha);
    void copy_alpha(Sexy::MemoryImage& src);

    std::vector<boost::shared_ptr<Sexy::MemoryImage>> m_images;
    std::vector<std::uint32_t*> m_bits;
    math::Dimensions2I m_size_overall;
    math::Dimensions2I m_part_size;
    int m_parts_by_x = 0;
    int m_parts_by_y = 0;
    std::vector<bool> m_changed;

private:
    std::uint32_t m_scratch = 0;
};

} // namespace tarvo::game::lib
