// A worker thread's own reference to its run, and the lane it serves (the
// readers), handed over as the thread parameter.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "supervision/EncoderRunState.h"

struct WorkerReference {
    std::shared_ptr<EncoderRunState> run;
    std::size_t lane = 0;
};

inline WorkerReference TakeWorkerReference(LPVOID param) {
    std::unique_ptr<WorkerReference> reference(static_cast<WorkerReference*>(param));
    return std::move(*reference);
}
