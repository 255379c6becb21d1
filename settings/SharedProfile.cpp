// Placeholder until the shared profile lands.
#include "settings/SharedProfile.h"

void LoadSharedProfile() {}
void SaveSharedProfile() {}
