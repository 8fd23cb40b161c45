#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "fw/events/Event.h"

namespace fw {

// An event handler with an identity that can be compared, so that registering the same
// handler twice keeps one registration and removing it finds it again.
//   Listener::method(this, &Main::onClick)  - identity: the object and the member function
//   Listener(fn)                             - identity: this Listener value (copies share it)
class Listener {
public:
    Listener() = default;

    // A closure: each constructed Listener is a distinct identity; keep it to remove it later.
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Listener> &&
                                       std::is_invocable_v<F&, Event&>>>
    Listener(F&& fn) : fn_(std::forward<F>(fn)), token_(std::make_shared<char>(0)) {}

    // A closure taking a derived event type (MouseEvent&, TimerEvent&...).
    template <class E, class F>
    static Listener of(F&& fn) {
        Listener l;
        l.fn_ = [f = std::forward<F>(fn)](Event& e) mutable { f(static_cast<E&>(e)); };
        l.token_ = std::make_shared<char>(0);
        return l;
    }

    // A member function of an object; equal to any other Listener of the same object and member.
    template <class T, class E>
    static Listener method(T* object, void (T::*member)(E&)) {
        static_assert(std::is_base_of_v<Event, E>, "handler must take an Event or a subclass");
        Listener l;
        l.fn_ = [object, member](Event& e) { (object->*member)(static_cast<E&>(e)); };
        l.object_ = object;
        static_assert(sizeof(member) <= sizeof(l.memberKey_));
        std::memcpy(l.memberKey_, &member, sizeof(member));
        l.memberKeySize_ = sizeof(member);
        return l;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()(Event& e) const { fn_(e); }

    bool operator==(const Listener& o) const {
        if (token_ || o.token_) return token_ == o.token_;
        return object_ == o.object_ && memberKeySize_ == o.memberKeySize_ &&
               std::memcmp(memberKey_, o.memberKey_, memberKeySize_) == 0;
    }

private:
    std::function<void(Event&)> fn_;
    std::shared_ptr<char> token_;
    const void* object_ = nullptr;
    unsigned char memberKey_[32] = {};
    std::size_t memberKeySize_ = 0;
};

}  // namespace fw
