#pragma once
// Optional shared libraries of the developer tools, loaded by absolute path only (never through
// the loader's search path, so no library of the same name elsewhere is picked up).
#include <string>

namespace tarvo::os {

// Null when the path is not absolute or the library does not load; error then tells why.
void* load_library(const std::string& absolute_path, std::string* error = nullptr);
// Null when the library has no such symbol.
void* find_library_symbol(void* library, const char* name);
void free_library(void* library);
// "<program's folder>/lib<name>.so"; empty when the program's folder is unknown.
std::string library_path_beside_program(const std::string& name);

} // namespace tarvo::os
