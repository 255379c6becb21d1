/*
 * Turns a text file into names, skipping blank lines; a file that cannot be opened gives an empty
 * list.
 */
#include "bench/win/NamesFile.h"

#include <fstream>

std::vector<std::string> ReadNames(const std::string& listFile) {
    std::vector<std::string> names;
    std::ifstream list(listFile);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.push_back(line);
    }
    return names;
}
