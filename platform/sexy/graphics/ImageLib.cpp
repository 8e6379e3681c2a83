/*
 * Finds images by name, loads them into 32-bit ARGB and saves them as PNG or JPEG. Loading
 * resolves the name to a colour file and, if asked, an alpha file, reads both through the pak
 * layer, picks the codec by content and merges the two into one image. Saving encodes completely
 * in memory before the target file is touched. Failures are recorded as the calling thread's last
 * error and passed to one sink shared by all threads.
 */
#include "platform/sexy/graphics/ImageLib.h"

#include "platform/os/Diagnostics.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/pak/PakInterface.h"

#include <new>

namespace ImageLib {

namespace {

// A later success does not clear this, so it means something only after a call has reported
// failure.
thread_local std::string t_last_error;

// Without a sink of its own the library reports like the rest of the platform layer, so its
// failures reach the program's log with the place they were found.
const char* t_fail_file = nullptr;
int t_fail_line = 0;
const char* t_fail_function = nullptr;

// A sink receives only the message, so the default one takes the place of the failure from the
// variables that fail_at has just set.
void diagnostic_sink(const std::string& message) {
    tarvo::os::report_diagnostic(tarvo::os::diagnostic_error, t_fail_file, t_fail_line,
                                 t_fail_function, "ImageLib: " + message);
}

// Not null at any time: it starts with the default, and SetErrorSink puts the default back when
// given null. fail_at therefore calls it without a test.
void (*g_error_sink)(const std::string&) = diagnostic_sink;

// Everything is stored before the sink runs, so a sink that calls GetLastError gets this very
// message.
void fail_at(const char* file, int line, const char* function, const std::string& message) {
    t_last_error = message;
    t_fail_file = file;
    t_fail_line = line;
    t_fail_function = function;
    g_error_sink(message);
}

// A macro, so that the file, line and function are those of the failing place and not of fail_at.
#define report_failure(message) fail_at(__FILE__, __LINE__, __func__, (message))

// 512 MiB.
constexpr std::size_t max_file_size = std::size_t(1) << 29;

// Tried in this order after the name as given.
const char* const k_extensions[] = {".png", ".jpg", ".jpeg"};

// Index of the first character after the last separator of either kind: 4 for "a/b\c.png", 0 for a
// bare name.
std::size_t name_start(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

// A dot before the file name belongs to a folder: in "pics.v2/logo" the dot is at 4 and the name
// starts at 8, so there is no extension. extension_start is written only when the answer is true.
bool ends_with_extension(const std::string& path, std::size_t* extension_start) {
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < name_start(path))
        return false;
    std::string ext = path.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const char* known : k_extensions)
        if (ext == known) {
            *extension_start = dot;
            return true;
        }
    return false;
}

// The file that holds the image of a name, or empty.
std::string find_file(const std::string& name) {
    std::size_t ext = 0;
    // An existing file whose name already has a known ending wins. Otherwise the endings are
    // appended, not substituted, and the bare name comes last: "logo" beside "logo.png" yields
    // "logo.png".
    if (ends_with_extension(name, &ext) && Sexy::p_exists(name.c_str()))
        return name;
    for (const char* e : k_extensions)
        if (Sexy::p_exists((name + e).c_str()))
            return name + e;
    if (Sexy::p_exists(name.c_str()))
        return name;
    return {};
}

// The alpha image of a name: "_name" in the same folder, with the same endings tried.
std::string find_alpha_file(const std::string& name) {
    // Starts at the full length, which stands when the name has no known ending. For
    // "ui/button.png" the stem is "ui/button" and the search is for "ui/_button" with each ending,
    // so the alpha image may be in another format than the colour image.
    std::size_t ext = name.size();
    ends_with_extension(name, &ext);
    const std::string stem = name.substr(0, ext);
    const std::size_t start = name_start(stem);
    return find_file(stem.substr(0, start) + "_" + stem.substr(start));
}

bool read_file(const std::string& path, std::vector<unsigned char>* data, std::string* error) {
    Sexy::PFILE* f = Sexy::p_fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot open";
        return false;
    }
    // Stays -1 when the seek fails, so one test below covers a failed seek and a failed tell.
    long size = -1;
    if (Sexy::p_fseek(f, 0, SEEK_END) == 0)
        size = Sexy::p_ftell(f);
    if (size < 0 || Sexy::p_fseek(f, 0, SEEK_SET) != 0) {
        Sexy::p_fclose(f);
        *error = "cannot read";
        return false;
    }
    if (static_cast<unsigned long>(size) > max_file_size) {
        Sexy::p_fclose(f);
        *error = "the file is too large";
        return false;
    }
    try {
        data->resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        Sexy::p_fclose(f);
        *error = "out of memory";
        return false;
    }
    // An empty file counts as read; decode_file then rejects it as neither format.
    const std::size_t got = data->empty() ? 0 : Sexy::p_fread(data->data(), 1, data->size(), f);
    Sexy::p_fclose(f);
    if (got != data->size()) {
        *error = "cannot read";
        return false;
    }
    return true;
}

