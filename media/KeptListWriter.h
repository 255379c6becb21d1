// Writes the kept list on a thread of its own: replacing a file whole waits
// for the disk (the flush), and the window must not wait with it. Only the
// newest list given is written; one given while a write goes follows it.
// The thread starts with the first list given: under Wine every thread costs
// about a megabyte, and a window whose list never changes needs none.
// Write, Flush and the destructor are called from one thread, the window's.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class CKeptListWriter {
public:
    CKeptListWriter() = default;
    // Writes what was given last, then ends the thread.
    ~CKeptListWriter();
    CKeptListWriter(const CKeptListWriter&) = delete;
    CKeptListWriter& operator=(const CKeptListWriter&) = delete;

    // `bytes` replaces the file at `path` whole, soon; an earlier list not yet written is dropped.
    void Write(const std::string& path, std::string bytes);
    // Returns once everything given is written (the window is closing).
    void Flush();
    // `message` is posted to `window` when a write fails after one that did
    // not (or after none): the window tells the user once, and the next list
    // given is tried again.
    void TellFailures(HWND window, UINT message);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string path_;
    std::string bytes_;
    bool pending_ = false;
    bool writing_ = false;
    bool ending_ = false;
    bool failing_ = false;  // the last write failed
    HWND failureWindow_ = nullptr;
    UINT failureMessage_ = 0;
    std::thread thread_;
};
