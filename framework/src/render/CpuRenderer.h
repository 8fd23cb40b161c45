#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fw/display/Bitmap.h"
#include "fw/display/Graphics.h"
#include "fw/text/TextField.h"
#include "render/Compositor.h"
#include "fw/core/FrameRenderer.h"
#include "fw/render/Renderer.h"
#include "render/Damage.h"
#include "render/GlyphCache.h"
#include "render/ImageCache.h"
#include "render/PixelSurface.h"
#include "render/ShapeRasterizer.h"
#include "render/SpareStorage.h"
#include "render/SubtreeSignature.h"
#include "render/TextPainter.h"

namespace fw::render {

// Draws the display list on the CPU: pixman composites, cairo paints vector drawings, FreeType
// draws glyphs. Everything it keeps between frames (views of bitmaps, rasters of drawings,
// cached subtrees, glyphs, off-screen surfaces) is reused so that a frame in the steady state
// allocates nothing.
// A frame is first listed as pieces (every bitmap, drawing and text field where it lands, each
// masked, layered or cached subtree as one piece, with a hash of what decides its pixels), and
// only where that list differs from the last frame's is it drawn again; the whole frame on a
// resize, a new stage colour, or a change over half of it. Opaque pieces are copied, not
// blended; nothing under an opaque piece that covers a band of rows is drawn, and within a
// band a piece is drawn only over the box that the opaque pieces above it leave showing (a
// cut-out picture counts with a rectangle of its opaque inside). While one see-through colour
// covers the whole frame (a loading box's veil), what lies under it is kept up to date off
// screen, a band of rows a pass, and blended with the veil's one colour; when the veil goes,
// the frame it leaves is copied from there, with only what changed since drawn.
class CpuRenderer final : public StageRenderer {
public:
    CpuRenderer();
    ~CpuRenderer() override;

    void renderStage(const Stage& stage, std::shared_ptr<BitmapData>& target) override;
    bool updateStage(const Stage& stage, std::shared_ptr<BitmapData>& target,
                     std::vector<Rectangle>& changed) override;
    bool updateStage(const Stage& stage, const FramePixels& target, std::vector<Rectangle>& changed) override;
    bool prepare(const DisplayObject& object, const Matrix& matrix, int64_t& pixels, bool first) override;
    void expectFrames(int width, int height) override;
    void renderObject(const DisplayObject& object, const Matrix& matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing, BitmapData& target) override;
    void renderBitmap(const BitmapData& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      const Rectangle& clip, bool smoothing, BitmapData& target) override;

private:
    // Cached subtrees larger than this are drawn directly each frame instead.
    static constexpr int64_t kMaxCachedSubtreePixels = int64_t(4096) * 4096;

    // Where drawing goes and under what rules. Matrices passed alongside map an object's
    // local units to target pixels.
    struct Context {
        RenderTarget target;
        IRect clip;
        Matrix stageToTarget;       // masks are placed by the stage, wherever their owner is
        bool cacheSubtrees = true;  // honour cache-as-bitmap
        bool cacheShapes = true;    // keep rasters of vector drawings
        bool forceSmoothing = false;
    };

