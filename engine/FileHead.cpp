#include "engine/FileHead.h"

#include <cstdio>
#include <memory>

// The C runtime opens "rb" as an existing file, read access only, shared for
// reading and writing; on Windows the path is taken in the ANSI code page.
std::string ReadFileHead(const std::string& path, std::size_t count) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::string();
    std::string head(count, '\0');
    head.resize(std::fread(&head[0], 1, count, file.get()));
    return head;
}
