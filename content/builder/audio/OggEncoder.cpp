/*
 * Encodes float PCM into an Ogg Vorbis byte stream in memory with libvorbis and libogg.
 * EncoderState ties the library structures to one call, so they are released however the call
 * ends. The encoder checks the layout, writes the three Vorbis header packets and flushes them
 * onto their own pages, then feeds the audio in blocks, pulling analysed packets through the
 * bitrate manager into Ogg pages until the stream has ended. Each page is appended header first,
 * then body.
 */
#include "audio/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace content {

namespace {

// Any constant will do; a random one (as encoders usually pick) would change the bytes each build.
constexpr int kSerialNumber = 0x0F5E1D;
// Frames handed to libvorbis per buffer call; it bounds the size of each copy, not the output.
constexpr int kBlockFrames = 4096;

// Owns the libvorbis and libogg state of one encoding and frees it on every path.
struct EncoderState {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // The destructor clears the dsp and block state only when this is set, because before then
    // they were never initialised.
    bool dspReady = false;

    // info must be initialised before vorbis_encode_init_vbr fills it in; the stream gets the
    // fixed serial number.
    EncoderState() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, kSerialNumber);
    }
    // The block is cleared before the dsp state it belongs to, and info last.
    ~EncoderState() {
        ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

void append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> encodeOggVorbis(const std::vector<float>& interleaved, int channels, int sampleRate,
                                     float quality) {
    // For example, stereo with an odd number of samples is rejected; empty input passes.
    if (channels < 1 || sampleRate <= 0 || interleaved.size() % static_cast<size_t>(channels) != 0)
        throw std::runtime_error("encodeOggVorbis: bad PCM layout");

    EncoderState s;
    if (vorbis_encode_init_vbr(&s.info, channels, sampleRate, quality) != 0)
        throw std::runtime_error("encodeOggVorbis: libvorbisenc refused " + std::to_string(channels) +
                                 " channels at " + std::to_string(sampleRate) + " Hz");
    if (vorbis_analysis_init(&s.dsp, &s.info) != 0 || vorbis_block_init(&s.dsp, &s.block) != 0)
        throw std::runtime_error("encodeOggVorbis: cannot start the encoder");
    s.dspReady = true;

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codebooks;
    // The comment header carries no tags, since nothing is added to the comment.
    vorbis_analysis_headerout(&s.dsp, &s.comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&s.stream, &header);
    ogg_stream_packetin(&s.stream, &commentHeader);
    ogg_stream_packetin(&s.stream, &codebooks);
    ogg_page page;
    // The audio must start on a fresh page, as the Ogg Vorbis mapping requires.
    while (ogg_stream_flush(&s.stream, &page) != 0) append(out, page);

    // Stereo with 8192 floats gives 4096 frames.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // Once every frame is fed, n becomes 0 and that pass signals the end of stream instead;
        // empty input signals it on the first pass.
        const size_t n = std::min<size_t>(kBlockFrames, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&s.dsp, 0);  // end of stream
        } else {
            // libvorbis takes one array per channel, so frame i of channel c is copied from src[i
            // * channels + c].
            float** buffer = vorbis_analysis_buffer(&s.dsp, static_cast<int>(n));
            const float* src = interleaved.data() + done * static_cast<size_t>(channels);
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = src[i * static_cast<size_t>(channels) + c];
            vorbis_analysis_wrote(&s.dsp, static_cast<int>(n));
            done += n;
        }
        // Every block with enough data is drained; the rest stays buffered until more input or the
        // end of stream arrives.
        while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1) {
            // With a null packet argument, the packets are collected through the bitrate manager
            // instead.
            vorbis_analysis(&s.block, nullptr);
            vorbis_bitrate_addblock(&s.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&s.dsp, &packet) == 1) {
                ogg_stream_packetin(&s.stream, &packet);
                // pageout emits only full pages; a partial page waits for more packets or for the
                // flush.
                while (ogg_stream_pageout(&s.stream, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // After the end of stream, the flush forces out any page that pageout held back; ended is
        // then set regardless, so the loop stops even without an end-of-stream page.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&s.stream, &page) != 0) {
                append(out, page);
                if (ogg_page_eos(&page)) ended = true;
            }
            ended = true;
        }
    }
    return out;
}

}  // namespace content
