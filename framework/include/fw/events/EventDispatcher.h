#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/events/Event.h"
#include "fw/events/Listener.h"

namespace fw {

// Holds listeners by event type and dispatches events to them. Objects that dispatch are
// owned by shared_ptr, and can only be made so (each kind's create()): dispatch keeps them
// and their ancestors alive while their listeners run.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    static std::shared_ptr<EventDispatcher> create() { return makeShared<EventDispatcher>(); }
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Registering an equal listener for the same type and phase again changes nothing. A type
    // is named by its text ("click") or its EventType; both name the same registrations.
    void addEventListener(const std::string& type, Listener listener, bool useCapture = false, int priority = 0);
    void addEventListener(EventType type, Listener listener, bool useCapture = false, int priority = 0);
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
    void removeEventListener(EventType type, const Listener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    bool hasEventListener(EventType type) const;
    // True when this object or an ancestor listens for the type.
    virtual bool willTrigger(const std::string& type) const { return hasEventListener(type); }

    // Dispatches on this object, with capture and bubbling through its ancestors when it is
    // on a display list. Returns false when a cancelable event was prevented.
    virtual bool dispatchEvent(Event& event);

protected:
    EventDispatcher() = default;

    // A T (a dispatcher kind with protected constructors) in a shared_ptr.
    template <class T, class... A>
    static std::shared_ptr<T> makeShared(A&&... args) {
        struct Shared final : T {
            explicit Shared(A&&... a) : T(std::forward<A>(a)...) {}
        };
        return std::make_shared<Shared>(std::forward<A>(args)...);
    }

    // The chain of ancestors for capture and bubbling, nearest first; display objects override.
    virtual void collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>& out) const { (void)out; }
    // Runs this object's listeners for one phase.
    void invokeListeners(Event& event, EventPhase phase, bool capture);

    static void beginDispatch(Event& event, const std::shared_ptr<EventDispatcher>& target);

private:
    struct Entry {
        Listener listener;
        bool useCapture;
        int priority;
        std::shared_ptr<bool> alive;  // cleared on removal so a snapshot skips it
    };
    // A listened type: the enum, and the text for a custom one.
    struct Key {
        EventType type;
        std::string custom;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const std::string& type);
    static Key keyOf(EventType type) { return {type, {}}; }
    void add(Key key, Listener listener, bool useCapture, int priority);
    void remove(const Key& key, const Listener& listener, bool useCapture);
    const std::vector<Entry>* find(const Key& key) const;
    // Few types per object: a short list compares enums faster than a map hashes texts.
    std::vector<std::pair<Key, std::vector<Entry>>> listeners_;
};

}  // namespace fw
