// Typing Ctrl+C and Enter into a run's console lets the encoder close its
// file properly before the run's processes are ended.
#pragma once

struct EncoderRunState;

constexpr int kNoConsoleWindow = -12;

// Types Ctrl+C and Enter into the run's console window, only when that window
// still exists, belongs to a process of this run and is in front. 0 when the
// keys were typed, kNoConsoleWindow otherwise.
int SendInterruptKeys(const EncoderRunState& run);
