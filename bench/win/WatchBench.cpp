/*
 * Times repeated full scans of a folder whose files are already recorded as taken. One untimed
 * scan supplies both the record written to disk and the tracker's starting state; the timed loop
 * then lists, compares and asks what is due.
 */
#include "bench/win/WatchBench.h"

#include "base/AnsiPath.h"
#include "base/FileIdentity.h"
#include "base/KeptFile.h"
#include "bench/win/Report.h"
#include "harness/driver/Waiting.h"
#include "media/FolderEntries.h"
#include "media/FolderWatch.h"
#include "media/WatchRecord.h"
#include "media/WatchRules.h"

int RunWatchBench(const std::string& folder, const std::string& programFolder, int runs) {
    const std::wstring watched = AnsiToWide(folder);
    const WatchScanResult first = ScanWatchedFolder(watched, false, ListFolderEntries);
    if (!first.reachable) {
        Report("error cannot read %s", folder.c_str());
        return 1;
    }
    WatchRecord record;
    for (const WatchedFile& file : first.files) {
        // A file whose identity cannot be read stays out of the record, so watch_files can be
        // lower than the number scanned.
        const std::optional<FileId> id = FileIdOf(file.path);
        if (id) record.Add(*id, file.state);
    }
    if (!ReplaceFileWhole(KeptFilePathFor(programFolder, ".watch"), record.Format())) {
        Report("error cannot write the watch's record for %s", programFolder.c_str());
        return 1;
    }
    Report("watch_files %u", static_cast<unsigned>(record.Size()));
    // The program's tracker after its first look: every path known, none opened again.
    WatchTracker tracker;
    tracker.Scan(first.files, 0, FileIdOf);
    const auto taken = [&record](const FileId& id, const WatchedState& state) { return record.Has(id, state); };
    for (int run = 0; run < runs; ++run) {
        const double start = NowMs();
        const WatchScanResult scan = ScanWatchedFolder(watched, false, ListFolderEntries);
        // The tracker's clock is simulated: run 0 passes kWatchFullScanMs, run 1 twice that, so
        // looks are one full interval apart without sleeping.
        tracker.Scan(scan.files, kWatchFullScanMs * (run + 1), FileIdOf);
        const std::size_t due = tracker.Due(kWatchFullScanMs * (run + 1), kWatchQuietMs, taken).size();
        Report("watch_scan %d %.1f %u", run, NowMs() - start, static_cast<unsigned>(due));
    }
    return 0;
}
