/*
 * Holds one file name per lane and joins the non-empty ones. There is no lock here: callers must
 * make their calls one at a time.
 */
#include "supervision/RunningFiles.h"

#include <algorithm>

namespace {

constexpr char kSeparator[] = " | ";

}  // namespace

std::string RunningFiles::Started(std::size_t lane, const std::string& file) {
    // Lanes may start in any order: lane 2 first makes three slots, two of them empty.
    if (files_.size() <= lane) files_.resize(lane + 1);
    files_[lane] = file;
    return Text();
}

std::optional<std::string> RunningFiles::Ended(std::size_t lane) {
    if (lane >= files_.size() || files_[lane].empty()) return std::nullopt;
    const bool othersConvert = std::any_of(files_.begin(), files_.end(), [&](const std::string& file) {
        return &file != &files_[lane] && !file.empty();
    });
    // Leaves before the clearing, so the last name also stays in `files_`.
    if (!othersConvert) return std::nullopt;
    files_[lane].clear();
    return Text();
}

std::string RunningFiles::Text() const {
    std::string text;
    for (const std::string& file : files_) {
        if (file.empty()) continue;
        if (!text.empty()) text += kSeparator;
        text += file;
    }
    return text;
}
