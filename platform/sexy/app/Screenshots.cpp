/*
 * Writes screenshots and memory reports as numbered files, and works out the screenshot folder.
 * Both writers prepare their content, let next_path make the folder and choose a number one above
 * the largest in use, then save. They return the path written, or an empty string when a step
 * fails. No counter is kept: each number comes from listing the folder again.
 */
#include "platform/sexy/app/Screenshots.h"

#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/System.h"
#include "platform/sexy/graphics/ImageCodecs.h"

#include <vector>

namespace Sexy {

namespace {

bool parse_numbered_name(const std::string& name, const std::string& prefix,
                         const std::string& suffix, int* number) {
    // The prefix, digits, the suffix and nothing else.
    const std::size_t p = prefix.size(), s = suffix.size();
    // The size test demands at least one digit and keeps the suffix offset from going below zero:
    // "image.png" has 9 characters, exactly 5 + 4, and is refused.
    if (name.size() <= p + s || name.compare(0, p, prefix) != 0 ||
        name.compare(name.size() - s, s, suffix) != 0)
        return false;
    long long n = 0;
    for (std::size_t i = p; i < name.size() - s; ++i) {
        // The limit is checked before the next digit is added, so n ends at 1000000009 at most and
        // fits an int.
        if (name[i] < '0' || name[i] > '9' || n > 100000000)
            return false;
        n = n * 10 + (name[i] - '0');
    }
    *number = static_cast<int>(n);
    return true;
}

// The folder's next "<prefix><N><suffix>", the folder made when missing; empty when it cannot
// be made.
std::string next_path(const std::string& folder, const std::string& prefix,
                      const std::string& suffix) {
    if (!tarvo::os::create_folders(folder))
        return std::string();
    return folder + "/" + prefix + std::to_string(next_file_number(folder, prefix, suffix)) +
           suffix;
}

} // namespace

// Gaps are not filled: with image1.png and image4.png the answer is 5. Leading zeros are accepted,
// so image007.png counts as 7. A folder that is empty or cannot be listed gives 1.
int next_file_number(const std::string& folder, const std::string& prefix,
                     const std::string& suffix) {
    std::vector<tarvo::os::DirEntry> entries;
    int largest = 0;
    if (tarvo::os::list_directory(folder, "*" + suffix, &entries)) {
        for (const auto& e : entries) {
            int n = 0;
            if (parse_numbered_name(e.name, prefix, suffix, &n) && n > largest)
                largest = n;
        }
    }
    return largest + 1;
}

int next_screenshot_number(const std::string& folder) {
    return next_file_number(folder, "image", ".png");
}

// Without a company name or a user data directory the result is the relative path "_screenshots",
// which depends on the working directory.
std::string screenshot_folder_of(const std::string& company, const std::string& product) {
    std::string folder;
    if (!company.empty()) {
        const std::string base = tarvo::os::user_data_directory(false);
        if (!base.empty())
            folder = base + "/" + company + "/" + product + "/";
    }
    return folder + "_screenshots";
}

std::string write_screenshot(const std::string& folder, int width, int height,
                             const std::uint32_t* bits) {
    std::vector<unsigned char> png;
    std::string error;
    // Encoding comes before next_path, so null bits or a failed encoding leave no new folder
    // behind.
    if (!bits || !ImageLib::codec::encode_png(bits, width, height, &png, &error))
        return std::string();
    const std::string path = next_path(folder, "image", ".png");
    if (path.empty() || !tarvo::os::write_file_safely(path, png.data(), png.size()))
        return std::string();
    return path;
}

std::string write_memory_dump_file(const std::string& folder) {
    tarvo::os::ProcessMemory memory;
    const bool known = tarvo::os::process_memory(&memory);
    // When the memory query fails the file is still written, with "?" in place of both figures.
    const auto bytes = [&](std::uint64_t n) { return known ? std::to_string(n) : "?"; };
    const std::string text = "virtual bytes: " + bytes(memory.virtual_bytes) +
                             "\nresident bytes: " + bytes(memory.resident_bytes) + "\n";
    const std::string path = next_path(folder, "memdump", ".txt");
    if (path.empty() || !tarvo::os::write_file_safely(path, text.data(), text.size()))
        return std::string();
    return path;
}

} // namespace Sexy
