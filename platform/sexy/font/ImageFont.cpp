/*
 * Builds a layered bitmap font from parsed descriptor commands, then measures and draws text with
 * it. The constructor calls load, which parses the file, runs the commands in file order into a
 * fresh FontData, takes the font's metrics from the finished layers and publishes the data last.
 * Until then m_data is null, and measuring returns 0 and drawing does nothing. Measuring and
 * drawing both pass characters through the character map first, so a layer's glyphs and kerning
 * pairs are looked up by mapped characters.
 */
#include "platform/sexy/font/ImageFont.h"

#include "platform/os/CodePage.h"
#include "platform/sexy/font/DescParser.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <functional>

namespace Sexy {

namespace {

// Names in the game's code page, as its file names are.
std::string narrow(const std::wstring& text) {
    return tarvo::os::wide_to_cp1251(text);
}

// Applies commands one at a time to a FontData that the caller owns and that must outlive this
// object. Commands depend on earlier ones: a layer has to be created before anything can be set on
// it. A failing command may leave its target half filled, so after a false result the whole
// FontData is to be dropped, as load does.
class Interpreter {
public:
    Interpreter(ImageFont::FontData& data, std::string folder)
        : m_data(data), m_folder(std::move(folder)) {}

    bool run(const std::vector<DescCommand>& commands) {
        for (const DescCommand& command : commands) {
            // Set before the command runs, because fail puts this line number in front of its
            // message.
            m_line = command.line;
            if (!execute(command))
                return false;
        }
        return true;
    }
    const std::string& error() const { return m_error; }

private:
    using Args = std::vector<DescValue>;

    // Returns false so that callers can report and leave in one statement. Only one message is
    // kept, and a later call replaces it: for an offset that is no list, point overwrites the text
    // set by list with its own.
    bool fail(const std::string& message) {
        m_error = "line " + std::to_string(m_line) + ": " + message;
        return false;
    }

    bool integer(const DescValue& value, int& out) {
        // Pixel measures, counts and colour parts; far larger numbers would overflow the
        // arithmetic of measuring and drawing.
        constexpr double max_integer = 65536;
        double number = 0;
        if (!real(value, number))
            return false;
        // Tested on the double, before the conversion, so a huge value such as 1e300 never reaches
        // lround. The result is rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3. On
        // failure out keeps its old value.
        if (std::fabs(number) > max_integer)
            return fail("\"" + narrow(value.text) + "\" is out of range");
        out = static_cast<int>(std::lround(number));
        return true;
    }
    bool real(const DescValue& value, double& out) {
        // A quoted "12" is refused, since only bare words count as numbers. The empty text is
        // refused here because wcstod would stop at its end at once and the check below would
        // accept it as 0.
        if (value.kind != DescValue::word || value.text.empty())
            return fail("a number expected");
        wchar_t* end = nullptr;
        out = std::wcstod(value.text.c_str(), &end);
        // The whole word must be used up, so "12px" fails, and the words "inf" and "nan", which
        // wcstod accepts, fail as not finite. By then out has already been written.
        if (*end != L'\0' || !std::isfinite(out))
            return fail("\"" + narrow(value.text) + "\" is no number");
        return true;
    }
    bool character(const DescValue& value, wchar_t& out) {
        if (value.kind != DescValue::string || value.text.size() != 1)
            return fail("a character in quotes expected");
        out = value.text[0];
        return true;
    }
    bool list(const DescValue& value, const char* what) {
        if (value.kind != DescValue::list)
            return fail(std::string(what) + " must be a list");
        return true;
    }
    bool point(const DescValue& value, Point& out) {
        if (!list(value, "an offset") || value.items.size() != 2)
            return fail("an offset takes two numbers");
        return integer(value.items[0], out.m_x) && integer(value.items[1], out.m_y);
    }

    // Finds the layer named by the first argument, or reports the error and returns null. The
    // pointer goes into the layers vector and is good only until another layer is added, so each
    // command looks its layer up afresh.
    ImageFont::Layer* layer(const Args& args) {
        if (args.empty() || args[0].kind != DescValue::word) {
            fail("a layer name expected");
            return nullptr;
        }
        for (ImageFont::Layer& l : m_data.layers)
            if (l.name == narrow(args[0].text))
                return &l;
        fail("no layer \"" + narrow(args[0].text) + "\"");
        return nullptr;
    }

