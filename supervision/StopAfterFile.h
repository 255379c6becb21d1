// Stop after the current file: the file being converted (in each lane)
// finishes, and no further one starts. The run then ends as any run does.
#pragma once

struct EncoderRunState;

// Ends the run's interpreters, so none starts a further line; the encoder
// each started goes on to the end of its file. False when no run is going.
bool StopAfterCurrentFile();

// For the exit watcher once the interpreters have ended after such a request:
// waits until no process of the run is left. False when Stop came first.
bool WaitForRunProcessesToEnd(const EncoderRunState& run);
