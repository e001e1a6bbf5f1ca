// The picture of a picture key as a bitmap, its transparent pixels filled with the key face.
#pragma once

#include <string_view>

#include <windows.h>

namespace zh958r::win32 {

class KeyPicture {
public:
  explicit KeyPicture(std::string_view pictureName);
  ~KeyPicture();
  KeyPicture(const KeyPicture&) = delete;
  KeyPicture& operator=(const KeyPicture&) = delete;

  // Draws an owner-drawn key: the picture over the whole key, shifted by one pixel while the
  // key is held down, with a focus frame `focusInset` pixels inside while it has the focus.
  void draw(const DRAWITEMSTRUCT& item, int focusInset) const;

private:
  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

} // namespace zh958r::win32
