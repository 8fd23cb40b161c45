#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace fw {

class BitmapData;

// Picture files read and decoded on a worker thread before they are asked for, so that the
// pass that needs a large picture only takes it. A program that knows a picture is coming
// offers its file (start); the pass that needs it takes it (take), waiting at most for the
// rest of that one decoding. A picture is held until it is taken or withdrawn (cancel).
// One worker, made on first use, decodes in the order offered. Runtime::reset() withdraws
// every offer and waits for the decoding in progress, so that no worker outlives it.
// Only the loop's thread calls these.
// An offer may ask for the picture reduced to a width (reducedPicture, done on the worker
// too), for a small view of it: `width` 0 is the whole picture. The whole picture and a
// reduced one of the same file, or two widths, are separate offers, each taken once.
class DecodeAhead {
public:
    // Offers the file at `path`: it is read (at most maxBytes, refused beyond, as readFile
    // does, naming `what`) and decoded on the worker. Nothing happens when that file is on
    // offer already. False, with nothing offered, when no worker can be had.
    static bool start(const std::string& path, size_t maxBytes, const std::string& what, int width = 0);
    // The picture of an offered file, once: the offer ends here. Waits while the worker is
    // decoding it, and decodes it on this thread when the worker has not begun it yet. An
    // error of the reading or decoding is thrown here, as readFile and BitmapData::decode
    // throw it. Null when the file is not on offer.
    static std::shared_ptr<BitmapData> take(const std::string& path, int width = 0);
    // Withdraws an offer without waiting: a decoding not begun is dropped, one in progress is
    // let finish and its picture freed. Nothing when the file is not on offer.
    static void cancel(const std::string& path, int width = 0);
    // Whether the file is on offer (started, and neither taken nor withdrawn).
    static bool offered(const std::string& path, int width = 0);
    // Whether the file is on offer and its decoding has ended: take() would not wait.
    static bool decoded(const std::string& path, int width = 0);

    // The picture of the file at `path`: the one on offer (as take), otherwise read and decoded
    // now, with the errors of readFile and BitmapData::decode.
    static std::shared_ptr<BitmapData> read(const std::string& path, size_t maxBytes, const std::string& what,
                                            int width = 0);
    // For a process whose picture files never change while it runs, such as a fuzzing harness
    // that loads the same scenes for every input: read() then decodes each file once and hands
    // out clones of it (which share its pixels until written, see BitmapData::clone). Off by
    // default; Runtime::reset() turns it off and frees what was kept.
    static void keepDecoded(bool keep);
};

}  // namespace fw
