// Results of the driver: one line per value, "name value...", on standard output.
#pragma once

#include <cstdio>

template <class... Values>
void Report(const char* format, Values... values) {
    std::printf(format, values...);
    std::printf("\n");
    std::fflush(stdout);
}
