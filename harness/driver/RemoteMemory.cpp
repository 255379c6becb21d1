/*
 * Owns one block of memory in another process: Allocate opens the process and commits the block,
 * Write fills it from its start, Read copies back.
 */
#include "harness/driver/RemoteMemory.h"

RemoteMemory::~RemoteMemory() {
    // MEM_RELEASE requires size 0 and frees the whole block; process_ is destroyed only after this
    // body.
    if (address_ != nullptr) ::VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE);
}

bool RemoteMemory::Allocate(HWND window, SIZE_T size) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    process_.reset(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (!process_) return false;
    address_ = ::VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    return address_ != nullptr;
}

bool RemoteMemory::Write(const void* data, SIZE_T size) const {
    return ::WriteProcessMemory(process_.get(), address_, data, size, nullptr) != FALSE;
}

bool RemoteMemory::Read(const void* address, void* data, SIZE_T size) const {
    return ::ReadProcessMemory(process_.get(), address, data, size, nullptr) != FALSE;
}
