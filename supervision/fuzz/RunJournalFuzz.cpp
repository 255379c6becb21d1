// Feeds arbitrary journal files to the reader: as they are, and framed as a
// whole journal would be, so that the lines themselves are read. What reads
// must write back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/KeptText.h"
#include "supervision/journal/RunJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    RunJournal journal;
    ReadJournalBytes(input, journal);
    const std::string framed = WrapKeptText("journal", 3, input);
    if (ReadJournalBytes(framed, journal) && JournalBytes(journal) != framed) std::abort();
    // Journals of the versions before second tries and before verdicts read too.
    ReadJournalBytes(WrapKeptText("journal", 2, input), journal);
    ReadJournalBytes(WrapKeptText("journal", 1, input), journal);
    return 0;
}