bool decode_file(const std::string& path, codec::Pixels* pixels) {
    std::vector<unsigned char> data;
    std::string error;
    bool ok = read_file(path, &data, &error);
    if (ok) {
        // The content decides and not the ending, so a JPEG named ".png" still loads.
        if (codec::is_png(data.data(), data.size()))
            ok = codec::decode_png(data.data(), data.size(), pixels, &error);
        else if (codec::is_jpeg(data.data(), data.size()))
            ok = codec::decode_jpeg(data.data(), data.size(), pixels, &error);
        else {
            ok = false;
            error = "not a PNG or JPEG file";
        }
    }
    if (!ok)
        report_failure("cannot load image '" + path + "': " + error);
    return ok;
}

// Through the OS layer's safe write: a failed or killed write leaves the old file as it was,
// never a half-written one, and no temporary file the next write does not replace.
bool write_whole_file(const std::string& fileName, const std::vector<unsigned char>& data) {
    if (tarvo::os::write_file_safely(fileName, data.data(), data.size()))
        return true;
    report_failure("cannot write '" + fileName + "'");
    return false;
}

// Width, height and m_bits can be set separately, as GetImage does, so the pixel count is compared
// before an encoder walks the rows.
bool has_pixels(const Image* image) {
    return image && image->m_width > 0 && image->m_height > 0 &&
           image->m_bits.size() == static_cast<std::size_t>(image->m_width) * image->m_height;
}

} // namespace

Image::Image(int width, int height) : Image(width, height, nullptr) {}

// Negative sizes become 0. bits must hold width * height words, which are copied; without bits the
// image starts transparent black.
Image::Image(int width, int height, const std::uint32_t* bits)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0) {
    const std::size_t size = static_cast<std::size_t>(m_width) * m_height;
    if (bits)
        m_bits.assign(bits, bits + size);
    else
        m_bits.assign(size, 0u);
}

// Looks only for the files' existence, so GetImage can still fail on a damaged one.
bool HasImageFile(const std::string& name, bool lookForAlphaImage) {
    return !find_file(name).empty() || (lookForAlphaImage && !find_alpha_file(name).empty());
}

std::unique_ptr<Image> GetImage(const std::string& name, bool lookForAlphaImage) {
    const std::string file = find_file(name);
    const std::string alpha_file = lookForAlphaImage ? find_alpha_file(name) : std::string();
    // Either file alone is enough, but a file that was found and cannot be decoded fails the whole
    // load.
    if (file.empty() && alpha_file.empty()) {
        report_failure("cannot find image '" + name + "'");
        return nullptr;
    }

    codec::Pixels pixels;
    if (!file.empty() && !decode_file(file, &pixels))
        return nullptr;
    if (!alpha_file.empty()) {
        codec::Pixels alpha;
        if (!decode_file(alpha_file, &alpha))
            return nullptr;
        if (file.empty()) {
            // An alpha image alone: white pixels that show through its grey levels.
            pixels.width = alpha.width;
            pixels.height = alpha.height;
            pixels.argb.assign(alpha.argb.size(), 0x00FFFFFFu);
        } else if (alpha.width != pixels.width || alpha.height != pixels.height) {
            report_failure("alpha image '" + alpha_file + "' is " + std::to_string(alpha.width) +
                           "x" + std::to_string(alpha.height) + ", image '" + file + "' is " +
                           std::to_string(pixels.width) + "x" + std::to_string(pixels.height));
            return nullptr;
        }
        // The alpha image's red channel replaces the alpha of the colour image: 0xFF102030 with
        // 0xFF808080 gives 0x80102030.
        for (std::size_t i = 0; i < pixels.argb.size(); ++i)
            pixels.argb[i] = (pixels.argb[i] & 0x00FFFFFFu) | ((alpha.argb[i] << 8) & 0xFF000000u);
    }

    auto image = std::make_unique<Image>();
    image->m_width = pixels.width;
    image->m_height = pixels.height;
    image->m_bits = std::move(pixels.argb);
    return image;
}

bool WritePNGImage(const std::string& fileName, const Image* image) {
    std::vector<unsigned char> data;
    std::string error;
    // has_pixels comes first, so a null image is not dereferenced.
    if (!has_pixels(image) ||
        !codec::encode_png(image->GetBits(), image->m_width, image->m_height, &data, &error)) {
        report_failure("cannot write PNG '" + fileName +
                       "': " + (has_pixels(image) ? error : "no pixels"));
        return false;
    }
    return write_whole_file(fileName, data);
}

// The image's alpha is lost, and encode_jpeg limits quality to 1 to 100.
bool WriteJPEGImage(const std::string& fileName, const Image* image, int quality) {
    std::vector<unsigned char> data;
    std::string error;
    if (!has_pixels(image) || !codec::encode_jpeg(image->GetBits(), image->m_width, image->m_height,
                                                  quality, &data, &error)) {
        report_failure("cannot write JPEG '" + fileName +
                       "': " + (has_pixels(image) ? error : "no pixels"));
        return false;
    }
    return write_whole_file(fileName, data);
}

// The reference is to the calling thread's own string, whose text changes with that thread's next
// failure.
const std::string& GetLastError() {
    return t_last_error;
}

void SetErrorSink(void (*sink)(const std::string& message)) {
    g_error_sink = sink ? sink : diagnostic_sink;
}

} // namespace ImageLib
