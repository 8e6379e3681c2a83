#pragma once
// A mask turns part of an existing picture into an object of its own: one alpha byte per pixel
// over a rectangle of the source image. Registered with the object catalogue reader it is a
// static object and a presentation, both named after the mask. Stored trimmed to the
// rectangle of its non-zero bytes; expanded to the whole source image while it is edited.
#include "base/io/Object.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::game::logic {
class ObjsDataManager;
}

namespace tarvo::game::core {

class ObjsDataReader;

class MaskData : public io::Object {
public:
    using ImagePtr = boost::shared_ptr<Sexy::Image>;
    using MemoryImagePtr = boost::shared_ptr<Sexy::MemoryImage>;

    MaskData() = default;
    MaskData(const std::string& name, const math::Point2<float>& position, ImagePtr image,
             const math::Point2<float>& image_position);
    MaskData(const MaskData&) = default;
    MaskData& operator=(const MaskData&) = default;

    // Trims first: what is stored is always trimmed.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    // Registers the object data and presentation named after the mask, then trims.
    void add_to_reader(ObjsDataReader& reader);
    // Without a source image there is nothing to build from: a soft check and no picture.
    void build_image();
    void trim();
    // Needs the source image for its size: without one, a soft check and nothing changes.
    void untrim();
    // mode 0 raises a byte only, mode 1 lowers it only; a point outside the source image or
    // the mask does nothing.
    void paint(const logic::ObjsDataManager& manager, const math::Point2<int>& point,
               std::uint8_t value, int mode);
    bool column_empty(int x) const;
    bool row_empty(int y) const;

    // The picture of a mask read from the cache (which does not store it).
    void set_image(ImagePtr image) { m_image = std::move(image); }

    // Whether a paint changed a byte since the owner last saved the masks.
    bool painted() const { return m_painted; }
    void clear_painted() { m_painted = false; }
    // A reader that goes away leaves its masks unregistered.
    void detach_reader(const ObjsDataReader* reader);

    ObjsDataReader* reader() const { return m_reader; }
    const std::string& name() const { return m_name; }
    const math::Point2<float>& position() const { return m_position; }
    const ImagePtr& image() const { return m_image; }
    const math::Point2<float>& image_position() const { return m_image_position; }
    const std::vector<std::uint8_t>& mask() const { return m_mask; }
    std::vector<std::uint8_t>& mask() { return m_mask; }
    const math::Point2<int>& offset() const { return m_offset; }
    const math::Point2<int>& size() const { return m_size; }
    const MemoryImagePtr& built_image() const { return m_built_image; }

    // For a mask being set up: the rectangle and its bytes (width x height, row by row).
    void set_mask(const math::Point2<int>& offset, const math::Point2<int>& size,
                  std::vector<std::uint8_t> bytes);

private:
    void update_junction_point();

    ObjsDataReader* m_reader = nullptr;
    std::string m_name;
    math::Point2<float> m_position;
    ImagePtr m_image;
    math::Point2<float> m_image_position;
    std::vector<std::uint8_t> m_mask;
    math::Point2<int> m_offset;
    math::Point2<int> m_size;
    MemoryImagePtr m_built_image;
    bool m_painted = false;
};

} // namespace tarvo::game::core
