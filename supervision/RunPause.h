// Pausing a run: every process of its job, in every lane, held still until it
// goes on (JobPause). The suspended threads belong to the process that
// suspended them, so the run's own window holds the pause: any window of the
// program folder asks for it through the run's status (RunStatus), and the
// run's own window follows on its timer or on "run changed". Used on the user
// interface thread of the run's own window.
#pragma once

// Asks for this window's run to be paused or to go on, and follows at once.
void PauseEncoderRun(bool paused);

// Pauses this window's run or lets it go on, as the folder's windows last
// asked. A run that has no process left, or that Stop has taken, goes on.
void FollowPauseRequest();

// The run's own window closes: a paused run goes on (closing never stops a
// run, nor leaves it held), and no window of the folder can pause it any more.
void LetRunGoOn();
