// A loaded library: creating symbol instances and reading plain assets.
#include "fw/assets/Assets.h"

#include <filesystem>

#include "LibraryReader.h"
#include "fw/Error.h"
#include "fw/core/FileLimits.h"
#include "fw/core/Files.h"
#include "fw/display/Bitmap.h"
#include "fw/display/Shape.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"
#include "fw/text/TextField.h"

namespace fw {

namespace {

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// How a failed read of an asset's file names the asset.
std::string assetWhat(const std::string& id, const std::string& library) {
    // For example, id hero in library ui gives: asset "hero" of library "ui".
    return "asset " + inQuotes(id) + " of library " + inQuotes(library);
}

// Used only in createMovieClip's error when a symbol is of the wrong kind.
const char* kindName(const SymbolDef& def) {
    switch (def.kind) {
        case SymbolDef::Kind::Clip: return "clip";
        case SymbolDef::Kind::Sprite: return "sprite";
        case SymbolDef::Kind::Button: return "button";
    }
    return "symbol";
}

// The cached object for id if there is one and the cache is wanted; otherwise a fresh one from
// load, remembered when the cache is wanted.
template <class Cache, class Load>
typename Cache::mapped_type cached(Cache& cache, const std::string& id, bool useCache, Load load) {
    // With useCache false the cache is neither read nor written: each call makes a fresh object,
    // and any cached one stays as it was.
    if (!useCache) return load();
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    auto object = load();
    // The pointer stored here is the one returned, so every cached caller shares one object.
    cache[id] = object;
    return object;
}

// The size cap of an asset's file by its type.
std::uintmax_t maxBytes(AssetType type) {
    // Music shares the Sound cap. The final return covers values outside the listed cases.
    switch (type) {
        case AssetType::Text: return limits::kTextBytes;
        case AssetType::Image: return limits::kPictureBytes;
        case AssetType::Sound:
        case AssetType::Music: return limits::kSoundBytes;
        case AssetType::Font:
        case AssetType::Binary: return limits::kFileBytes;
    }
    return limits::kFileBytes;
}

// Symbols nest by creating each other; a cycle across libraries (which the reader of one
// library cannot see) would recurse until the stack overflows, so the depth is bounded.
thread_local int nestingDepth = 0;

struct NestingGuard {
    NestingGuard(const std::string& library, const std::string& symbol) {
        // The throw happens before the increment. A throwing constructor runs no destructor, so
        // the counter stays balanced.
        if (nestingDepth >= limits::kNesting)
            throw Error("symbol " + inQuotes(symbol) + " of library " + inQuotes(library) + " is nested more than " +
                        std::to_string(limits::kNesting) + " deep (does it contain itself?)");
        ++nestingDepth;
    }
    ~NestingGuard() { --nestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

void applyPlacement(DisplayObject& o, const TimelinePlacement& p) {
    o.setMatrix(p.matrix);
    o.setAlpha(p.alpha);
    o.setVisible(p.visible);
    // The colour transform is only set when it differs from identity, and only then is the stored
    // transform dereferenced.
    if (!p.colorTransformOrIdentity().isIdentity()) o.setColorTransform(*p.colorTransform);
}

SpritePtr spriteOf(const AssetLibrary& library, const SymbolDef& def, const std::vector<TimelinePlacement>& list) {
    auto sprite = Sprite::create();
    for (const auto& p : list) {
        // p.instance indexes def.instances. Each child is made fresh by createInstance, which can
        // recurse through createSymbol and so count toward the nesting depth.
        auto child = createInstance(library, *def.instances[static_cast<size_t>(p.instance)]);
        applyPlacement(*child, p);
        sprite->addChild(child);
    }
    return sprite;
}

}  // namespace

// Used in the type-mismatch errors thrown by asset().
const char* assetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Text: return "text";
        case AssetType::Image: return "image";
        case AssetType::Font: return "font";
        case AssetType::Sound: return "sound";
        case AssetType::Music: return "music";
        case AssetType::Binary: return "binary";
    }
    return "asset";
}

std::shared_ptr<AssetLibrary> AssetLibrary::load(const std::string& path, const std::string& name) {
    std::string text = readTextFile(path, limits::kTextBytes, "library " + inQuotes(name));
    // Asset paths are relative to the game folder, the one above lib/ and manifest/.
    std::error_code ec;
    // If making the path absolute fails, baseDir stays empty. For example, /g/lib/ui.json gives
    // the base directory /g.
    auto absolute = std::filesystem::absolute(path, ec);
    std::string baseDir = ec ? std::string() : absolute.lexically_normal().parent_path().parent_path().string();
    return parse(text, name, baseDir, path);
}

std::shared_ptr<AssetLibrary> AssetLibrary::parse(const std::string& jsonText, const std::string& name,
                                                  const std::string& baseDir, const std::string& source) {
    // An empty library is created first, and LibraryReader fills it with symbols and assets.
    std::shared_ptr<AssetLibrary> library(new AssetLibrary(name, source));
    LibraryReader::read(*library, jsonText, baseDir);
    return library;
}

AssetLibrary::~AssetLibrary() = default;

bool AssetLibrary::hasSymbol(const std::string& symbol) const { return symbols_.count(symbol) != 0; }

DisplayObjectPtr AssetLibrary::createSymbol(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    // The lookup comes before the guard, so a missing name throws without touching the depth.
    if (it == symbols_.end()) throw Error("missing symbol " + inQuotes(symbol) + " in library " + inQuotes(name_));
    NestingGuard guard(name_, symbol);
    return instantiate(*it->second);
}

MovieClipPtr AssetLibrary::createMovieClip(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    // A missing name is let through, so createSymbol reports it as missing. Only Clip symbols
    // reach the cast below.
    if (it != symbols_.end() && it->second->kind != SymbolDef::Kind::Clip)
        throw Error("symbol " + inQuotes(symbol) + " in library " + inQuotes(name_) + " is a " + kindName(*it->second) +
                    ", not a clip");
    return std::static_pointer_cast<MovieClip>(createSymbol(symbol));
}

DisplayObjectPtr AssetLibrary::instantiate(const SymbolDef& def) const {
    switch (def.kind) {
        case SymbolDef::Kind::Clip: return MovieClip::create(def.timeline);
        case SymbolDef::Kind::Sprite: return spriteOf(*this, def, def.placements);
        case SymbolDef::Kind::Button:
            // The four state lists become four sprites, passed to SimpleButton::create in the
            // order states[0] to states[3].
            return SimpleButton::create(spriteOf(*this, def, def.states[0]), spriteOf(*this, def, def.states[1]),
                                                  spriteOf(*this, def, def.states[2]), spriteOf(*this, def, def.states[3]));
    }
    throw Error("symbol " + inQuotes(def.name) + " in library " + inQuotes(name_) + " has no kind");
}

DisplayObjectPtr createInstance(const AssetLibrary& library, const InstanceDef& def) {
    DisplayObjectPtr object;
    switch (def.kind) {
        case InstanceDef::Kind::Symbol:
            // An empty library name means this library. Otherwise the symbol is fetched through
            // Assets as "library:symbol", which needs that library already loaded.
            object = def.library.empty() ? library.createSymbol(def.symbol)
                                         : Assets::getSymbol(def.library + ":" + def.symbol);
            break;
        case InstanceDef::Kind::Shape: {
            auto shape = Shape::create();
            // The drawing is replayed into the definition on first use, and later instances copy
            // it instead of replaying it.
            if (!def.drawing) replayShape(def.shape, def.drawing.emplace());
            shape->graphics() = *def.drawing;
            object = shape;
            break;
        }
        case InstanceDef::Kind::Bitmap:
            object = Bitmap::create(library.getBitmapData(def.bitmap), "auto", def.smoothing);
            break;
        case InstanceDef::Kind::Text: {
            auto field = TextField::create();
            const TextDef& t = *def.text;
            field->setBoxSize(t.width, t.height);
            field->setType(t.type);
            field->setMultiline(t.multiline);
            field->setWordWrap(t.wordWrap);
            field->setDefaultTextFormat(t.format);
            // The text is set last, after the box, type, wrapping and default format.
            field->setText(t.text);
            object = field;
            break;
        }
    }
    // An empty name leaves the object's own name as it is.
    if (!def.name.empty()) object->setName(def.name);
    return object;
}

// ---- plain assets ----

bool AssetLibrary::exists(const std::string& id, std::optional<AssetType> type) const {
    auto it = assets_.find(id);
    // Unlike asset(), this needs an exact type match, so a Music asset is not reported as existing
    // when Sound is asked for.
    return it != assets_.end() && (!type || it->second.type == *type);
}

const AssetLibrary::Asset& AssetLibrary::asset(const std::string& id, std::optional<AssetType> wanted) const {
    auto it = assets_.find(id);
    if (it == assets_.end()) throw Error("missing asset " + inQuotes(id) + " in library " + inQuotes(name_));
    AssetType t = it->second.type;
    // Music counts as Sound, so getSound works on a music id. getText on an image throws with a
    // message ending: is image, not text.
    bool fits = !wanted || t == *wanted || (*wanted == AssetType::Sound && t == AssetType::Music);
    if (!fits)
        throw Error("asset " + inQuotes(id) + " in library " + inQuotes(name_) + " is " + assetTypeName(t) + ", not " +
                    assetTypeName(*wanted));
    return it->second;
}

std::vector<uint8_t> AssetLibrary::readFile(const std::string& id, const Asset& a) const {
    // The read is capped by the asset's type, and failures name the asset through assetWhat.
    return fw::readFile(a.path, maxBytes(a.type), assetWhat(id, name_));
}

std::string AssetLibrary::getText(const std::string& id) const {
    auto bytes = readFile(id, asset(id, AssetType::Text));
    // The bytes are copied as they are, with no check or conversion of their encoding.
    return std::string(bytes.begin(), bytes.end());
}

// A type of nullopt accepts an asset of any type.
std::vector<uint8_t> AssetLibrary::getBytes(const std::string& id) const { return readFile(id, asset(id, std::nullopt)); }

BitmapDataPtr AssetLibrary::getBitmapData(const std::string& id, bool useCache) const {
    // The type check runs on every call, even when the bitmap is then served from the cache.
    const Asset& a = asset(id, AssetType::Image);
    return cached(bitmapCache_, id, useCache, [&] { return BitmapData::decode(readFile(id, a), id); });
}

FontPtr AssetLibrary::getFont(const std::string& id, bool useCache) const {
    const Asset& a = asset(id, AssetType::Font);
    return cached(fontCache_, id, useCache, [&] {
        // The file is opened now, so that a missing font file is reported where it is asked for.
        auto font = std::make_shared<Font>(a.fontName, a.path);
        font->setBytes(Font::holdFile(a.path, maxBytes(a.type), assetWhat(id, name_)));
        return font;
    });
}

SoundPtr AssetLibrary::getSound(const std::string& id, bool useCache) const {
    const Asset& a = asset(id, AssetType::Sound);
    // The cache is keyed by id alone, and Music ids are served here too.
    return cached(soundCache_, id, useCache, [&] { return Sound::fromBytes(readFile(id, a), id); });
}

void AssetLibrary::decodeSounds() const {
    for (const auto& [id, a] : assets_) {
        // Only assets of type Sound are decoded ahead, and ones already cached are skipped. Music
        // assets are not decoded here.
        if (a.type != AssetType::Sound || soundCache_.count(id)) continue;
        try {
            // A sound that fails to decode is not cached, so getSound will read it again.
            soundCache_[id] = Sound::fromBytes(readFile(id, a), id);
        } catch (...) {
            // Met again by getSound, where the game asks for it.
        }
    }
}

std::vector<std::string> AssetLibrary::ids() const {
    std::vector<std::string> out;
    // Reserved to the asset count, with one id pushed per asset.
    out.reserve(assets_.size());
    for (const auto& entry : assets_) out.push_back(entry.first);
    return out;
}

}  // namespace fw
