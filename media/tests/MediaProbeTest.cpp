// The probe against the host's libmediainfo.so.0 and real clips made by ffmpeg.
#include "media/MediaProbe.h"

#include <gtest/gtest.h>

#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/AnsiText.h"
#include "media/MediaInfoLibrary.h"
#include "settings/VexiSettings.h"

namespace {

namespace fs = std::filesystem;

// A sample clip and what the probe must read from it. Empty text or 0 means that the clip has no
// such value; the play time is in whole seconds.
struct Clip {
    const char* name;  // made by make-samples.sh
    const char* videoCodec;
    const char* audioCodec;
    int width;
    int height;
    int playTime;
};

// The length of "long.mp4" is 1 h 2 min 5 s (3600 + 120 + 5), so hours, minutes and seconds all
// have to be read.
const Clip kClips[] = {
    {"xvid.avi", "MPEG-4 Visual", "MPEG Audio", 640, 480, 2},
    {"phone.3gp", "H.263", "AAC", 176, 144, 2},
    {"hd.mp4", "AVC", "AAC", 1280, 720, 2},
    {"song.mp3", "", "MPEG Audio", 0, 0, 0},  // no video section: no play time either
    {"long.mp4", "AVC", "", 64, 48, 3725},
};

// The clips are made once for the whole suite, in a fresh temporary folder that is removed at the
// end.
class MediaProbeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/vexi-probe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        const std::string command = std::string("bash '") + VEXI_SAMPLE_SCRIPT + "' '" + directory_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static void TearDownTestSuite() {
        ReleaseMediaInfoLibrary();
        fs::remove_all(directory_);
    }
    // The code page and the settings are global, so they are set again before each test, with the
    // probe switched on. A test may change them without putting them back.
    void SetUp() override {
        SetAnsiCodePage(1252);
        g_tagVexiUserSetting = kBuiltInUserSetting;
        g_tagVexiUserSetting.iNormNoDispVideoInfo = 0;
        ASSERT_NE(AcquireMediaInfoLibrary(), nullptr) << "libmediainfo.so.0 is not installed";
    }

    static std::string Path(const std::string& name) { return directory_ + "/" + name; }

    // Starts from a stale codec and play time, so a value the probe fails to clear shows up in the
    // test. The result must be 0 even for a missing file or a switched-off probe.
    static _tagVexiFileList Probe(const std::string& name) {
        _tagVexiFileList entry;
        entry.sListVideoCodec = "stale";
        entry.iListPlayTime = 99;
        EXPECT_EQ(ProbeMediaFile(Path(name), entry), 0);
        return entry;
    }

    static std::string directory_;
};

std::string MediaProbeTest::directory_;

// One after another through the same library handle: nothing of a clip is
// carried over to the next (the song without video follows a video clip).
TEST_F(MediaProbeTest, ReadsCodecsSizeAndDurationOfRealClips) {
    for (const Clip& clip : kClips) {
        const _tagVexiFileList entry = Probe(clip.name);
        EXPECT_EQ(entry.sListVideoCodec, clip.videoCodec) << clip.name;
        EXPECT_EQ(entry.sListAudioCodec, clip.audioCodec) << clip.name;
        EXPECT_EQ(entry.iListWidth, clip.width) << clip.name;
        EXPECT_EQ(entry.iListHeight, clip.height) << clip.name;
        EXPECT_EQ(entry.iListPlayTime, clip.playTime) << clip.name;
    }
}

// What the library reports of how a picture is shown: a phone's rotation tag,
// a DVD's non-square pixels, and square upright pixels elsewhere.
TEST_F(MediaProbeTest, ReadsRotationAndPixelAspectOfRealClips) {
    const struct {
        const char* name;
        int rotation;
        int pixelAspect;
    } clips[] = {
        {"turned.mp4", 90, 1000}, {"dvd.mpg", 0, 1185}, {"hd.mp4", 0, 1000}, {"song.mp3", 0, 0},
    };
    for (const auto& clip : clips) {
        const _tagVexiFileList entry = Probe(clip.name);
        EXPECT_EQ(entry.iListRotation, clip.rotation) << clip.name;
        EXPECT_EQ(entry.iListPixelAspect, clip.pixelAspect) << clip.name;
    }
    EXPECT_EQ(Probe("turned.mp4").iListWidth, 320);  // the stored size, not the shown one
    EXPECT_EQ(Probe("dvd.mpg").iListWidth, 720);
}

TEST_F(MediaProbeTest, FilesWithoutMediaGiveEmptyValues) {
    for (const char* name : {"letter.avi", "missing.avi"}) {
        const _tagVexiFileList entry = Probe(name);
        EXPECT_EQ(entry.sListVideoCodec, "") << name;
        EXPECT_EQ(entry.sListAudioCodec, "") << name;
        EXPECT_EQ(entry.iListWidth, 0) << name;
        EXPECT_EQ(entry.iListHeight, 0) << name;
        EXPECT_EQ(entry.iListPlayTime, 0) << name;
    }
}

TEST_F(MediaProbeTest, SwitchedOffProbeConsultsNothing) {
    // The same clip gives AVC, AAC and 1280x720 when the probe is on, so empty values here come
    // from the switch alone.
    g_tagVexiUserSetting.iNormNoDispVideoInfo = 1;
    const _tagVexiFileList entry = Probe("hd.mp4");
    EXPECT_EQ(entry.sListVideoCodec, "");
    EXPECT_EQ(entry.sListAudioCodec, "");
    EXPECT_EQ(entry.iListWidth, 0);
    EXPECT_EQ(entry.iListHeight, 0);
    EXPECT_EQ(entry.iListPlayTime, 0);
}

TEST_F(MediaProbeTest, LibraryLoadsAgainAfterRelease) {
    // Undoes the load made in SetUp, so the probe has to load the library again by itself; the
    // width 640 shows that it did.
    ReleaseMediaInfoLibrary();
    EXPECT_EQ(Probe("xvid.avi").iListWidth, 640);
}

}  // namespace
