// Placeholder until the conversion run lands.
#include "shell/VexiVideoDlg.h"

void CVexiVideoDlg::OnStart() {}
void CVexiVideoDlg::OnGenerateCommandLine() {}
void CVexiVideoDlg::OnRunCommandLine() {}
