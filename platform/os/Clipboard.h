#pragma once
// The desktop's clipboard as Unicode text.
#include <string>

namespace tarvo::os {

// Empty when the clipboard holds no text or cannot be read (no video subsystem).
std::wstring clipboard_text();

} // namespace tarvo::os
