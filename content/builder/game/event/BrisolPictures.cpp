#include "game/event/EventPictures.h"

namespace content::game::event {

std::vector<EventPicture> brisolPictures() { return {}; }

}  // namespace content::game::event
