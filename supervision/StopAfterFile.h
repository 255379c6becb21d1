// Stop after the current file (EncoderRun::StopAfterCurrentFile): the file
// being converted (in each lane) finishes, and no further one starts. The run
// then ends as any run does. Until the current file has ended it can be taken
// back (EncoderRun::TakeBackStopAfterCurrentFile).
#pragma once

struct EncoderRunState;

// For the pause, once it has let the run go on: interpreters held while the
// run was paused are held again between two programs where they need to be.
void HoldInterpretersAgainAfterPause(EncoderRunState& run);

// For the exit watcher once the interpreters have ended after such a request:
// waits until no process of the run is left. False when Stop came first.
bool WaitForRunProcessesToEnd(const EncoderRunState& run);
