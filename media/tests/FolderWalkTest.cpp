// Which files a folder gives to the list and in which order, on a made-up
// file system: the video filter's extensions in any letter case, names as a
// file manager sorts them, a folder's own files before its subfolders', links
// and protected folders not entered, unreadable folders named, and a stop.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "media/FileListText.h"
#include "media/FolderWalk.h"

namespace {

// Folders by full path; a folder missing from the map cannot be read.
using Tree = std::map<std::wstring, std::vector<FolderEntry>>;

// The flags after the name say whether it is a folder, and whether the walk must stay out of it.
FolderEntry File(const std::wstring& name) { return {name, false, false}; }
FolderEntry Folder(const std::wstring& name) { return {name, true, false}; }
FolderEntry NotEntered(const std::wstring& name) { return {name, true, true}; }

// Holds the tree by reference, so the tree must outlive the lister. A path missing from the map
// returns false, an unreadable folder, while a path with no entries is a readable, empty one.
FolderLister ListerOf(const Tree& tree) {
    return [&tree](const std::wstring& folder, std::vector<FolderEntry>& entries) {
        const auto found = tree.find(folder);
        if (found == tree.end()) return false;
        entries = found->second;
        return true;
    };
}

// Runs without a progress callback, so nothing can stop this walk early.
FolderWalkResult Walk(const Tree& tree, const std::wstring& folder, bool subfolders) {
    FolderWalkResult result;
    WalkFolder(folder, subfolders, ListerOf(tree), nullptr, result);
    return result;
}

TEST(FolderWalk, TheVideoFilterDecides) {
    const struct {
        const wchar_t* name;
        bool video;
    } cases[] = {
        {L"a.avi", true},      {L"A.AVI", true},      {L"a.Mkv", true},     {L"a.rmvb", true},
        {L"a.xvd", true},      {L"a.mpeg", true},     {L"a.m2v", true},     {L"a.ts", true},
        {L"a.srt", false},     {L"a.txt", false},     {L"avi", false},      {L"a.avi.part", false},
        {L"a.", false},        {L"a.av", false},      {L".avi", true},      {L"a.tar.mp4", true},
        {L"a.\x0430vi", false},  // a Cyrillic letter that looks like "a"
    };
    // The text from the last dot on decides: "a.avi.part" is refused, "a.tar.mp4" is taken, and
    // ".avi" counts although nothing stands before its dot.
    for (const auto& c : cases) EXPECT_EQ(IsVideoFileName(c.name), c.video) << c.name;
    // Every pattern of the open-file dialog's filter is taken.
    EXPECT_EQ(VideoFileExtensions().size(), 33u);
    // Each extension carries its own dot, since "x" is put straight before it. Widening it char by
    // char works because the extensions are plain ASCII.
    for (const std::string& extension : VideoFileExtensions()) {
        EXPECT_TRUE(IsVideoFileName(L"x" + std::wstring(extension.begin(), extension.end()))) << extension;
    }
}

TEST(FolderWalk, NamesInTheOrderAFileManagerShows) {
    // Runs of digits compare as numbers, so 2 comes before 3 and 10; for equal numbers the one
    // with a leading zero comes first. Letter case does not separate "ep10b" from "Ep10c"; the
    // letter after the number does.
    const std::vector<std::wstring> sorted = {
        L"ep02.avi",      L"ep2.avi",       L"ep3.avi",        L"ep10b.avi", L"Ep10c.avi",
        L"Episode 1.avi", L"episode 2.avi", L"Episode 10.avi", L"x9.avi",    L"x9a.avi",
    };
    const struct {
        const wchar_t* a;
        const wchar_t* b;
    } before[] = {
        {L"a.avi", L"B.avi"},        {L"B.avi", L"c.avi"},   {L"clip 2.avi", L"clip 10.avi"},
        {L"v1.9.avi", L"v1.10.avi"}, {L"A.avi", L"a.avi"},   {L"ep02.avi", L"ep2.avi"},
        {L"99.avi", L"100.avi"},     {L"z.avi", L"\x4E2D.avi"},
    };
    // Each pair is asked both ways, so two different names never count as equal. Even "A.avi" and
    // "a.avi" have a fixed order, which keeps the list the same however the folder was read.
    for (const auto& pair : before) {
        EXPECT_TRUE(NameOrderLess(pair.a, pair.b)) << pair.a << " " << pair.b;
        EXPECT_FALSE(NameOrderLess(pair.b, pair.a)) << pair.a << " " << pair.b;
    }
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        EXPECT_TRUE(NameOrderLess(sorted[i], sorted[i + 1])) << sorted[i] << " " << sorted[i + 1];
    }
    // A name is not less than itself, which a comparison used for sorting must keep.
    EXPECT_FALSE(NameOrderLess(L"same.avi", L"same.avi"));
}

