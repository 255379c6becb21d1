// The runs this process has started, counted: a shutdown countdown left over
// from an earlier run gives up once a newer run has started. Process-wide, and
// no way to any run.
#pragma once

int EncoderRunCount();

// Counts one more run started.
void CountEncoderRunStarted();
