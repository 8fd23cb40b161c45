/*
 * Checks how event type text maps to EventType values and how a dispatcher treats the two forms.
 * Known texts map to their enum value and back. Any other text, including case or spacing variants
 * and the empty string, gives EventType::Custom, while the Event keeps its own text. On a
 * dispatcher the enum and its text name one registration, custom types stay apart by their text,
 * and EventType::Custom matches none of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/events/EventDispatcher.h"
#include "fw/events/EventType.h"

using namespace fw;

TEST(EventType, TextsBecomeTypesAndOtherTextsStayCustom) {
    struct Case { const char* text; EventType type; };
    for (const Case& c : {Case{"click", EventType::Click}, Case{"enterFrame", EventType::EnterFrame},
                          Case{"soundComplete", EventType::SoundComplete}, Case{"uncaughtError", EventType::UncaughtError},
                          Case{"timerComplete", EventType::TimerComplete}}) {
        EXPECT_EQ(eventTypeFromName(c.text), c.type) << c.text;
        EXPECT_EQ(eventTypeName(c.type), c.text);
    }
    for (const char* custom : {"", "Click", "click ", "pieceDropped"})
        EXPECT_EQ(eventTypeFromName(custom), EventType::Custom) << custom;
    // Custom has no text of its own, so its name is the empty string.
    EXPECT_EQ(eventTypeName(EventType::Custom), "");

    // An event made from text gets its enum, and one made from the enum gets its text.
    EXPECT_EQ(Event(MouseEvent::CLICK).eventType(), EventType::Click);
    EXPECT_EQ(Event(EventType::Click).type(), "click");
    Event custom("pieceDropped");
    EXPECT_EQ(custom.eventType(), EventType::Custom);
    EXPECT_EQ(custom.type(), "pieceDropped");
}

TEST(EventType, TextAndEnumNameTheSameRegistrationsAndCustomTypesKeepTheirText) {
    auto d = EventDispatcher::create();
    std::vector<std::string> heard;
    Listener onClick([&](Event& e) { heard.push_back("click:" + e.type()); });
    Listener onA([&](Event& e) { heard.push_back("a:" + e.type()); });
    Listener onB([&](Event& e) { heard.push_back("b:" + e.type()); });
    d->addEventListener("click", onClick);
    d->addEventListener(EventType::Click, onClick);  // the same registration: kept once
    d->addEventListener("pieceDropped", onA);
    d->addEventListener("pieceLifted", onB);
    EXPECT_TRUE(d->hasEventListener(EventType::Click));
    EXPECT_FALSE(d->hasEventListener("Click"));
    // Custom matches nothing, though two custom texts are registered, so a custom type can only be
    // asked for by its text.
    EXPECT_FALSE(d->hasEventListener(EventType::Custom));

    Event click(EventType::Click), dropped("pieceDropped"), lifted("pieceLifted"), other("pieceTurned");
    // other has no listener, so dispatching it adds nothing to heard.
    for (Event* e : {&click, &dropped, &lifted, &other}) d->dispatchEvent(*e);
    // onClick is heard once though it was added twice, so the two calls made a single
    // registration.
    EXPECT_EQ(heard, (std::vector<std::string>{"click:click", "a:pieceDropped", "b:pieceLifted"}));

    // Removing by the enum also undoes the registration made by text, as the check on "click"
    // below shows.
    d->removeEventListener(EventType::Click, onClick);
    d->removeEventListener("pieceDropped", onA);
    EXPECT_FALSE(d->hasEventListener("click"));
    EXPECT_FALSE(d->hasEventListener("pieceDropped"));
    EXPECT_TRUE(d->hasEventListener("pieceLifted"));
}
