// Ogg Vorbis bytes as the sound assets are read: decoded whole when short, or streamed, the
// way the mixer plays them, up to a few seconds so that a long sound does not stall the run.
#include <vector>

#include "FuzzTarget.h"
#include "fw/Error.h"
#include "fw/media/DecodedSound.h"
#include "fw/media/VorbisReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietRuntime();
    std::shared_ptr<fw::DecodedSound> sound;
    try {
        sound = fw::decodeSound(std::vector<uint8_t>(data, data + size), "fuzz.ogg");
    } catch (const fw::Error&) {
        return 0;
    }
    if (!sound->streamed()) return 0;
    fw::VorbisReader reader(sound->ogg, "fuzz.ogg");
    std::vector<int16_t> out(2 * 4096);
    for (int i = 0; i < 32 && reader.read(out.data(), 4096) > 0; ++i) {
    }
    reader.seek(reader.frames() / 2);
    reader.read(out.data(), 4096);
    return 0;
}
