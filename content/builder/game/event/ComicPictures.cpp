#include "game/event/EventPictures.h"

namespace content::game::event {

std::vector<EventPicture> comicPictures() { return {}; }

}  // namespace content::game::event
