#include "supervision/FollowingRun.h"

#include <algorithm>

FollowingRows RowsThatFollow(const std::vector<std::pair<long, FileVerdict>>& verdicts,
                             const std::vector<std::size_t>& triedAgain, std::size_t batchRows,
                             std::size_t listRows) {
    FollowingRows rows;
    for (const auto& [row, verdict] : verdicts) {
        // A failed encoder made no output worth reading otherwise; only a clean exit gets a second try,
        // and only where another reader of the source may mend it (not a full disk or a folder gone).
        if (row < 0 || verdict.result != FileResult::Failed || !verdict.encoderEndedWell) continue;
        if (verdict.machineFault) continue;
        const std::size_t listRow = static_cast<std::size_t>(row);
        if (listRow >= listRows || std::count(triedAgain.begin(), triedAgain.end(), listRow) > 0) continue;
        if (std::count(rows.secondTries.begin(), rows.secondTries.end(), listRow) == 0) {
            rows.secondTries.push_back(listRow);
        }
    }
    std::sort(rows.secondTries.begin(), rows.secondTries.end());
    for (std::size_t row = batchRows; row < listRows; ++row) rows.waiting.push_back(row);
    return rows;
}

std::string LogSecondTryLine(const std::string& input, const std::string& reason) {
    return "Second try of " + input +
           " with the encoder's FFmpeg demuxer (-demuxer lavf -mc 1): its output failed the check although its "
           "encoder ended with exit code 0" +
           (reason.empty() ? std::string(".") : ": " + reason + ".") + "\r\n";
}