// Entries stand out of order on purpose, so the order seen in the results comes from the walk.
// "Locked" has no folder of its own in the map and so fails to read. The link and the protected
// folder do have one, holding "never.avi", which would show up in the results if the walk entered
// them.
const Tree kCard = {
    {L"E:\\", {Folder(L"DCIM"), File(L"b.MP4"), File(L"notes.txt"), File(L"a.mov"), NotEntered(L"System Volume Information"),
               Folder(L"Empty"), Folder(L"Locked")}},
    {L"E:\\DCIM", {Folder(L"101"), Folder(L"100"), File(L"clip10.avi"), File(L"clip9.avi"), NotEntered(L"link")}},
    {L"E:\\DCIM\\100", {File(L"z.mts"), File(L"b.avi"), File(L"a.AVI"), File(L"a.srt")}},
    {L"E:\\DCIM\\101", {File(L"c.mkv")}},
    {L"E:\\DCIM\\link", {File(L"never.avi")}},
    {L"E:\\System Volume Information", {File(L"never.avi")}},
    {L"E:\\Empty", {}},
};

TEST(FolderWalk, AFolderAloneGivesItsOwnVideosInNameOrder) {
    const FolderWalkResult result = Walk(kCard, L"E:\\", false);
    EXPECT_EQ(result.files, (std::vector<std::wstring>{L"E:\\a.mov", L"E:\\b.MP4"}));
    // "Locked" is not reported here, because without subfolders the walk does not try to read it.
    EXPECT_TRUE(result.unreadableFolders.empty());
    EXPECT_FALSE(result.stopped);
}

TEST(FolderWalk, SubfoldersFollowTheFolderOwnFilesDepthFirst) {
    const FolderWalkResult result = Walk(kCard, L"E:\\", true);
    // The root's two files come first, then DCIM with clip 9 before clip 10, then its subfolders
    // 100 and 101.
    EXPECT_EQ(result.files, (std::vector<std::wstring>{
                                L"E:\\a.mov", L"E:\\b.MP4",
                                L"E:\\DCIM\\clip9.avi", L"E:\\DCIM\\clip10.avi",
                                L"E:\\DCIM\\100\\a.AVI", L"E:\\DCIM\\100\\b.avi",
                                L"E:\\DCIM\\101\\c.mkv",
                            }));
    // ".mts" is not among the filter's extensions, and links and protected folders are not entered.
    EXPECT_EQ(result.unreadableFolders, (std::vector<std::wstring>{L"E:\\Locked"}));
}

TEST(FolderWalk, AFolderThatCannotBeReadIsNamed) {
    const FolderWalkResult result = Walk(kCard, L"F:\\gone", true);
    EXPECT_TRUE(result.files.empty());
    // The folder the walk starts from is reported the same way as a subfolder that fails.
    EXPECT_EQ(result.unreadableFolders, (std::vector<std::wstring>{L"F:\\gone"}));
}

TEST(FolderWalk, APathEndingInASeparatorGetsNoSecond) {
    // Drive and share roots already end in a separator; an ordinary folder such as "E:\v" does not
    // and gets one.
    EXPECT_EQ(JoinPath(L"E:\\", L"a.avi"), L"E:\\a.avi");
    EXPECT_EQ(JoinPath(L"E:\\v", L"a.avi"), L"E:\\v\\a.avi");
    EXPECT_EQ(JoinPath(L"\\\\server\\share\\", L"a.avi"), L"\\\\server\\share\\a.avi");
}

TEST(FolderWalk, ProgressSeesEachFolderAndCanStop) {
    std::vector<std::wstring> seen;
    std::vector<std::size_t> counts;
    FolderWalkResult result;
    WalkFolder(L"E:\\", true, ListerOf(kCard),
               [&](const std::wstring& folder, std::size_t found) {
                   // The third call returns false, which stops the walk.
                   seen.push_back(folder);
                   counts.push_back(found);
                   return seen.size() < 3;
               },
               result);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"E:\\", L"E:\\DCIM", L"E:\\DCIM\\100"}));
    // Each report comes before the folder's own files are added: 0 at the root, 2 after its files,
    // 4 after DCIM's two clips. The stop at "100" therefore adds nothing from it, and the four
    // files found so far are kept.
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.files.size(), 4u);
}

}  // namespace
