/*
 * Each removal stamps the output afresh and passes that stamp, with the identities of the sources
 * and the other outputs, to DecideOutputRemoval; only the verdict Remove leads to a deletion. The
 * identities are gathered once and kept, while the index of other outputs is rebuilt on each call,
 * since it must leave out the file in question.
 */
#include "supervision/outputs/OutputRemover.h"

#include <utility>

OutputRemover::OutputRemover(std::vector<std::string> sources, std::vector<std::string> outputs, RemoverFiles files)
    : sources_(std::move(sources)), outputs_(std::move(outputs)), files_(std::move(files)) {}

void OutputRemover::IdentifyAll() {
    if (sourceIndex_) return;
    sourceIndex_.emplace();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        sourceIndex_->Add(files_.identify(sources_[i]), static_cast<long>(i));
    }
    // Empty paths are passed along too, so that outputIdentities_ keeps the same indices as
    // outputs_.
    for (const std::string& output : outputs_) outputIdentities_.push_back(files_.identify(output));
}

RemovalDecision OutputRemover::Remove(std::size_t file, const OutputStamp& before, bool& removed) {
    removed = false;
    if (file >= outputs_.size() || outputs_[file].empty()) return RemovalDecision::NothingThere;
    const OutputStamp now = files_.stamp(outputs_[file]);
    if (!now.exists) return RemovalDecision::NothingThere;
    IdentifyAll();
    FileIdentityIndex otherOutputs;
    for (std::size_t i = 0; i < outputIdentities_.size(); ++i) {
        if (i != file && !outputs_[i].empty()) otherOutputs.Add(outputIdentities_[i], static_cast<long>(i));
    }
    const RemovalDecision verdict =
        DecideOutputRemoval(before, now, files_.identify(outputs_[file]), *sourceIndex_, otherOutputs);
    if (verdict == RemovalDecision::Remove) removed = files_.remove(outputs_[file]);
    return verdict;
}
