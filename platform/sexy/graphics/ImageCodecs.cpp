// The image library's codecs: PNG through libpng and JPEG through the IJG API (libjpeg-turbo).
// Both libraries report fatal errors by longjmp; the functions that call them keep only trivially
// destructible locals, and everything with a destructor lives in the job structure of the caller,
// so a jump never skips a destructor.
#include "platform/sexy/graphics/ImageCodecs.h"

#include <png.h>

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ImageLib::codec {

// ---- PNG

namespace {

// One job serves both directions: decoding uses data, size, pos, pixels and rows, encoding uses
// out, row and write_failed. It is handed to libpng as the error pointer and as the I/O pointer,
// which is how the callbacks below get back to it.
struct PngJob {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    char error[256] = {};
    Pixels* pixels = nullptr;
    std::vector<png_bytep> rows;
    std::vector<unsigned char>* out = nullptr;
    std::vector<unsigned char> row;
    bool write_failed = false;
};

// libpng requires that an error handler does not return, so this one jumps to the setjmp in
// run_decode or run_encode. The text is copied into the job first, because the job outlives the
// png structure that the jump target destroys.
void on_error(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void read_from_memory(png_structp png, png_bytep out, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    // pos never exceeds size, so the subtraction cannot wrap, while pos + length could. png_error
    // does not return, so the copy below runs only when enough bytes remain.
    if (length > job->size - job->pos)
        png_error(png, "the file ends early");
    std::memcpy(out, job->data + job->pos, length);
    job->pos += length;
}

// A C++ exception must not travel through libpng's C frames, so a failed insert is caught here and
// turned into a flag. png_error is called after the catch block has ended; jumping from inside it
// would leave the caught exception unfinished.
void write_to_memory(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    try {
        job->out->insert(job->out->end(), data, data + length);
    } catch (...) {
        job->write_failed = true;
    }
    if (job->write_failed)
        png_error(png, "out of memory");
}

void flush_memory(png_structp) {}

// Sizes the output and the row table together. A failed allocation comes back as false, so
// run_decode can report it through png_error like its other failures; the half-set Pixels are
// reset by decode_png.
bool allocate(PngJob* job, int width, int height) {
    try {
        job->pixels->width = width;
        job->pixels->height = height;
        job->pixels->argb.assign(static_cast<std::size_t>(width) * height, 0u);
        job->rows.resize(static_cast<std::size_t>(height));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool run_decode(PngJob* job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, on_error, on_warning);
    if (!png) {
        std::snprintf(job->error, sizeof job->error, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(job->error, sizeof job->error, "libpng could not start");
        return false;
    }
    // Errors raised from here on resume at this point a second time. png and info get their values
    // before the setjmp and are not assigned again until they are destroyed, so both are still
    // defined after a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, job, read_from_memory);
    // Set before png_read_info, so that an oversized header is refused while it is being read. The
    // total is checked separately below, in 64 bits, because two permitted sides can still
    // multiply to too many pixels.
    png_set_user_limits(png, max_side, max_side);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, color_type = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &color_type, nullptr, nullptr, nullptr);
    if (static_cast<std::uint64_t>(width) * height > max_pixels)
        png_error(png, "the image is too large");

    // The transformations from here to png_read_update_info bring each PNG kind to four 8-bit
    // channels in the order R, G, B, A. A 2-bit grey of 2, for example, becomes 170, then the
    // triple 170, 170, 170, then gets alpha 255 if the file has no transparency of its own. They
    // have to be requested before png_read_update_info, which computes the resulting row size.
    if (depth == 16)
        png_set_strip_16(png);
    if (color_type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (color_type == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Adds an opaque alpha byte to pixels that have none; pixels that already carry alpha, from
    // the file or from its tRNS chunk, keep it.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below are spaced width * 4 bytes apart inside argb. Any other row size
    // would make libpng write past a row, so it is refused before memory is allocated.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        png_error(png, "unexpected pixel layout");

    if (!allocate(job, static_cast<int>(width), static_cast<int>(height)))
        png_error(png, "out of memory");
    // libpng writes its bytes straight into the argb words, which spares a second buffer. Until
    // the loop at the end has run, those words hold R, G, B, A in memory order and not colour
    // values.
    auto* bytes = reinterpret_cast<unsigned char*>(job->pixels->argb.data());
    for (png_uint_32 y = 0; y < height; ++y)
        job->rows[y] = bytes + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, job->rows.data());
    png_destroy_read_struct(&png, &info, nullptr);

    // R, G, B, A bytes to 0xAARRGGBB words.
    std::uint32_t* px = job->pixels->argb.data();
    const std::size_t n = static_cast<std::size_t>(width) * height;
    // Converts in place: the four bytes of a pixel are read before its word is stored, and no
    // other pixel is touched. Bytes 11 22 33 80 (hex) become 0x80112233, whatever the machine's
    // byte order.
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* p = bytes + 4 * i;
        px[i] = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) |
                (std::uint32_t(p[1]) << 8) | p[2];
    }
    return true;
}

// Writes 8-bit RGBA without interlacing, one row at a time through job->row, which encode_png has
// already sized to width * 4 bytes. Allocating it there keeps vector work out of the function that
// libpng jumps back into.
bool run_encode(PngJob* job, const std::uint32_t* argb, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job, on_error, on_warning);
    if (!png) {
        std::snprintf(job->error, sizeof job->error, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(job->error, sizeof job->error, "libpng could not start");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job, write_to_memory, flush_memory);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    unsigned char* row = job->row.data();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = argb + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = src[x];
            row[4 * x + 0] = static_cast<unsigned char>(p >> 16);
            row[4 * x + 1] = static_cast<unsigned char>(p >> 8);
            row[4 * x + 2] = static_cast<unsigned char>(p);
            row[4 * x + 3] = static_cast<unsigned char>(p >> 24);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

// The size test comes first, so a short or empty buffer is not read. png_sig_cmp answers 0 for a
// match.
bool is_png(const unsigned char* data, std::size_t size) {
    return size >= 8 && png_sig_cmp(const_cast<unsigned char*>(data), 0, 8) == 0;
}

bool decode_png(const unsigned char* data, std::size_t size, Pixels* out, std::string* error) {
    PngJob job;
    job.data = data;
    job.size = size;
    job.pixels = out;
    if (run_decode(&job))
        return true;
    *error = job.error;
    *out = Pixels();
    return false;
}

// The file's bytes are appended to whatever out already holds, unlike encode_jpeg, which replaces
// the contents. After a failure out may keep the part written so far.
bool encode_png(const std::uint32_t* argb, int width, int height, std::vector<unsigned char>* out,
                std::string* error) {
    if (width <= 0 || height <= 0 || width > max_side || height > max_side || !argb) {
        *error = "no pixels to write";
        return false;
    }
    PngJob job;
    job.out = out;
    try {
        job.row.resize(static_cast<std::size_t>(width) * 4);
    } catch (const std::bad_alloc&) {
        *error = "out of memory";
        return false;
    }
    if (run_encode(&job, argb, width, height))
        return true;
    *error = job.error;
    return false;
}

// ---- JPEG

namespace {

// mgr has to stay the first member: libjpeg knows only the jpeg_error_mgr pointer, and the
// handlers cast that pointer back to the whole JpegError.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char text[JMSG_LENGTH_MAX];
    bool truncated;
};

// Replaces libjpeg's default handler, which would end the program. The message is formatted before
// the jump, while cinfo still holds the error's parameters.
void on_error_exit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->text);
    std::longjmp(err->jump, 1);
}

// Warnings are quiet, except that data ending early marks the image as damaged.
void on_emit_message(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    // libjpeg passes -1 for warnings and 0 or more for trace messages. When the data runs out, its
    // memory source raises this warning, supplies an end marker and carries on, so the flag is
    // what tells run_decode that the picture is incomplete.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        err->truncated = true;
}

// jpeg_std_error fills in all the default handlers, so the two replacements must follow it.
// Clearing the structure first also resets text and truncated.
void init_error(JpegError* err) {
    std::memset(err, 0, sizeof *err);
    jpeg_std_error(&err->mgr);
    err->mgr.error_exit = on_error_exit;
    err->mgr.emit_message = on_emit_message;
}

struct DecodeJob {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    Pixels* pixels = nullptr;
    std::vector<unsigned char> row;
    std::string error;
};

bool allocate(DecodeJob* job, int width, int height, int components) {
    try {
        job->pixels->width = width;
        job->pixels->height = height;
        job->pixels->argb.assign(static_cast<std::size_t>(width) * height, 0u);
        job->row.resize(static_cast<std::size_t>(width) * components);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Turns one decoded scanline into opaque ARGB words. For CMYK, the values are first brought to the
// form where 255 means no ink, then each colour is scaled by black with rounding. Uninverted C = 0
// and K = 55 become 255 and 200, giving red (255 * 200 + 127) / 255 = 200.
void convert_row(const unsigned char* row, int width, J_COLOR_SPACE space, bool inverted,
                 std::uint32_t* out) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t r, g, b;
        if (space == JCS_GRAYSCALE) {
            r = g = b = row[x];
        } else if (space == JCS_CMYK) {
            std::uint32_t c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2],
                          k = row[4 * x + 3];
            if (!inverted) {
                c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            }
            r = (c * k + 127) / 255, g = (m * k + 127) / 255, b = (y * k + 127) / 255;
        } else {
            r = row[3 * x], g = row[3 * x + 1], b = row[3 * x + 2];
        }
        out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

bool run_decode(DecodeJob* job, JpegError* err, jpeg_decompress_struct* cinfo) {
    // Zeroing makes the destroy call after a jump harmless even if creation itself fails, since
    // libjpeg skips the clean-up when no memory manager is set. cinfo->err must be in place before
    // jpeg_create_decompress, which can already report errors.
    std::memset(cinfo, 0, sizeof *cinfo);
    init_error(err);
    cinfo->err = &err->mgr;
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, job->data, static_cast<unsigned long>(job->size));
    jpeg_read_header(cinfo, TRUE);
    // libjpeg converts YCCK to CMYK but not to RGB, so both four-channel kinds are taken as CMYK
    // and convert_row does the rest. Grey stays one byte per pixel.
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK)
        cinfo->out_color_space = JCS_CMYK;
    else if (cinfo->jpeg_color_space == JCS_GRAYSCALE)
        cinfo->out_color_space = JCS_GRAYSCALE;
    else
        cinfo->out_color_space = JCS_RGB;
    // Checked between reading the header and jpeg_start_decompress, so a huge image is refused
    // before the decoder sets up its working buffers. This path returns normally instead of
    // jumping, so it has to destroy cinfo itself.
    if (cinfo->image_width > static_cast<JDIMENSION>(max_side) ||
        cinfo->image_height > static_cast<JDIMENSION>(max_side) ||
        static_cast<std::uint64_t>(cinfo->image_width) * cinfo->image_height > max_pixels) {
        std::snprintf(err->text, sizeof err->text, "the image is too large");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_start_decompress(cinfo);
    const int width = static_cast<int>(cinfo->output_width);
    const int height = static_cast<int>(cinfo->output_height);
    if (!allocate(job, width, height, cinfo->output_components)) {
        std::snprintf(err->text, sizeof err->text, "out of memory");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    // Adobe writes CMYK inverted, and marks it so.
    const bool inverted = cinfo->saw_Adobe_marker;
    while (cinfo->output_scanline < cinfo->output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(cinfo->output_scanline);
        JSAMPROW row = job->row.data();
        // Leaving the loop early does not pass for success: jpeg_finish_decompress raises an error
        // when scanlines are still outstanding, which ends at the setjmp above.
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            break;
        convert_row(job->row.data(), width, cinfo->out_color_space, inverted,
                    job->pixels->argb.data() + static_cast<std::size_t>(y) * width);
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    // A truncated file decodes without a fatal error, its missing part filled in by libjpeg, so it
    // is turned into a failure here.
    if (err->truncated) {
        std::snprintf(err->text, sizeof err->text, "the file ends early");
        return false;
    }
    return true;
}

struct EncodeJob {
    std::vector<unsigned char> row;
    unsigned char* buffer = nullptr; // libjpeg's, freed with free()
    unsigned long size = 0;
};

bool run_encode(EncodeJob* job, JpegError* err, jpeg_compress_struct* cinfo,
                const std::uint32_t* argb, int width, int height, int quality) {
    std::memset(cinfo, 0, sizeof *cinfo);
    init_error(err);
    cinfo->err = &err->mgr;
    if (setjmp(err->jump)) {
        jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, &job->buffer, &job->size);
    cinfo->image_width = static_cast<JDIMENSION>(width);
    cinfo->image_height = static_cast<JDIMENSION>(height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    // jpeg_set_defaults chooses settings from in_color_space, so that must be set before it. It
    // also resets the quantization tables, so the quality has to come after it.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    unsigned char* row = job->row.data();
    // jpeg_write_scanlines advances next_scanline, which drives the loop. The top byte of each
    // word, its alpha, is dropped because JPEG has no place for it.
    while (cinfo->next_scanline < cinfo->image_height) {
        const std::uint32_t* src = argb + static_cast<std::size_t>(cinfo->next_scanline) * width;
        for (int x = 0; x < width; ++x) {
            row[3 * x + 0] = static_cast<unsigned char>(src[x] >> 16);
            row[3 * x + 1] = static_cast<unsigned char>(src[x] >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(src[x]);
        }
        JSAMPROW r = row;
        jpeg_write_scanlines(cinfo, &r, 1);
    }
    // Flushes the remaining data and stores the final buffer and size in the job, where
    // encode_jpeg picks them up.
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

} // namespace

bool is_jpeg(const unsigned char* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool decode_jpeg(const unsigned char* data, std::size_t size, Pixels* out, std::string* error) {
    DecodeJob job;
    job.data = data;
    job.size = size;
    job.pixels = out;
    // err and cinfo live here and not in run_decode, so changes made to them after the setjmp
    // survive a jump, and the message can still be read once run_decode has returned.
    JpegError err;
    jpeg_decompress_struct cinfo;
    if (run_decode(&job, &err, &cinfo))
        return true;
    *error = err.text;
    *out = Pixels();
    return false;
}

bool encode_jpeg(const std::uint32_t* argb, int width, int height, int quality,
                 std::vector<unsigned char>* out, std::string* error) {
    if (width <= 0 || height <= 0 || width > max_side || height > max_side || !argb) {
        *error = "no pixels to write";
        return false;
    }
    EncodeJob job;
    try {
        job.row.resize(static_cast<std::size_t>(width) * 3);
    } catch (const std::bad_alloc&) {
        *error = "out of memory";
        return false;
    }
    JpegError err;
    jpeg_compress_struct cinfo;
    // Quality is clamped to 1 to 100, so 0 encodes as 1 and 250 as 100.
    const bool ok = run_encode(&job, &err, &cinfo, argb, width, height,
                               quality < 1 ? 1 : (quality > 100 ? 100 : quality));
    if (ok) {
        try {
            out->assign(job.buffer, job.buffer + job.size);
        } catch (const std::bad_alloc&) {
            std::free(job.buffer);
            *error = "out of memory";
            return false;
        }
    } else {
        *error = err.text;
    }
    std::free(job.buffer);
    return ok;
}

} // namespace ImageLib::codec
