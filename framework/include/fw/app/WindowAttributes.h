#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fw {

// Drawing-context attributes of a window.
struct ContextAttributes {
    int antialiasing = 0;
    int background = 0;  // 0xRRGGBB; black
    int colorDepth = 32;
    bool depth = true;
    bool hardware = true;
    bool stencil = true;
    std::optional<std::string> type;  // none: the framework chooses
    bool vsync = false;
};

// Attributes a window is created from.
struct WindowAttributes {
    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    std::optional<std::string> element;
    double frameRate = 60;
    bool fullscreen = false;
    int height = 0;
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    // Command-line parameters that are not window attributes, in the order they came.
    std::vector<std::pair<std::string, std::string>> parameters;
    bool resizable = true;
    std::string title;
    int width = 0;
    std::optional<int> x;
    std::optional<int> y;
    ContextAttributes context;
};

}  // namespace fw
