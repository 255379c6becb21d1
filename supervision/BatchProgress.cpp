/*
 * Keeps a weighted tally of a batch and turns it into a percentage, a time left and a window
 * caption. Two sums are kept apart: the weight that is behind the batch, which drives the
 * percentage, and the weight the encoder really worked through, which drives the pace. Events move
 * a file from waiting to running to ended, and Report combines the sums with a clock that leaves
 * out pauses.
 */
#include "supervision/BatchProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/TextTemplate.h"

namespace {

// Before this much of the batch has passed, its pace says too little.
constexpr double kShortestPaceSeconds = 1.0;

}  // namespace

BatchProgress::BatchProgress(const std::vector<int>& durations) {
    double knownTotal = 0;
    int known = 0;
    for (int seconds : durations) {
        if (seconds > 0) {
            knownTotal += seconds;
            ++known;
        }
    }
    // Both values must be set before AddFiles reads them, and they stay fixed: files added later
    // are weighed by this average, or by count, whatever their own durations.
    weighByCount_ = known == 0;
    averageSeconds_ = known > 0 ? knownTotal / known : 1;
    AddFiles(durations, false);
}

void BatchProgress::AddFiles(const std::vector<int>& durations, bool ended) {
    for (int seconds : durations) {
        File file;
        file.assumedSeconds = weighByCount_ ? 0 : seconds > 0 ? seconds : averageSeconds_;
        file.weight = weighByCount_ ? 1 : file.assumedSeconds;
        // An ended file raises the done weight and the file number but not paced_, since no time
        // of this run went into it.
        if (ended) {
            file.done = 1;
            file.state = State::Ended;
            ++started_;
        }
        totalWeight_ += file.weight;
        files_.push_back(file);
    }
}

void BatchProgress::FileStarted(std::size_t file) {
    if (file >= files_.size() || files_[file].state != State::Waiting) return;
    files_[file].state = State::Running;
    ++started_;
}

void BatchProgress::FilePosition(std::size_t file, double seconds) {
    if (file >= files_.size()) return;
    File& f = files_[file];
    // The negated test also turns away NaN, along with zero and the negative result of
    // ReadStatusPosition. When files weigh by count, assumedSeconds is 0 and positions are
    // ignored.
    if (f.state != State::Running || f.assumedSeconds <= 0 || !(seconds > 0)) return;
    const double done = std::min(seconds / f.assumedSeconds, 1.0);
    if (done <= f.done) return;  // a file never goes backwards
    paced_ += (done - f.done) * f.weight;
    f.done = done;
}

void BatchProgress::FileEnded(std::size_t file) {
    if (file >= files_.size() || files_[file].state == State::Ended) return;
    File& f = files_[file];
    // A file can end without a start having been told; it still counts in the file number.
    if (f.state == State::Waiting) ++started_;
    // Without durations, ends are all there is to measure the pace by.
    if (weighByCount_) paced_ += (1 - f.done) * f.weight;
    // If a file of 200 seconds fails at 50, its done weight jumps to 200 while paced_ keeps the
    // 50.
    f.done = 1;
    f.state = State::Ended;
}

void BatchProgress::Pause(double nowSeconds) {
    if (pausedSince_ >= 0) return;
    // Must come before pausedSince_ is set: once paused, Report only hands back this stored value.
    secondsLeftAtPause_ = Report(nowSeconds).secondsLeft;
    pausedSince_ = nowSeconds;
}

void BatchProgress::Resume(double nowSeconds) {
    if (pausedSince_ < 0) return;
    pausedSeconds_ += std::max(nowSeconds - pausedSince_, 0.0);
    pausedSince_ = -1;
}

double BatchProgress::DoneWeight() const {
    double done = 0;
    for (const File& f : files_) done += f.done * f.weight;
    return done;
}

BatchProgressReport BatchProgress::Report(double nowSeconds) {
    const bool allEnded =
        std::all_of(files_.begin(), files_.end(), [](const File& f) { return f.state == State::Ended; });
    const double done = DoneWeight();

    if (startTime_ < 0) startTime_ = nowSeconds;
    // The pace of the whole batch so far, the gaps between files included: it
    // moves little from one second to the next, so neither does the time
    // left. The clock stands still while the run is paused.
    const double clock = pausedSince_ >= 0 ? pausedSince_ : nowSeconds;
    // Started at 10, paused from 20 to 50 and asked at 70, the batch has run for 30 seconds.
    const double elapsed = clock - startTime_ - pausedSeconds_;
    const double rate = elapsed >= kShortestPaceSeconds ? paced_ / elapsed : 0;

    BatchProgressReport report;
    report.fileCount = static_cast<int>(files_.size());
    report.fileNumber = started_;
    int percent = totalWeight_ > 0 ? static_cast<int>(std::floor(done * 100 / totalWeight_)) : 0;
    // 100 is kept for the moment every file has ended, even if the positions already reach the
    // full weight. An empty batch counts as ended.
    percent = allEnded ? 100 : std::clamp(percent, 0, 99);
    shownPercent_ = std::max(shownPercent_, percent);
    report.percent = shownPercent_;
    if (allEnded) {
        report.secondsLeft = 0;
    } else if (pausedSince_ >= 0) {
        // What the encoders wrote just before the pause, read now, moves nothing.
        report.secondsLeft = secondsLeftAtPause_;
    } else if (rate > 0) {
        // With a total of 300, 100 done and 50 of that paced in 25 seconds, the rate is 2 and 100
        // seconds are left.
        report.secondsLeft = static_cast<int>(std::ceil(std::max(totalWeight_ - done, 0.0) / rate));
    }
    return report;
}

double ReadStatusPosition(const std::string& statusLine) {
    constexpr char kPrefix[] = "Pos:";
    if (statusLine.compare(0, sizeof kPrefix - 1, kPrefix) != 0) return -1;
    std::size_t pos = sizeof kPrefix - 1;
    while (pos < statusLine.size() && statusLine[pos] == ' ') ++pos;
    const std::size_t start = pos;
    while (pos < statusLine.size() &&
           ((statusLine[pos] >= '0' && statusLine[pos] <= '9') || statusLine[pos] == '.')) {
        ++pos;
    }
    // The "s" must follow the number directly, so a line cut off inside the number gives no
    // position.
    if (pos == start || pos >= statusLine.size() || statusLine[pos] != 's') return -1;
    return std::strtod(statusLine.substr(start, pos - start).c_str(), nullptr);
}

std::string FormatProgressCaption(const std::string& title, const BatchProgressReport& report,
                                  const CaptionTexts& texts, bool paused) {
    std::string caption = title + " - " + (paused ? texts.paused + " - " : std::string()) +
                          std::to_string(report.fileNumber) + "/" +
                          std::to_string(report.fileCount) + " - " + std::to_string(report.percent) + "%";
    if (report.secondsLeft <= 0 || report.percent >= 100) return caption;
    // Whole minutes, rounded up: "1 min left" in the last minute.
    const int minutes = (report.secondsLeft + 59) / 60;
    // 3540 seconds still read as 59 minutes; 3541 round up to 60 and read as 1 hour 0 minutes.
    const std::string left = minutes < 60
                                 ? FillTextTemplate(texts.minutes, {std::to_string(minutes)})
                                 : FillTextTemplate(texts.hours, {std::to_string(minutes / 60), std::to_string(minutes % 60)});
    return caption + " - " + left;
}
