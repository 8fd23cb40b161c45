#pragma once

#include <string>
#include <vector>

// The story's texts: one event file per chapter, as the game reads them below assets/txt/.
namespace content::game::event {

// An event file: its id in the file list and its events, separated by ":".
struct StoryFile {
    const char* id;
    const char* text;
};

// Each chapter's event file, in story order.
const char* comicStory();
const char* kurokiStory();
const char* sameStory();
const char* brisolStory();

// Every event file in the order of the file list.
std::vector<StoryFile> storyFiles();

// The events of an event file, each trimmed of the blanks and line breaks around it.
std::vector<std::string> storyEvents(const char* text);

}  // namespace content::game::event
