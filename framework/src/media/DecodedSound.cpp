#include "fw/media/DecodedSound.h"

#include "fw/Error.h"
#include "fw/media/VorbisReader.h"

namespace fw {

std::shared_ptr<DecodedSound> decodeSound(std::vector<uint8_t> bytes, const std::string& name) {
    auto file = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    VorbisReader reader(file, name);
    auto sound = std::make_shared<DecodedSound>();
    sound->name = name;
    sound->frames = reader.frames();
    if (sound->frames > DecodedSound::kStreamAboveFrames) {
        // Decode a moment of it now, so that damaged data shows here and not in the middle of a game.
        std::vector<int16_t> probe(2 * 4096);
        reader.read(probe.data(), 4096);
        if (reader.failed()) throw Error("Cannot decode the sound \"" + name + "\": damaged Ogg Vorbis data");
        sound->ogg = std::move(file);
        sound->sourceFrames = reader.sourceFrames();
        return sound;
    }
    sound->pcm.resize(static_cast<size_t>(sound->frames) * 2);
    const int got = reader.read(sound->pcm.data(), static_cast<int>(sound->frames));
    if (reader.failed()) throw Error("Cannot decode the sound \"" + name + "\": damaged Ogg Vorbis data");
    // A file cut short announces more than it holds: keep what is there.
    sound->frames = got;
    sound->pcm.resize(static_cast<size_t>(got) * 2);
    return sound;
}

}  // namespace fw