    // Args: layer, character list, value list of the same length.
    bool per_char(const Args& args, const char* what,
                  const std::function<bool(ImageFont::CharData&, const DescValue&)>& set) {
        ImageFont::Layer* l = layer(args);
        if (!l)
            return false;
        if (args.size() != 3 || !list(args[1], "the characters") || !list(args[2], what))
            return fail(std::string("expected a layer, the characters and ") + what);
        if (args[1].items.size() != args[2].items.size())
            return fail(std::string("the characters and ") + what + " differ in length");
        // Lists are paired by position: characters ('A', 'B') with values (7, 9) give A 7 and B 9.
        // The entry for a character is made on first use and kept, so widths, rectangles and
        // offsets may come in any order and in several commands. A character listed twice ends up
        // with the later value.
        for (std::size_t i = 0; i < args[1].items.size(); ++i) {
            wchar_t c = 0;
            if (!character(args[1].items[i], c) || !set(l->chars[c], args[2].items[i]))
                return false;
        }
        return true;
    }

    // Args: layer and one number.
    bool layer_number(const Args& args, int ImageFont::Layer::*field) {
        ImageFont::Layer* l = layer(args);
        if (!l)
            return false;
        if (args.size() != 2)
            return fail("expected a layer and a number");
        // The number is written straight into the field the member pointer selects, and the field
        // is unchanged if the number is refused.
        return integer(args[1], l->*field);
    }

    // Names are compared exactly, case included. A name that matches nothing below succeeds
    // without effect, so a misspelled command gives no error.
    bool execute(const DescCommand& command) {
        const std::wstring& name = command.name;
        const Args& args = command.args;
        using L = ImageFont::Layer;
        if (name == L"SetDefaultPointSize") {
            if (args.size() != 1)
                return fail("expected a point size");
            return integer(args[0], m_data.default_point_size);
        }
        if (name == L"SetCharMap") {
            if (args.size() != 2 || !list(args[0], "the characters") ||
                !list(args[1], "the characters") || args[0].items.size() != args[1].items.size())
                return fail("expected two character lists of the same length");
            for (std::size_t i = 0; i < args[0].items.size(); ++i) {
                wchar_t from = 0, to = 0;
                if (!character(args[0].items[i], from) || !character(args[1].items[i], to))
                    return false;
                // A character mapped again takes the newer target, also across several commands.
                m_data.char_map[from] = to;
            }
            return true;
        }
        if (name == L"CreateLayer") {
            if (args.empty() || args.size() > 2 || args[0].kind != DescValue::word)
                return fail("expected a layer name");
            ImageFont::Layer created;
            if (args.size() == 2) {
                // A new layer that starts as a copy of another.
                const ImageFont::Layer* base = layer({args[1]});
                if (!base)
                    return false;
                // Copied before push_back, which may move the vector's elements and leave base
                // dangling. The copy has its own character and kerning tables but shares the
                // image, until LayerSetImage gives one of the two layers another.
                created = *base;
            }
            created.name = narrow(args[0].text);
            // Names must stay unique, as layer returns the first match and a second layer of the
            // same name could never be reached.
            for (const ImageFont::Layer& l : m_data.layers)
                if (l.name == created.name)
                    return fail("layer \"" + created.name + "\" exists");
            m_data.layers.push_back(std::move(created));
            return true;
        }
        if (name == L"LayerSetImage") {
            ImageFont::Layer* l = layer(args);
            if (!l)
                return false;
            if (args.size() != 2 || args[1].kind != DescValue::string)
                return fail("expected a layer and an image name in quotes");
            // The folder is either empty or ends in its separator, so the name can be appended
            // directly.
            const std::string path = m_folder + narrow(args[1].text);
            std::unique_ptr<ImageLib::Image> loaded = ImageLib::GetImage(path, true);
            if (!loaded)
                return fail("image \"" + path + "\" does not load");
            auto image = std::make_shared<MemoryImage>();
            image->SetBits(loaded->GetBits(), loaded->GetWidth(), loaded->GetHeight());
            l->image = std::move(image);
            return true;
        }
        if (name == L"LayerSetCharWidths")
            return per_char(args, "the widths", [this](ImageFont::CharData& c, const DescValue& v) {
                // Tells a given width of 0 from no width at all: CharWidthKern passes over
                // characters without this flag.
                c.has_width = true;
                return integer(v, c.width);
            });
        if (name == L"LayerSetImageMap")
            return per_char(
                args, "the rectangles", [this](ImageFont::CharData& c, const DescValue& v) {
                    Rect& r = c.image_rect;
                    if (!list(v, "a rectangle") || v.items.size() != 4)
                        return fail("a rectangle takes four numbers");
                    return integer(v.items[0], r.m_x) && integer(v.items[1], r.m_y) &&
                           integer(v.items[2], r.m_width) && integer(v.items[3], r.m_height);
                });
        if (name == L"LayerSetCharOffsets")
            return per_char(
                args, "the offsets",
                [this](ImageFont::CharData& c, const DescValue& v) { return point(v, c.offset); });
        if (name == L"LayerSetKerningPairs") {
            ImageFont::Layer* l = layer(args);
            if (!l)
                return false;
            if (args.size() != 3 || !list(args[1], "the pairs") || !list(args[2], "the values") ||
                args[1].items.size() != args[2].items.size())
                return fail("expected a layer, the pairs and their values, of the same length");
            for (std::size_t i = 0; i < args[1].items.size(); ++i) {
                const DescValue& pair = args[1].items[i];
                if (pair.kind != DescValue::string || pair.text.size() != 2)
                    return fail("a kerning pair is two characters in quotes");
                // The key is (previous, next) in the order written, so 'AV' affects a V that
                // follows an A and not the reverse. A repeated pair takes the later value.
                if (!integer(args[2].items[i], l->kerning[{pair.text[0], pair.text[1]}]))
                    return false;
            }
            return true;
        }
        // Commands that set one number of a layer.
        static const std::pair<const wchar_t*, int L::*> numbers[] = {
            {L"LayerSetSpacing", &L::spacing},
            {L"LayerSetAscent", &L::ascent},
            {L"LayerSetBaseline", &L::ascent},
            {L"LayerSetAscentPadding", &L::ascent_padding},
            {L"LayerSetHeight", &L::height},
            {L"LayerSetDefaultHeight", &L::default_height},
            {L"LayerSetLineSpacingOffset", &L::line_spacing_offset},
            {L"LayerSetLineSpacing", &L::line_spacing_offset},
            {L"LayerSetPointSize", &L::point_size},
            {L"LayerSetDrawMode", &L::draw_mode},
        };
        // Two names in the table may lead to the same field, as with LayerSetAscent and
        // LayerSetBaseline; the command that runs last then decides.
        for (const auto& [command_name, field] : numbers)
            if (name == command_name)
                return layer_number(args, field);
        if (name == L"LayerSetOffset") {
            ImageFont::Layer* l = layer(args);
            if (!l)
                return false;
            if (args.size() != 2)
                return fail("expected a layer and an offset");
            return point(args[1], l->offset);
        }
        if (name == L"LayerSetColorMult" || name == L"LayerSetColorAdd") {
            ImageFont::Layer* l = layer(args);
            if (!l)
                return false;
            if (args.size() != 2 || !list(args[1], "a colour") || args[1].items.size() < 3 ||
                args[1].items.size() > 4)
                return fail("a colour takes three or four numbers");
            // With three numbers the fourth entry, alpha, keeps what it had: factor 1 and addend 0
            // in a new layer, or the values of the layer it was copied from. Factors may be
            // fractions, while addends are rounded to whole numbers.
            for (std::size_t i = 0; i < args[1].items.size(); ++i) {
                if (name == L"LayerSetColorMult") {
                    if (!real(args[1].items[i], l->color_mult[i]))
                        return false;
                } else if (!integer(args[1].items[i], l->color_add[i])) {
                    return false;
                }
            }
            return true;
        }
        // Commands for features this font does not have (tags, point ranges, ...) change
        // nothing it draws.
        return true;
    }

