// Reading Ogg Vorbis: the builder's test sounds, conversion to 44.1 kHz stereo, streaming
// reads from any position, and data that is not a sound.
#include <gtest/gtest.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <string>

#include "SoundTestSupport.h"
#include "fw/Error.h"
#include "fw/media/Sound.h"
#include "fw/media/DecodedSound.h"
#include "fw/media/Mixer.h"
#include "fw/media/VorbisReader.h"
#include "media/StreamAhead.h"

using namespace fw;
using fwtest::readTestSound;

namespace {

int signChanges(const std::vector<int16_t>& pcm, int channel) {
    int changes = 0;
    for (size_t i = 2 + channel; i < pcm.size(); i += 2)
        if ((pcm[i - 2] < 0) != (pcm[i] < 0)) ++changes;
    return changes;
}

// The file's own samples, channel 0, as vorbisfile gives them.
std::vector<float> sourceSamples(const std::string& file) {
    OggVorbis_File vf;
    const std::string path = std::string(FW_TEST_DATA) + "/sound/" + file;
    EXPECT_EQ(ov_fopen(path.c_str(), &vf), 0);
    std::vector<float> out;
    float** pcm;
    int link;
    long n;
    while ((n = ov_read_float(&vf, &pcm, 4096, &link)) > 0) out.insert(out.end(), pcm[0], pcm[0] + n);
    ov_clear(&vf);
    return out;
}

std::vector<int16_t> readAll(VorbisReader& r, int chunk) {
    std::vector<int16_t> out(2 * static_cast<size_t>(r.frames()));
    int64_t done = 0;
    int got;
    while ((got = r.read(out.data() + 2 * done, static_cast<int>(std::min<int64_t>(chunk, r.frames() - done)))) > 0)
        done += got;
    EXPECT_EQ(done, r.frames());
    return out;
}

}  // namespace

struct TestSoundCase {
    const char* file;
    double lengthMs;
    bool streamed;
    int sourceRate;
    int sourceChannels;
};

class TestSoundFiles : public ::testing::TestWithParam<TestSoundCase> {};

