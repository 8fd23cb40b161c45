#include "fw/media/VorbisReader.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fw/Error.h"

namespace fw {

namespace {

// The window of decoded source frames: a reader in bursts refills it whole when it is read to
// its end (see setBursts).
constexpr int64_t kWindowFrames = 16384;

// The file in memory as vorbisfile's seekable data source.
struct MemorySource {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
};

size_t readMemory(void* ptr, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    const size_t n = std::min(count, (m->size - m->offset) / size);
    std::memcpy(ptr, m->data + m->offset, n * size);
    m->offset += n * size;
    return n;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<int64_t>(m->offset);
    else if (whence == SEEK_END) base = static_cast<int64_t>(m->size);
    const int64_t to = base + offset;
    if (to < 0 || to > static_cast<int64_t>(m->size)) return -1;
    m->offset = static_cast<size_t>(to);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->offset); }

const char* openFailure(int code) {
    switch (code) {
    case OV_ENOTVORBIS: return "not Ogg Vorbis data";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "damaged Vorbis headers";
    case OV_EREAD: return "cannot read the data";
    default: return "not a readable Ogg Vorbis file";
    }
}

// Rounds half away from zero and saturates, as a 16-bit converter should.
inline int16_t toSample(float v) {
    if (v >= 32767.0f) return 32767;
    if (v <= -32768.0f) return -32768;
    return static_cast<int16_t>(v + (v >= 0 ? 0.5f : -0.5f));
}

}  // namespace

struct VorbisReader::File {
    MemorySource source;
    OggVorbis_File vf;
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);
    }
};

VorbisReader::VorbisReader(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name)
    : VorbisReader(std::move(bytes), name, -1) {}

VorbisReader::VorbisReader(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name,
                           int64_t sourceFrames)
    : bytes_(std::move(bytes)), file_(std::make_unique<File>()) {
    auto fail = [&](const std::string& reason) { throw Error("Cannot decode the sound \"" + name + "\": " + reason); };
    const bool measure = sourceFrames < 0;
    const int rc = open(measure);
    if (rc != 0) fail(openFailure(rc));

    const vorbis_info* info = ov_info(&file_->vf, -1);
    const ogg_int64_t total = measure ? ov_pcm_total(&file_->vf, -1) : sourceFrames;
    if (!info || info->channels < 1 || total < 0) fail(openFailure(OV_EBADHEADER));
    // The headers are the file's word only: checked before any length is computed from them.
    if (info->rate < 1 || info->rate > kMaxSourceRate)
        fail("damaged Vorbis headers (sample rate " + std::to_string(info->rate) + ")");
    if (total > kMaxFrames * info->rate / kOutputRate)
        fail("damaged Vorbis headers (length of " + std::to_string(total) + " samples)");
    srcRate_ = static_cast<int>(info->rate);
    srcChannels_ = info->channels;
    srcTotal_ = total;
    frames_ = (srcTotal_ * kOutputRate + srcRate_ - 1) / srcRate_;
    src_.resize(kWindowFrames * 2);
}

int VorbisReader::open(bool measure) {
    if (file_->open) ov_clear(&file_->vf);
    file_->open = false;
    file_->source = {bytes_ ? bytes_->data() : nullptr, bytes_ ? bytes_->size() : 0, 0};
    if (file_->source.size == 0) return OV_ENOTVORBIS;
    // Measuring the length makes vorbisfile walk the whole file; decoding again from the start
    // (every loop of a looping sound) needs only the stream read forward.
    const ov_callbacks callbacks = measure ? ov_callbacks{readMemory, seekMemory, nullptr, tellMemory}
                                           : ov_callbacks{readMemory, nullptr, nullptr, nullptr};
    const int rc = ov_open_callbacks(&file_->source, &file_->vf, nullptr, 0, callbacks);
    file_->open = rc == 0;
    return rc;
}

VorbisReader::~VorbisReader() = default;

void VorbisReader::fillWindow() {
    if (srcEnd_ || srcStart_ + srcCount_ > idx_ + 1) return;
    refill(kWindowFrames);
}

// Drops the source frames already passed, then decodes one packet, and more until the window
// holds `frames` or the data ends.
void VorbisReader::refill(int64_t frames) {
    const int64_t keepFrom = std::min(idx_, srcStart_ + srcCount_);
    const int64_t drop = keepFrom - srcStart_;
    if (drop > 0) {
        std::memmove(src_.data(), src_.data() + 2 * drop, static_cast<size_t>(2 * (srcCount_ - drop)) * sizeof(float));
        srcStart_ += drop;
        srcCount_ -= drop;
    }
    frames = std::min(frames, kWindowFrames);
    do decode();
    while (!srcEnd_ && srcCount_ < frames);
}