    // A cache-as-bitmap subtree drawn at the scale and rotation it is shown at.
    struct CachedSubtree {
        std::weak_ptr<const EventDispatcher> owner;
        bool hasOwner = false;
        PixelSurface surface;
        Matrix linear;
        IRect rect;  // relative to the rounded translation
        uint64_t signature = 0;
        int placedX = 0, placedY = 0;  // matters only with masks inside
        uint64_t lastUse = 0;
        bool opaqueInside = false;  // see opaqueInsideClearMargin
    };
    // Where a cached subtree's pixels go for an object drawn through m.
    struct CachePlace {
        Matrix linear;
        IRect rect;  // relative to px, py
        int px = 0, py = 0;
    };
    // Null when the object has no bounds or is too large to cache.
    static std::optional<CachePlace> cachePlace(const DisplayObject& o, const Matrix& m);
    // The object's cached pixels if they still show it as placed, else null.
    const CachedSubtree* heldCache(const DisplayObject& o, const CachePlace& at, const SubtreeSignature& sig) const;
    // Draws the inside of an opaque image with a clear margin by copying.
    void copyInside(const ImageSource& src, int x, int y, const Context& c);
    // Paints e's pixels anew: the object's content at `at`, through cm (the layer's own units).
    void paintLayer(const DisplayObject& o, const Matrix& cm, const Context& c, const CachePlace& at,
                    CachedSubtree& e);
    // A cached layer painted ahead, some rows a call, for a picture about to be shown cached
    // (the next screen's background): the first object shown with the same content, placed
    // alike, takes it and paints only the rows still missing.
    struct AheadLayer {
        CachedSubtree layer;  // signature, placement and pixels as drawCached keeps them
        int rows = 0;         // rows [0, rows) are painted
        IRect painted;        // where the picture landed in those rows
        // The picture it shows, as it was: the layer is kept while that stays so, however long
        // the player takes to move on.
        std::weak_ptr<const BitmapData> source;
        uint64_t sourceVersion = 0;
    };
    // Whether o is an opaque bitmap that the matrix keeps upright: its cached layer is the
    // picture copied in, with only what it leaves cleared.
    bool isOpaqueUpright(const DisplayObject& o, const Matrix& m);
    // Paints rows [from, to) of such a layer through cm (the layer's own units): the picture,
    // and transparent black where it does not land. Grows `painted` by where it landed.
    void paintPictureRows(const DisplayObject& o, const Matrix& cm, const Context& c, PixelSurface& surface, int from,
                          int to, IRect& painted);
    // Paints what `budget` pays for of the ahead layer of o shown through m; true while rows are
    // missing. False, with nothing made, for anything but an opaque upright cached picture.
    bool prepareLayer(const DisplayObject& o, const Matrix& m, int64_t& budget);
    // Whether the ahead layer, made whole, is of this content placed so and fills its inside:
    // the object taking it hides what is under it from its first frame.
    bool aheadOpaqueInside(const CachePlace& at, const SubtreeSignature& content) const;
    // Gives e the ahead layer's pixels when they are of this content placed alike, painting
    // the rows still missing; false when there is none such.
    bool takeAheadLayer(const DisplayObject& o, const Matrix& cm, const Context& c, const CachePlace& at,
                        uint64_t signature, CachedSubtree& e);

    // One thing a stage frame is made of, in painting order: a bitmap, a drawing or a text
    // field as placed, or a subtree drawn as a whole (masked, a layer, or cached). Comparing
    // the pieces of two frames tells which pixels changed.
    struct Piece {
        enum class Kind : uint8_t { Bitmap, Drawing, Text, Group, Cached };
        const DisplayObject* object = nullptr;
        std::weak_ptr<const EventDispatcher> owner;  // tells a new object at an old address apart
        Kind kind = Kind::Bitmap;
        bool cached = false;  // a group that is also cache-as-bitmap
        const DisplayObject* mask = nullptr;
        Matrix m;
        ColorTransform ct;
        IRect clip;
        IRect rect;  // every pixel the piece may draw on, within clip
        IRect opaque;  // pixels it paints fully opaque: nothing under them shows
        IRect solid;   // pixels it would paint fully opaque at full strength, whatever its opacity
        bool veil = false;  // one colour over the whole frame, see-through
        uint64_t signature = 0;  // everything that decides those pixels
        SubtreeSignature content;  // for cached subtrees, to be reused while drawing
    };

    // What a stage frame was drawn into: a bitmap at a version, or pixels owned elsewhere at a
    // generation. The next frame redraws only what changed while the target is the same.
    struct TargetId {
        const void* where = nullptr;
        bool outside = false;
        uint64_t version = 0;
        bool operator==(const TargetId&) const = default;
    };

