/*
 * Drives the taskbar button's progress bar through one COM object, which Attach creates and keeps
 * for later runs. If creation or HrInit fails, the pointer stays empty, Show and Clear do nothing,
 * and the next Attach tries again.
 */
#include "shell/TaskbarProgress.h"

void CTaskbarProgress::Attach(HWND window) {
    window_ = window;
    if (list_) return;
    ITaskbarList3* list = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                  reinterpret_cast<void**>(&list)))) {
        return;
    }
    list_.reset(list);
    if (FAILED(list_.get()->HrInit())) list_.reset();
}

void CTaskbarProgress::Show(int percent, TaskbarState state) {
    if (!list_) return;
    const TBPFLAG flag = state == TaskbarState::Paused ? TBPF_PAUSED
                         : state == TaskbarState::Error ? TBPF_ERROR
                                                        : TBPF_NORMAL;
    list_.get()->SetProgressState(window_, flag);
    // percent must not be negative: cast to an unsigned type, -1 would become a huge value.
    list_.get()->SetProgressValue(window_, static_cast<ULONGLONG>(percent), 100);
}

void CTaskbarProgress::Clear() {
    if (list_) list_.get()->SetProgressState(window_, TBPF_NOPROGRESS);
}