// Decodes one more packet, or what of it fits, behind the rest of the window.
void VorbisReader::decode() {
    const int space = static_cast<int>(kWindowFrames - srcCount_);
    float** pcm = nullptr;
    int link = 0;
    const long got = ov_read_float(&file_->vf, &pcm, space, &link);
    if (got == OV_HOLE) return;  // a lost page: vorbisfile goes on after it
    if (got <= 0) {
        if (got < 0) failed_ = true;
        srcEnd_ = true;
        return;
    }
    const vorbis_info* info = ov_info(&file_->vf, link);
    const float* left = pcm[0];
    const float* right = info && info->channels > 1 ? pcm[1] : pcm[0];
    float* to = src_.data() + 2 * srcCount_;
    for (long i = 0; i < got; ++i) {
        to[2 * i] = left[i] * 32768.0f;
        to[2 * i + 1] = right[i] * 32768.0f;
    }
    srcCount_ += got;
}

int VorbisReader::read(int16_t* out, int count) {
    const bool direct = srcRate_ == kOutputRate;
    // A stream's first read decodes only what it needs: a playback started in a pass costs
    // that pass no burst.
    const bool burst = bursts_ && srcStart_ + srcCount_ > 0;
    int done = 0;
    // Damaged data ends the stream where it was found: what was decoded before it is read still.
    while (done < count && outPos_ < frames_) {
        // Linear interpolation needs the frame after the current one too.
        const int64_t need = direct ? idx_ : idx_ + 1;
        const int64_t end = srcStart_ + srcCount_;
        if (need >= end && !srcEnd_) {
            refill(burst ? kWindowFrames : 1);
            continue;
        }
        if (idx_ >= end) break;  // the data ended short of its announced length
        const float* s = src_.data();
        if (direct) {
            const int64_t n = std::min<int64_t>({count - done, end - idx_, frames_ - outPos_});
            const float* from = s + 2 * (idx_ - srcStart_);
            int16_t* to = out + 2 * done;
            for (int64_t i = 0; i < 2 * n; ++i) to[i] = toSample(from[i]);
            idx_ += n;
            outPos_ += n;
            done += static_cast<int>(n);
            continue;
        }
        constexpr float kStep = 1.0f / kOutputRate;
        while (done < count && outPos_ < frames_) {
            if (idx_ + 1 >= end && !srcEnd_) break;
            if (idx_ >= end) break;
            const float* a = s + 2 * (idx_ - srcStart_);
            const float* b = idx_ + 1 < end ? a + 2 : a;  // past the last frame: hold it
            const float f = static_cast<float>(rem_) * kStep;
            out[2 * done] = toSample(a[0] + (b[0] - a[0]) * f);
            out[2 * done + 1] = toSample(a[1] + (b[1] - a[1]) * f);
            ++done;
            ++outPos_;
            rem_ += srcRate_;
            while (rem_ >= kOutputRate) {
                rem_ -= kOutputRate;
                ++idx_;
            }
        }
    }
    return done;
}

void VorbisReader::seek(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, frames_);
    outPos_ = frame;
    idx_ = frame * srcRate_ / kOutputRate;
    rem_ = frame * srcRate_ % kOutputRate;
    if (idx_ >= srcStart_ && idx_ < srcStart_ + srcCount_) return;  // still in the window
    if (failed_) return;
    if (idx_ >= srcTotal_) {  // at the end: nothing to decode
        srcStart_ = idx_;
        srcCount_ = 0;
        srcEnd_ = true;
        return;
    }
    // vorbisfile's own seeking trusts the page positions of the file, and damaged ones lead it
    // astray. Decoding from the start only ever reads forward, as playing does: a stream that
    // cannot be reopened or that ends before the frame ends the sound there.
    if (idx_ < srcStart_) {
        srcStart_ = 0;
        srcCount_ = 0;
        srcEnd_ = false;
        if (open(false) != 0) {
            failed_ = true;
            srcEnd_ = true;
            return;
        }
    }
    while (!srcEnd_ && srcStart_ + srcCount_ <= idx_) refill(1);
}

}  // namespace fw
