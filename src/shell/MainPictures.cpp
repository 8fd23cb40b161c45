// Pictures, background, texts, fonts, sounds and the falling decorations of the shell.
// Pictures are image files read from "assets/data/" in the game folder on every request;
// texts, fonts, sounds and fixed pictures come from the asset libraries.
#include <algorithm>
#include <vector>

#include "app/AppNames.h"
#include "app/ManifestResources.h"
#include "event/EventText.h"
#include "fw/Error.h"
#include "fw/Trace.h"
#include "fw/app/Loop.h"
#include "fw/core/Clock.h"
#include "fw/assets/AssetLibrary.h"
#include "fw/assets/DecodeAhead.h"
#include "fw/core/Files.h"
#include "shell/Main.h"
#include "shell/PictureFiles.h"
#include "puzzle/PuzzleNames.h"
#include "sound/SongPlayer.h"
#include "sound/SoundNames.h"
#include "fw/assets/Assets.h"
#include "map/EveMap.h"

namespace {

const std::string dataDir = names::shell::kPictureFolder;

// The loop's list (Loop::drawAhead) of the next background: apart from a scene's own.
constexpr int kBackgroundAhead = 1;

// The background's bitmap of a picture: cached, scaled to the stage's width.
fw::BitmapPtr backgroundBitmap(const fw::BitmapDataPtr& data, int stageWidth) {
    auto bitmap = fw::Bitmap::create(data, "auto", true);
    bitmap->setCacheAsBitmap(true);
    double width = data ? data->width() : 0;
    double scale = width > 0 ? stageWidth / width : 1.0;
    bitmap->setScaleX(scale);
    bitmap->setScaleY(scale);
    bitmap->setX(0);
    bitmap->setY(0);
    return bitmap;
}

// Where the decoration layer goes among the stage sprite's other children: directly above
// the background picture, and above the error box only while that box still lies hidden
// where the game built it (index 2 in the order the game builds). A fixed index would put
// the layer over the title or a scene once the error box has been raised to the top.
int kazariIndex(const fw::Sprite& stage, const fw::Sprite& layer, const fw::DisplayObject* back,
                const fw::DisplayObject* errorBox) {
    std::vector<const fw::DisplayObject*> others;
    for (const auto& child : stage.children())
        if (child.get() != &layer) others.push_back(child.get());
    auto above = std::find(others.begin(), others.end(), back);
    if (above == others.end()) return 0;
    ++above;
    if (above != others.end() && *above == errorBox) ++above;
    return static_cast<int>(above - others.begin());
}

}  // namespace

// ---- pictures

fw::BitmapDataPtr Main::getImage(const std::string& name) { return getImage4Width(name, 0); }

fw::BitmapDataPtr Main::getImage4Width(const std::string& name, int width) {
    std::string path = pictureFile(name);
    if (!fw::isFile(path)) {
        sys("no picture " + path + ", showing none");
        fw::DecodeAhead::cancel(path, width);
        path = pictureFile(names::shell::kNoPicture);
    } else {
        if (width == 0 && path == backAhead_) {
            // Asked for whole: the expectation is met, with the picture taken ahead if it was.
            backAhead_.clear();
            if (backAheadPicture_) return std::move(backAheadPicture_);
        }
        // A damaged picture is met like a missing one: the story goes on over "none".
        try {
            return readPicture(path, width);
        } catch (const fw::Error& e) {
            sys(std::string("cannot read picture: ") + e.what() + ", showing none");
            path = pictureFile(names::shell::kNoPicture);
        }
    }
    return readPicture(path, width);
}

fw::SpritePtr Main::getImage4Sprite(const std::string& name) { return createSprite4BitmapData(getImage(name)); }

fw::BitmapDataPtr Main::getEventImage4BitmapData(const std::string& image) {
    setLastImage(_event_fileid, _event_count, image);
    return getImage(_event_fileid + "/" + image);
}

fw::SpritePtr Main::getEventImage(const std::string& image) {
    return createSprite4BitmapData(getEventImage4BitmapData(image));
}

fw::BitmapDataPtr Main::getEventSm4BitmapData(const std::string& image) {
    setLastImage(_event_fileid, _event_count, image);
    return getImage(_event_fileid + "/sm/" + image);
}

