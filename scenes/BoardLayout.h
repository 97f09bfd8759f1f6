#pragma once

/// Where the board sits on the reference canvas (1080 × 1920, portrait): between the top bar and the
/// bottom area with the tabs and the open list.
namespace BoardLayout {
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kTopBarHeight = 200;
inline constexpr float kBottomAreaHeight = 840;

inline constexpr float kCameraSize = 5;  // half the screen height in world units

// Sprites at these scales read as the art was drawn: employees ~190 px, bugs ~80 px, terminals
// ~290 px wide on the reference canvas.
inline constexpr float kTerminalScale = 0.28f;
inline constexpr float kEmployeeColliderSide = 2.2f;   // local units of the 2.56-unit sprite
inline constexpr float kBugColliderSide = 1.0f;        // local units of the 1.28-unit sprite
inline constexpr float kTerminalColliderWidth = 0.8f;  // of the sprite's width and height
inline constexpr float kTerminalColliderHeight = 0.9f;

inline constexpr unsigned kGoldColor = 0xFFC83D;
inline constexpr unsigned kBackgroundColor = 0x1B1F2E;
}  // namespace BoardLayout
