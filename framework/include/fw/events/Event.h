/*
 * Defines the event objects that dispatchers pass to listeners. A base Event holds its type as an
 * EventType and keeps the text only for custom types, along with its bubbling, cancel and stop
 * flags. Subclasses add the data of mouse, timer, full-screen, progress and uncaught-error events.
 * EventDispatcher is a friend, so it alone outside the class can write the phase, the targets and
 * the stop flags. Listeners act through stopPropagation, stopImmediatePropagation and
 * preventDefault. The string constants are the texts programs use to name types.
 */
#pragma once

#include <memory>
#include <string>

#include "fw/events/EventType.h"

namespace fw {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    // Type names the framework dispatches (their EventType values name them too).
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* CHANGE = "change";

    // The text is looked up once: a known name such as "click" becomes its EventType and custom_
    // stays empty, while any other text becomes Custom and is kept in custom_ so that type() can
    // return it.
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : kind_(eventTypeFromName(type)), bubbles_(bubbles), cancelable_(cancelable) {
        // The text is moved only here, in the body, after the member initialisers have already
        // read it.
        if (kind_ == EventType::Custom) custom_ = std::move(type);
    }
    explicit Event(EventType type, bool bubbles = false, bool cancelable = false)
        : kind_(type), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    // The type's text; for a custom type, the text it was made with.
    const std::string& type() const { return kind_ == EventType::Custom ? custom_ : eventTypeName(kind_); }
    EventType eventType() const { return kind_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventPhase eventPhase() const { return phase_; }

    // The object the event was dispatched on, and the one whose listener runs now.
    std::shared_ptr<EventDispatcher> target() const { return target_.lock(); }
    std::shared_ptr<EventDispatcher> currentTarget() const { return currentTarget_.lock(); }
    // Set alongside the weak pointer, so a listener can read its current target without locking;
    // it is null until a dispatch sets it.
    EventDispatcher* currentTargetPtr() const { return currentTargetRaw_; }

    void stopPropagation() { stopped_ = true; }
    // Sets both flags, so everything stopPropagation stops is stopped here too.
    void stopImmediatePropagation() { stopped_ = stoppedImmediate_ = true; }
    // Does nothing on an event made not cancelable, so isDefaultPrevented stays false and
    // dispatchEvent cannot report such an event as prevented.
    void preventDefault() { if (cancelable_) defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    friend class EventDispatcher;
    EventType kind_;
    std::string custom_;  // the text of a Custom type
    bool bubbles_;
    bool cancelable_;
    EventPhase phase_ = EventPhase::None;
    // Weak, so an event kept after dispatch does not keep its target alive; target() returns null
    // once the target is gone.
    std::weak_ptr<EventDispatcher> target_;
    std::weak_ptr<EventDispatcher> currentTarget_;
    EventDispatcher* currentTargetRaw_ = nullptr;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    bool defaultPrevented_ = false;
};

class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* RIGHT_CLICK = "rightClick";

    // Neither mouse constructor can make a cancelable event; the type may be given as text or as
    // an EventType, and a known name gives the same eventType() either way.
    MouseEvent(std::string type, bool bubbles, double localX, double localY, double stageX, double stageY,
               bool buttonDown)
        : Event(std::move(type), bubbles), localX(localX), localY(localY), stageX(stageX), stageY(stageY),
          buttonDown(buttonDown) {}
    MouseEvent(EventType type, bool bubbles, double localX, double localY, double stageX, double stageY,
               bool buttonDown)
        : Event(type, bubbles), localX(localX), localY(localY), stageX(stageX), stageY(stageY),
          buttonDown(buttonDown) {}

    double localX, localY;  // in the coordinates of the object under the pointer
    double stageX, stageY;  // in the stage's (window's) coordinates
    bool buttonDown;
};

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    explicit TimerEvent(std::string type) : Event(std::move(type)) {}
    explicit TimerEvent(EventType type) : Event(type) {}
};

class FullScreenEvent : public Event {
public:
    static constexpr const char* FULL_SCREEN = "fullScreen";
    FullScreenEvent(std::string type, bool bubbles, bool cancelable, bool fullScreen, bool interactive)
        : Event(std::move(type), bubbles, cancelable), fullScreen(fullScreen), interactive(interactive) {}
    bool fullScreen;
    bool interactive;
};

class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";
    // Never bubbles or cancels; loaded and total are stored as given, with no check that loaded
    // lies within total.
    ProgressEvent(std::string type, int loaded, int total) : Event(std::move(type)), loaded(loaded), total(total) {}
    int loaded;
    int total;
};

// Dispatched on the stage when an error escapes a handler; cancelling it keeps the loop running.
class UncaughtErrorEvent : public Event {
public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";
    // Always cancelable and never bubbling, so a handler on the stage can call preventDefault to
    // keep the loop running.
    explicit UncaughtErrorEvent(std::string message)
        : Event(EventType::UncaughtError, false, true), message(std::move(message)) {}
    std::string message;
};

}  // namespace fw