fw::BitmapDataPtr Main::getEtcImage(const std::string& name) {
    // The asset's id is the path below the game folder; the manifest knows where that is.
    std::string path = dataDir + name;
    if (!fw::isFile(ManifestResources::gameFolder() + path)) {
        error("[ERROR] file not found:" + path);
        return nullptr;
    }
    return fw::Assets::getBitmapData(path);
}

fw::BitmapDataPtr Main::getBmpData4ID(const std::string& id) { return fw::Assets::getBitmapData(id); }

void Main::expectPazzle(const std::string& fileId, const std::string& image) {
    expectPicture(pazzleAhead_, pictureFile(fileId + "/" + image));
    const std::string texture = pictureFile(names::puzzle::kBoardTexture);
    if (fw::isFile(texture)) decodeAhead(texture);
    drawPazzleAhead();
}

void Main::expectPazzleEnd() {
    // Its completion opens the event's key to 3.
    std::vector<std::string> keys;
    if (_bornEveMap) keys = _bornEveMap->keyPictures(_event_fileid, _event_count, 3);
    expectPicture(chipAhead_, keys.empty() ? std::string() : pictureFile(keys[0]));
}

void Main::expectEvent(const std::string& fileId, int count) {
    std::string picture;
    std::vector<std::string> keys;
    const bool there = _bornEveMap && count >= 0 && count < _bornEveMap->getEventMax(fileId);
    if (there) {
        // Its start opens its key to 2 (reGoEvent).
        keys = _bornEveMap->keyPictures(fileId, count, 2);
        // Only a guess: a text that cannot be read now is met, and reported, when the event starts.
        try {
            const std::string image = event_text::prepare(_bornEveMap->getEvent(fileId, count).value_or("")).image;
            // The ending shows no picture of its own.
            if (image != event_text::kEndingImage) picture = pictureFile(fileId + "/" + image);
        } catch (const fw::Error& e) {
            sys(std::string("expectEvent: ") + e.what());
        }
    }
    expectPicture(eventAhead_, picture);
    expectPicture(chipAhead_, keys.size() > 0 ? pictureFile(keys[0]) : std::string());
    expectPicture(miniAhead_, keys.size() > 1 ? pictureFile(keys[1]) : std::string());
    expectBackground(eventAhead_);
    if (there && _songPlayer) _songPlayer->expect(eventTrack(fileId, count));
}

void Main::expectEveMap(bool expected) {
    expectPicture(mapAhead_, expected ? pictureFile(names::map::kBackPicture) : std::string());
    expectBackground(mapAhead_);
    if (expected && _songPlayer) _songPlayer->expect("main");
}

void Main::expectTitle(bool expected) {
    expectPicture(titleAhead_, expected ? pictureFile(names::shell::kTitlePicture) : std::string());
    expectBackground(titleAhead_);
    if (expected && _songPlayer) _songPlayer->expect("main");
}

void Main::expectBackground(const std::string& path) {
    std::string next = path;
    if (next.empty()) {
        // The one drawn ahead stays while it is still expected; otherwise another that is.
        const std::string* expected[] = {&eventAhead_, &mapAhead_, &titleAhead_};
        for (const std::string* ahead : expected)
            if (!ahead->empty() && *ahead == backAhead_) next = backAhead_;
        for (const std::string* ahead : expected)
            if (next.empty() && !ahead->empty()) next = *ahead;
    }
    if (next == backAhead_) return;
    backAhead_ = next;
    backAheadPicture_.reset();
    fw::Loop* loop = stageLoop();
    if (!loop) return;
    if (next.empty() || !fw::DecodeAhead::offered(next)) {
        loop->drawAhead(kBackgroundAhead, {});
        return;
    }
    // Made once the worker has decoded the picture, so that no pass waits for it; the loop's
    // quiet passes then paint its cached pixels a band at a time.
    auto make = [this, next]() -> fw::DisplayObjectPtr {
        if (next != backAhead_ || !fw::DecodeAhead::offered(next)) return nullptr;
        try {
            backAheadPicture_ = readPicture(next);
        } catch (const fw::Error&) {
            return nullptr;  // met, and reported, when the picture is asked for
        }
        return backgroundBitmap(backAheadPicture_, basic_width);
    };
    auto ready = [next] { return fw::DecodeAhead::decoded(next) || !fw::DecodeAhead::offered(next); };
    loop->drawAhead(kBackgroundAhead, {{nullptr, _backImage, make, ready}});
}

