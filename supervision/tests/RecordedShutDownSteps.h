// Test only: the platform steps at the end of a run, recorded instead of taken.
#pragma once

#include <string>
#include <vector>

#include "supervision/ShutDownComputer.h"

// Every platform step, recorded in `steps` instead of taken.
inline ShutDownSteps RecordedSteps(std::vector<std::string>& steps) {
    return {[&] { steps.push_back("command"); }, [&] { steps.push_back("privilege"); },
            [&](UINT flags) { steps.push_back("exit " + std::to_string(flags)); },
            [&](bool hibernate) { steps.push_back(hibernate ? "hibernate" : "sleep"); },
            [&](bool toItsEnd) { steps.push_back(toItsEnd ? "sound to its end" : "sound"); }};
}
