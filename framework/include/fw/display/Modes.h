#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fw {

// How a display object is composited over what lies under it. The renderer draws Layer (a
// group composited as one) and Normal; the other modes are kept and drawn as Normal.
enum class BlendMode : uint8_t { Normal, Layer, Multiply, Screen, Lighten, Darken, Difference, Add, Subtract, Invert,
                                 Alpha, Erase, Overlay, HardLight, Shader };
std::optional<BlendMode> blendModeFromName(std::string_view text);
std::string_view blendModeName(BlendMode mode);

// Whether a bitmap is snapped to whole pixels.
enum class PixelSnapping : uint8_t { Never, Always, Auto };
std::optional<PixelSnapping> pixelSnappingFromName(std::string_view text);
std::string_view pixelSnappingName(PixelSnapping mode);

// The stage's window state.
enum class StageDisplayState : uint8_t { Normal, FullScreen, FullScreenInteractive };
std::optional<StageDisplayState> stageDisplayStateFromName(std::string_view text);
std::string_view stageDisplayStateName(StageDisplayState state);

}  // namespace fw
