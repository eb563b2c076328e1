// Clip and picture files that lie about themselves: each must be refused quickly, logged, and cost
// the game nothing but that one asset.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "tests/engine/audio/WavWriter.h"
#include "tests/engine/io/PngWriter.h"

using namespace engine;
namespace fs = std::filesystem;
using pngtest::Bytes;
using pngtest::Png;

namespace {

Bytes ReadFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class DamagedResources : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("yapboz-damaged-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        Resources::SetRoot(dir);
        Log::Clear();
        Log::MuteStderr(true);
    }
    void TearDown() override {
        Log::MuteStderr(false);
        Resources::SetRoot("resources");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const std::string& name, const Bytes& b) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    }
    Bytes Wav(const audiotest::Tone& t) {
        audiotest::WriteWav(dir / "made.wav", t);
        return ReadFileBytes(dir / "made.wav");
    }
    static Bytes Ogg() { return ReadFileBytes(fs::path(YAPBOZ_SOURCE_DIR) / "tests/engine/audio/data/tone.ogg"); }
    fs::path dir;
};

TEST_F(DamagedResources, AWavChunkSizeNearTwoToThe32EndsTheReadInsteadOfLoopingForEver) {
    Bytes b = Wav({8000, 1, 16, 800});
    // A chunk before "fmt " whose size wraps a 32-bit offset back onto itself.
    Bytes junk = {'j', 'u', 'n', 'k', 0, 0, 0, 0};
    Put32(junk, 4, 0xFFFFFFF8u);
    b.insert(b.begin() + 12, junk.begin(), junk.end());
    for (std::uint32_t size : {0xFFFFFFF8u, 0xFFFFFFFFu, 0xFFFFFFF7u}) {
        SCOPED_TRACE(size);
        Put32(b, 16, size);
        EXPECT_FALSE(ReadClipInfo(b, ClipFormat::Wav));
    }
    // A frame smaller than its two 16-bit samples would stretch the same bytes to four times the
    // length.
    Bytes narrow = Wav({8000, 2, 16, 800});
    narrow[32] = 1;  // block align, the bytes of one frame
    narrow[33] = 0;
    EXPECT_FALSE(ReadClipInfo(narrow, ClipFormat::Wav));
    // The same clip without the bad chunk reads as before.
    const auto good = ReadClipInfo(Wav({8000, 1, 16, 800}), ClipFormat::Wav);
    ASSERT_TRUE(good);
    EXPECT_DOUBLE_EQ(good->length, 0.1);
}

