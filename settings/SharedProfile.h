// Ten settings kept across runs in section ZANTOVEXIPLAYER of the user's win.ini.
#pragma once

void LoadSharedProfile();
void SaveSharedProfile();
