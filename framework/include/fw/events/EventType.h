#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// The event types the framework dispatches. Programs name types by text ("click",
// "enterFrame"); the text becomes one of these once, where it enters, and dispatchers key and
// compare the enum. A text that names none of them is a Custom type, kept with its text.
enum class EventType : uint8_t {
    Custom,
    Activate, Deactivate, Resize, EnterFrame, Added, AddedToStage, Removed, RemovedFromStage, Complete,
    SoundComplete, Change,
    Click, MouseDown, MouseUp, MouseMove, MouseOver, MouseOut, RollOver, RollOut, RightMouseDown, RightMouseUp,
    RightClick,
    Timer, TimerComplete, FullScreen, Progress, UncaughtError,
};

// The type a text names; Custom for any other text.
EventType eventTypeFromName(std::string_view text);
// The text of a type; empty for Custom.
const std::string& eventTypeName(EventType type);

}  // namespace fw