    void beginFrame();
    // Brings the target up to date with the stage; returns whether it drew the whole frame.
    bool drawStage(const Stage& stage, const RenderTarget& t, const TargetId& id, std::vector<Rectangle>& changed);
    void drawFrame(const RenderTarget& t, uint32_t background, bool whole, size_t veil, size_t base = 0);
    // Draws pieces_[0, end) over each of the rectangles, band by band; under a veil (an index
    // below end), from the underlay's rows where it holds them; over a base (pieces_[0, base)
    // kept drawn), from the base layer's rows where it holds them.
    void drawBands(const Context& c, const std::vector<IRect>& rects, size_t end, uint32_t background,
                   size_t veil = kNoVeil, size_t base = 0);
    // The topmost piece that covers the frame in one see-through colour (a veil), or kNoVeil.
    size_t findVeil() const;
    // Keeps the underlay holding what the pieces under this frame's veil draw: what changed under
    // it, and one more band of rows a pass until it holds every row.
    void keepUnderlay(size_t veil, bool whole, uint32_t background);
    // When the veil has just gone: the frame from the underlay and what changed since it was
    // kept. False (nothing drawn) when the underlay cannot give it.
    bool showUnderlay(const RenderTarget& t, uint32_t background);
    // Lists the pieces of o and its subtree as drawChild would draw them.
    void collectPieces(const DisplayObject& o, const Matrix& parentMatrix, const ColorTransform& parentColor,
                       const IRect& clip);
    Piece* addPiece(Piece::Kind kind, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                    const IRect& clip, const IRect& rect, uint64_t content);
    void collectDrawing(const Graphics& g, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                        const IRect& clip);
    // Notes that the piece just added paints `opaque` fully opaque (when drawn at full strength).
    void setOpaque(Piece& p, const IRect& opaque);
    // What a drawing's raster tells of its piece: whether it hides what is under it, or is a veil.
    void placeRaster(Piece& p, const ShapeCache::Raster& raster);
    // Paints the rasters that collectDrawing left for later, together, and places their pieces.
    void placeDeferred();
    // Compares pieces with the ones drawn before: the pixels of pieces that came, went, changed
    // or changed places in the painting order, within bounds. With `unchanged`, marks by piece of
    // `now` the ones that stayed as they were.
    void findDamage(std::span<const Piece> now, std::span<const Piece> last, const IRect& bounds, Damage& into,
                    std::vector<char>* unchanged = nullptr);
    // The pieces at the bottom of this frame worth keeping drawn as one layer, pieces_[0, base):
    // up to the topmost large one that stayed as it was, below anything but small that changed;
    // 0 when that layer would hold a single large piece (copying it costs what drawing it does).
    size_t findBase() const;
    // Keeps the base layer holding pieces_[0, base) for this frame (none under a veil): what
    // changed in it, and a band of rows more a pass until it holds every row. Returns base, 0
    // when the frame has none.
    size_t keepBase(size_t veil, uint32_t background);
    void drawPiece(const Piece& p, const Context& frame, const IRect& area);
    // For each piece of [from, end), the part of the band it must draw: the box around what
    // opaque pieces above it (up to end) leave of its pixels there (empty when they cover them all).
    // With `left`, also what all of them leave of the band.
    void findShown(size_t from, size_t end, const IRect& band, pixman_region32_t* left = nullptr);
    // The image a bitmap or drawing piece is drawn from, when it lands unscaled at whole pixels.
    bool placedImage(const Piece& p, ImageSource& src, int& x, int& y, bool pixels);
    // Draws `over`, faded, over the piece `under` that covers `band`, in one pass where both are
    // opaque images there; false (nothing drawn) otherwise.
    bool drawCrossFade(const Piece& under, const Piece& over, const Context& frame, const IRect& band);
    // Keeps the large rasters of faded-out drawings (on the list at opacity 0), and after a
    // quiet frame makes one that is missing, so that fading it in does not wait for it.
    void prepareFaded(bool quiet);
    // Makes the missing rasters of o's drawings shown through m, and off the stage the glyphs of
    // its text fields, while `budget` (pixels) is above 0; true when any it came to is still
    // missing. Of an object on the stage (faded out), only large rasters are made, as its own.
    bool prepareDrawings(const DisplayObject& o, const Matrix& m, int64_t& budget, bool onStage);

