/*
 * Wraps dlopen, dlsym and dlclose: a library is loaded by absolute path, its symbols are found by
 * the handle, and the handle is then freed.
 */
#include "platform/os/DynamicLibrary.h"

#include "platform/os/Folders.h"

#include <dlfcn.h>

namespace tarvo::os {

void* load_library(const std::string& absolute_path, std::string* error) {
    if (absolute_path.empty() || absolute_path.front() != '/') {
        if (error)
            *error = "not an absolute path: " + absolute_path;
        return nullptr;
    }
    // RTLD_NOW makes unresolved functions fail here, not at a later call; RTLD_LOCAL keeps the
    // symbols from libraries loaded later.
    void* library = ::dlopen(absolute_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && error) {
        const char* why = ::dlerror();
        *error = why ? why : "cannot load " + absolute_path;
    }
    return library;
}

void* find_library_symbol(void* library, const char* name) {
    return library ? ::dlsym(library, name) : nullptr;
}

void free_library(void* library) {
    if (library)
        ::dlclose(library);
}

std::string library_path_beside_program(const std::string& name) {
    const std::string dir = program_directory();
    return dir.empty() ? std::string() : dir + "/lib" + name + ".so";
}

} // namespace tarvo::os
