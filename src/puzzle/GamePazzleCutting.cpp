// Making a puzzle: the grid's numbers from the picture, then the pieces cut one per tick of
// the cutting timer (sides, picture part, shape and outline, pile position and depth, board
// slot), and the thumbnail once the last piece is cut.
#include <algorithm>

#include "fw/core/Clock.h"
#include "fw/geom/Matrix.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PuzzleGrid.h"
#include "puzzle/PuzzleNames.h"
#include "shell/Main.h"

namespace {

using namespace names::puzzle;

constexpr const char* kPieceBitmap = "bmp";
constexpr const char* kLoadingText = "Pazzle Create ";
// The slot's tint: the outline merged in per channel (red, green, blue, alpha).
constexpr unsigned kSlotMerge[4] = {128, 128, 8, 80};
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kClear = 0;

// Index i of a line of n pixels mirrored at its ends: n, n + 1, ... read n - 1, n - 2, ...
int mirrored(int i, int n) {
    const int m = i % (2 * n);
    return m < n ? m : 2 * n - 1 - m;
}

// The rectangles of the last column and row reach past the picture's right and bottom edges,
// and for a grid of few columns or rows the board shows part of that: there the piece's part
// gets the picture mirrored at its edge, so that the finished board shows the picture running
// on instead of a blank band. `left` and `top` are where the part was copied from.
void mirrorBeyondPicture(fw::BitmapData& part, const fw::BitmapData& picture, int left, int top) {
    const int pw = picture.width(), ph = picture.height();
    if (pw == 0 || ph == 0 || (left + part.width() <= pw && top + part.height() <= ph)) return;
    for (int y = 0; y < part.height(); ++y) {
        const int from = top + y < ph ? std::max(pw - left, 0) : 0;
        const int sy = mirrored(top + y, ph);
        for (int x = from; x < part.width(); ++x) part.setPixel32(x, y, picture.getPixel32(mirrored(left + x, pw), sy));
    }
}

}  // namespace

void GamePazzle::createPazzle(const fw::BitmapDataPtr& bitmapData, bool newPuzzle, int columns, int rows) {
    sysTitle("createPazzle");
    if (!puzzle_grid::gridAllowed(columns, rows)) {
        _myStage->error(puzzle_grid::kBadGridMessage);
        return;
    }
    wcount = columns;
    hcount = rows;
    count_max = columns * rows;
    _ok_PazzlePoint = _myStage->getJPoint4PCount(count_max);
    showDialogText();
    motoBmData = bitmapData;
    motoBm = fw::Bitmap::create(motoBmData);
    motoBm->setScaleX(1);
    motoBm->setScaleY(1);
    // The texture of a puzzle left before its last piece is released here, when replaced.
    auto texture = _myStage->getImage(kBoardTexture);
    if (back_data && back_data != texture) back_data->dispose();
    back_data = texture;
    clearF = newPuzzle;

    prev_right_p = fw::randomInt(1, 2);
    prev_bottom_p.assign(rows, 0);
    for (int& side : prev_bottom_p) side = fw::randomInt(1, 2);

    auto g = puzzle_grid::pieceGeometry(int(motoBm->width()), int(motoBm->height()), columns, rows, back_wp, front_wp);
    base_wp = g.base_wp;
    base_hp = g.base_hp;
    back_scaleX = g.back_scaleX;
    back_scaleY = g.back_scaleY;
    zure = g.zure;
    zure2 = g.zure2;

    _PS->setScaleX(_Stage->width() / ((base_wp - zure) * columns));
    _PS->setScaleY(_Stage->height() / ((base_hp - zure2) * rows));
    bDataList.clear();
    loadingStart();
}

void GamePazzle::loadingStart() {
    sysTitle("loadingStart");
    loading_hcount = 0;
    loading_wcount = 0;
    LoadingTimer->start();
    LoadingTimer->addEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &GamePazzle::onTimer_Loading));
    _myStage->loadingStart();
    _myStage->setLoadingTxt(kLoadingText + std::string("..."));
}

void GamePazzle::onTimer_Loading(fw::TimerEvent&) { loading(); }

