#pragma once
// Leak-checker options of the gl test programs; included by one source file of each.
//
// Mesa's driver probing loads and unloads modules with dynamic thread-local storage, which
// leaves the leak checker a stale record of it that crashes its scan of thread-local memory
// at exit. Thread-local memory is therefore not scanned here (the heap still is), and what
// the dynamic loader keeps only through it is not reported; nor is what glib (loaded with the
// font libraries) keeps in thread-local memory.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dl_map_object_deps\n"
           "leak:add_name_to_object\n"
           "leak:add_to_global_resize\n"
           "leak:_dl_new_object\n"
           "leak:_dl_allocate_tls\n"
           "leak:_dl_update_slotinfo\n"
           "leak:_dl_resize_dtv\n"
           "leak:libglib-2.0.so\n";
}
