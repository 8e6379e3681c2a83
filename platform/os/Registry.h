#pragma once
// The stand-in for the Windows registry: one small key/value file in the per-user folder
// ("tarvo/registry.txt"). A key is a backslash path such as "Software\Tarvo77\CommonParam\AppPos";
// a value name may be empty (the key's default value). Every write rewrites the file through a
// temporary file, so a crash never leaves half a store behind.
//
// File format: one value per line, "key" TAB "value name" TAB "value"; backslash, tab and
// line ends inside the three texts are escaped as \\, \t, \n and \r. Lines that do not parse
// are dropped.
#include <string>

namespace tarvo::os {

// The store's file; by default "tarvo/registry.txt" in the per-user folder. Tests point it
// elsewhere.
void set_registry_file(const std::string& path);
const std::string& registry_file();

bool registry_write_string(const std::string& key, const std::string& name,
                           const std::string& value);
// False (out untouched) when the value is not stored.
bool registry_read_string(const std::string& key, const std::string& name, std::string* out);
bool registry_erase(const std::string& key, const std::string& name);

} // namespace tarvo::os
