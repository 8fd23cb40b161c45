/*
 * Converts three display enumerations to and from their text names through fixed tables. Each
 * public function reads one table and hands the lookup to the shared enumFromName or enumName
 * helper. Supporting a new value therefore means adding a row to its table and raising that
 * table's count.
 */
#include "fw/display/Modes.h"

#include "fw/core/EnumNames.h"

namespace fw {

namespace {

// The template count, 15, is the number of rows listed below, so a new blend mode needs both a row
// and a larger count.
constexpr EnumNames<BlendMode, 15> kBlendModes{{
    {BlendMode::Normal, "normal"}, {BlendMode::Layer, "layer"}, {BlendMode::Multiply, "multiply"},
    {BlendMode::Screen, "screen"}, {BlendMode::Lighten, "lighten"}, {BlendMode::Darken, "darken"},
    {BlendMode::Difference, "difference"}, {BlendMode::Add, "add"}, {BlendMode::Subtract, "subtract"},
    {BlendMode::Invert, "invert"}, {BlendMode::Alpha, "alpha"}, {BlendMode::Erase, "erase"},
    {BlendMode::Overlay, "overlay"}, {BlendMode::HardLight, "hardlight"}, {BlendMode::Shader, "shader"},
}};

constexpr EnumNames<PixelSnapping, 3> kPixelSnappings{{
    {PixelSnapping::Never, "never"}, {PixelSnapping::Always, "always"}, {PixelSnapping::Auto, "auto"},
}};

// The two full-screen names are camel case ("fullScreen"), unlike the all-lower-case blend-mode
// and snapping names above.
constexpr EnumNames<StageDisplayState, 3> kStageDisplayStates{{
    {StageDisplayState::Normal, "normal"},
    {StageDisplayState::FullScreen, "fullScreen"},
    {StageDisplayState::FullScreenInteractive, "fullScreenInteractive"},
}};

}  // namespace

// Text that matches no row gives an empty optional rather than a default mode, so each caller
// decides how to treat an unknown name.
std::optional<BlendMode> blendModeFromName(std::string_view text) { return enumFromName(kBlendModes, text); }
std::string_view blendModeName(BlendMode mode) { return enumName(kBlendModes, mode); }

std::optional<PixelSnapping> pixelSnappingFromName(std::string_view text) {
    return enumFromName(kPixelSnappings, text);
}
std::string_view pixelSnappingName(PixelSnapping mode) { return enumName(kPixelSnappings, mode); }

std::optional<StageDisplayState> stageDisplayStateFromName(std::string_view text) {
    return enumFromName(kStageDisplayStates, text);
}
std::string_view stageDisplayStateName(StageDisplayState state) { return enumName(kStageDisplayStates, state); }

}  // namespace fw