TEST_P(TestSoundFiles, DecodeWithTheirLengthAndStreamingChoice) {
    const TestSoundCase& c = GetParam();
    auto bytes = readTestSound(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;

    auto sound = Sound::fromBytes(bytes, c.file);
    EXPECT_FALSE(sound->empty());
    EXPECT_NEAR(sound->length(), c.lengthMs, 0.05);

    auto data = decodeSound(bytes, c.file);
    EXPECT_EQ(data->streamed(), c.streamed);
    EXPECT_EQ(data->pcm.empty(), c.streamed);

    VorbisReader reader(std::make_shared<const std::vector<uint8_t>>(bytes), c.file);
    EXPECT_EQ(reader.sourceRate(), c.sourceRate);
    EXPECT_EQ(reader.sourceChannels(), c.sourceChannels);
    EXPECT_EQ(reader.frames(), data->frames);
}

INSTANTIATE_TEST_SUITE_P(Builder, TestSoundFiles,
                         ::testing::Values(TestSoundCase{"tone.ogg", 1000, false, 44100, 2},
                                           TestSoundCase{"click.ogg", 60, false, 22050, 1},
                                           TestSoundCase{"tune.ogg", 15000, true, 44100, 2},
                                           TestSoundCase{"hum.ogg", 11000, true, 22050, 1}));

TEST(SoundDecoding, StereoKeepsLeftAndRightApart) {
    auto data = decodeSound(readTestSound("tone.ogg"), "tone");
    // 440 Hz on the left and 660 Hz on the right for one second.
    EXPECT_NEAR(signChanges(data->pcm, 0), 880, 10);
    EXPECT_NEAR(signChanges(data->pcm, 1), 1320, 10);
}

TEST(SoundDecoding, MonoAtHalfRateIsSentToBothSidesAndInterpolated) {
    const std::vector<float> src = sourceSamples("click.ogg");
    auto data = decodeSound(readTestSound("click.ogg"), "click");
    ASSERT_EQ(data->frames, 2 * static_cast<int64_t>(src.size()));
    const auto scaled = [&](size_t i) { return src[std::min(i, src.size() - 1)] * 32768.0; };
    for (size_t k = 0; k < src.size(); ++k) {
        const int16_t* even = &data->pcm[4 * k];
        const int16_t* odd = even + 2;
        ASSERT_EQ(even[0], even[1]) << k;
        ASSERT_EQ(odd[0], odd[1]) << k;
        ASSERT_NEAR(even[0], scaled(k), 1.0) << k;  // on a source sample
        ASSERT_NEAR(odd[0], (scaled(k) + scaled(k + 1)) / 2, 1.0) << k;  // half-way to the next
    }
}

TEST(SoundDecoding, StreamedReadsDoNotDependOnChunkSizeOrSeeking) {
    for (const char* file : {"tune.ogg", "hum.ogg"}) {
        SCOPED_TRACE(file);
        auto bytes = std::make_shared<const std::vector<uint8_t>>(readTestSound(file));
        VorbisReader big(bytes, file), small(bytes, file);
        const std::vector<int16_t> whole = readAll(big, 4096);
        ASSERT_EQ(readAll(small, 333), whole);
        // Opened again with the length the first reading measured, as a playback opens it.
        VorbisReader known(bytes, file, big.sourceFrames());
        EXPECT_EQ(known.frames(), big.frames());
        ASSERT_EQ(readAll(known, 1000), whole);

        // Odd frames of a resampled file fall between source samples.
        for (int64_t at : {int64_t{0}, int64_t{1}, int64_t{123457}, big.frames() - 3000}) {
            for (bool measured : {true, false}) {
                VorbisReader r = measured ? VorbisReader(bytes, file) : VorbisReader(bytes, file, big.sourceFrames());
                r.seek(at);
                std::vector<int16_t> got(2 * 3000);
                ASSERT_EQ(r.read(got.data(), 3000), 3000);
                const std::vector<int16_t> want(whole.begin() + 2 * at, whole.begin() + 2 * (at + 3000));
                ASSERT_EQ(got, want) << "from frame " << at << (measured ? "" : ", length known");
            }
        }
        // Past the end nothing is left to read.
        big.seek(big.frames() + 10);
        int16_t none[4];
        EXPECT_EQ(big.read(none, 2), 0);
    }
}

struct BadBytesCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

class NotASound : public ::testing::TestWithParam<BadBytesCase> {};

TEST_P(NotASound, IsAnErrorNamingTheSound) {
    const std::string name = std::string("assets/sound/") + GetParam().name + ".ogg";
    try {
        Sound::fromBytes(GetParam().bytes, name);
        FAIL() << "no error for " << name;
    } catch (const fw::Error& e) {
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
}

std::vector<uint8_t> textBytes(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> firstBytesOfTone(size_t n) {
    auto b = readTestSound("tone.ogg");
    b.resize(std::min(n, b.size()));
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, NotASound,
    ::testing::Values(BadBytesCase{"empty", {}}, BadBytesCase{"text", textBytes("This is not a sound at all.")},
                      BadBytesCase{"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}},
                      BadBytesCase{"capture-pattern-only", textBytes("OggS")},
                      BadBytesCase{"cut-in-headers", firstBytesOfTone(200)}),
    [](const ::testing::TestParamInfo<BadBytesCase>& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

// Bytes overwritten after intact headers, to the end or in the middle: the reader must not
// crash; it either refuses the sound with its name or plays what it can decode, to its end.
TEST(SoundDecoding, DamagedDataIsRefusedOrPlaysWhatIsLeft) {
    struct Damage {
        const char* file;
        double from, to;  // share of the file
    };
    for (const Damage& d : {Damage{"tone.ogg", 0.34, 1.0}, Damage{"tune.ogg", 0.34, 1.0}, Damage{"tune.ogg", 0.4, 0.6},
                            Damage{"hum.ogg", 0.4, 0.6}}) {
        SCOPED_TRACE(std::string(d.file) + " from " + std::to_string(d.from));
        auto bytes = readTestSound(d.file);
        const auto whole = decodeSound(bytes, d.file);
        uint32_t seed = 99;
        for (size_t i = size_t(bytes.size() * d.from); i < size_t(bytes.size() * d.to); ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes[i] = static_cast<uint8_t>(seed >> 16);
        }
        try {
            auto data = decodeSound(bytes, d.file);
            EXPECT_LE(data->frames, whole->frames);
            // What is left plays to its end (a streamed one is decoded only now), the same when
            // its stream was opened ahead on a worker.
            std::vector<int16_t> played[2];
            for (bool ahead : {false, true}) {
                if (ahead) StreamAhead::open(data);
                Mixer mixer;
                auto channel = mixer.play(data, 0, 1, SoundTransform());
                if (data->frames == 0) continue;
                ASSERT_TRUE(channel);
                played[ahead] = fwtest::mixFrames(mixer, static_cast<int>(data->frames) + 1);
                EXPECT_FALSE(channel->playing());
            }
            EXPECT_EQ(played[0], played[1]);
        } catch (const fw::Error& e) {
            EXPECT_NE(std::string(e.what()).find(d.file), std::string::npos) << e.what();
        }
    }
}

TEST(SoundDecoding, NewSoundIsEmpty) {
    auto s = Sound::create();
    EXPECT_TRUE(s->empty());
    EXPECT_EQ(s->length(), 0);
    EXPECT_EQ(s->play(), nullptr);
}

namespace {

// The CRC of an Ogg page (polynomial 0x04C11DB7, no reflection), over the page with its CRC
// field zeroed.
uint32_t oggCrc(const uint8_t* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= uint32_t(data[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

size_t pageSize(const std::vector<uint8_t>& ogg, size_t page) {
    const size_t segments = ogg[page + 26];
    size_t size = 27 + segments;
    for (size_t i = 0; i < segments; ++i) size += ogg[page + 27 + i];
    return size;
}

// Writes value (little-endian, `bytes` wide) at offset of the page starting at `page`, and
// gives the page its right CRC again, so that only the value itself is wrong.
void patchPage(std::vector<uint8_t>& ogg, size_t page, size_t offset, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) ogg[page + offset + i] = static_cast<uint8_t>(value >> (8 * i));
    for (int i = 22; i < 26; ++i) ogg[page + i] = 0;
    const uint32_t crc = oggCrc(ogg.data() + page, pageSize(ogg, page));
    for (int i = 0; i < 4; ++i) ogg[page + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

size_t lastPage(const std::vector<uint8_t>& ogg) {
    size_t page = 0;
    for (size_t at = 0; at + pageSize(ogg, at) < ogg.size(); at += pageSize(ogg, at)) page = at + pageSize(ogg, at);
    return page;
}

}  // namespace

// Header values that no real sound has: the length computed from them would overflow and the
// decoded buffer be sized from a negative count. They are the sound's own error instead.
TEST(SoundDecoding, HeaderValuesOutOfRangeAreAnErrorNamingTheSound) {
    const auto tone = readTestSound("tone.ogg");
    // The identification packet's sample rate sits 12 bytes into it, after a 28-byte page
    // header with one segment.
    constexpr size_t kRateOffset = 28 + 7 + 4 + 1;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    for (uint64_t rate : {uint64_t{0x80000000}, uint64_t{0xFFFFFFFF}, uint64_t{1000000}}) {
        auto bytes = tone;
        patchPage(bytes, 0, kRateOffset, rate, 4);
        cases.push_back({"rate", bytes, "sample rate"});
    }
    // The length comes from the last page's position when the sound spans several pages.
    for (uint64_t granule : {uint64_t{1} << 62, uint64_t{1} << 48, uint64_t{INT64_MAX}}) {
        auto bytes = readTestSound("tune.ogg");
        patchPage(bytes, lastPage(bytes), 6, granule, 8);
        cases.push_back({"granule", bytes, "length"});
    }
    for (const Case& c : cases) {
        const std::string name = std::string("assets/sound/se/") + c.name + ".ogg";
        SCOPED_TRACE(name);
        try {
            Sound::fromBytes(c.bytes, name);
            FAIL() << "no error";
        } catch (const fw::Error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // The patching itself keeps a sound whole: the same rate written back decodes as before.
    auto same = tone;
    patchPage(same, 0, kRateOffset, VorbisReader(std::make_shared<const std::vector<uint8_t>>(tone), "t").sourceRate(), 4);
    EXPECT_EQ(decodeSound(same, "same")->pcm, decodeSound(tone, "tone")->pcm);
}

// Seeking decodes forward from the start: back and forth in a sound gives what a plain read
// gives, and in damaged data every seek and read stays inside the data (run under the
// sanitizers) and ends the sound where decoding fails.
TEST(SoundDecoding, SeekingBackAndForthMatchesAPlainReadAndDamageEndsTheSound) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(readTestSound("tune.ogg"));
    VorbisReader plain(bytes, "tune.ogg");
    const std::vector<int16_t> whole = readAll(plain, 4096);
    VorbisReader r(bytes, "tune.ogg");
    std::vector<int16_t> got(2 * 1000);
    for (int64_t at : {r.frames() / 2, int64_t{10}, r.frames() - 2000, r.frames() / 3, int64_t{0}}) {
        r.seek(at);
        ASSERT_EQ(r.read(got.data(), 1000), 1000);
        ASSERT_EQ(got, std::vector<int16_t>(whole.begin() + 2 * at, whole.begin() + 2 * (at + 1000))) << at;
    }

    auto damaged = readTestSound("tune.ogg");
    uint32_t seed = 7;
    for (size_t i = damaged.size() / 3; i < damaged.size(); i += 3) {
        seed = seed * 1103515245u + 12345u;
        damaged[i] = static_cast<uint8_t>(seed >> 16);
    }
    VorbisReader d(std::make_shared<const std::vector<uint8_t>>(damaged), "damaged.ogg");
    for (int64_t at : {d.frames() / 2, d.frames() - 10, int64_t{5}, d.frames() * 3 / 4, int64_t{0}}) {
        d.seek(at);
        int64_t total = 0;
        int n;
        while ((n = d.read(got.data(), 1000)) > 0) total += n;
        EXPECT_LE(at + total, d.frames());
    }
}
