// The story's text assets: the event files of the four chapters, the list that orders them
// and the list of maps their events are set on.
#include "game/event/StoryTexts.h"

#include <string>

#include "game/event/EventContent.h"

namespace content {

namespace game::event {

namespace {

// "id/columns/rows:title", from left to right on the event map.
constexpr const char* kMaps = R"maps(1/2/2:湖の町
2/4/3:時計塔の広場
3/6/4:黒木の森
4/7/5:鮫の入り江
5/8/6:ブリソル城)maps";

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::vector<StoryFile> storyFiles() {
    return {{"comic", comicStory()}, {"c_kuroki", kurokiStory()}, {"c_same", sameStory()},
            {"e_brisol", brisolStory()}};
}

std::vector<std::string> storyEvents(const char* text) {
    std::vector<std::string> events;
    std::string all = text;
    size_t start = 0;
    while (true) {
        size_t end = all.find(':', start);
        std::string event = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t first = 0, last = event.size();
        while (first < last && isBlank(event[first])) ++first;
        while (last > first && isBlank(event[last - 1])) --last;
        events.push_back(event.substr(first, last - first));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return events;
}

}  // namespace game::event

void game::writeStoryTexts(const Output& out) {
    // One event file id a line. The game reads every line as an id, so the list ends without
    // a line break.
    std::string fileList;
    for (const auto& file : game::event::storyFiles()) {
        if (!fileList.empty()) fileList += '\n';
        fileList += file.id;
        out.write("assets/txt/" + std::string(file.id) + ".dat", std::string(file.text));
    }
    out.write("assets/txt/filelist.dat", fileList);
    out.write("assets/txt/map.dat", std::string(game::event::kMaps));
}

}  // namespace content
