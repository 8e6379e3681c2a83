#pragma once
// Escaping for the texts the system writes into XML; the framework's parser decodes them.
#include <string>

namespace tarvo::popcap::xml {

// Attribute values and element text of documents: ampersands, double quotes, angle brackets,
// apostrophes and line feeds become entities.
std::wstring escape_text(const std::wstring& text);

// Values of configuration and property files: only ampersands, double quotes and angle
// brackets are escaped, so files without them are written exactly as before.
std::string escape_markup(const std::string& text);

} // namespace tarvo::popcap::xml
