// A batch is a sequence of runs: when a run's last row ends by itself, a run
// follows it for what is left to do: a second try of each file whose output
// failed the check although its encoder ended with exit code 0, and the rows
// added to the list while the run went. No Win32 here.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "supervision/RunResults.h"

struct FollowingRows {
    std::vector<std::size_t> secondTries;  // list rows converted once more, with the encoder's FFmpeg demuxer
    std::vector<std::size_t> waiting;      // list rows added during the run
    bool Any() const { return !secondTries.empty() || !waiting.empty(); }
};

// What follows a run whose rows came to `verdicts`. `triedAgain`: rows that
// had their second try in this batch already (one each at most); the rows
// from `batchRows` up to `listRows` were added while the batch went.
FollowingRows RowsThatFollow(const std::vector<std::pair<long, FileVerdict>>& verdicts,
                             const std::vector<std::size_t>& triedAgain, std::size_t batchRows,
                             std::size_t listRows);

// The log's line that a second try of `input` is made, and why.
std::string LogSecondTryLine(const std::string& input, const std::string& reason);
