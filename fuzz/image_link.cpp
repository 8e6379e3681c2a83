// Arbitrary ".ilnk" files beside an image inside a data folder: the registry reads the link,
// resolves its texture and makes the sub-image, which is drawn and sampled. The texture asked
// of the loader must lie inside the data folder, and the sub-image's rectangle, whatever the
// file says, must never take the drawing or sampling outside the texture.
#include "fuzz/FuzzFiles.h"

#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "render/ImageLink.h"

#include <memory>

namespace {

const std::string& data_root() {
    static const std::string root = [] {
        tarvo::fuzz::make_scratch_folder("Data/Gui");
        return tarvo::fuzz::scratch_path("Data");
    }();
    return root;
}

Sexy::DDImage* load_texture(const std::string& path, bool commit) {
    if (path.compare(0, data_root().size() + 1, data_root() + "/") != 0)
        std::abort();
    auto* texture = new Sexy::DDImage;
    std::uint32_t bits[16 * 8];
    for (std::uint32_t i = 0; i < 16 * 8; ++i)
        bits[i] = 0xFF000000u | i * 0x010203u;
    texture->SetBits(bits, 16, 8, commit);
    return texture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Sexy::ImageLinkRegistry& registry = Sexy::ImageLinkRegistry::instance();
    registry.set_data_root(data_root());
    registry.clear_link_cache();
    tarvo::fuzz::write_file(data_root() + "/Gui/button.ilnk", data, size);
    std::unique_ptr<Sexy::DDImage> image(
        Sexy::LoadImageLink(registry, data_root() + "/Gui/button.png", true, load_texture));
    if (!image)
        return 0;
    Sexy::MemoryImage canvas;
    canvas.Create(24, 12);
    Sexy::Graphics g(&canvas);
    g.DrawImage(image.get(), 1, 1);
    g.DrawImage(image.get(), -3, -2);
    (void)image->get_pixel(0, 0);
    (void)image->get_pixel(image->GetWidth() - 1, image->GetHeight() - 1);
    return 0;
}
