// Placeholder until the conversion run lands.
#include "supervision/RunControl.h"

void ResetEncoderRunState(HWND, CVexiVideoDlg*) {}
void EnableControlsAfterRun() {}
void DisableControlsDuringRun() {}
void FreeOutputLineStore() {}
