// The shell's display-object services: children of clips and sprites found by name or index
// as a given kind, new symbol instances of the game's libraries, and the buttons, texts and
// bitmap sprites that the shell builds in code. The scenes call these by name.
#include "fw/assets/AssetLibrary.h"
#include "Main.h"
#include "fw/assets/Assets.h"
#include "fw/display/Stage.h"
#include "shell/Main.h"

namespace {

// The first child of that name as kind T: null when there is none (or no parent), "Invalid
// Cast" when it is of another kind.
template <class T>
std::shared_ptr<T> childAs(const fw::DisplayObjectContainer* parent, const std::string& name) {
    if (!parent) return nullptr;
    return fw::as<T>(parent->getChildByName(name));
}

// Takes the child at index out of its parent into a new sprite of its own.
fw::SpritePtr wrapChildAt(const fw::DisplayObjectContainer* parent, int index, bool cached) {
    if (!parent) return nullptr;
    auto child = parent->getChildAt(index);
    if (!child) return nullptr;
    auto sprite = fw::Sprite::create();
    sprite->setCacheAsBitmap(cached);
    sprite->addChild(child);
    return sprite;
}

// The frames a three-frame button clip shows: up, over and down. The listeners are shared by
// every such clip, so that making a clip a button twice keeps one registration each.
void showButtonFrame(fw::MouseEvent& event, int frame) {
    if (auto clip = std::dynamic_pointer_cast<fw::MovieClip>(event.currentTarget())) clip->gotoAndStop(frame);
}

const fw::Listener& buttonFrameListener(int frame) {
    static const fw::Listener up = fw::Listener::of<fw::MouseEvent>([](fw::MouseEvent& e) { showButtonFrame(e, 1); });
    static const fw::Listener over = fw::Listener::of<fw::MouseEvent>([](fw::MouseEvent& e) { showButtonFrame(e, 2); });
    static const fw::Listener down = fw::Listener::of<fw::MouseEvent>([](fw::MouseEvent& e) { showButtonFrame(e, 3); });
    return frame == 2 ? over : frame == 3 ? down : up;
}

}  // namespace

// ---- child lookup by name

fw::MovieClipPtr Main::getStageClip(const std::string& name) { return childAs<fw::MovieClip>(_myStage.get(), name); }

fw::MovieClipPtr Main::getClip(const fw::MovieClipPtr& parent, const std::string& name) {
    return childAs<fw::MovieClip>(parent.get(), name);
}

fw::MovieClipPtr Main::getClip4Sprite(const fw::SpritePtr& parent, const std::string& name) {
    return childAs<fw::MovieClip>(parent.get(), name);
}

