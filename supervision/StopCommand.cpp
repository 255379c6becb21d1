/*
 * Ends the held run before the dialog's controls come back.
 */
#include "shell/VexiVideoDlg.h"
#include "supervision/EncoderRun.h"
#include "supervision/RunControl.h"

void CVexiVideoDlg::OnStop() {
    if (!IsEncoderRunHeld()) return;
    StopEncoderRun();
    EnableControlsAfterRun();
}
