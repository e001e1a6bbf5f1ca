#include "KeyPicture.h"

#include "Pictures.h"
#include "Xpm.h"

#include <cstdint>

namespace zh958r::win32 {

KeyPicture::KeyPicture(std::string_view pictureName) {
  const auto image = form::decodeXpm(form::picture(pictureName));
  if (!image) {
    return;
  }
  width_ = image->width;
  height_ = image->height;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_; // top row first, as in the picture
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap_ == nullptr) {
    return;
  }
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const std::uint32_t faceBgra = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  auto* out = static_cast<std::uint32_t*>(bits);
  for (std::size_t i = 0; i < image->pixels.size(); ++i) {
    const std::uint32_t argb = image->pixels[i];
    // A 32-bit DIB stores blue, green, red, unused: the same order as 0x00RRGGBB in memory.
    out[i] = (argb >> 24) == 0 ? faceBgra : (argb & 0x00FFFFFFu);
  }
}

KeyPicture::~KeyPicture() {
  if (bitmap_ != nullptr) {
    DeleteObject(bitmap_);
  }
}

void KeyPicture::draw(const DRAWITEMSTRUCT& item, int focusInset) const {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  const bool down = (item.itemState & ODS_SELECTED) != 0;
  if (bitmap_ != nullptr) {
    // The picture fills the key. Between 96 and 192 dpi each picture pixel becomes one or two
    // whole screen pixels (nearest pixel, never blended), so the lines stay sharp.
    const int shift = down ? 1 : 0;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap_);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, r.left + shift, r.top + shift, r.right - r.left, r.bottom - r.top, source, 0, 0,
               width_, height_, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }
  if (down) {
    RECT frame = r;
    DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
  }
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = r;
    InflateRect(&focus, -focusInset, -focusInset);
    DrawFocusRect(dc, &focus);
  }
}

} // namespace zh958r::win32
