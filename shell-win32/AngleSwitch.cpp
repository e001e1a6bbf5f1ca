#include "AngleSwitch.h"

#include "Dpi.h"
#include "Form.h"

#include <commctrl.h>

namespace zh958r::win32 {

namespace {

// At 96 dpi: a thumb 7 pixels wide and 12 high, with 9 pixels of travel in the 28 × 22
// control, close to the slider of the Qt window.
constexpr int thumbLength = 12;

} // namespace

HWND createAngleSwitch(HWND parent, HMENU id, HINSTANCE instance, DWORD style) {
  // TBS_BOTH: a plain rectangular thumb, centred on the channel, as no ticks point anywhere.
  HWND slider =
      CreateWindowExW(0, TRACKBAR_CLASSW, L"",
                      style | WS_TABSTOP | TBS_HORZ | TBS_NOTICKS | TBS_BOTH | TBS_FIXEDLENGTH, 0,
                      0, 0, 0, parent, id, instance, nullptr);
  const form::SliderRange range = form::angleSwitchRange;
  SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(range.min, range.max));
  SendMessageW(slider, TBM_SETPAGESIZE, 0, 1);
  SendMessageW(slider, TBM_SETPOS, TRUE, range.position);
  return slider;
}

void scaleAngleSwitch(HWND slider, int dpi) {
  SendMessageW(slider, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(Scale{dpi}.px(thumbLength)), 0);
}

std::optional<int> angleSwitchPress(HWND slider, POINT point) {
  RECT thumb{};
  SendMessageW(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  if (PtInRect(&thumb, point)) {
    return std::nullopt;
  }
  RECT client;
  GetClientRect(slider, &client);
  const form::SliderRange range = form::angleSwitchRange;
  return point.x < (client.right - client.left) / 2 ? range.min : range.max;
}

} // namespace zh958r::win32
