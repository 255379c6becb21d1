/*
 * Follows encoder output from raw reads to recognised lines. OutputLineStore joins reads into
 * chunks of one line each, ParseOutputChunk tells a status line from an echoed encoder command or
 * other text, and ParseOutputLines keeps each raw line beside its parsed form. The store carries
 * an unfinished line over to the next read, so the expectations of a test that reuses one store
 * depend on the order of its reads. Parsing may cut the buffer it is given, which is why the
 * helpers work on copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AnsiText.h"
#include "supervision/OutputParser.h"

namespace {

// The text is taken by value because the cut writes into it. Returning c_str() builds a new string
// that stops at the first NUL, which is exactly the line left by the cut.
std::string FirstLine(std::string text) {
    TakeOutputLine(text.data());
    return text.c_str();
}

// A CR or LF on its own is part of the line: "x\n\r\ny" keeps its first LF and is cut at the pair
// behind it.
TEST(TakeOutputLine, CutsAtTheFirstCrLfOnly) {
    EXPECT_EQ(FirstLine(""), "");
    EXPECT_EQ(FirstLine("abc"), "abc");
    EXPECT_EQ(FirstLine("a\rb\nc"), "a\rb\nc");
    EXPECT_EQ(FirstLine("one\r\ntwo\r\n"), "one");
    EXPECT_EQ(FirstLine("\r\nrest"), "");
    EXPECT_EQ(FirstLine("x\n\r\ny"), "x\n");
}

// Only the CR is overwritten, with a NUL. The length 8 is spelled out (three letters, NUL, LF,
// three letters) because a plain literal would end at the NUL.
TEST(TakeOutputLine, KeepsTheBytesBehindTheCut) {
    std::string chunk = "one\r\ntwo";
    TakeOutputLine(chunk.data());
    EXPECT_EQ(chunk, std::string("one\0\ntwo", 8));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The text is what the parser should extract, empty for OutputKind::Other.
struct ChunkCase {
    const char* name;
    std::string chunk;
    OutputKind kind;
    std::string text;
};

class ParseOutputChunkTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(ParseOutputChunkTest, ShowsWhatTheChunkCarries) {
    // The code page decides which bytes pair up into one character, so it is set before parsing;
    // the double-byte cases below rely on 936.
    SetAnsiCodePage(936);
    std::string chunk = GetParam().chunk;
    const ParsedOutput update = ParseOutputChunk(chunk.data());
    EXPECT_EQ(update.kind, GetParam().kind);
    EXPECT_EQ(update.text, GetParam().text);
}

// Two quoted paths follow the program name; the first, the input, is the one expected back.
const std::string kEcho =
    "\"C:\\Program Files\\Vexi\\mencoder.exe\" -noodml \"D:\\in.avi\" -o \"E:\\out.avi\" -ovc xvid\r\n";

// A status line must begin the chunk with "Pos:" in that case, and it keeps a lone CR because only
// CR LF cuts it. The encoder's name may stand further in, behind a prompt or an empty first line,
// and in any case, but it needs a complete quoted path after it on the same line.
INSTANTIATE_TEST_SUITE_P(
    Chunks, ParseOutputChunkTest,
    ::testing::Values(
        ChunkCase{"SkippingFrameAlone", "Skipping frame!\r\n", OutputKind::Other, ""},
        ChunkCase{"SkippingFrameWithoutLineEnd", "Skipping frame!", OutputKind::Other, ""},
        ChunkCase{"SkippingFrameFollowedByMore", "Skipping frame! 2\r\n", OutputKind::Other, ""},
        ChunkCase{"StatusLine", "Pos:   1.2s     30f (10%)\r\nnext", OutputKind::StatusLine, "Pos:   1.2s     30f (10%)"},
        ChunkCase{"StatusEndingInLoneCr", "Pos:   1.2s  30f\r", OutputKind::StatusLine, "Pos:   1.2s  30f\r"},
        ChunkCase{"StatusLinesJoinedByCr", "Pos: 1\rPos: 2\r", OutputKind::StatusLine, "Pos: 1\rPos: 2\r"},
        ChunkCase{"LowerCasePrefixIsNoStatus", "pos:   1.2s\r\n", OutputKind::Other, ""},
        ChunkCase{"StatusAfterSkippingFrame", "Skipping frame!\r\nPos: 3\r", OutputKind::Other, ""},
        ChunkCase{"EchoAlone", kEcho, OutputKind::EncoderEcho, "D:\\in.avi"},
        ChunkCase{"EchoAfterEmptyFirstLine", "\r\nC:\\Vexi>" + kEcho, OutputKind::EncoderEcho, "D:\\in.avi"},
        ChunkCase{"EchoAfterPrompt", "C:\\Vexi>" + kEcho, OutputKind::EncoderEcho, "D:\\in.avi"},
        ChunkCase{"NameInAnyCase", "\"C:\\V\\MenCoder.EXE\" -noodml \"D:\\a b.avi\"", OutputKind::EncoderEcho, "D:\\a b.avi"},
        ChunkCase{"DoubleByteInputPath", "\"C:\\mencoder.exe\" -noodml \"D:\\\xD6\xD0\xCE\xC4 & ^ %!().avi\"\r\n",
                  OutputKind::EncoderEcho, "D:\\\xD6\xD0\xCE\xC4 & ^ %!().avi"},
        // A lead byte in front of the "m" makes the two one character: no name there.
        ChunkCase{"NameInsideDoubleByteCharacter", "\xD6mencoder.exe\" -noodml \"D:\\x.avi\"", OutputKind::Other, ""},
        ChunkCase{"NoQuotePair", "\"C:\\mencoder.exe\" -noodml \"D:\\cut", OutputKind::Other, ""},
        ChunkCase{"NameAtTheVeryEnd", "C:\\mencoder.exe", OutputKind::Other, ""},
        ChunkCase{"NameAndQuoteAtTheEnd", "C:\\mencoder.exe\"", OutputKind::Other, ""},
        ChunkCase{"QuotesOnlyBehindTheFirstLine", "x mencoder.exe\" a\r\n\"b\"", OutputKind::Other, ""},
        ChunkCase{"OtherText", "MEncoder 1.5 (Debian)\r\n", OutputKind::Other, ""},
        ChunkCase{"Empty", "", OutputKind::Other, ""}),
    [](const ::testing::TestParamInfo<ChunkCase>& info) { return std::string(info.param.name); });

// Flattens the chunks of several reads into one list. The store is passed by reference so that a
// line left unfinished here is still waiting in the next call.
std::vector<std::string> Feed(OutputLineStore& store, const std::vector<std::string>& reads) {
    std::vector<std::string> chunks;
    for (const std::string& read : reads) {
        for (std::string& chunk : store.TakeChunks(read.data(), read.size())) chunks.push_back(chunk);
    }
    return chunks;
}

// Works on its own copy, so the caller's chunk can still be compared or printed whole afterwards.
ParsedOutput Parse(std::string chunk) { return ParseOutputChunk(chunk.data()); }

// Every line is a chunk of its own, whatever ends it; what follows the last
// line end waits for the next read.
TEST(OutputLineStore, EachLineIsAChunkWhateverEndsIt) {
    OutputLineStore store;
    // "Pos: 3" is held back after the second read and comes out once the third brings its CR.
    EXPECT_EQ(Feed(store, {"Pos: 1\r", "Pos: 2\rPos: 3", "\r"}),
              (std::vector<std::string>{"Pos: 1\r", "Pos: 2\r", "Pos: 3\r"}));
    EXPECT_EQ(Feed(store, {"Pos: 4\rPos: 5\r"}), (std::vector<std::string>{"Pos: 4\r", "Pos: 5\r"}));
    // The prompt has no line end, so it is missing here and leads the chunk of the next read.
    EXPECT_EQ(Feed(store, {"Video: 1\nAudio: 2\n\r\nC:\\V>"}),
              (std::vector<std::string>{"Video: 1\n", "Audio: 2\n", "\r\n"}));
    EXPECT_EQ(Feed(store, {"\r\n"}), std::vector<std::string>{"C:\\V>\r\n"});
}

// A CR LF cut by a read stays one line end: the LF brings no empty line of its own.
TEST(OutputLineStore, ACrLfCutByTheReadIsOneLineEnd) {
    OutputLineStore store;
    // The first two LFs each follow a CR that already ended a line in the read before, so they are
    // dropped. The last follows an LF and is therefore an empty line of its own.
    EXPECT_EQ(Feed(store, {"Pos: 9\r", "\nDone\r", "\n", "\n"}),
              (std::vector<std::string>{"Pos: 9\r", "Done\r", "\n"}));
}

// One read can hold an encoder's last status lines, its closing messages, the
// prompt and the next echoed line: each line is parsed.
TEST(OutputLineStore, EveryLineOfAReadIsParsed) {
    SetAnsiCodePage(936);
    OutputLineStore store;
    const std::vector<std::string> chunks = Feed(
        store, {"Pos: 8\rPos: 9\r\r\nWriting index...\r\n\r\nC:\\V>\"C:\\V\\mencoder.exe\" -noodml \"D:\\next.avi\" "
                "-o \"x.avi\" \r\nMEncoder 1.5\r\nPos: 0"});
    // "Pos: 9\r\r\n" gives two chunks, the status line and an empty line. The closing "Pos: 0" has
    // no line end and is not counted.
    ASSERT_EQ(chunks.size(), 7u);
    EXPECT_EQ(Parse(chunks[0]).text, "Pos: 8\r");
    EXPECT_EQ(Parse(chunks[1]).text, "Pos: 9\r");
    for (int other : {2, 3, 4, 6}) EXPECT_EQ(Parse(chunks[other]).kind, OutputKind::Other) << chunks[other];
    EXPECT_EQ(Parse(chunks[5]).kind, OutputKind::EncoderEcho);
    EXPECT_EQ(Parse(chunks[5]).text, "D:\\next.avi");
}

// The cut falls inside the input path. Nothing of the echo may come out before its CR LF arrives,
// or the path would be read as incomplete.
TEST(OutputLineStore, JoinsAnEchoCutByTheRead) {
    SetAnsiCodePage(936);
    OutputLineStore store;
    const std::vector<std::string> chunks =
        Feed(store, {"\r\nC:\\V>", "\"C:\\V\\mencoder.exe\" -noodml \"D:\\i", "n.avi\" -o \"x.avi\"", " \r\n"});
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0], "\r\n");
    const ParsedOutput update = Parse(chunks[1]);
    EXPECT_EQ(update.kind, OutputKind::EncoderEcho);
    EXPECT_EQ(update.text, "D:\\in.avi");
}

TEST(OutputLineStore, ALineWithoutEndIsParsedOnceTheStoreIsFull) {
    OutputLineStore store;
    const std::string read(2048, 'x');
    std::vector<std::string> chunks;
    std::size_t given = 0;
    // Reads go in until the store gives something back, so the test does not depend on how many of
    // them fit.
    while (chunks.empty()) {
        chunks = store.TakeChunks(read.data(), read.size());
        given += read.size();
    }
    ASSERT_EQ(chunks.size(), 1u);
    // Nothing may be lost when the full store gives up its line: the chunk holds every byte given,
    // including the read that went past the capacity.
    EXPECT_EQ(chunks[0].size(), given);
    EXPECT_GT(chunks[0].size(), OutputLineStore::kCapacity);
    // The store starts afresh after that, and a single byte without a line end waits again.
    EXPECT_TRUE(store.TakeChunks("y", 1).empty());
}

// The log keeps each line as it was read; the parsing cuts its own copy.
TEST(ParseOutputLines, KeepsEachLineAsReadBesideWhatItIs) {
    SetAnsiCodePage(936);
    const std::vector<OutputLine> lines = ParseOutputLines({"Pos: 1.0s\r", "C:\\V>" + kEcho, "MEncoder 1.5\r\n"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line, "Pos: 1.0s\r");
    EXPECT_EQ(lines[0].parsed.kind, OutputKind::StatusLine);
    EXPECT_EQ(lines[0].parsed.text, "Pos: 1.0s\r");
    // The prompt and the CR LF survive in the raw line although the parsed text is only the input
    // path.
    EXPECT_EQ(lines[1].line, "C:\\V>" + kEcho);
    EXPECT_EQ(lines[1].parsed.kind, OutputKind::EncoderEcho);
    EXPECT_EQ(lines[1].parsed.text, "D:\\in.avi");
    EXPECT_EQ(lines[2].line, "MEncoder 1.5\r\n");
    EXPECT_EQ(lines[2].parsed.kind, OutputKind::Other);
}

}  // namespace
