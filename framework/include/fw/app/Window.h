#pragma once

#include <string>

#include "fw/app/Loop.h"
#include "fw/app/WindowAttributes.h"
#include "fw/display/Stage.h"

namespace fw {

// The application's window as the program sees it: its stage, title and size. The loop
// and its backend do the work; this only names it.
class Window {
public:
    Window(Loop& loop, WindowAttributes attributes) : loop_(loop), attributes_(std::move(attributes)) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const StagePtr& stage() const { return loop_.stage(); }
    std::string title() const { return loop_.title(); }
    void setTitle(const std::string& title) { loop_.setTitle(title); }
    int width() const { return loop_.backend().windowWidth(); }
    int height() const { return loop_.backend().windowHeight(); }
    bool fullscreen() const { return loop_.backend().fullscreen(); }
    double frameRate() const { return loop_.stage()->frameRate(); }
    // The attributes the window was created from (the command line already applied).
    const WindowAttributes& attributes() const { return attributes_; }

private:
    Loop& loop_;
    WindowAttributes attributes_;
};

}  // namespace fw
