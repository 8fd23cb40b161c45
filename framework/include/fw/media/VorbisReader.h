#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// Decodes an Ogg Vorbis file held in memory into interleaved stereo 16-bit frames at the
// mixer's rate, from any position. Mono is sent to both sides, channels past the second are
// dropped, other sample rates are resampled linearly. Not thread-safe: one reader per user.
class VorbisReader {
public:
    static constexpr int kOutputRate = 44100;
    // Headers beyond these are damaged: no real sound comes near them.
    static constexpr long kMaxSourceRate = 768000;
    static constexpr int64_t kMaxFrames = int64_t{1} << 31;  // at the output rate: 13.5 hours

    // Throws fw::Error naming `name` when the bytes do not start an Ogg Vorbis stream.
    VorbisReader(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name);
    // The same bytes opened again without walking the whole file to measure them: their length
    // in source frames is `sourceFrames`, as an earlier reader of them gave it.
    VorbisReader(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name, int64_t sourceFrames);
    ~VorbisReader();
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    int64_t frames() const { return frames_; }  // length at the output rate
    int64_t position() const { return outPos_; }
    int sourceRate() const { return srcRate_; }
    int sourceChannels() const { return srcChannels_; }
    int64_t sourceFrames() const { return srcTotal_; }  // length at the source rate

    // Writes up to `count` frames from the current position and returns how many: fewer only
    // at the end of the data or after a decoding error.
    int read(int16_t* out, int count);
    // Moves to an output frame, clamped to 0..frames(). Going back decodes again from the
    // start; a stream that ends or fails before the frame reads as ended.
    void seek(int64_t frame);
    // True once the data turned out to be damaged after the headers and everything decoded
    // before the damage has been read; reads then give nothing.
    bool failed() const { return failed_ && idx_ >= srcStart_ + srcCount_; }

    // In bursts, a read that runs out of decoded frames decodes a few hundred milliseconds at
    // once instead of one packet: for a player that reads a little at a time, this costs a third
    // as much, since the decoder's code and tables stay in the cache for the whole burst.
    void setBursts(bool bursts) { bursts_ = bursts; }
    // Decodes such a burst from the position now, unless decoded frames are there already, so
    // that the reads after it decode nothing for a while (a stream opened ahead of its playback).
    void fillWindow();

private:
    struct File;
    // (Re)opens the stream at its start, walking the whole file when `measure` asks for its
    // length; vorbisfile's result code.
    int open(bool measure);
    void refill(int64_t frames);
    void decode();

    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    std::unique_ptr<File> file_;
    int srcRate_ = kOutputRate;
    int srcChannels_ = 2;
    int64_t srcTotal_ = 0;  // source frames
    int64_t frames_ = 0;

    // A window of decoded source frames (stereo float, already scaled to 16-bit range)
    // starting at source frame srcStart_.
    std::vector<float> src_;
    int64_t srcStart_ = 0;
    int64_t srcCount_ = 0;
    bool srcEnd_ = false;
    bool failed_ = false;
    bool bursts_ = false;

    // Output frame outPos_ lies at source frame idx_ + rem_ / kOutputRate.
    int64_t outPos_ = 0;
    int64_t idx_ = 0;
    int64_t rem_ = 0;
};

}  // namespace fw
