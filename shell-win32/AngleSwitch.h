// The angle switch TrackBar1: a common-control track bar with the two positions 0 (radians)
// and 1 (degrees).
//
// The control sizes its thumb from the thumb length, not from its own width: at the default
// length the thumb of a 28-pixel track bar is 11 pixels wide in a 12-pixel channel, so it sits
// in the middle in both positions, and nearly every click lands on it, where it only starts a
// drag. The thumb therefore gets a fixed length that leaves it wholly in one half, and a
// press beside the thumb chooses the position of the half it falls in, anywhere in the
// control, instead of paging only from inside the channel.
#pragma once

#include <optional>

#include <windows.h>

namespace zh958r::win32 {

HWND createAngleSwitch(HWND parent, HMENU id, HINSTANCE instance, DWORD style);

// The thumb for the resolution the control is drawn at; set before the control is sized.
void scaleAngleSwitch(HWND slider, int dpi);

// The position a left press at `point` (client coordinates) chooses, or nothing when it lies
// on the thumb, which the control drags itself.
std::optional<int> angleSwitchPress(HWND slider, POINT point);

} // namespace zh958r::win32
