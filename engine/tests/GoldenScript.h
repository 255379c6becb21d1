// The scripts kept in engine/tests/golden as the engine must write them, byte
// for byte: CR LF between lines, none after the last, code page 936 bytes
// where the case says so.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

inline std::string GoldenScript(const std::string& name) {
    std::ifstream file(std::string(VEXI_GOLDEN_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << "no golden script " << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
