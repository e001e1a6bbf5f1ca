// The system clipboard as the context menu uses it: Unicode text, which Windows also offers
// to and takes from 8-bit programs in their code page.
#pragma once

#include "Controller.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

namespace zh958r::win32 {

// What the clipboard offers as text now, opened on behalf of `owner`; busy when another
// program holds it open.
ClipboardContent readClipboardText(HWND owner);

// Puts `utf8` on the clipboard as text. Does nothing when the clipboard cannot be opened or
// no memory block can be had.
void writeClipboardText(HWND owner, std::string_view utf8);

// Reads the clipboard on a thread of its own, for the window's thread to wait on for a
// bounded time only. Reading text another program put on the clipboard asks that program for
// it (under wine: an X11 program converts its selection), and a program that answers late or
// never would otherwise hold up the window for as long as the system waits for it.
class ClipboardReader final : public window::Clipboard {
public:
  // The window given by setWindow writes the clipboard and is posted `endedMessage` when a
  // reading ends; a reading that has not ended within `patience` offers no text.
  ClipboardReader(UINT endedMessage, std::chrono::milliseconds patience);
  ~ClipboardReader();
  ClipboardReader(const ClipboardReader&) = delete;
  ClipboardReader& operator=(const ClipboardReader&) = delete;

  // What the clipboard offers, if reading it ends within the patience; offering no text when
  // it does not. While it waits the window's thread still paints and answers messages sent to
  // it (other programs' and the system's), but takes no input.
  ClipboardContent read() override;

  // Puts `utf8` on the clipboard: at once, or when a reading that still holds the clipboard
  // open ends (writing needs no answer from the program whose text it replaces).
  void write(const std::string& utf8) override;

  // The window that reads and writes, once it exists; before any read or write.
  void setWindow(HWND window) { window_ = window; }

  // The window received `endedMessage`.
  void readingEnded();

private:
  struct Reading; // shared with the thread that reads; it outlives the reader if it must

  void settle();

  HWND window_ = nullptr;
  UINT endedMessage_;
  std::chrono::milliseconds patience_;
  std::shared_ptr<Reading> current_; // the last reading started, while it may still run
  std::optional<std::string> pendingWrite_;
};

} // namespace zh958r::win32
