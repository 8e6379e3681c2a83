/*
 * Replaces special characters with XML entities in one pass: a shared loop asks the caller's
 * function for each character's entity, and null means copy it unchanged. Ampersands already in
 * entities are escaped again, so escape a value only once.
 */
#include "base/util/XmlEscape.h"

namespace tarvo::popcap::xml {

namespace {

template <class Char, class Entity>
std::basic_string<Char> escape(const std::basic_string<Char>& text, Entity entity) {
    std::basic_string<Char> out;
    // Only a lower bound: a<b grows from 3 characters to 6.
    out.reserve(text.size());
    for (Char c : text) {
        if (const char* e = entity(c))
            for (; *e; ++e)
                out += static_cast<Char>(*e);
        else
            out += c;
    }
    return out;
}

const char* markup_entity(wchar_t c) {
    switch (c) {
    case L'&':
        return "&amp;";
    case L'"':
        return "&quot;";
    case L'<':
        return "&lt;";
    case L'>':
        return "&gt;";
    default:
        return nullptr;
    }
}

} // namespace

std::wstring escape_text(const std::wstring& text) {
    return escape(text, [](wchar_t c) -> const char* {
        switch (c) {
        case L'\'':
            return "&apos;";
        case L'\n':
            return "&cr;";
        default:
            return markup_entity(c);
        }
    });
}

std::string escape_markup(const std::string& text) {
    // Bytes from 0x80 match no case, so UTF-8 sequences pass through intact.
    return escape(text, [](char c) { return markup_entity(static_cast<unsigned char>(c)); });
}

} // namespace tarvo::popcap::xml
