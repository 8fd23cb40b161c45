// An asset library or manifest as the registry reads it: parsed, then every symbol it names
// made and sent to each of its frames, as the game would when it shows them.
#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "fw/Error.h"
#include "fw/assets/AssetLibrary.h"
#include "fw/display/MovieClip.h"

namespace {

// Asset paths resolve below the game folder; none is read here, but the reader checks them.
const char* gameDir() {
    const char* dir = std::getenv("FUZZ_GAME_DIR");
    return dir ? dir : ".";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietRuntime();
    const std::string json = fuzz::text(data, size);
    std::shared_ptr<fw::AssetLibrary> library;
    try {
        library = fw::AssetLibrary::parse(json, "fuzz", gameDir(), "fuzz.json");
    } catch (const fw::Error&) {
        return 0;
    }
    // The reader took the text, so it is JSON with a symbols object when it has symbols.
    const auto doc = nlohmann::json::parse(json);
    if (!doc.contains("symbols")) return 0;
    for (auto& [name, def] : doc["symbols"].items()) {
        try {
            auto object = library->createSymbol(name);
            if (auto clip = std::dynamic_pointer_cast<fw::MovieClip>(object)) {
                const int frames = std::min(clip->totalFrames(), 64);
                for (int f = 1; f <= frames; ++f) clip->gotoAndStop(f);
            }
        } catch (const fw::Error&) {
            // A reference to a library that is not loaded, or nesting too deep: refused by name.
        }
    }
    for (auto& id : library->ids()) library->exists(id);
    return 0;
}
