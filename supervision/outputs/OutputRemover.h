// Removes the output a file that did not finish left behind, by the removal
// rule (RemovalDecision): only what the run created or truncated, never a
// source or another file's output, told apart by identity. No Win32 here: it
// asks the file system through RemoverFiles.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/FileIdentity.h"
#include "supervision/outputs/OutputStamp.h"
#include "supervision/outputs/RemovalDecision.h"

// What the remover asks of the file system.
struct RemoverFiles {
    std::function<OutputStamp(const std::string& path)> stamp;  // with its id
    FileIdentifier identify;
    std::function<bool(const std::string& path)> remove;  // true once the file is gone
};

// The system's own (Windows builds only: OutputRemoverFiles.cpp).
RemoverFiles SystemRemoverFiles();

class OutputRemover {
public:
    // The run's sources, and its outputs by file (the file's index in `outputs`).
    OutputRemover(std::vector<std::string> sources, std::vector<std::string> outputs,
                  RemoverFiles files = SystemRemoverFiles());

    // Removes file `file`'s output (`before`: as the run found it before it
    // started) when the rule allows. The verdict; `removed`: the file is gone.
    RemovalDecision Remove(std::size_t file, const OutputStamp& before, bool& removed);

private:
    void IdentifyAll();

    std::vector<std::string> sources_;
    std::vector<std::string> outputs_;
    RemoverFiles files_;
    // Asked of the system once, at the first removal: most runs remove nothing.
    std::optional<FileIdentityIndex> sourceIndex_;
    std::vector<FileIdentity> outputIdentities_;
};
