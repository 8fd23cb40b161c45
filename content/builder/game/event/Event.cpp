// The story's content: its texts and lists, the pictures their headers name, and the event
// scene's symbols.
#include "event/EventNames.h"
#include "game/event/EventContent.h"
#include "library/LibrarySet.h"

namespace content::game {

void writeEvent(const Output& out, LibrarySet& libraries) {
    writeStoryTexts(out);
    writeStoryPictures(out);
    addEventLibrary(libraries[names::event::kLibrary]);
}

}  // namespace content::game
