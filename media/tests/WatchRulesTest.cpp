// The rules of a watched folder on a made-up file system: which names are
// taken, a file taken only after it has stayed as it is for the quiet time,
// renames and second looks that never offer a file twice, files not yet
// openable, a folder gone, and the kept record of the files taken.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/KeptText.h"
#include "media/WatchRecord.h"
#include "media/WatchRules.h"

namespace {

const auto kNothingTaken = [](const FileId&, const WatchedState&) { return false; };

// Paths to identities; a path missing from the map cannot be opened.
struct FakeVolume {
    std::map<std::wstring, FileId> ids;
    int opened = 0;
    WatchIdentifier Identifier() {
        return [this](const std::wstring& path) -> std::optional<FileId> {
            ++opened;
            const auto found = ids.find(path);
            if (found == ids.end()) return std::nullopt;
            return found->second;
        };
    }
};

FileId Id(std::uint64_t index) { return {7, index}; }

std::vector<std::wstring> DuePaths(const WatchTracker& tracker, std::int64_t now) {
    std::vector<std::wstring> paths;
    for (const ReadyFile& file : tracker.Due(now, kWatchQuietMs, kNothingTaken)) paths.push_back(file.path);
    return paths;
}

TEST(WatchRules, PartialDownloadsAndOtherFilesAreNeverTaken) {
    const struct {
        const wchar_t* name;
        bool taken;
    } cases[] = {
        {L"ep1.avi", true},          {L"EP1.MKV", true},         {L"ep1.avi.part", false},
        {L"ep1.mp4.crdownload", false}, {L"ep1.mkv.!qB", false}, {L"ep1.mkv.!QB", false},
        {L"ep1.avi.TMP", false},     {L"~ep1.avi", false},       {L"ep~1.avi", true},
        {L"notes.txt", false},       {L"ep1.part.avi", true},    {L"ep1.tmp.mp4", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWatchedFileName(c.name), c.taken) << c.name;
}

TEST(WatchRules, TheScanListsWatchedFilesAndSaysWhetherTheFolderWasThere) {
    std::map<std::wstring, std::vector<FolderEntry>> tree = {
        {L"W:\\in", {{L"a.avi", false, false, 10, 1}, {L"a.avi.part", false, false, 5, 1}, {L"sub", true, false},
                     {L"link", true, true}, {L"locked", true, false}}},
        {L"W:\\in\\sub", {{L"b.mkv", false, false, 20, 2}}},
        {L"W:\\in\\link", {{L"loop.avi", false, false, 1, 1}}},
    };
    const FolderLister list = [&tree](const std::wstring& folder, std::vector<FolderEntry>& entries) {
        const auto found = tree.find(folder);
        if (found == tree.end()) return false;
        entries = found->second;
        return true;
    };
    const WatchScanResult flat = ScanWatchedFolder(L"W:\\in", false, list);
    ASSERT_TRUE(flat.reachable);
    ASSERT_EQ(flat.files.size(), 1u);
    EXPECT_EQ(flat.files[0].path, L"W:\\in\\a.avi");
    EXPECT_EQ(flat.files[0].state, (WatchedState{10, 1}));

    const WatchScanResult deep = ScanWatchedFolder(L"W:\\in", true, list);
    ASSERT_EQ(deep.files.size(), 2u);
    EXPECT_EQ(deep.files[1].path, L"W:\\in\\sub\\b.mkv");
    EXPECT_EQ(deep.unreadableFolders, std::vector<std::wstring>{L"W:\\in\\locked"});

    const WatchScanResult gone = ScanWatchedFolder(L"W:\\gone", true, list);
    EXPECT_FALSE(gone.reachable);
    EXPECT_TRUE(gone.files.empty());
}

TEST(WatchRules, AFileIsDueOnlyAfterItStayedAsItIsForTheQuietTime) {
    FakeVolume volume;
    volume.ids = {{L"W:\\a.avi", Id(1)}};
    WatchTracker tracker;
    // Written in pieces: every change starts the quiet time again.
    for (std::int64_t t = 0; t <= 40000; t += 10000) {
        tracker.Scan({{L"W:\\a.avi", {static_cast<std::uint64_t>(t) + 1, static_cast<std::uint64_t>(t)}}}, t,
                     volume.Identifier());
        EXPECT_TRUE(DuePaths(tracker, t).empty()) << t;
    }
    EXPECT_EQ(tracker.NextDue(kWatchQuietMs, kNothingTaken), 40000 + kWatchQuietMs);
    tracker.Scan({{L"W:\\a.avi", {40001, 40000}}}, 60000, volume.Identifier());
    EXPECT_TRUE(DuePaths(tracker, 69999).empty());
    EXPECT_EQ(DuePaths(tracker, 70000), std::vector<std::wstring>{L"W:\\a.avi"});
}

TEST(WatchRules, RenamesAndSecondLooksNeverOfferAFileTwice) {
    FakeVolume volume;
    volume.ids = {{L"W:\\a.avi", Id(1)}, {L"W:\\b.avi", Id(1)}, {L"W:\\c.avi", Id(2)}};
    WatchTracker tracker;
    tracker.Scan({{L"W:\\a.avi", {5, 5}}, {L"W:\\c.avi", {6, 6}}}, 0, volume.Identifier());
    const std::vector<ReadyFile> due = tracker.Due(kWatchQuietMs, kWatchQuietMs, kNothingTaken);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, Id(1));
    WatchRecord offered;
    offered.Add(due[0].id, due[0].state);
    const auto wasOffered = [&offered](const FileId& id, const WatchedState& state) { return offered.Has(id, state); };
    // A second notification's scan, then a rename: the same file, not offered again.
    tracker.Scan({{L"W:\\a.avi", {5, 5}}, {L"W:\\c.avi", {6, 6}}}, 31000, volume.Identifier());
    tracker.Scan({{L"W:\\b.avi", {5, 5}}, {L"W:\\c.avi", {6, 6}}}, 32000, volume.Identifier());
    const std::vector<ReadyFile> again = tracker.Due(32000, kWatchQuietMs, wasOffered);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].path, L"W:\\c.avi");
    // A renamed file that is still settling keeps its quiet time under the new name.
    volume.ids[L"W:\\d.avi"] = Id(3);
    volume.ids[L"W:\\e.avi"] = Id(3);
    tracker.Scan({{L"W:\\d.avi", {1, 1}}}, 40000, volume.Identifier());
    tracker.Scan({{L"W:\\e.avi", {1, 1}}}, 50000, volume.Identifier());
    EXPECT_EQ(DuePaths(tracker, 70000), std::vector<std::wstring>{L"W:\\e.avi"});
    // What the record has taken is never due, even to a fresh tracker (a restart).
    WatchRecord record;
    record.Add(Id(3), {1, 1});
    WatchTracker restarted;
    restarted.Scan({{L"W:\\e.avi", {1, 1}}}, 0, volume.Identifier());
    const auto taken = [&record](const FileId& id, const WatchedState& state) { return record.Has(id, state); };
    EXPECT_TRUE(restarted.Due(kWatchQuietMs, kWatchQuietMs, taken).empty());
    EXPECT_FALSE(restarted.NextDue(kWatchQuietMs, taken));
    // Written anew in place, it is a new file to convert.
    restarted.Scan({{L"W:\\e.avi", {2, 9}}}, 1000, volume.Identifier());
    EXPECT_EQ(restarted.Due(1000 + kWatchQuietMs, kWatchQuietMs, taken).size(), 1u);
}

