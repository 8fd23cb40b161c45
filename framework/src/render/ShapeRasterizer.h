#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fw/display/BitmapData.h"
#include "fw/display/Graphics.h"
#include "render/Compositor.h"
#include "render/Parallel.h"
#include "render/RenderTypes.h"

namespace fw::render {

// Paints a vector drawing with cairo through `toTarget` (local units to target pixels) onto
// the target, inside clip. With a band (rows of clip), only the band's pixels change, each
// painted as painting the whole clip paints it, fills of gradients and bitmaps included.
void rasterizeGraphics(const Graphics& g, const Matrix& toTarget, const RenderTarget& target, const IRect& clip,
                       const IRect* band = nullptr);

// Where a drawing lands in device pixels when drawn through m with its translation rounded to
// whole pixels, as rasters are placed; empty when it draws nothing.
IRect graphicsDeviceRect(const Graphics& g, const Matrix& m);

// Rasters of vector drawings, made once per content and per scale and rotation, and placed at
// whole-pixel translations. Drawings made alike share their rasters, and a small drawing keeps a
// raster for each scale and rotation it is shown at, so an animation that turns or swells it
// makes each raster once. A raster unused for a while is dropped.
class ShapeCache {
public:
    struct Raster {
        ImageSource source;
        // The raster's top-left pixel relative to the rounded translation.
        int offsetX = 0;
        int offsetY = 0;
        // Every pixel inside the one-pixel margin is opaque and the margin is clear: the inside
        // may be copied rather than blended, and hides whatever is under it.
        bool opaqueInside = false;
        // With opaqueInside: every pixel inside is this colour, so a faded draw is a fill.
        std::optional<uint32_t> uniform;
        // The colour of each row, when each is of one colour (a gradient running down): with
        // opaqueInside, and source.rows points here; or for a large raster kept as these colours
        // alone (source.image null), see-through or not. Empty otherwise.
        std::vector<uint32_t> rows;
        // A large raster of one colour (this pixel), of any opacity, inside a clear margin: a veil.
        std::optional<uint32_t> plain;
        // Which tiles of kTile × kTile pixels hold anything, row by row; empty when all do.
        std::vector<uint8_t> tilesUsed;
        int tilesAcross = 0;
        static constexpr int kTile = 32;
    };

