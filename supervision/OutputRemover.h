// Removes the output a file that did not finish left behind, by the removal
// rule (OutputRemoval): only what the run created or truncated, never a
// source or another file's output, told apart by identity.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/FileIdentity.h"
#include "supervision/OutputRemoval.h"
#include "supervision/OutputStamp.h"

class OutputRemover {
public:
    // The run's sources, and its outputs by file (the file's index in `outputs`).
    OutputRemover(std::vector<std::string> sources, std::vector<std::string> outputs);

    // Removes file `file`'s output (`before`: as the run found it before it
    // started) when the rule allows. The verdict; `removed`: the file is gone.
    OutputRemoval Remove(std::size_t file, const OutputStamp& before, bool& removed);

private:
    void IdentifyAll();

    std::vector<std::string> sources_;
    std::vector<std::string> outputs_;
    // Asked of the system once, at the first removal: most runs remove nothing.
    std::optional<FileIdentityIndex> sourceIndex_;
    std::vector<FileIdentity> outputIdentities_;
};
