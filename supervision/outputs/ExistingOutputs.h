// The outputs a run would write that exist already, each told complete or
// not: the output check a run gives its outputs passes them, and
// OutputCompleteness holds. "Skip existing" skips only the complete ones.
#pragma once

#include <string>
#include <vector>

#include "supervision/BatchPlan.h"

struct ExistingOutput {
    long row = -1;
    std::string path;
    bool complete = false;
};

// The files of `plan` that belong to a row and whose output exists, in plan
// order. Where a duration is unknown, the journal at `journalPath` tells
// whether an encoder finished the file with exit code 0.
std::vector<ExistingOutput> FindExistingOutputs(const BatchPlan& plan, const std::string& journalPath);
