// The file list as it is kept between runs of the program: for each row its
// path, what tells whether its file changed since (size and write time), its
// probed cells and its last result, in a kept file of kind "list" (a torn or
// foreign file is never read as one). Texts are UTF-8, so a list survives a
// change of the system's code page. No Win32 here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct KeptListRow {
    std::string path;             // UTF-8, never empty
    std::uint64_t size = 0;       // bytes of the file when it was probed
    std::uint64_t writeTime = 0;  // its last write time then, as the file system gives it
    std::string videoCodec;       // UTF-8
    std::string audioCodec;       // UTF-8
    int width = 0;
    int height = 0;
    int playTime = 0;
    int rotation = 0;             // as the entry holds them (VexiFileList.h)
    int pixelAspect = 0;
    std::string result;           // UTF-8: the result column's text, empty when none
    // False for a row of a list written before the picture's shape was kept:
    // its rotation and pixel aspect were never probed.
    bool shapeProbed = true;

    bool operator==(const KeptListRow& other) const;
};

// A list file holds no more rows than the list can.
constexpr std::size_t kKeptListRowLimit = 1000;
// No list file of ours is larger: a longer file is not read.
constexpr std::size_t kKeptListLargestFile = 8u << 20;

// The whole file for `rows`.
std::string FormatKeptList(const std::vector<KeptListRow>& rows);

// The rows of a whole list file, of this format or of the one before it
// (whose rows lack the shape); false (and no rows) for anything else: a
// torn, foreign or empty file, or one whose rows do not read exactly.
bool ParseKeptList(const std::string& file, std::vector<KeptListRow>& rows);