void GamePazzle::loading() {
    const int w = loading_wcount, h = loading_hcount;
    const std::string name = getPID(h, w);

    // Sides: a resumed piece keeps its stored ones when they can be drawn.
    puzzle_grid::Sides sides;
    auto stored = clearF ? std::nullopt : getSpoolMask(name);
    if (stored && puzzle_grid::storedSidesUsable(*stored)) {
        const auto& s = *stored;
        sides = {s[0], s[1], s[2], s[3]};
    } else {
        sides.left = puzzle_grid::complement(prev_right_p);
        sides.right = fw::randomInt(1, 2);
        prev_right_p = sides.right;
        int above = w < int(prev_bottom_p.size()) ? prev_bottom_p[w] : 0;
        sides.top = puzzle_grid::complement(above);
        sides.bottom = fw::randomInt(1, 2);
        if (w >= int(prev_bottom_p.size())) prev_bottom_p.resize(w + 1, 0);
        prev_bottom_p[w] = sides.bottom;
        setSpoolMask(name, sides.left, sides.right, sides.top, sides.bottom);
    }
    sides = puzzle_grid::withBorder(sides, w, h, wcount, hcount);

    // The piece's rectangle of the picture, the picture mirrored where it reaches beyond it.
    const int W = int(base_wp), H = int(base_hp);
    fw::BitmapData& part = cuttingBitmap(cutPart_, W, H, kOpaqueWhite);
    const fw::Rectangle source(w * base_wp - w * zure, h * base_hp - h * zure2, base_wp, base_hp);
    part.copyPixels(*motoBmData, source, fw::Point(0, 0));
    mirrorBeyondPicture(part, *motoBmData, int(source.x), int(source.y));
    fw::BitmapData& mask = cuttingBitmap(cutMask_, W, H, kClear);
    drawTemplate(mask, kPieceMask, sides.left, sides.right, sides.top, sides.bottom);
    fw::BitmapData& outline = cuttingBitmap(cutOutline_, W, H, kClear);
    drawTemplate(outline, kPieceOutline, sides.left, sides.right, sides.top, sides.bottom);

    auto pieceData = std::make_shared<fw::BitmapData>(W, H);
    pieceData->copyPixels(part, part.rect(), fw::Point(0, 0), &mask, fw::Point(0, 0), false);
    pieceData->copyPixels(outline, outline.rect(), fw::Point(0, 0), nullptr, fw::Point(0, 0), true);

    auto piece = fw::Sprite::create();
    auto pieceBitmap = fw::Bitmap::create(pieceData);
    pieceBitmap->setName(kPieceBitmap);
    piece->addChild(pieceBitmap);
    piece->setName(name);
    piece->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &GamePazzle::onClickP));

    placeInPile(piece, name);

    auto slotData = std::make_shared<fw::BitmapData>(W, H);
    if (back_data)
        slotData->copyPixels(*back_data, fw::Rectangle(0, 0, W, H), fw::Point(0, 0), &mask, fw::Point(0, 0), false);
    slotData->copyPixels(outline, outline.rect(), fw::Point(0, 0), nullptr, fw::Point(0, 0), true);
    slotData->merge(outline, outline.rect(), fw::Point(0, 0), kSlotMerge[0], kSlotMerge[1], kSlotMerge[2],
                    kSlotMerge[3]);

    auto slot = fw::Sprite::create();
    slot->addChild(fw::Bitmap::create(slotData));
    slot->addEventListener(fw::MouseEvent::MOUSE_OVER, fw::Listener::method(this, &GamePazzle::onOverP));
    slot->addEventListener(fw::MouseEvent::MOUSE_OUT, fw::Listener::method(this, &GamePazzle::onOutP));
    slot->addEventListener(fw::MouseEvent::CLICK, fw::Listener::method(this, &GamePazzle::onClickSP));
    slot->setName(name);
    slot->setX(w * base_wp - w * zure - zure * 0.5);
    slot->setY(h * base_hp - h * zure2 - zure2 * 0.5);

    if (!clearF && getSpoolOkP(name) == 1) okP(slot, piece);
    _PS->addChild(slot);

    bDataList.push_back(pieceData);
    bDataList.push_back(slotData);
    _myStage->setLoadingTxt(kLoadingText + std::to_string(w) + "," + std::to_string(h));

    if (w < wcount - 1) {
        loading_wcount = w + 1;
    } else if (h < hcount - 1) {
        loading_wcount = 0;
        loading_hcount = h + 1;
    } else {
        loadingStop();
    }
}

