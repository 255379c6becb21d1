// The first bytes of a file, for the subtitle code page choice.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Gives up to the first `count` bytes of the file at `path`; an empty text when
// the file does not exist or cannot be opened or read.
using FileHeadReader = std::function<std::string(const std::string& path, std::size_t count)>;

// The reader of the real file system. It opens existing files only, for reading
// alone and shared with other readers and writers, so a read-only file or one
// that another program is writing is still read.
std::string ReadFileHead(const std::string& path, std::size_t count);