TEST(WatchRules, OnlyNewOrChangedPathsAreOpenedAndUnopenableOnesWait) {
    FakeVolume volume;
    WatchTracker tracker;
    std::vector<WatchedFile> files;
    for (int i = 0; i < 100; ++i) {
        const std::wstring path = L"W:\\" + std::to_wstring(i) + L".avi";
        files.push_back({path, {1, 1}});
        volume.ids[path] = Id(100 + i);
    }
    files.push_back({L"W:\\held.avi", {1, 1}});  // cannot be opened yet
    tracker.Scan(files, 0, volume.Identifier());
    EXPECT_EQ(volume.opened, 101);
    tracker.Scan(files, 60000, volume.Identifier());
    EXPECT_EQ(volume.opened, 102);  // only the one without an identity is asked again
    EXPECT_EQ(tracker.Due(60000, kWatchQuietMs, kNothingTaken).size(), 100u);
    volume.ids[L"W:\\held.avi"] = Id(1);
    tracker.Scan(files, 61000, volume.Identifier());
    EXPECT_TRUE(tracker.Due(61000 + kWatchQuietMs - 1, kWatchQuietMs, [](const FileId& id, const WatchedState&) {
                           return !(id == Id(1));
                       }).empty());
    // Found open for writing: its quiet time starts again.
    tracker.Unsettled(Id(1), 61000 + kWatchQuietMs);
    EXPECT_EQ(tracker.NextDue(kWatchQuietMs, [](const FileId& id, const WatchedState&) { return !(id == Id(1)); }),
              61000 + 2 * kWatchQuietMs);
}

TEST(WatchRules, TheRecordSurvivesItsFileAndRefusesATornOne) {
    WatchRecord record;
    record.Add({0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull}, {0, 18446744073709551615ull});
    record.Add({1, 2}, {3, 4});
    const std::string file = record.Format();
    WatchRecord read;
    ASSERT_TRUE(read.Parse(file));
    EXPECT_EQ(read.Size(), 2u);
    EXPECT_TRUE(read.Has({1, 2}, {3, 4}));
    EXPECT_FALSE(read.Has({1, 2}, {3, 5}));
    EXPECT_TRUE(read.Has({0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull}, {0, 18446744073709551615ull}));
    for (std::size_t cut = 0; cut < file.size(); ++cut) {
        WatchRecord torn;
        EXPECT_FALSE(torn.Parse(file.substr(0, cut))) << cut;
        EXPECT_EQ(torn.Size(), 0u);
    }
    for (const std::string body : {"1\t2\t3\r\n", "1\t2\t3\t4", "4294967296\t1\t1\t1\r\n", "1\t-2\t3\t4\r\n"}) {
        WatchRecord bad;
        EXPECT_FALSE(bad.Parse(WrapKeptText("watch", 1, body))) << body;
    }
    EXPECT_FALSE(read.Parse(WrapKeptText("list", 1, "")));
    EXPECT_TRUE(read.Parse(WrapKeptText("watch", 1, "")));
    EXPECT_EQ(read.Size(), 0u);
}

}  // namespace
