#pragma once

#include <string>
#include <vector>

// Reads a list of names, one a line.
std::vector<std::string> ReadNames(const std::string& listFile);
