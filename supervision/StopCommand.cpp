// Placeholder until the conversion run lands.
#include "shell/VexiVideoDlg.h"

void CVexiVideoDlg::OnStop() {}