    ~ShapeCache();
    // The raster of g through the scale and rotation of m; null when it draws nothing or is
    // too large to keep (then draw it directly, clipped).
    const Raster* get(const Graphics& g, const Matrix& m);
    // As get, except that a raster to be painted whole now is left for paintDeferred: then null,
    // with `deferred` set. Rasters a frame shows for the first time are thus painted together.
    const Raster* getOrDefer(const Graphics& g, const Matrix& m, bool& deferred);
    // Paints the rasters getOrDefer left, on a few threads, each as get paints it; get and held
    // give them from then on.
    void paintDeferred();
    // The raster get would give if it is already made, else null; never makes one.
    const Raster* held(const Graphics& g, const Matrix& m);
    // Whether get would keep a raster of g through m (it draws something, not too large).
    bool mayMakeAhead(const Graphics& g, const Matrix& m) const;
    // As get, for a drawing not shown yet, maybe one made only to have its rasters ready: the
    // raster does not count as the drawing's own, so it lets go of none the drawing holds, and
    // a drawing later made where this one lay does not let go of it. It paints at most `rows`
    // more rows of the raster, going on where the last call stopped, and gives the raster once
    // the last row is painted (null before); get and held see a raster only once it is whole,
    // and get paints what is left of it.
    const Raster* makeAhead(const Graphics& g, const Matrix& m, int rows);
    // As makeAhead for the whole raster, painted on a background thread: held gives it once the
    // thread is done, get waits for it (or paints it, if no thread has begun). False where it is
    // not left to a thread: a drawing filled with bitmaps, whose pixels may change meanwhile, or
    // a raster already begun in bands; true also when the raster is made or on its way.
    bool makeInBackground(const Graphics& g, const Matrix& m);
    // Whether a background thread is painting the raster of g through m.
    bool painting(const Graphics& g, const Matrix& m) const;
    // Whether a raster of g painted in bands of rows comes out as painted in one go: not where
    // it strokes, as cairo outlines a stroke within the rows it paints.
    static bool paintsInBands(const Graphics& g);
    // How many fills of g are of a gradient or a bitmap, which cairo places by the box it paints
    // them in: a band of rows paints each under a clip that keeps that box the whole raster's.
    static int64_t patternFills(const Graphics& g);
    // As get, with the raster's pixels made: a large drawing whose rows are each of one colour
    // keeps only those colours (source.image null) until something reads its pixels.
    const Raster* withPixels(const Graphics& g, const Matrix& m);
    // Marks what is used from now on as used at frame `now`.
    void setNow(uint64_t now) { now_ = now; }
    // Drops rasters not used during the last `maxAge` frames, and the least recently used when
    // over budget, which grows with the frame's size (`framePixels`).
    void sweep(uint64_t maxAge, size_t framePixels);
    // What the kept rasters' pixels take.
    size_t bytes() const;
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        uint64_t content = 0;
        double a = 0, b = 0, c = 0, d = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // Leaves the pixels of a new raster untouched: each band of rows is cleared just before it
    // is painted, so that a raster made over several passes first touches its memory then.
    template <class T>
    struct Uninitialised : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = Uninitialised<U>;
        };
        Uninitialised() = default;
        template <class U>
        Uninitialised(const Uninitialised<U>&) noexcept {}
        template <class U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };
    struct Entry {
        // Bitmaps the drawing fills with, and their versions when it was rasterised: their
        // pixels may change while the drawing stays the same.
        std::vector<std::pair<std::weak_ptr<const BitmapData>, uint64_t>> fills;
        std::vector<uint32_t, Uninitialised<uint32_t>> pixels;
        Raster raster;
        // Rows of the raster painted so far: all of them once it is whole.
        int rowsMade = 0;
        bool whole() const { return rowsMade >= raster.source.height; }
        uint64_t lastUse = 0;
        bool large = false;
        // Left by getOrDefer, not painted yet.
        bool deferred = false;
        // Being painted by a background thread: nothing but the thread touches the raster and its
        // pixels until settle() takes it in.
        std::shared_ptr<BackgroundJob> job;
        // A large raster of one colour inside a clear margin (a veil over the frame): what a
        // Plain keeps of it once it goes.
        std::optional<uint32_t> plain;
        size_t bytes() const { return pixels.capacity() * sizeof(uint32_t); }
        size_t rasterBytes() const { return size_t(raster.source.width) * size_t(raster.source.height) * sizeof(uint32_t); }
    };
    // Enough of a dropped plain raster to make it again by filling, without painting the
    // drawing: a veil shown again long after costs no more than a fill.
    struct Plain {
        int offsetX = 0, offsetY = 0, width = 0, height = 0;
        uint32_t inside = 0;
    };
    static Key keyOf(const Graphics& g, const Matrix& m);
    // get, and makeAhead when not `shown`: null until the raster is whole. With `deferred`, a
    // raster to be painted whole is left for paintDeferred (and *deferred set).
    // With `background`, a raster to be painted is left to a background thread (always null).
    const Raster* make(const Graphics& g, const Matrix& m, bool shown, int rows, bool* deferred = nullptr,
                       bool background = false);
    // Paints the next `rows` rows of e's raster (at most what is left) from g through toRaster,
    // and once it is whole notes what its pixels hold. Touches nothing but e.
    static void paintRows(const Graphics& g, const Matrix& toRaster, Entry& e, int rows);
    void drop(std::unordered_map<Key, Entry, KeyHash>::iterator it);
    // Takes in the raster a background thread painted, if it is done or `wait`; false while it
    // is still being painted. A raster the thread failed to paint is left to be painted anew.
    static bool settle(Entry& e, bool wait);
    struct PaintJob;
    // Fills e's pixels as the plain raster remembered for key, if one is, at this rect.
    bool refill(const Key& key, const IRect& rect, Entry& e);
    // Keeps e as the colours of its rows alone, without pixels, when g's commands show that each
    // row is of one colour and a strip at each side, painted, agrees.
    bool keepRowsOnly(const Graphics& g, const Matrix& toRaster, const IRect& rect, Entry& e);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, Plain, KeyHash> plains_;
    // The large raster each drawing made last: it gives way to the drawing's next one.
    std::unordered_map<const Graphics*, Key> large_;
    // What getOrDefer left: the drawing and its way onto the raster.
    struct Deferred {
        Key key;
        const Graphics* g;
        Matrix toRaster;
    };
    std::vector<Deferred> deferred_;
    size_t smallBytes_ = 0;  // held by rasters that are not large
    uint64_t now_ = 0;
};

}  // namespace fw::render
