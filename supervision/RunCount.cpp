/*
 * One atomic counter, starting at zero, that only goes up.
 */
#include "supervision/RunCount.h"

#include <atomic>

namespace {

std::atomic<int> g_runCount{0};

}  // namespace

int EncoderRunCount() { return g_runCount; }

void CountEncoderRunStarted() { ++g_runCount; }
