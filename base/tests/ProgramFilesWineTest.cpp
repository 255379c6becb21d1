// The program directory and the existence tests under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>

#include "base/FileChecks.h"
#include "base/ProgramDirectory.h"

namespace {

TEST(ProgramDirectory, IsTheProgramFileFolderWithABackslashWhateverTheWorkingFolder) {
    char working[MAX_PATH] = "";
    ::GetCurrentDirectoryA(sizeof working, working);
    ::SetCurrentDirectoryA("C:\\");
    // Asked while the working folder is C:\, so an answer taken from the working folder would
    // differ. The old folder is put back before anything is checked.
    const std::string directory = GetProgramDirectory();
    ::SetCurrentDirectoryA(working);

    char program[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, program, sizeof program);
    const std::string path = program;
    // The + 1 keeps the backslash: for "C:\a\b.exe" rfind gives 4, and the first 5 characters are
    // "C:\a\".
    EXPECT_EQ(directory, path.substr(0, path.rfind('\\') + 1));
    EXPECT_EQ(GetProgramFolder() + "\\", directory);
}

TEST(FileChecks, TellFilesFromFoldersAndMissingPaths) {
    const std::string file = GetProgramDirectory() + "vexi_file_check.tmp";
    // The unnamed stream closes at the end of this statement, so the file is written and no longer
    // open when the cases run.
    std::ofstream(file) << "x";
    struct Case {
        std::string path;
        bool file;
        bool folder;
    };
    const Case cases[] = {
        {file, true, false},
        {GetProgramDirectory(), false, true},
        {GetProgramFolder(), false, true},
        {GetProgramDirectory() + "vexi_no_such_file.tmp", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileExists(c.path), c.file);
        EXPECT_EQ(FolderExists(c.path), c.folder);
    }
    std::remove(file.c_str());
}

}  // namespace
