// Development tools of the jigsaw scene: templates rendered at their own size, cached by id
// or written as PNG files through the shell. Nothing in the game calls them.
#include "puzzle/GamePazzle.h"
#include "puzzle/PuzzleGrid.h"
#include "puzzle/PuzzleNames.h"
#include "shell/Main.h"

namespace {

using names::puzzle::kPieceMask;
using names::puzzle::kPieceOutline;
// maskCreate writes each template file under this folder, with the template's id appended.
constexpr const char* kTemplateFolder = "assets/data/pazzle/";

}  // namespace

// Cache and file id: the name and the four side values joined by underscores, so name "x" with 0,
// 1, 2, 1 gives "x_0_1_2_1".
std::string GamePazzle::getPice4Spool4ID(const std::string& name, int a, int b, int c, int d) {
    return name + "_" + std::to_string(a) + "_" + std::to_string(b) + "_" + std::to_string(c) + "_" +
           std::to_string(d);
}

// Draws the shape built for these sides into a transparent bitmap the size of the shape, with its
// width and height truncated to int, using layer blending.
fw::BitmapDataPtr GamePazzle::renderTemplate(const std::string& name, int left, int right, int top, int bottom) {
    auto shape = templateWithSides(name, left, right, top, bottom);
    auto data = std::make_shared<fw::BitmapData>(int(shape->width()), int(shape->height()), true, 0);
    data->draw(*shape, fw::Matrix(), nullptr, fw::BlendMode::Layer);
    return data;
}

// Looks the id up in the cache first. On a miss it renders the template, hands it to the shell's
// SaveBitmap under the bare id, and caches it. Later calls then wrap the same data in a new
// Bitmap.
fw::BitmapPtr GamePazzle::getPice(const std::string& name, int left, int right, int top, int bottom) {
    std::string id = getPice4Spool4ID(name, left, right, top, bottom);
    auto data = getPice4Spool(id);
    if (!data) {
        data = renderTemplate(name, left, right, top, bottom);
        _myStage->SaveBitmap(id, data);
        setPice4Spool(id, data);
    }
    return fw::Bitmap::create(data);
}

// Wraps a new Bitmap in its own clip, so each call gives a separate display object.
fw::MovieClipPtr GamePazzle::getPice4MovieClip(const std::string& name, int left, int right, int top, int bottom) {
    auto clip = fw::MovieClip::create();
    clip->addChild(getPice(name, left, right, top, bottom));
    return clip;
}

fw::MovieClipPtr GamePazzle::getMask(int left, int right, int top, int bottom) {
    return getPice4MovieClip(kPieceMask, left, right, top, bottom);
}

fw::BitmapDataPtr GamePazzle::getPice4Spool(const std::string& id) {
    auto found = _mask_spool.find(id);
    return found == _mask_spool.end() ? nullptr : found->second;
}

void GamePazzle::setPice4Spool(const std::string& id, const fw::BitmapDataPtr& data) { _mask_spool[id] = data; }

// Renders and writes one template under the folder, then disposes of the data. Unlike getPice, it
// neither looks up nor fills the cache.
void GamePazzle::maskCreate(const std::string& name, int left, int right, int top, int bottom) {
    auto data = renderTemplate(name, left, right, top, bottom);
    _myStage->SaveBitmap(kTemplateFolder + getPice4Spool4ID(name, left, right, top, bottom), data);
    data->dispose();
}

// Writes every combination of four side values from kTab to kStraight, once for the mask and once
// for the outline. With n values per side, that makes 2·n⁴ files.
void GamePazzle::maskCreateAll() {
    using puzzle_grid::kTab, puzzle_grid::kStraight;
    for (int a = kTab; a <= kStraight; ++a)
        for (int b = kTab; b <= kStraight; ++b)
            for (int c = kTab; c <= kStraight; ++c)
                for (int d = kTab; d <= kStraight; ++d) {
                    maskCreate(kPieceMask, a, b, c, d);
                    maskCreate(kPieceOutline, a, b, c, d);
                }
}
