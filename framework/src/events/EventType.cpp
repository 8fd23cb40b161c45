/*
 * Maps event types to text names and back with one fixed table; any name missing from the table
 * becomes Custom. A second table of std::string, indexed by enum value, is built once from the
 * first so that names can be returned by reference.
 */
#include "fw/events/EventType.h"

#include <array>
#include <utility>

#include "fw/core/EnumNames.h"

namespace fw {

namespace {

constexpr EnumNames<EventType, 27> kEventTypes{{
    {EventType::Activate, "activate"},
    {EventType::Deactivate, "deactivate"},
    {EventType::Resize, "resize"},
    {EventType::EnterFrame, "enterFrame"},
    {EventType::Added, "added"},
    {EventType::AddedToStage, "addedToStage"},
    {EventType::Removed, "removed"},
    {EventType::RemovedFromStage, "removedFromStage"},
    {EventType::Complete, "complete"},
    {EventType::SoundComplete, "soundComplete"},
    {EventType::Change, "change"},
    {EventType::Click, "click"},
    {EventType::MouseDown, "mouseDown"},
    {EventType::MouseUp, "mouseUp"},
    {EventType::MouseMove, "mouseMove"},
    {EventType::MouseOver, "mouseOver"},
    {EventType::MouseOut, "mouseOut"},
    {EventType::RollOver, "rollOver"},
    {EventType::RollOut, "rollOut"},
    {EventType::RightMouseDown, "rightMouseDown"},
    {EventType::RightMouseUp, "rightMouseUp"},
    {EventType::RightClick, "rightClick"},
    {EventType::Timer, "timer"},
    {EventType::TimerComplete, "timerComplete"},
    {EventType::FullScreen, "fullScreen"},
    {EventType::Progress, "progress"},
    {EventType::UncaughtError, "uncaughtError"},
}};

// The table has one slot per enum value up to UncaughtError; a type without a row keeps an empty
// string.
constexpr size_t kTypeCount = size_t(EventType::UncaughtError) + 1;

// The texts as strings, so that Event::type() can hand out a reference; made once.
const std::array<std::string, kTypeCount>& names() {
    // Built on first call and reused after that.
    static const std::array<std::string, kTypeCount> table = [] {
        std::array<std::string, kTypeCount> t;
        for (const auto& [type, name] : kEventTypes) t[size_t(type)] = std::string(name);
        return t;
    }();
    return table;
}

}  // namespace

EventType eventTypeFromName(std::string_view text) {
    // Unknown text such as "myEvent" gives Custom; the dispatcher then keys listeners on that text
    // itself.
    return enumFromName(kEventTypes, text).value_or(EventType::Custom);
}

const std::string& eventTypeName(EventType type) { return names()[size_t(type)]; }

}  // namespace fw
