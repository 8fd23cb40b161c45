// Moves the keyboard focus of the X display in $DISPLAY, and clicks, for cpu.sh: "away" takes
// the focus from every window (the game sees its window left), "back" gives it to the
// top-level window under the pointer, after the pointer is put in the middle of the screen
// (focus on the pointer's root instead would itself take the focus from a window that holds
// it); "click X Y" presses and releases the left button at window pixels X, Y of that same
// window, held 50 ms, through the XTEST extension, so that the game gets the events a player's mouse
// makes. The pointer is left where it clicked.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The top-level window in the middle of the screen, or None; the pointer is put there.
Window windowInTheMiddle(Display* display) {
    Window root = DefaultRootWindow(display);
    Screen* screen = DefaultScreenOfDisplay(display);
    XWarpPointer(display, None, root, 0, 0, 0, 0, WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2);
    XSync(display, False);
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    return child;
}

}  // namespace

int main(int argc, char** argv) {
    const bool away = argc == 2 && std::strcmp(argv[1], "away") == 0;
    const bool back = argc == 2 && std::strcmp(argv[1], "back") == 0;
    const bool click = argc == 4 && std::strcmp(argv[1], "click") == 0;
    if (!away && !back && !click) {
        std::fprintf(stderr, "usage: x_focus away|back|click X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_focus: no display\n");
        return 1;
    }
    int status = 0;
    if (away) {
        XSetInputFocus(display, None, RevertToNone, CurrentTime);
    } else if (Window window = windowInTheMiddle(display); window == None) {
        std::fprintf(stderr, "x_focus: no window under the pointer\n");
        status = 1;
    } else if (back) {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    } else {
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
            std::fprintf(stderr, "x_focus: the display has no XTEST\n");
            status = 1;
        } else {
            Window child = 0;
            int x = 0, y = 0;
            XTranslateCoordinates(display, window, DefaultRootWindow(display), std::atoi(argv[2]), std::atoi(argv[3]),
                                  &x, &y, &child);
            XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
            XSync(display, False);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XSync(display, False);
            usleep(50000);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
        }
    }
    XSync(display, False);
    XCloseDisplay(display);
    return status;
}
