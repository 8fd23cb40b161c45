#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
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

// A value given for an attribute by name (configuration, command line): none, a flag, a
// number or text. Text is converted to the attribute's type: "true"/"false"/"1"/"0" for
// flags, decimal or "0x" hexadecimal for integers.
using AttributeValue = std::variant<std::monostate, bool, double, std::string>;

enum class AttributeResult { Set, UnknownName, BadValue };

// Sets one attribute by its name. "parameters" and "context" are records and take no single
// value. A value that does not fit the attribute's type leaves the attribute unchanged.
AttributeResult setWindowAttribute(WindowAttributes& attributes, std::string_view name, const AttributeValue& value);
AttributeResult setContextAttribute(ContextAttributes& attributes, std::string_view name, const AttributeValue& value);
bool isWindowAttribute(std::string_view name);
bool isContextAttribute(std::string_view name);

// The value as text (a number without a fraction prints as an integer); nothing for none.
std::optional<std::string> attributeValueText(const AttributeValue& value);
// The value as a reader sees it in a trace line: none, true, 60, "text".
std::string describeAttributeValue(const AttributeValue& value);

}  // namespace fw