fw::DisplayObjectPtr Main::getDisplayObject(const fw::MovieClipPtr& parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

fw::SpritePtr Main::getSprite(const fw::MovieClipPtr& parent, const std::string& name) {
    return childAs<fw::Sprite>(parent.get(), name);
}

fw::SpritePtr Main::getSprite4Sprite(const fw::SpritePtr& parent, const std::string& name) {
    return childAs<fw::Sprite>(parent.get(), name);
}

fw::TextFieldPtr Main::getClip2TextF(const fw::MovieClipPtr& parent, const std::string& name) {
    return childAs<fw::TextField>(parent.get(), name);
}

fw::TextFieldPtr Main::getClip2TextF4Sprite(const fw::SpritePtr& parent, const std::string& name) {
    return childAs<fw::TextField>(parent.get(), name);
}

fw::SimpleButtonPtr Main::getClip2Button(const fw::MovieClipPtr& parent, const std::string& name) {
    return childAs<fw::SimpleButton>(parent.get(), name);
}

fw::SimpleButtonPtr Main::getClip2Button4Sprite(const fw::SpritePtr& parent, const std::string& name) {
    return childAs<fw::SimpleButton>(parent.get(), name);
}

fw::SimpleButtonPtr Main::getSimpleButton(const fw::MovieClipPtr& parent, const std::string& name) {
    return childAs<fw::SimpleButton>(parent.get(), name);
}

fw::SimpleButtonPtr Main::getSimpleButton4Sprite(const fw::SpritePtr& parent, const std::string& name) {
    return childAs<fw::SimpleButton>(parent.get(), name);
}

// ---- child lookup by index

fw::SpritePtr Main::getSprite4Index4Sprite(const fw::SpritePtr& parent, int index) {
    if (!parent) return nullptr;
    return fw::as<fw::Sprite>(parent->getChildAt(index));
}

fw::SpritePtr Main::getSprite4Index(const fw::MovieClipPtr& parent, int index) {
    return wrapChildAt(parent.get(), index, true);
}

fw::SpritePtr Main::getSprite2Shape4Index(const fw::MovieClipPtr& parent, int index) {
    return wrapChildAt(parent.get(), index, false);
}

// ---- new symbol instances

fw::MovieClipPtr Main::getClip4ID(const std::string& symbol) { return fw::Assets::getMovieClip(_FlaID + symbol); }

fw::MovieClipPtr Main::getStageClip4EveMap(const std::string& symbol) {
    return fw::Assets::getMovieClip(_FlaID_EveMap + symbol);
}

fw::MovieClipPtr Main::getPazzleMask(const std::string& symbol) {
    auto clip = fw::Assets::getMovieClip(_FlaID_P + symbol);
    clip->setCacheAsBitmap(true);
    return clip;
}

// ---- buttons

fw::SimpleButtonPtr Main::createImageButton(const std::string& name, fw::Listener listener) {
    auto up = fw::Assets::getSymbol(_FlaID + "button_" + name);
    auto over = fw::Assets::getSymbol(_FlaID + "button_" + name + "_over");
    auto down = fw::Assets::getSymbol(_FlaID + "button_" + name + "_out");
    auto hit = fw::Assets::getSymbol(_FlaID + names::shell::kButtonAHit);
    hit->setWidth(up->width());
    hit->setHeight(up->height());
    auto button = fw::SimpleButton::create(up, over, down, hit);
    button->setName(name);
    button->addEventListener(fw::MouseEvent::CLICK, std::move(listener));
    return button;
}

fw::SimpleButtonPtr Main::createHideButton() {
    return fw::as<fw::SimpleButton>(fw::Assets::getSymbol(_FlaID + names::shell::kHideButton));
}

fw::MovieClipPtr Main::createButtonB(const std::string& label) {
    auto clip = fw::Assets::getMovieClip(_FlaID + names::shell::kButtonB);
    if (!label.empty()) {
        if (auto txt = getClip2TextF(clip, names::shell::kButtonBText)) {
            txt->setTextFormat(fw::TextFormat(_font ? std::optional(_font->fontName()) : std::nullopt));
            txt->setText(label);
        }
    }
    return changeButton(clip);
}

fw::SimpleButtonPtr Main::createButton(const std::string& label) {
    auto up = fw::Assets::getSymbol(_FlaID + names::shell::kButtonA);
    auto over = fw::Assets::getSymbol(_FlaID + names::shell::kButtonAOver);
    auto down = fw::Assets::getSymbol(_FlaID + names::shell::kButtonADown);
    auto hit = fw::Assets::getSymbol(_FlaID + names::shell::kButtonAHit);
    if (!label.empty()) {
        auto upClip = fw::as<fw::DisplayObjectContainer>(up);
        auto bounds = upClip->getBounds(upClip.get());
        auto text = createText(label, 30);
        text->setName("label");
        text->setX(bounds.x + (bounds.width - text->width()) / 2);
        text->setY(bounds.y + (bounds.height - text->height()) / 2);
        upClip->addChild(text);
    }
    return fw::SimpleButton::create(up, over, down, hit);
}

void Main::createButton4Stage() {}

fw::MovieClipPtr Main::changeButton(const fw::MovieClipPtr& clip) {
    if (!clip) return clip;
    clip->gotoAndStop(1);
    clip->addEventListener(fw::MouseEvent::MOUSE_OVER, buttonFrameListener(2));
    clip->addEventListener(fw::MouseEvent::MOUSE_DOWN, buttonFrameListener(3));
    clip->addEventListener(fw::MouseEvent::MOUSE_OUT, buttonFrameListener(1));
    clip->addEventListener(fw::MouseEvent::MOUSE_UP, buttonFrameListener(1));
    return clip;
}

// ---- texts and bitmaps

fw::TextFieldPtr Main::createText(const std::string& text, int size) {
    auto field = fw::TextField::create();
    field->setType("dynamic");
    fw::TextFormat format(_font ? std::optional(_font->fontName()) : std::nullopt, size, 0xFFFFFFu);
    // Applied while the field is empty, so that it is the format of the text that follows.
    field->setTextFormat(format);
    field->setText(text);
    return field;
}

fw::SpritePtr Main::createSprite4BitmapData(const fw::BitmapDataPtr& data) {
    auto bitmap = fw::Bitmap::create(data, "auto", true);
    bitmap->setCacheAsBitmap(true);
    auto sprite = fw::Sprite::create();
    sprite->setCacheAsBitmap(true);
    sprite->addChild(bitmap);
    return sprite;
}

// ---- stage

int Main::getStageWidth() { return basic_width; }

int Main::getStageHeight() { return basic_height; }

double Main::getStageMouseX() {
    if (auto* s = stage()) return s->pointerX();
    return mouseX();
}
