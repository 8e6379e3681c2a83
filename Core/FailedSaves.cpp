#include "Core/FailedSaves.h"

#include "platform/os/BackgroundWork.h"

#include <map>
#include <utility>
#include <vector>

namespace tarvo::game::core {
namespace {

struct FailedSaves {
    SaveFailedHook hook;
    std::map<std::string, std::function<bool()>> pending;
};

// Never destroyed: the files' owners may outlive the statics of this file.
FailedSaves& failed_saves() {
    static FailedSaves* saves = new FailedSaves;
    return *saves;
}

std::string folder_of(const std::string& file) {
    const std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

} // namespace

SaveFailedHook set_save_failed_hook(SaveFailedHook hook) {
    return std::exchange(failed_saves().hook, std::move(hook));
}

void save_failed(const std::string& file, std::function<bool()> retry) {
    FailedSaves& saves = failed_saves();
    // Told once: further failures while one is pending are part of the same fault.
    const bool first = saves.pending.empty();
    saves.pending[file] = std::move(retry);
    // A copy: the hook may replace itself.
    const SaveFailedHook hook = saves.hook;
    if (first && hook)
        hook(folder_of(file));
}

void save_succeeded(const std::string& file) {
    failed_saves().pending.erase(file);
}

void forget_failed_save(const std::string& file) {
    failed_saves().pending.erase(file);
}

bool has_unsaved_progress() {
    os::wait_for_background_work();
    return !failed_saves().pending.empty();
}

std::string unsaved_folder() {
    const FailedSaves& saves = failed_saves();
    return saves.pending.empty() ? std::string() : folder_of(saves.pending.begin()->first);
}

bool retry_failed_saves() {
    // The retries change the list (a success clears its file, a failure keeps it).
    std::vector<std::pair<std::string, std::function<bool()>>> tries(failed_saves().pending.begin(),
                                                                     failed_saves().pending.end());
    for (const auto& [file, retry] : tries)
        // One retry may save another's file (the level's commit saves the profiles): a file
        // saved since is not written again from what its failure kept.
        if (failed_saves().pending.count(file) != 0 && retry && retry())
            save_succeeded(file);
    return !has_unsaved_progress();
}

} // namespace tarvo::game::core
