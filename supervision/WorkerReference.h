// A worker thread's own reference to its run, handed over as the thread parameter.
#pragma once

#include <windows.h>

#include <memory>

#include "supervision/EncoderRunState.h"

inline std::shared_ptr<EncoderRunState> TakeWorkerReference(LPVOID param) {
    std::unique_ptr<std::shared_ptr<EncoderRunState>> reference(static_cast<std::shared_ptr<EncoderRunState>*>(param));
    return std::move(*reference);
}