void Main::expectPicture(std::string& named, const std::string& path) {
    // Another expectation may name the same file: the offer is kept for it.
    int naming = 0;
    for (const std::string* ahead : {&pazzleAhead_, &eventAhead_, &mapAhead_, &titleAhead_, &chipAhead_, &miniAhead_})
        naming += *ahead == named;
    if (path != named && naming == 1) fw::DecodeAhead::cancel(named);
    named = path;
    // A missing file is left to the request, which shows "none" for it.
    if (!path.empty() && fw::isFile(path)) decodeAhead(path);
}

void Main::setLastImage(const std::string& fileId, int count, const std::string& image) {
    _last_evefileid = fileId;
    _last_evecount = count;
    _last_imgfile = image;
}

// ---- background

void Main::setBackImage(const std::string& name) { setBackImage4BitmapData(getImage(name)); }

void Main::setBackImage4BitmapData(const fw::BitmapDataPtr& data) {
    _backImage->removeChildren();
    // The shell owns the picture it shows; the same data given again must stay alive. Its
    // pixels go back to the system in a quiet pass, held till then by a clone.
    if (backBitmapData && backBitmapData != data) {
        if (fw::Loop* loop = stageLoop()) loop->letGoQuietly(backBitmapData->clone());
        backBitmapData->dispose();
    }
    backBitmapData = data;
    _backImage->addChild(backgroundBitmap(data, basic_width));
    _backImage->setVisible(true);
}

// ---- texts, fonts and sounds

std::string Main::getStageText(const std::string& name) { return fw::Assets::getText("assets/txt/" + name); }

fw::FontPtr Main::getStageFont(const std::string& name) { return fw::Assets::getFont(names::app::kFontFolder + name); }

fw::SoundPtr Main::getSound(const std::optional<std::string>& name) {
    // The players stay silent on no sound, so a missing track ("ending" has none) or a file
    // that cannot be read must not end the game.
    if (!name) {
        sys("getSound: no sound name");
        return nullptr;
    }
    std::string id = names::sound::kFolder + *name;
    if (!fw::Assets::exists(id, fw::AssetType::Sound) && !fw::Assets::exists(id, fw::AssetType::Music)) {
        sys("getSound: no sound " + id);
        return nullptr;
    }
    try {
        return fw::Assets::getSound(id);
    } catch (const fw::Error& e) {
        sys(std::string("getSound: ") + e.what());
        return nullptr;
    }
}

// ---- falling decorations

void Main::setStageKazari(const std::string& symbol) {
    _backKazari->removeChildren();
    _backKazari_nowImage = symbol;
    for (int i = 0; i < _backKazari_Max; ++i) {
        auto clip = fw::Assets::getMovieClip(_FlaID + symbol);
        clip->setName("kazari" + symbol + std::to_string(i));
        // The clip keeps its own script: a weak reference, or it would never be freed.
        std::weak_ptr<fw::MovieClip> weak = clip;
        clip->addFrameScript(2, [this, weak] {
            if (auto c = weak.lock()) kazariFrameScript(c);
        });
        clip->addEventListener(fw::Event::ENTER_FRAME, fw::Listener::method(this, &Main::kazariEnterFrame));
        clip->setCacheAsBitmap(true);
        _backKazari->addChild(clip);
    }
    _myStage->addChildAt(_backKazari, kazariIndex(*_myStage, *_backKazari, _backImage.get(), _setError.get()));
}

// On its third frame a decoration either takes a new random place and shows, or hides
// and runs its timeline again before the next draw.
void Main::kazariFrameScript(const fw::MovieClipPtr& clip) {
    int r = fw::randomInt(0, 99);
    if (r > 30) {
        clip->setX(fw::randomInt(0, basic_width - 1));
        clip->setY(fw::randomInt(0, basic_height - 1));
        clip->setVisible(true);
    } else {
        clip->gotoAndPlay(1);
        clip->setVisible(false);
    }
}

// A shown decoration falls 11 to 30 units a frame and starts again above the top edge.
void Main::kazariEnterFrame(fw::Event& event) {
    auto clip = std::dynamic_pointer_cast<fw::DisplayObject>(event.currentTarget());
    if (!clip || !clip->visible()) return;
    clip->setY(clip->y() + fw::randomInt(0, 19) + 11);
    if (clip->y() > basic_height) clip->setY(-2 * clip->height());
}

void Main::deleteKazari() {
    AnimationStop_Kazari();
    _backKazari->removeChildren();
    _myStage->removeChild(_backKazari);
    _backKazari_nowImage = "";
}
