#include "media/KeptListWriter.h"

#include <utility>

#include "base/KeptFile.h"

CKeptListWriter::~CKeptListWriter() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CKeptListWriter::Write(const std::string& path, std::string bytes) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        path_ = path;
        bytes_ = std::move(bytes);
        pending_ = true;
    }
    changed_.notify_all();
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void CKeptListWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

void CKeptListWriter::TellFailures(HWND window, UINT message) {
    const std::lock_guard<std::mutex> lock(mutex_);
    failureWindow_ = window;
    failureMessage_ = message;
}

void CKeptListWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return pending_ || ending_; });
        if (!pending_) return;  // ending, and everything is written
        const std::string path = std::move(path_);
        const std::string bytes = std::move(bytes_);
        pending_ = false;
        writing_ = true;
        lock.unlock();
        const bool written = ReplaceFileWhole(path, bytes);
        lock.lock();
        writing_ = false;
        if (!written && !failing_ && failureWindow_ != nullptr) {
            ::PostMessageA(failureWindow_, failureMessage_, 0, 0);
        }
        failing_ = !written;
        changed_.notify_all();
    }
}
