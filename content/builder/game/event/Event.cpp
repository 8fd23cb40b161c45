// The story's content: its texts and lists, then the pictures their headers name.
#include "game/event/EventContent.h"

namespace content::game {

void writeEvent(const Output& out) {
    writeStoryTexts(out);
    writeStoryPictures(out);
}

}  // namespace content::game
