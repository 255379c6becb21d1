/*
 * Maps each file identity to the size and write time last recorded for it, and turns that map into
 * text and back. An entry is one CR LF line of four decimal fields: volume, index, size, write
 * time. Format and Parse must agree on that order.
 */
#include "media/WatchRecord.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "base/KeptText.h"

namespace {

constexpr char kKind[] = "watch";
constexpr int kVersion = 1;
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

}  // namespace

bool WatchRecord::Has(const FileId& id, const WatchedState& state) const {
    const auto found = taken_.find(id);
    return found != taken_.end() && found->second == state;
}

// Overwrites the state of an identity already held, so a rewritten file keeps a single entry.
void WatchRecord::Add(const FileId& id, const WatchedState& state) { taken_[id] = state; }

std::string WatchRecord::Format() const {
    std::string body;
    for (const auto& [id, state] : taken_) {
        for (const std::uint64_t field : {std::uint64_t{id.volume}, id.index, state.size}) {
            body += std::to_string(field);
            body += kKeptFieldEnd;
        }
        body += std::to_string(state.writeTime) + "\r\n";
    }
    return WrapKeptText(kKind, kVersion, body);
}

bool WatchRecord::Parse(const std::string& file) {
    taken_.clear();
    std::string body;
    if (!UnwrapKeptText(kKind, kVersion, file, body)) return false;
    // Gathered apart from taken_, so a bad line further down leaves the record empty, not half
    // filled.
    std::map<FileId, WatchedState> taken;
    std::size_t start = 0;
    while (start < body.size()) {
        const std::size_t end = body.find("\r\n", start);
        // Format ends each line with CR LF, so a line without it was cut off.
        if (end == std::string::npos) return false;
        const std::vector<std::string> fields = SplitKeptFields(body.substr(start, end - start));
        std::uint64_t volume = 0;
        FileId id;
        WatchedState state;
        // The volume is bounded to 32 bits here, so the cast below loses nothing.
        if (fields.size() != 4 || !ReadKeptNumber(fields[0], std::numeric_limits<std::uint32_t>::max(), volume) ||
            !ReadKeptNumber(fields[1], kLargest, id.index) || !ReadKeptNumber(fields[2], kLargest, state.size) ||
            !ReadKeptNumber(fields[3], kLargest, state.writeTime)) {
            return false;
        }
        id.volume = static_cast<std::uint32_t>(volume);
        taken[id] = state;
        start = end + 2;
    }
    taken_ = std::move(taken);
    return true;
}