void GamePazzle::placeInPile(const fw::SpritePtr& piece, const std::string& name) {
    // A resumed piece lies where its record says, unless the board would cover it there for good
    // (as a text saved after a swap with a placed piece once could say): then it gets a new
    // place, as a new piece does, and the record follows it.
    const fw::Point spot = clearF ? newPileSpot(*piece) : pileSpotFor(*piece);
    setSpoolPos(name, int(spot.x), int(spot.y));
    piece->setX(spot.x);
    piece->setY(spot.y);
    _P->addChild(piece);
    // A random depth: a draw past the pile's size leaves the piece on top.
    int depth = fw::randomInt(0, std::max(count_max - 1, 0));
    int children = _P->numChildren();
    if (depth <= children) {
        _P->removeChild(piece);
        _P->addChildAt(piece, std::min(depth, _P->numChildren()));
    }
}

void GamePazzle::loadingStop() {
    sysTitle("loadingStop");
    LoadingTimer->stop();
    LoadingTimer->removeEventListener(fw::TimerEvent::TIMER, fw::Listener::method(this, &GamePazzle::onTimer_Loading));
    // The texture is released after the last piece, and also when the cutting ends early.
    if (back_data) back_data->dispose();
    cutPart_.reset();
    cutMask_.reset();
    cutOutline_.reset();
    _myStage->loadingEnd();
    addSm();
}

void GamePazzle::addSm() {
    sysTitle("addSm");
    _setSmImg->removeChildren();
    _setSmImg->setScaleX(1);
    _setSmImg->setScaleY(1);
    // The area is measured with the thumbnail in it: from the area's origin, as at the first
    // puzzle, not from wherever the last one left it (a puzzle left through the return check
    // leaves the empty holder at the area's centre).
    _setSmImg->setX(0);
    _setSmImg->setY(0);
    if (motoBm) _setSmImg->addChild(motoBm);
    // A picture already released has no width: the thumbnail then stays unscaled.
    if (_setSmImg->width() > 0) {
        _setSmImg->setScaleX(kThumbnailWidth / _setSmImg->width());
        _setSmImg->setScaleY(_setSmImg->scaleX());
    }
    _setSmImg->setX((_setSm->width() - _setSmImg->width()) * 0.5);
    _setSmImg->setY((_setSm->height() - _setSmImg->height()) * 0.5);
    _setSm->setVisible(true);
}

fw::BitmapDataPtr GamePazzle::maskCreateAndSize(const std::string& symbol, int left, int right, int top, int bottom,
                                                int width, int height) {
    auto data = std::make_shared<fw::BitmapData>(width, height, true, kClear);
    drawTemplate(*data, symbol, left, right, top, bottom);
    return data;
}

void GamePazzle::drawTemplate(fw::BitmapData& into, const std::string& symbol, int left, int right, int top,
                              int bottom) {
    auto shape = templateWithSides(symbol, left, right, top, bottom);
    fw::Matrix matrix;
    matrix.scale(into.width() / double(kTemplateUnits), into.height() / double(kTemplateUnits));
    into.draw(*shape, matrix, nullptr, fw::BlendMode::Layer);
}

fw::BitmapData& GamePazzle::cuttingBitmap(fw::BitmapDataPtr& kept, int width, int height, uint32_t argb) {
    if (kept && kept->width() == width && kept->height() == height && !kept->disposed())
        kept->fillRect(kept->rect(), argb);
    else
        kept = std::make_shared<fw::BitmapData>(width, height, true, argb);
    return *kept;
}

fw::MovieClipPtr GamePazzle::templateWithSides(const std::string& symbol, int left, int right, int top, int bottom) {
    auto shape = _myStage->getPazzleMask(symbol);
    const int frames[4] = {left, right, top, bottom};
    for (int i = 0; i < 4; ++i) _myStage->getClip(shape, kSides[i])->gotoAndStop(frames[i]);
    return shape;
}

std::string GamePazzle::getPID(int row, int column) { return puzzle_grid::pieceName(column, row); }
