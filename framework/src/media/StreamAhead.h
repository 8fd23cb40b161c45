#pragma once

#include <memory>

#include "fw/media/DecodedSound.h"
#include "fw/media/VorbisReader.h"

namespace fw {

// Streams of music opened on a worker before their playback starts: opening one (its headers,
// its decoder's tables, its first burst of sound) takes a millisecond or more, which the pass
// that starts the music should not spend. One stream from the start is kept per sound, until a
// playback from the start takes it or it is dropped. One worker, made on first use, opens them
// in the order asked. Only the loop's thread calls these; Runtime::reset() drops every stream
// and waits for the one being opened.
class StreamAhead {
public:
    // Asks for a stream of `sound` from its start; nothing when one is asked for already, or
    // the sound is not streamed, or no worker can be had.
    static void open(const std::shared_ptr<DecodedSound>& sound);
    // The stream asked for, once, decoded up to its first burst; waits while the worker opens
    // it. Null when none was asked for, when the worker has not begun it (opening it here costs
    // no more), or when the data turned out unreadable (the caller opens it and meets the error).
    static std::unique_ptr<VorbisReader> take(const DecodedSound& sound);
    // Drops what was asked for `sound`, without waiting.
    static void drop(const DecodedSound& sound);
    // Whether a stream of `sound` is asked for and not yet taken or dropped.
    static bool asked(const DecodedSound& sound);
};

}  // namespace fw
