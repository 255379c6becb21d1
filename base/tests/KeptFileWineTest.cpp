// Kept files under Wine: replaced whole, never left half written, and one
// name per program folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "base/FileChecks.h"
#include "base/KeptFile.h"
#include "base/ProgramDirectory.h"

namespace {

// The tests share this one folder beside the program. An existing folder is accepted, since the
// result of CreateDirectoryA is not looked at. The tests that write delete their file before
// RemoveDirectoryA, which removes only an empty folder; a file left behind would also upset the
// counts of 1.
std::string TestFolder() {
    const std::string folder = GetProgramDirectory() + "kept file test";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// The files of `folder`, to see that no temporary file is left behind.
int FileCount(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        // The search also returns "." and "..", which carry the directory attribute and so drop
        // out here.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) ++count;
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return count;
}

TEST(KeptFile, ReplacesAFileWholeAndLeavesNoTemporaryFile) {
    const std::string folder = TestFolder();
    const std::string path = folder + "\\list.kept";
    ::DeleteFileA(path.c_str());
    const std::string large(3 << 20, 'x');
    // From 5 bytes up to 3 MiB and down to none: each round replaces the file of the round before,
    // so old bytes left behind a shorter content would show.
    for (const std::string& bytes : {std::string("first"), large, std::string()}) {
        ASSERT_TRUE(ReplaceFileWhole(path, bytes));
        std::string read;
        ASSERT_TRUE(ReadWholeFile(path, read, 16 << 20));
        EXPECT_EQ(read, bytes);
        EXPECT_EQ(FileCount(folder), 1);
    }
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(KeptFile, AFailedReplaceKeepsTheOldFile) {
    const std::string folder = TestFolder();
    const std::string path = folder + "\\list.kept";
    ASSERT_TRUE(ReplaceFileWhole(path, "old"));
    // Held open without sharing delete: the move over it fails.
    HANDLE holder = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReplaceFileWhole(path, "new"));
    ::CloseHandle(holder);
    std::string read;
    ASSERT_TRUE(ReadWholeFile(path, read, 100));
    EXPECT_EQ(read, "old");
    // One file means that the failed replace left nothing of its own beside the old one.
    EXPECT_EQ(FileCount(folder), 1);
    EXPECT_FALSE(ReplaceFileWhole(folder + "\\no such folder\\list.kept", "x"));
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(KeptFile, AReaderThatLetsGoSoonDoesNotLoseTheChange) {
    const std::string folder = TestFolder();
    const std::string path = folder + "\\list.kept";
    ASSERT_TRUE(ReplaceFileWhole(path, "old"));
    // Opened the way every reader of a kept file opens it, and let go 200 ms later.
    HANDLE reader = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    std::thread letGo([reader] {
        ::Sleep(200);
        ::CloseHandle(reader);
    });
    // Starts while the reader may still hold the file, so it has to succeed despite that handle or
    // outlast it. EXPECT rather than ASSERT, because leaving the test before join() would destroy
    // a joinable thread, which ends the program.
    EXPECT_TRUE(ReplaceFileWhole(path, "new"));
    letGo.join();
    std::string read;
    ASSERT_TRUE(ReadWholeFile(path, read, 100));
    EXPECT_EQ(read, "new");
    EXPECT_EQ(FileCount(folder), 1);
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(KeptFile, ReadingRefusesMissingAndTooLargeFiles) {
    const std::string folder = TestFolder();
    const std::string path = folder + "\\big.kept";
    ASSERT_TRUE(ReplaceFileWhole(path, std::string(1000, 'y')));
    std::string read = "stale";
    // The limit is inclusive: the 1000 bytes are refused at 999 and read at 1000.
    EXPECT_FALSE(ReadWholeFile(path, read, 999));
    EXPECT_TRUE(ReadWholeFile(path, read, 1000));
    EXPECT_FALSE(ReadWholeFile(folder + "\\missing.kept", read, 1000));
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(KeptFile, EachProgramFolderHasItsOwnNameInTheUserDataFolder) {
    const std::string a = TestFolder();
    const std::string b = GetProgramDirectory() + "kept file test 2";
    ::CreateDirectoryA(b.c_str(), nullptr);
    const std::string pathA = KeptFilePathFor(a, ".list");
    ASSERT_FALSE(pathA.empty());
    // With position 0, rfind can match only at the start, so this is a prefix test.
    EXPECT_EQ(pathA.rfind(UserDataFolder() + "\\", 0), 0u);
    // The folder has to be there once a path is handed out, as ReplaceFileWhole fails in a missing
    // one.
    EXPECT_TRUE(FolderExists(UserDataFolder()));
    EXPECT_EQ(pathA.substr(pathA.size() - 5), ".list");
    // The two folder names differ only by the trailing " 2" and still must not share a file.
    EXPECT_NE(pathA, KeptFilePathFor(b, ".list"));
    // The same folder by another spelling is the same folder.
    EXPECT_EQ(pathA, KeptFilePathFor(a + "\\.", ".list"));
    EXPECT_EQ(KeptFilePath(".journal"), KeptFilePathFor(GetProgramFolder(), ".journal"));
    ::RemoveDirectoryA(b.c_str());
    ::RemoveDirectoryA(a.c_str());
}

}  // namespace
