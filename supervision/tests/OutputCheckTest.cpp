// The rule that judges one output, as a table: durations, sound, frame,
// structure, size, unknown values, and what around the file explains a fault.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "media/OutputReportReader.h"
#include "supervision/outputs/OutputCheck.h"

namespace {

// A whole AVI of `frames` frames at 18 a second, `withPicture` of them
// holding one, and `soundSeconds` of byte-counted sound.
AviStructure Avi(std::uint32_t frames, std::uint32_t held, std::uint32_t withPicture, double soundSeconds) {
    AviStructure avi;
    // Every structural check passes from the start, so a case about a broken file turns off just
    // the flag it is about.
    avi.isAvi = avi.riffInside = avi.moviFound = avi.moviInside = avi.indexFound = avi.indexInside = true;
    avi.totalFrames = frames;
    avi.width = 240;
    avi.height = 320;
    // `frames` is what the header claims and `held` what the chunks really hold. With 394 and 180
    // at 18 a second the header promises 21.9 s, while the chunks end at 10 s.
    avi.video = {true, 1, 18, frames, 0, held, withPicture, withPicture * 100ULL};
    // Zero seconds leaves avi.audio at its default, which stands for a file without a sound
    // stream.
    if (soundSeconds > 0) {
        // Sound runs at 16000 bytes a second in chunks of 1600 bytes, a tenth of a second each:
        // 10.2 s is about 163200 bytes in 102 chunks.
        const auto bytes = static_cast<std::uint32_t>(soundSeconds * 16000);
        avi.audio = {true, 1, 16000, bytes, 1, bytes / 1600, bytes / 1600, bytes};
    }
    return avi;
}

OutputFindings Found(double video, double audio, std::optional<AviStructure> avi) {
    OutputFindings found;
    found.exists = true;
    // A plausible size for the ordinary output: 384 + 128 kbit/s over 3.9 s come to 249600 bytes.
    // Cases about the size set their own.
    found.size = 260000;
    // The library's frame equals the one in Avi and in kExpected, so a case about a wrong frame
    // has to change one of them.
    found.report = {true, true, video, audio, 240, 320};
    found.avi = std::move(avi);
    return found;
}

// The length in seconds, 0 if unknown, then whether the source has sound, whether a picture was
// found in it, and whether the library could look at all. The last flag tells "no picture found"
// from "nobody looked".
const SourceFacts kSource{4, true, true, true};
// Frame width and height, then the video and audio bitrates. A zero means the line asked for
// nothing there, so a copied video may have another frame.
const OutputExpectation kExpected{240, 320, 384, 128};

struct Case {
    const char* what;
    SourceFacts source;
    OutputExpectation expected;
    OutputFindings found;
    OutputFault fault;
    // The texts that go into the fault's sentence, in the order it uses them: what was found
    // first, then what was expected. Faults that need no numbers leave it empty.
    std::vector<std::string> values;
};

// Takes the findings by value, so the shared `whole` stays as it is for the next case. The plain
// function pointer accepts only lambdas without captures.
OutputFindings With(OutputFindings found, void (*change)(OutputFindings&)) {
    change(found);
    return found;
}

// Values that are unknown never make a fault by themselves: with no report and no structure an
// existing output passes. What surrounds the file replaces a fault it can explain, so the same
// short picture becomes DiskFull or SourceChanged, but a wrong frame stays WrongFrame even on a
// full disk.
TEST(OutputCheck, JudgesEachKindOfOutput) {
    // Slightly uneven on purpose, to show that small differences are tolerated: 70 frames at 18 a
    // second last 3.89 s of a 4 s source, and the sound ends 0.17 s after the picture. The case
    // with 3.06 s against 3.97 s is 0.9 s apart and fails.
    const OutputFindings whole = Found(3.9, 4.07, Avi(70, 70, 70, 4.07));
    // Some expected values are worked out. In the cut file the library repeats the header's 21.9
    // s, yet 180 held frames / 18 give "0:10", and "0:22" is the source's length. In the small
    // file 100000 bytes / 1024 round to "98", where 60 s at 512 kbit/s would need 3840000 bytes.
    // The output of 3 frames lasts 0.17 s and fails only if the library looked at the source and
    // found no picture; 36 frames, 2 s, pass.
    const Case cases[] = {
        {"an ordinary output", kSource, kExpected, whole, OutputFault::None, {}},
        {"a source without sound, an output without sound", {4, false, true, true}, kExpected,
         Found(3.9, 0, Avi(70, 70, 70, 0)), OutputFault::None, {}},
        {"nothing known but that it is there", kSource, kExpected,
         With(whole, [](OutputFindings& f) { f.report = {}; f.avi.reset(); }), OutputFault::None, {}},
        {"the source's length unknown", {0, true, true, true}, kExpected, whole, OutputFault::None, {}},
        {"no frame asked (video copied)", kSource, {0, 0, 0, 128},
         With(whole, [](OutputFindings& f) { f.report.width = 640; f.report.height = 480; }), OutputFault::None, {}},
        {"a frozen conversion: one picture and empty chunks", kSource, kExpected, Found(3.9, 4.07, Avi(70, 70, 1, 4.07)),
         OutputFault::PictureStill, {"1", "70"}},
        {"cut short: the header says 22 s, the chunks hold 10", {22, true, true, true}, kExpected,
         With(Found(21.9, 22.0, Avi(394, 180, 180, 10.2)), [](OutputFindings& f) { f.size = 323584; }),
         OutputFault::PictureShort, {"0:10", "0:22"}},
        {"cut short on a full disk", {22, true, true, true}, kExpected,
         With(Found(21.9, 22.0, Avi(394, 180, 180, 10.2)), [](OutputFindings& f) { f.place.diskFull = true; }),
         OutputFault::DiskFull, {}},
        {"a full disk explains no wrong frame", kSource, kExpected,
         With(whole, [](OutputFindings& f) { f.report.width = 320; f.report.height = 256; f.place.diskFull = true; }),
         OutputFault::WrongFrame, {"320x256", "240x320"}},
        {"the picture stops early, by the library", {10, true, true, true}, kExpected, Found(6.2, 10.0, std::nullopt),
         OutputFault::PictureShort, {"0:06", "0:10"}},
        {"the picture lasts longer than the source", kSource, kExpected, Found(10.0, 10.0, std::nullopt),
         OutputFault::PictureLong, {"0:10", "0:04"}},
        {"variable frame rate: the sound runs on", {3, true, true, true}, kExpected, Found(3.06, 3.97, std::nullopt),
         OutputFault::SoundApart, {"0.9"}},
        {"the sound stops early", {10, true, true, true}, kExpected, Found(10.0, 5.0, std::nullopt), OutputFault::SoundShort,
         {"0:05", "0:10"}},
        {"no sound where the source has some", kSource, kExpected, Found(3.9, 0, Avi(70, 70, 70, 0)),
         OutputFault::SoundShort, {"0:00", "0:04"}},
        {"a frame the line did not ask for", kSource, kExpected,
         With(whole, [](OutputFindings& f) { f.report.width = 320; f.report.height = 256; }), OutputFault::WrongFrame,
         {"320x256", "240x320"}},
        {"the frame from the structure when the library is missing", kSource, {320, 240, 384, 128},
         With(whole, [](OutputFindings& f) { f.report = {}; }), OutputFault::WrongFrame, {"240x320", "320x240"}},
        {"far too small for its bitrates", {60, true, true, true}, kExpected,
         With(Found(60, 60, std::nullopt), [](OutputFindings& f) { f.size = 100000; }), OutputFault::TooSmall,
         {"98"}},
        {"a source the library found no picture in, and a fraction of a second out", {0, false, false, true},
         kExpected, Found(0.17, 0, Avi(3, 3, 3, 0)), OutputFault::CouldNotBeRead, {}},
        {"a source the library found no picture in, a whole output", {0, false, false, true}, kExpected,
         Found(2.0, 0, Avi(36, 36, 36, 0)), OutputFault::None, {}},
        {"a source without the library to look at it, a fraction of a second out", {0, false, false, false},
         kExpected, Found(0.17, 0, Avi(3, 3, 3, 0)), OutputFault::None, {}},
        {"no output", kSource, kExpected, OutputFindings(), OutputFault::CouldNotBeRead, {}},
        {"no output: its folder is gone", kSource, kExpected,
         With(OutputFindings(), [](OutputFindings& f) { f.place.folderReachable = false; }), OutputFault::FolderGone,
         {}},
        {"an output left by an earlier run", kSource, kExpected,
         With(whole, [](OutputFindings& f) { f.writtenDuringRun = false; }), OutputFault::CouldNotBeRead, {}},
        {"no AVI, and the library finds no picture", kSource, kExpected,
         With(Found(0, 0, AviStructure()), [](OutputFindings& f) { f.report.hasVideo = false; }),
         OutputFault::CouldNotBeRead, {}},
        {"no AVI, of a source the library found no picture in either", {0, false, false, true}, {},
         With(Found(0, 0, AviStructure()), [](OutputFindings& f) { f.report.hasVideo = false; }), OutputFault::None,
         {}},
        {"a structure whose index points past the end", kSource, kExpected,
         With(whole, [](OutputFindings& f) { f.avi->indexInside = false; }), OutputFault::CouldNotBeRead, {}},
        {"cut short while the source changed", {22, true, true, true}, kExpected,
         With(Found(21.9, 22.0, Avi(394, 180, 180, 10.2)), [](OutputFindings& f) { f.place.sourceUnchanged = false; }),
         OutputFault::SourceChanged, {}},
    };
    for (const Case& c : cases) {
        const OutputVerdict verdict = CheckOutput(c.source, c.expected, c.found);
        EXPECT_EQ(verdict.fault, c.fault) << c.what << ": " << FaultLogText(verdict);
        EXPECT_EQ(verdict.values, c.values) << c.what;
    }
}

// The encoder's own last line is the fallback reason. A place that explains the failure comes
// first, then a source in which the library found no picture.
TEST(OutputCheck, EncoderErrorsSayTheirLastLineUnlessTheirPlaceExplainsThem) {
    EXPECT_EQ(FaultLogText(EncoderFailure(kSource, {}, 1, "  Cannot open file/device.\r")), "Cannot open file/device.");
    // With no line to quote, the exit code is the reason.
    EXPECT_EQ(FaultLogText(EncoderFailure(kSource, {}, 3, "")), "the encoder ended with exit code 3");
    // The place flags are: folder reachable, disk full, source unchanged.
    EXPECT_EQ(EncoderFailure(kSource, {true, true, true}, 1, "Cannot open output file").fault, OutputFault::DiskFull);
    EXPECT_EQ(EncoderFailure(kSource, {true, false, false}, 1, "File not found").fault, OutputFault::SourceChanged);
    // All three explanations hold here, and the missing folder wins over the full disk and the
    // changed source.
    EXPECT_EQ(EncoderFailure(kSource, {false, true, false}, 1, "x").fault, OutputFault::FolderGone);
    EXPECT_EQ(EncoderFailure({0, false, false, true}, {}, 139, "Cannot open demuxer.").fault,
              OutputFault::CouldNotBeRead) << "the library found no picture in the source";
    // Differs from the case above in the source's last flag: nobody looked, so the missing picture
    // proves nothing and the encoder's error stands.
    EXPECT_EQ(EncoderFailure({0, false, false, false}, {}, 1, "Cannot open demuxer.").fault, OutputFault::EncoderError)
        << "no library to look";
    const std::string longLine(300, 'e');
    // The cut keeps the first 100 characters and adds the dots after them, so a shortened line is
    // 103 long.
    EXPECT_EQ(ShortErrorLine(longLine), std::string(100, 'e') + "...");
    EXPECT_EQ(ShortErrorLine(" \t\r"), "");
}

TEST(OutputCheck, ReasonsReadAsTheUserReadsThem) {
    // Fractions are dropped, not rounded. Hours appear only when there are some: 3725 s is 3600 +
    // 2 * 60 + 5, "1:02:05". Negative times read as zero.
    EXPECT_EQ(ClockText(3.9), "0:03");
    EXPECT_EQ(ClockText(62), "1:02");
    EXPECT_EQ(ClockText(3725), "1:02:05");
    EXPECT_EQ(ClockText(-1), "0:00");
    EXPECT_EQ(FaultLogText({OutputFault::PictureShort, {"0:03", "0:04"}}), "the picture stops at 0:03 of 0:04");
    EXPECT_EQ(FaultLogText({OutputFault::WrongFrame, {"320x256", "240x320"}}), "the frame is 320x256, not 240x320");
    EXPECT_EQ(FaultLogText({OutputFault::DiskFull, {}}), "the disk is full");
    EXPECT_EQ(FaultLogText({OutputFault::PictureShort, {}}), "the picture stops at  of ") << "missing values stay empty";
    // Walks the enum by number, so its values must stay contiguous, and a fault added after
    // EncoderEnded is not reached until this bound moves.
    for (int fault = static_cast<int>(OutputFault::CouldNotBeRead); fault <= static_cast<int>(OutputFault::EncoderEnded);
         ++fault) {
        const auto kind = static_cast<OutputFault>(fault);
        // EncoderError alone has no text id, because its text is the line the encoder printed.
        EXPECT_EQ(FaultTextId(kind) == 0, kind == OutputFault::EncoderError) << fault;
    }
}

TEST(OutputReport, ReadsTheFirstStreamOfEachKind) {
    using Fields = std::map<std::pair<StreamKind, std::string>, std::string>;
    // Stands in for the media library: a field that is not in the map reads as an empty string,
    // the same as a value the library does not know.
    const auto read = [](const Fields& fields) {
        return ReadOutputStreams([&fields](StreamKind kind, const char* name) {
            const auto found = fields.find({kind, name});
            return found != fields.end() ? found->second : std::string();
        });
    };
    // Durations come as text in milliseconds, possibly with a fraction: "3888.889" becomes
    // 3.888889 s. A non-empty StreamKind is what marks a stream as present.
    const OutputStreams streams = read({{{StreamKind::Video, "StreamKind"}, "Video"},
                                        {{StreamKind::Video, "Duration"}, "3888.889"},
                                        {{StreamKind::Video, "Width"}, "240"},
                                        {{StreamKind::Video, "Height"}, "320"},
                                        {{StreamKind::Audio, "StreamKind"}, "Audio"},
                                        {{StreamKind::Audio, "Duration"}, "4075"}});
    EXPECT_TRUE(streams.hasVideo);
    EXPECT_TRUE(streams.hasAudio);
    EXPECT_NEAR(streams.videoSeconds, 3.888889, 1e-6);
    EXPECT_DOUBLE_EQ(streams.audioSeconds, 4.075);
    EXPECT_EQ(streams.width, 240);
    EXPECT_EQ(streams.height, 320);
    EXPECT_FALSE(read({}).hasVideo);
    // Text that is no number and a negative width both become 0, which counts as unknown. The
    // sound's duration is ignored because no StreamKind says there is such a stream.
    const OutputStreams odd = read({{{StreamKind::Video, "StreamKind"}, "Video"},
                                    {{StreamKind::Video, "Duration"}, "x"},
                                    {{StreamKind::Video, "Width"}, "-5"},
                                    {{StreamKind::Audio, "Duration"}, "1000"}});
    EXPECT_TRUE(odd.hasVideo);
    EXPECT_FALSE(odd.hasAudio);
    EXPECT_EQ(odd.videoSeconds, 0);
    EXPECT_EQ(odd.width, 0);
    EXPECT_EQ(odd.audioSeconds, 0) << "no sound stream, no sound";
}

}  // namespace
