#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fw/display/Bitmap.h"
#include "fw/display/Graphics.h"
#include "fw/text/TextField.h"
#include "render/Compositor.h"
#include "fw/core/FrameRenderer.h"
#include "fw/render/Renderer.h"
#include "render/GlyphCache.h"
#include "render/ImageCache.h"
#include "render/PixelSurface.h"
#include "render/ShapeRasterizer.h"
#include "render/TextPainter.h"

namespace fw::render {

// Draws the display list on the CPU: pixman composites, cairo paints vector drawings, FreeType
// draws glyphs. Everything it keeps between frames (views of bitmaps, rasters of drawings,
// cached subtrees, glyphs, off-screen surfaces) is reused so that a frame in the steady state
// allocates nothing.
class CpuRenderer final : public FrameRenderer {
public:
    CpuRenderer();
    ~CpuRenderer() override;

    void renderStage(const Stage& stage, std::shared_ptr<BitmapData>& target) override;
    void renderObject(const DisplayObject& object, const Matrix& matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing, BitmapData& target) override;
    void renderBitmap(const BitmapData& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      const Rectangle& clip, bool smoothing, BitmapData& target) override;

private:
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
    };

    void beginFrame();
    void collectMasks(const DisplayObject& root);
    bool isMask(const DisplayObject* o) const;

    void drawChild(const DisplayObject& o, const Matrix& parentMatrix, const ColorTransform& parentColor,
                   const Context& c);
    void drawPlaced(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c,
                    BlendMode blendMode, bool cached, const DisplayObject* mask,
                    const std::optional<Rectangle>& scrollRect);
    void drawGroup(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c, bool cached,
                   const DisplayObject* mask);
    void drawBody(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c, bool cached);
    bool drawCached(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c);
    void drawContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, const Context& c);
    void drawBitmap(const Bitmap& b, const Matrix& m, const ColorTransform& ct, const Context& c);
    void drawGraphics(const Graphics& g, const DisplayObject& owner, const Matrix& m, const ColorTransform& ct,
                      const Context& c);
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
    std::vector<const DisplayObject*> masks_;
    std::vector<const DisplayObject*> masksInUse_;
    uint64_t frame_ = 0;
};

}  // namespace fw::render
