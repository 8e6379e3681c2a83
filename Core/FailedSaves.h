#pragma once
// The saves of the player's progress that did not reach the disk, by the file they write, each
// with its way to be tried again. The screens learn of a failure through the hook once, when
// nothing else was pending; a later save of the file that succeeds clears it.
#include <functional>
#include <string>

namespace tarvo::game::core {

// folder: the folder the failed file is in, as the disk names it.
using SaveFailedHook = std::function<void(const std::string& folder)>;
// Returns the hook it replaces.
SaveFailedHook set_save_failed_hook(SaveFailedHook hook);

// file: a disk path; retry saves it again and answers whether it is now on the disk.
void save_failed(const std::string& file, std::function<bool()> retry);
void save_succeeded(const std::string& file);
// The file's owner is gone: what it held can no longer be saved.
void forget_failed_save(const std::string& file);

// The saves still being committed on the worker are waited for first: a failure of theirs counts.
bool has_unsaved_progress();
// The folder of the first failed save still pending; empty when none is.
std::string unsaved_folder();
// Each failed save tried again; true when none is left.
bool retry_failed_saves();

} // namespace tarvo::game::core
