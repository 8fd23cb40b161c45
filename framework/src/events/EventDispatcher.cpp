/*
 * Keeps listeners per event type and runs them in capture, target and bubble phases. Listeners
 * live in a vector of key and list pairs that is searched linearly. A key is the EventType, plus
 * the name for custom types. Each list is ordered by falling priority, and each entry shares an
 * alive flag, so a removal during dispatch silences a listener already copied into a snapshot.
 * dispatchEvent runs capture listeners from the outermost ancestor inwards, then the target's own,
 * then bubbles back out if the event bubbles.
 */
#include "fw/events/EventDispatcher.h"

#include <algorithm>

#include "fw/core/Pass.h"

namespace fw {

EventDispatcher::Key EventDispatcher::keyOf(const std::string& type) {
    EventType t = eventTypeFromName(type);
    // Only custom keys keep the name, so two custom types stay apart while a known type matches
    // whether it was given by name or by enum.
    return {t, t == EventType::Custom ? type : std::string()};
}

void EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture, int priority) {
    add(keyOf(type), std::move(listener), useCapture, priority);
}

void EventDispatcher::addEventListener(EventType type, Listener listener, bool useCapture, int priority) {
    add(keyOf(type), std::move(listener), useCapture, priority);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
    remove(keyOf(type), listener, useCapture);
}

void EventDispatcher::removeEventListener(EventType type, const Listener& listener, bool useCapture) {
    remove(keyOf(type), listener, useCapture);
}

bool EventDispatcher::hasEventListener(const std::string& type) const { return find(keyOf(type)) != nullptr; }

bool EventDispatcher::hasEventListener(EventType type) const { return find(keyOf(type)) != nullptr; }

const std::vector<EventDispatcher::Entry>* EventDispatcher::find(const Key& key) const {
    for (const auto& [k, list] : listeners_)
        if (k == key) return list.empty() ? nullptr : &list;
    return nullptr;
}

void EventDispatcher::add(Key key, Listener listener, bool useCapture, int priority) {
    if (!listener) return;
    auto slot = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& p) { return p.first == key; });
    if (slot == listeners_.end()) slot = listeners_.insert(listeners_.end(), {std::move(key), {}});
    auto& list = slot->second;
    // A repeat of the same listener and capture flag is ignored and keeps its first priority; the
    // same function with the other flag registers separately.
    for (auto& e : list)
        if (e.useCapture == useCapture && e.listener == listener) return;
    Entry entry{std::move(listener), useCapture, priority, std::make_shared<bool>(true)};
    // Higher priority first; equal priorities keep the order of registration.
    auto pos = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.priority < priority; });
    list.insert(pos, std::move(entry));
    if (key.type == EventType::EnterFrame) bumpEnterFrameListenersRevision();
}

void EventDispatcher::remove(const Key& key, const Listener& listener, bool useCapture) {
    auto slot = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& p) { return p.first == key; });
    if (slot == listeners_.end()) return;
    auto& list = slot->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if (e->useCapture == useCapture && e->listener == listener) {
            *e->alive = false;
            list.erase(e);
            if (key.type == EventType::EnterFrame) bumpEnterFrameListenersRevision();
            break;
        }
    }
    // Empty lists are dropped so no stale slot lingers for later lookups.
    if (list.empty()) listeners_.erase(slot);
}

void EventDispatcher::invokeListeners(Event& event, EventPhase phase, bool capture) {
    const Key key = event.kind_ == EventType::Custom ? Key{EventType::Custom, event.custom_} : keyOf(event.kind_);
    const std::vector<Entry>* list = find(key);
    if (!list) return;
    // A snapshot: handlers may add or remove listeners while we run.
    std::vector<Entry> snapshot;
    for (auto& e : *list)
        if (e.useCapture == capture) snapshot.push_back(e);
    if (snapshot.empty()) return;
    event.phase_ = phase;
    event.currentTarget_ = weak_from_this();
    event.currentTargetRaw_ = this;
    for (auto& e : snapshot) {
        // Only stopImmediatePropagation ends this loop; plain stopPropagation lets this object's
        // remaining listeners run and is checked between objects.
        if (!*e.alive) continue;
        e.listener(event);
        if (event.stoppedImmediate_) break;
    }
}

void EventDispatcher::beginDispatch(Event& event, const std::shared_ptr<EventDispatcher>& target) {
    // Sets the target and clears the stop flags, as dispatchEvent does, without running any
    // listener.
    event.target_ = target;
    event.stopped_ = event.stoppedImmediate_ = false;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // Keep this object and its ancestors alive while their handlers run.
    std::shared_ptr<EventDispatcher> self = weak_from_this().lock();
    event.target_ = self;
    event.stopped_ = event.stoppedImmediate_ = false;
    std::vector<std::shared_ptr<EventDispatcher>> chain;
    // Capture walks the chain from its end and bubbling from its start, so the chain must hold the
    // nearest ancestor first.
    collectAncestors(chain);

    for (auto it = chain.rbegin(); it != chain.rend() && !event.stopped_; ++it)
        (*it)->invokeListeners(event, EventPhase::Capturing, true);
    if (!event.stopped_) invokeListeners(event, EventPhase::AtTarget, false);
    if (event.bubbles())
        for (auto it = chain.begin(); it != chain.end() && !event.stopped_; ++it)
            (*it)->invokeListeners(event, EventPhase::Bubbling, false);

    // Clearing these stops a kept event from holding the last object or looking mid-dispatch.
    event.phase_ = EventPhase::None;
    event.currentTarget_.reset();
    event.currentTargetRaw_ = nullptr;
    // False when a listener prevented the default action.
    return !event.isDefaultPrevented();
}

}  // namespace fw
