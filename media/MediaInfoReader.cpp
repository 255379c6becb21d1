/*
 * Sets up one library handle for the classic report, reads files through it one after another, and
 * keeps the reader in the slot that is released with the library.
 */
#include "media/MediaInfoReader.h"

#include <memory>
#include <utility>

#include "media/MediaInfoLibrary.h"
#include "media/MediaInfoReport.h"

ClassicReportReader::ClassicReportReader(const MediaInfoFunctions& library)
    : library_(library), handle_(library.New()) {
    // Without Option the handle stays usable; only the setup is skipped.
    if (handle_ == nullptr || library_.Option == nullptr) return;
    library_.Option(handle_, "LineSeparator", "\r\n");
    library_.Option(handle_, "Language", "raw");
    library_.Option(handle_, "Inform", kClassicReportTemplate);
}

ClassicReportReader::~ClassicReportReader() {
    if (handle_ != nullptr) library_.Delete(handle_);
}

bool ClassicReportReader::Read(const std::string& path, std::string& report) {
    if (handle_ == nullptr || library_.Open(handle_, path.c_str()) == 0) return false;
    const char* text = library_.Inform(handle_, 0);
    // Copied before the file is closed. A null text counts as an empty report, and Read still
    // returns true.
    report = text != nullptr ? text : "";
    library_.Close(handle_);
    return true;
}

ClassicReportReader* AcquireClassicReportReader() {
    std::unique_ptr<ClassicReportReader>& slot = MediaInfoReaderSlot();
    if (slot) return slot.get();
    const MediaInfoFunctions* library = AcquireMediaInfoLibrary();
    if (library == nullptr) return nullptr;
    auto reader = std::make_unique<ClassicReportReader>(*library);
    if (!reader->HasHandle()) return nullptr;  // tried again at the next probe
    // Only a reader with a handle reaches the slot, so a filled slot needs no further check.
    slot = std::move(reader);
    return slot.get();
}
