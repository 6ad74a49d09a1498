#pragma once

namespace rd::SystemOrder {

// The engine systems in the order the frame calls them (Lifecycle.h gives the frame): each
// system registers under its own constant, and EngineTest records the order. Only the systems
// that share a pass are ordered against each other:
//   frame start:   services, pointer, spline motion
//   physics step:  physics
//   end of frame:  pointer, ad overlay, audio, canvas drawing
//   drawing:       render
inline constexpr int kServices = 100;      // the outside services deliver their events
inline constexpr int kPointer = 200;       // the pointer reaches the widgets
inline constexpr int kSplineMotion = 300;  // spline followers move and pose their objects
inline constexpr int kPhysics = 400;       // the physics world steps, its events follow
inline constexpr int kAdOverlay = 500;     // a shown ad's panel counts down and closes
inline constexpr int kAudio = 800;         // the audio clocks advance
inline constexpr int kCanvasDrawing = 890; // the interface lays itself out for drawing
inline constexpr int kRender = 900;        // the frame is drawn

} // namespace rd::SystemOrder