    ImageFont::FontData& m_data;
    std::string m_folder;
    std::string m_error;
    int m_line = 0;
};

// Scales, then adds, then limits to 0-255: 200 with factor 0.5 and addend 20 gives 120, and 200
// with factor 2 gives 255. The first clamp keeps lround's result within int, and integer has
// limited the addend to 65536 either way, so the sum cannot overflow.
int channel(int value, double mult, int add) {
    const double scaled = std::clamp(value * mult, -1e6, 1e6); // any factor is a finite number
    return std::clamp(static_cast<int>(std::lround(scaled)) + add, 0, 255);
}

} // namespace

// An explicit height wins over the default height, and 0 counts as given. With neither, all
// characters are scanned for the tallest rectangle: heights 12 and 14 give 14, and a layer without
// characters gives 0.
int ImageFont::Layer::layer_height() const {
    if (height >= 0)
        return height;
    if (default_height >= 0)
        return default_height;
    int tallest = 0;
    for (const auto& [c, data] : chars)
        tallest = std::max(tallest, data.image_rect.m_height);
    return tallest;
}

int ImageFont::Layer::layer_ascent() const {
    return ascent >= 0 ? ascent : layer_height();
}

ImageFont::ImageFont(const std::string& descriptorPath) {
    if (!load(descriptorPath))
        m_data.reset();
}

bool ImageFont::load(const std::string& descriptorPath) {
    DescParser parser;
    if (!parser.parse_file(descriptorPath)) {
        m_error = parser.error();
        return false;
    }
    // Either kind of slash ends the folder, and it is kept: "fonts/main.txt" gives "fonts/". A
    // bare file name gives an empty folder.
    const std::size_t slash = descriptorPath.find_last_of("\\/");
    auto data = std::make_shared<FontData>();
    Interpreter interpreter(*data,
                            slash == std::string::npos ? "" : descriptorPath.substr(0, slash + 1));
    if (!interpreter.run(parser.commands())) {
        m_error = descriptorPath + ": " + interpreter.error();
        return false;
    }
    // A font without a layer draws nothing: such a descriptor (an empty file, say) is damaged.
    if (data->layers.empty()) {
        m_error = descriptorPath + ": no layer is created";
        return false;
    }
    // Each metric is raised to the largest found in any layer, so the ascent may come from one
    // layer and the height from another.
    for (const Layer& l : data->layers) {
        m_ascent = std::max(m_ascent, l.layer_ascent());
        m_ascent_padding = std::max(m_ascent_padding, l.ascent_padding);
        m_height = std::max(m_height, l.layer_height());
        m_line_spacing_offset = std::max(m_line_spacing_offset, l.line_spacing_offset);
    }
    // Assigned only after every step has succeeded, since IsLoaded tests just this pointer. From
    // here on the data is const and can be shared between duplicates.
    m_data = std::move(data);
    return true;
}

// The map is applied once and not followed further: with a to b and b to c, an a becomes b.
wchar_t ImageFont::mapped(wchar_t c) const {
    const auto found = m_data->char_map.find(c);
    return found == m_data->char_map.end() ? c : found->second;
}

int ImageFont::CharWidthKern(wchar_t c, wchar_t prev) {
    if (!m_data)
        return 0;
    c = mapped(c);
    // A prev of 0 means there is no character before this one, so it is neither mapped nor kerned.
    prev = prev ? mapped(prev) : prev;
    int advance = 0;
    for (const Layer& l : m_data->layers) {
        const auto found = l.chars.find(c);
        if (found == l.chars.end() || !found->second.has_width)
            continue;
        int width = found->second.width + l.spacing;
        if (prev) {
            const auto kern = l.kerning.find({prev, c});
            if (kern != l.kerning.end())
                width += kern->second;
        }
        // The widest layer decides: 7 plus spacing 1 in one layer and 9 plus 0 in another give 9.
        // Starting from 0, the result is never negative, whatever the kerning.
        advance = std::max(advance, width);
    }
    return advance;
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                           const Rect& clipRect) {
    if (!m_data || !g)
        return;
    // Clip, colour and draw mode are set on a local copy, and the clip can only narrow the one g
    // already has.
    Graphics draw(*g);
    draw.m_clip_rect = g->m_clip_rect.Intersection(clipRect);
    draw.SetColorizeImages(true);
    for (const Layer& l : m_data->layers) {
        if (!l.image)
            continue;
        draw.SetColor(Color(channel(color.m_red, l.color_mult[0], l.color_add[0]),
                            channel(color.m_green, l.color_mult[1], l.color_add[1]),
                            channel(color.m_blue, l.color_mult[2], l.color_add[2]),
                            channel(color.m_alpha, l.color_mult[3], l.color_add[3])));
        // The fallback is read from g and not from draw, whose mode may still be the one set for
        // the previous layer.
        draw.SetDrawMode(l.draw_mode >= 0 ? l.draw_mode : g->GetDrawMode());
        // The y passed in is the baseline: with y 100, ascent 12 and no layer offset, the line's
        // top is at 88.
        const int top = y - l.layer_ascent() + l.offset.m_y;
        int pen = x + l.offset.m_x;
        wchar_t prev = 0;
        // Every layer runs through the whole text with its own pen, so a later layer lies over all
        // glyphs of the earlier ones. From pen 10, width 7 and spacing 1 move it to 18, and a
        // kerning of -1 puts the next glyph at 17.
        for (wchar_t original : text) {
            const wchar_t c = mapped(original);
            const auto found = l.chars.find(c);
            if (found != l.chars.end()) {
                const CharData& data = found->second;
                if (prev) {
                    const auto kern = l.kerning.find({prev, c});
                    if (kern != l.kerning.end())
                        pen += kern->second;
                }
                if (data.image_rect.m_width > 0 && data.image_rect.m_height > 0)
                    draw.DrawImage(l.image.get(), pen + data.offset.m_x, top + data.offset.m_y,
                                   data.image_rect);
                pen += data.width + l.spacing;
            }
            // Updated even when the layer lacks the character, which then takes no room in that
            // layer but still separates its neighbours, so they are not kerned as a pair.
            prev = c;
        }
    }
}

// The copy shares the font data instead of reading the descriptor again. The caller owns the
// returned object.
Font* ImageFont::Duplicate() {
    return new ImageFont(*this);
}

} // namespace Sexy
