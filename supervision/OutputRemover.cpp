/*
 * Deletes a row's output when the removal rule allows it. Each call stamps the file, and the first
 * that finds one identifies all sources and outputs for the later calls too.
 */
#include "supervision/OutputRemover.h"

#include <windows.h>

#include <utility>

#include "supervision/OutputFiles.h"

namespace {

// A process that has just ended may hold its output open a moment longer.
constexpr int kDeleteAttempts = 20;
// With 20 attempts, a file that stays locked holds the caller for about 2 seconds.
constexpr DWORD kDeleteRetryPause = 100;

bool DeleteWithRetries(const std::string& path) {
    for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
        // A file already gone counts as deleted.
        if (::DeleteFileA(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) return true;
        ::Sleep(kDeleteRetryPause);
    }
    return false;
}

}  // namespace

OutputRemover::OutputRemover(std::vector<std::string> sources, std::vector<std::string> outputs)
    : sources_(std::move(sources)), outputs_(std::move(outputs)) {}

void OutputRemover::IdentifyAll() {
    // The filled index marks both lists as done; a second pass would append the output identities
    // again and break their match with outputs_.
    if (sourceIndex_) return;
    sourceIndex_.emplace();
    for (std::size_t i = 0; i < sources_.size(); ++i) sourceIndex_->Add(IdentifyFile(sources_[i]), static_cast<long>(i));
    for (const std::string& output : outputs_) outputIdentities_.push_back(IdentifyFile(output));
}

OutputRemoval OutputRemover::Remove(std::size_t file, const OutputStamp& before, bool& removed) {
    removed = false;
    if (file >= outputs_.size() || outputs_[file].empty()) return OutputRemoval::NothingThere;
    const OutputStamp now = StampFile(outputs_[file], true);
    if (!now.exists) return OutputRemoval::NothingThere;
    IdentifyAll();
    FileIdentityIndex otherOutputs;
    for (std::size_t i = 0; i < outputIdentities_.size(); ++i) {
        // The row itself is passed over, while another row naming the same file still protects it.
        if (i != file && !outputs_[i].empty()) otherOutputs.Add(outputIdentities_[i], static_cast<long>(i));
    }
    const OutputRemoval verdict =
        DecideOutputRemoval(before, now, IdentifyFile(outputs_[file]), *sourceIndex_, otherOutputs);
    if (verdict == OutputRemoval::Remove) removed = DeleteWithRetries(outputs_[file]);
    return verdict;
}
