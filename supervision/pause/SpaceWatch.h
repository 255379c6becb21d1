// The room on the output drives while a run converts: as each file starts,
// and about once a second while it converts, the free space
// of each output drive that a file is being written to is compared with
// what the files there still need, by their estimated sizes, plus some spare
// room. When it runs short, the watch records it in the run's status and asks
// for the run to be paused; the run's own window pauses it and says so. Once
// the user resumes, the files then converting go on unjudged (the user has
// made room, or knows better than the estimate); each later file is judged.
#pragma once

#include <windows.h>

// Takes a reference to its run as parameter; ends with the run or its stop.
DWORD WINAPI SpaceWatchThread(LPVOID run);
