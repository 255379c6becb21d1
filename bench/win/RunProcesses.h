// The processes of a conversion run, seen from the Windows side: the
// descendants of the program (the interpreter, its console host and the
// encoders it starts).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/Handles.h"

struct ProcessInfo {
    DWORD id;
    std::string name;
};

// Every process whose chain of parents leads to `root`, `root` itself excluded.
std::vector<ProcessInfo> DescendantsOf(DWORD root);

// Handles (for waiting) to the descendants of `root`; processes that cannot be opened are left out.
std::vector<UniqueHandle> OpenDescendants(DWORD root);

// Waits until every process in `processes` and every later descendant of `root` has ended.
bool WaitForDescendantsGone(DWORD root, std::vector<UniqueHandle>& processes, DWORD timeoutMs);