    void drawChild(const DisplayObject& o, const Matrix& parentMatrix, const ColorTransform& parentColor,
                   const Context& c);
    void drawPlaced(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c,
                    BlendMode blendMode, bool cached, const DisplayObject* mask,
                    const std::optional<Rectangle>& scrollRect);
    void drawGroup(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c, bool cached,
                   const DisplayObject* mask);
    void drawBody(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c, bool cached);
    bool drawCached(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c,
                    const SubtreeSignature* known = nullptr);
    void drawContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c);
    void drawBitmap(const Bitmap& b, const Matrix& m, const ColorTransform& ct, const Context& c);
    // Draws o if it is an opaque bitmap shown upright, which overwrites every pixel it lands on;
    // returns those pixels (empty when o is anything else, and then nothing is drawn).
    IRect drawOpaqueUpright(const DisplayObject& o, const Matrix& m, const Context& c);
    void drawGraphics(const Graphics& g, const Matrix& m, const ColorTransform& ct, const Context& c);
    // Blends a kept raster tile run by tile run, passing over the tiles that hold nothing.
    // Draws a raster kept as its rows' colours alone (no pixels) at x, y, faded or recoloured.
    void drawRowsAt(const ShapeCache::Raster& r, int x, int y, const ColorTransform& ct, const Context& c);
    void drawUsedTiles(const ShapeCache::Raster& r, int x, int y, uint8_t alpha, const Context& c);
    void drawText(const TextField& t, const Matrix& m, const ColorTransform& ct, const Context& c);
    // Draws a source through a colour transform: an alpha mask when it only fades, otherwise a
    // rewritten copy of its pixels.
    void drawSource(const ImageSource& src, const Matrix& toDevice, Sampling sampling, const ColorTransform& ct,
                    const Context& c);
    void drawSourceAt(const ImageSource& src, int x, int y, const ColorTransform& ct, const Context& c);
    void sweepCaches();

    BitmapImages images_;
    SolidImages solids_;
    SurfaceStack surfaces_;
    ShapeCache shapes_;
    GlyphCache glyphs_;
    TextPainter text_;
    std::unordered_map<const DisplayObject*, std::unique_ptr<CachedSubtree>> subtrees_;
    std::unique_ptr<AheadLayer> aheadLayer_;
    std::vector<const DisplayObject*> masksInUse_;
    uint64_t frame_ = 0;
    // Storage for a cached layer the size of the stage, made while the window opens (the
    // first frame often shows one); let go of after the first frames if none took it.
    SpareStorage spare_;
    uint64_t lastSweep_ = 0;

    // The pieces of the frame being drawn and of the one drawn before, and what that frame was
    // drawn into, to know whether it still holds it.
    std::vector<Piece> pieces_, lastPieces_;
    std::vector<IRect> shown_;  // findShown's answer, by piece
    // Objects of this frame that show nothing only because their opacity is 0, as placed.
    struct Faded {
        const DisplayObject* object = nullptr;
        Matrix m;
    };
    std::vector<Faded> faded_;
    // Nothing is made yet of what prepareDrawings is asked for: the next raster is, however large.
    bool aheadFirst_ = false;
    std::vector<std::pair<const DisplayObject*, size_t>> lastIndex_;  // sorted: object, then index
    std::vector<char> lastMatched_;
    TargetId lastTarget_;
    // A view of the last pixels owned elsewhere drawn into, and what it was made for.
    pixman_image_t* outsideImage_ = nullptr;
    FramePixels outside_;
    uint32_t lastBackground_ = 0;
    IRect frameBounds_;
    bool covered_ = false;  // an opaque piece covers the whole frame: no stage colour shows
    size_t firstShown_ = 0;  // the last such piece: nothing under it is drawn
    std::vector<size_t> deferredPieces_;  // drawing pieces whose new rasters are painted together
    Damage damage_;

    // What lies under a see-through layer over the whole frame (the veil of a loading box),
    // kept while the veil stays, so that the frame it leaves is mostly made already.
    static constexpr size_t kNoVeil = SIZE_MAX;
    std::unique_ptr<PixelSurface> underlay_;
    size_t lastVeil_ = kNoVeil;  // the veil's index in lastPieces_
    int underRows_ = 0;          // rows [0, underRows_) hold lastPieces_ under it
    uint32_t underBackground_ = 0;
    Damage underDamage_;

    // The still pieces at the bottom of a frame (a picture and what is painted over it), kept
    // drawn so that a frame drawn again over them, as a map scrolls over its picture, copies them.
    std::unique_ptr<PixelSurface> base_;
    size_t lastBase_ = 0;  // the base's end in lastPieces_, 0 when it had none
    int baseRows_ = 0;     // rows [0, baseRows_) hold lastPieces_[0, lastBase_)
    uint32_t baseBackground_ = 0;
    uint64_t baseUsed_ = 0;  // the last frame that had a base
    const DisplayObject* baseTop_ = nullptr;  // the top piece of the last frame's base as found
    int baseSteady_ = 0;                      // frames in a row whose base had that top piece
    Damage baseDamage_;
    std::vector<char> unchanged_;  // by piece of this frame: as it was in the last one
};

}  // namespace fw::render
