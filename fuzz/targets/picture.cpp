// Picture bytes as the asset registry decodes them, PNG or JPEG whatever the file is called;
// a decoded picture is read back and copied, as a scene would draw it.
#include "FuzzTarget.h"
#include "fw/Error.h"
#include "fw/display/BitmapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietRuntime();
    fw::BitmapDataPtr bitmap;
    try {
        bitmap = fw::BitmapData::decode(data, size, "fuzz.png");
    } catch (const fw::Error&) {
        return 0;
    }
    volatile uint32_t sink = 0;
    sink = sink + bitmap->getPixel32(0, 0) + bitmap->getPixel32(bitmap->width() - 1, bitmap->height() - 1);
    (void)sink;
    return 0;
}
