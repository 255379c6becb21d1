// Stop after the current file: the file being converted (in each lane)
// finishes, and no further one starts. The run then ends as any run does.
// Until the current file has ended it can be taken back.
#pragma once

struct EncoderRunState;

// Holds the run's interpreters, so none starts a further line; the encoder
// each started goes on to the end of its file, and then its interpreter is
// ended. False when no run is going.
bool StopAfterCurrentFile();

// For the pause, once it has let the run go on: interpreters held while the
// run was paused are held again between two programs where they need to be.
void HoldInterpretersAgainAfterPause(EncoderRunState& run);

// Lets the held interpreters go on with their scripts. False when none was
// still held: every lane had ended its file, and the run is ending.
bool TakeBackStopAfterCurrentFile();

// For the exit watcher once the interpreters have ended after such a request:
// waits until no process of the run is left. False when Stop came first.
bool WaitForRunProcessesToEnd(const EncoderRunState& run);
