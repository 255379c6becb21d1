// The choice of a multiple-selection open-file dialog, taken apart.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "dialogkit/MultiSelection.h"

namespace {

TEST(MultiSelection, OnePathOrFolderAndNames) {
    const wchar_t single[] = L"C:\\v\\a.avi\0\0";
    EXPECT_EQ(SplitMultiSelection(single, std::size(single)), std::vector<std::wstring>{L"C:\\v\\a.avi"});
    const wchar_t several[] = L"C:\\v\0a.avi\0b c.mp4\0\0";
    EXPECT_EQ(SplitMultiSelection(several, std::size(several)),
              (std::vector<std::wstring>{L"C:\\v\\a.avi", L"C:\\v\\b c.mp4"}));
    const wchar_t root[] = L"C:\\\0a.avi\0b.avi\0\0";
    EXPECT_EQ(SplitMultiSelection(root, std::size(root)),
              (std::vector<std::wstring>{L"C:\\a.avi", L"C:\\b.avi"}));
    // Full paths typed into the name box come back as typed, after the folder.
    const wchar_t typed[] = L"C:\\v\0D:\\w\\a.avi\0b.avi\0\\\\server\\c.avi\0\0";
    EXPECT_EQ(SplitMultiSelection(typed, std::size(typed)),
              (std::vector<std::wstring>{L"D:\\w\\a.avi", L"C:\\v\\b.avi", L"\\\\server\\c.avi"}));
    const wchar_t empty[] = L"\0";
    EXPECT_TRUE(SplitMultiSelection(empty, std::size(empty)).empty());
    // No terminator within the buffer: nothing is read past it.
    const wchar_t cut[] = {L'C', L':', 0, L'a'};
    EXPECT_EQ(SplitMultiSelection(cut, std::size(cut)), (std::vector<std::wstring>{L"C:\\a"}));
}

}  // namespace
