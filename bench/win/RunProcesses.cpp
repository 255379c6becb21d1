/*
 * Finds the running processes that descend from a root id and waits for them to end. Each query
 * takes a new system snapshot, groups it by parent id and walks down from the root; the ids found
 * are then opened as handles. The wait alternates between blocking on the handles it holds and
 * querying again, until a query yields none.
 */
#include "bench/win/RunProcesses.h"

#include <tlhelp32.h>

#include <map>

#include "harness/driver/Waiting.h"

std::vector<ProcessInfo> DescendantsOf(DWORD root) {
    std::vector<ProcessInfo> found;
    UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return found;
    std::multimap<DWORD, ProcessInfo> children;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot.get(), &entry); more; more = ::Process32Next(snapshot.get(), &entry)) {
        // With the root left out, a parent chain that loops back to it cannot make the walk below
        // endless.
        if (entry.th32ProcessID != root) children.emplace(entry.th32ParentProcessID, ProcessInfo{entry.th32ProcessID, entry.szExeFile});
    }
    std::vector<DWORD> parents{root};
    while (!parents.empty()) {
        const DWORD parent = parents.back();
        parents.pop_back();
        const auto range = children.equal_range(parent);
        for (auto it = range.first; it != range.second; ++it) {
            found.push_back(it->second);
            parents.push_back(it->second.id);
        }
    }
    return found;
}

std::vector<UniqueHandle> OpenDescendants(DWORD root) {
    std::vector<UniqueHandle> handles;
    for (const ProcessInfo& process : DescendantsOf(root)) {
        UniqueHandle handle(::OpenProcess(SYNCHRONIZE, FALSE, process.id));
        if (handle) handles.push_back(std::move(handle));
    }
    return handles;
}

bool WaitForDescendantsGone(DWORD root, std::vector<UniqueHandle>& processes, DWORD timeoutMs) {
    // One deadline covers all rounds: with 5000 ms, a first process that takes 3000 leaves 2000
    // for the rest.
    const double end = NowMs() + timeoutMs;
    for (;;) {
        for (UniqueHandle& process : processes) {
            const double left = end - NowMs();
            if (left <= 0 || ::WaitForSingleObject(process.get(), static_cast<DWORD>(left)) != WAIT_OBJECT_0) return false;
        }
        // A process started while the first ones were ending would still belong to the run.
        processes = OpenDescendants(root);
        if (processes.empty()) return true;
    }
}
