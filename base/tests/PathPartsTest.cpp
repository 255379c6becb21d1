/*
 * Checks how a path is taken apart, by SplitPath into four parts and by smaller helpers into
 * folder, file name and stem. Each test sets the ANSI code page before it splits, because the
 * result depends on that shared setting: a byte that looks like a backslash may be the second half
 * of a double-byte character.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/AnsiText.h"
#include "base/PathParts.h"

namespace {

TEST(PathParts, SplitsLikeThePlatform) {
    SetAnsiCodePage(1252);
    const struct {
        const char* path;
        // Joined in order, the four parts give the path back. Only a full stop in the file name
        // starts an extension, and the last one counts: "my.film.avi" gives "my.film" and ".avi",
        // while "\\v.d\\" keeps its own.
        PathParts parts;
    } cases[] = {
        {"D:\\v\\film.avi", {"D:", "\\v\\", "film", ".avi"}},
        {"D:\\v\\my.film.avi", {"D:", "\\v\\", "my.film", ".avi"}},
        {"D:\\v\\clip", {"D:", "\\v\\", "clip", ""}},
        {"D:\\v.d\\clip", {"D:", "\\v.d\\", "clip", ""}},
        {"D:/v/a\\b/c.ts", {"D:", "/v/a\\b/", "c", ".ts"}},
        {"\\\\server\\share\\c.mkv", {"", "\\\\server\\share\\", "c", ".mkv"}},
        {"film.avi", {"", "", "film", ".avi"}},
        {"D:film.avi", {"D:", "", "film", ".avi"}},
        {"D:\\v\\.avi", {"D:", "\\v\\", "", ".avi"}},
        {"", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.drive, c.parts.drive) << c.path;
        EXPECT_EQ(parts.folder, c.parts.folder) << c.path;
        EXPECT_EQ(parts.baseName, c.parts.baseName) << c.path;
        EXPECT_EQ(parts.extension, c.parts.extension) << c.path;
    }
}

// In code page 936 "\x95\x5C" is one character whose second byte is a backslash.
TEST(PathParts, SecondByteIsNoSeparator) {
    SetAnsiCodePage(936);
    // The literal is broken before "a" because a hex escape takes in every hex digit that follows,
    // so "\x5Ca" would be a single escape.
    const PathParts parts = SplitPath("D:\\\x95\x5C\\\x95\x5C" "a");
    EXPECT_EQ(parts.folder, "\\\x95\x5C\\");
    EXPECT_EQ(parts.baseName, "\x95\x5C" "a");
    SetAnsiCodePage(1252);
    EXPECT_EQ(SplitPath("D:\\\x95\x5C" "a.b").folder, "\\\x95\\");
}

// The helpers every split of a path goes through.
TEST(PathParts, FolderNameAndStem) {
    SetAnsiCodePage(1252);
    const struct {
        const char* path;
        const char* folder;
        // The folder without its closing separator, so a file in the root gives "D:" and not
        // "D:\\".
        const char* containing;
        const char* name;
        const char* stem;
    } cases[] = {
        {"D:\\v\\film.avi", "D:\\v\\", "D:\\v", "film.avi", "D:\\v\\film"},
        {"D:\\v.d\\clip", "D:\\v.d\\", "D:\\v.d", "clip", "D:\\v.d\\clip"},
        {"D:\\film.avi", "D:\\", "D:", "film.avi", "D:\\film"},
        {"\\\\srv\\v\\a.b.avi", "\\\\srv\\v\\", "\\\\srv\\v", "a.b.avi", "\\\\srv\\v\\a.b"},
        {"C:/p/run.cmd", "C:/p/", "C:/p", "run.cmd", "C:/p/run"},
        {"film.avi", "", "", "film.avi", "film"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOf(c.path), c.folder);
        EXPECT_EQ(ContainingFolder(c.path), c.containing);
        EXPECT_EQ(FileNameOf(c.path), c.name);
        EXPECT_EQ(WithoutExtension(c.path), c.stem);
    }
    SetAnsiCodePage(936);
    EXPECT_EQ(FileNameOf("C:\\\xB5\x5C.avi"), "\xB5\x5C.avi");
    EXPECT_EQ(WithoutExtension("C:\\\xB5\x2E\\x"), "C:\\\xB5\x2E\\x") << "no full stop inside a character";
    // Leaves 1252 set, so that a later test does not start under 936.
    SetAnsiCodePage(1252);
}

}  // namespace