TEST_F(DamagedResources, AClipIsReadAsWhatItsNameSaysAndNothingElse) {
    Write("ogg_named_wav.wav", Ogg());
    Write("wav_named_ogg.ogg", Wav({8000, 1, 16, 800}));
    Write("right.ogg", Ogg());
    Write("right.wav", Wav({8000, 1, 16, 800}));
    Write("noise.wav", Bytes(100, 0x52));
    EXPECT_EQ(Resources::LoadAudioClip("ogg_named_wav"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("wav_named_ogg"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("noise"), nullptr);
    EXPECT_TRUE(Log::Contains("not an audio clip: " + (dir / "ogg_named_wav.wav").string()));
    EXPECT_TRUE(Log::Contains("not an audio clip: " + (dir / "wav_named_ogg.ogg").string()));
    ASSERT_NE(Resources::LoadAudioClip("right"), nullptr);  // .ogg is looked for first
    EXPECT_DOUBLE_EQ(Resources::LoadAudioClip("right")->length, 13230.0 / 22050);
    ASSERT_TRUE(ReadClipInfo(ReadFileBytes(dir / "right.wav"), ClipFormat::Wav));
    EXPECT_FALSE(ReadClipInfo(ReadFileBytes(dir / "right.wav"), ClipFormat::OggVorbis));
}

// The byte offset of the last Ogg page of the file.
std::size_t LastPage(const Bytes& b) {
    std::size_t last = 0;
    for (std::size_t i = 0; i + 4 <= b.size(); ++i)
        if (b[i] == 'O' && b[i + 1] == 'g' && b[i + 2] == 'g' && b[i + 3] == 'S') last = i;
    return last;
}

TEST_F(DamagedResources, AnOggGranuleBeyondTheDataIsRefused) {
    Bytes b = Ogg();
    const std::size_t page = LastPage(b);
    ASSERT_GT(page, 0u);
    const struct {
        std::uint32_t low, high;
    } granules[] = {{0xFFFFFFF0u, 0x7FFFFFFFu}, {0, 1}, {13230u * 100, 0}};
    for (const auto& g : granules) {
        SCOPED_TRACE(g.high);
        Put32(b, page + 6, g.low);
        Put32(b, page + 10, g.high);
        EXPECT_FALSE(ReadClipInfo(b, ClipFormat::OggVorbis));
    }
}

TEST_F(DamagedResources, AClipLongerThanAMinuteIsLoggedAndHasNoLength) {
    Bytes slowOgg = Ogg();  // its 13230 samples at 1 Hz: over three and a half hours
    const std::size_t idStart = 27 + slowOgg[26];
    Put32(slowOgg, idStart + 12, 1);
    ASSERT_TRUE(ReadClipInfo(slowOgg, ClipFormat::OggVorbis)) << "the file itself holds those samples";
    Write("slow.ogg", slowOgg);
    Write("slow_wav.wav", Wav({1, 1, 8, 8000}));
    Write("long.wav", Wav({800, 1, 8, 800 * 61}));
    Write("under.wav", Wav({800, 1, 8, 800 * 59}));
    for (const char* name : {"slow", "slow_wav", "long"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Resources::LoadAudioClip(name), nullptr);
    }
    EXPECT_TRUE(Log::Contains("audio clip " + (dir / "slow.ogg").string() + " claims 13230"));
    ASSERT_NE(Resources::LoadAudioClip("under"), nullptr);
    EXPECT_DOUBLE_EQ(Resources::LoadAudioClip("under")->length, 59);
    // Music may be longer when it says so.
    Resources::ClearCache();
    ASSERT_NE(Resources::LoadAudioClip("long", 600), nullptr);
    EXPECT_DOUBLE_EQ(Resources::LoadAudioClip("long", 600)->length, 61);
}

TEST_F(DamagedResources, APictureIsMeasuredByItsHeaderAndAHugeOneIsNeverDecoded) {
    const auto small = ReadPictureSize(Png(3, 2));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 3);
    EXPECT_EQ(small->height, 2);
    const Image decoded = DecodePicture(Png(3, 2));
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.at(2, 1)[0], 255);
    EXPECT_EQ(decoded.at(2, 1)[3], 255);

    // Headers only: decoding any of them would first ask for width x height x 4 bytes.
    for (std::uint32_t side : {60000u, 4097u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(side);
        Log::Clear();
        Bytes huge = Png(side, side, true);
        huge.resize(huge.size() + 64, 0);
        EXPECT_TRUE(DecodePicture(huge).empty());
        EXPECT_TRUE(Log::Contains("larger than 4096 on a side"));
    }
    Write("huge.png", Png(60000, 1, true));
    EXPECT_EQ(Resources::LoadPicture("huge"), nullptr);
    EXPECT_TRUE(Log::Contains("not a picture: " + (dir / "huge.png").string()));
    // The largest side the game takes is still taken.
    EXPECT_EQ(DecodePicture(Png(kMaxPictureSide, 1)).width, kMaxPictureSide);
}

TEST_F(DamagedResources, AJpegHeaderGivesItsSizeAndOtherBytesGiveNone) {
    // Start of image, an APP0 segment, then a baseline frame of 640 wide, 480 high.
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC0, 0, 11, 8, 0x01, 0xE0, 0x02, 0x80, 1, 1, 0x11, 0};
    const auto size = ReadPictureSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 640);
    EXPECT_EQ(size->height, 480);
    const Bytes others[] = {{}, {0xFF, 0xD8}, {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF}, {'B', 'M', 0, 0}, Bytes(30, 0)};
    for (const Bytes& b : others) EXPECT_FALSE(ReadPictureSize(b)) << b.size();
}

}  // namespace
