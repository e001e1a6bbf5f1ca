#include "Clipboard.h"

#include "Text.h"

#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace zh958r::win32 {

namespace {

// Another program holds the clipboard open only for a moment as a rule (under wine its own
// clipboard thread does, each time an X11 program takes the selection): a copy or a reading
// that gave up at the first refusal would be lost for nothing. A clipboard still held after
// 100 ms counts as busy.
bool openClipboard(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) {
      return true;
    }
    Sleep(10);
  }
  return false;
}

} // namespace

ClipboardContent readClipboardText(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    return ClipboardContent::none();
  }
  if (!openClipboard(owner)) {
    return ClipboardContent::busy();
  }
  std::wstring text;
  bool haveText = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // The block may be larger than its text: the text ends at the first zero.
      const SIZE_T capacity = GlobalSize(data) / sizeof(wchar_t);
      std::size_t length = 0;
      while (length < capacity && chars[length] != L'\0') {
        ++length;
      }
      text.assign(chars, length);
      haveText = true;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (!haveText) {
    return ClipboardContent::none();
  }
  return ClipboardContent::of(narrow(text));
}

void writeClipboardText(HWND owner, std::string_view utf8) {
  if (!openClipboard(owner)) {
    return;
  }
  const std::wstring text = widen(utf8);
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block == nullptr) {
    CloseClipboard();
    return;
  }
  if (void* target = GlobalLock(block)) {
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(block);
  } else {
    GlobalFree(block);
    CloseClipboard();
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
    GlobalFree(block); // the clipboard did not take it over
  }
  CloseClipboard();
}

struct ClipboardReader::Reading {
  Reading() : ended(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Reading() {
    if (ended != nullptr) {
      CloseHandle(ended);
    }
  }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  bool hasEnded() const { return WaitForSingleObject(ended, 0) == WAIT_OBJECT_0; }

  HANDLE ended; // set once `content` holds what the reading found
  std::mutex mutex;
  ClipboardContent content;
};

namespace {

using Clock = std::chrono::steady_clock;

// Waits for `event` until `deadline`, painting and taking sent messages meanwhile. Input and
// posted messages stay queued for the loop that follows, so no other handler of the window
// starts in the middle of this one.
bool waitPainting(HANDLE event, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const DWORD timeout = left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
    const DWORD woken = MsgWaitForMultipleObjectsEx(1, &event, timeout, QS_PAINT | QS_SENDMESSAGE,
                                                    MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0) {
      return true;
    }
    if (woken != WAIT_OBJECT_0 + 1) {
      return false; // the deadline, or a failure of the wait
    }
    // Peeking delivers the sent messages; the paint messages it returns are dispatched here.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE)) {
      DispatchMessageW(&msg);
    }
    if (timeout == 0) {
      return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
    }
  }
}

} // namespace

ClipboardReader::ClipboardReader(UINT endedMessage, std::chrono::milliseconds patience)
    : endedMessage_(endedMessage), patience_(patience) {}

// A reading still running keeps its own share of the state it writes, and its window no
// longer exists to be told.
ClipboardReader::~ClipboardReader() = default;

ClipboardContent ClipboardReader::read() {
  const Clock::time_point deadline = Clock::now() + patience_;
  // The last reading, if it is still waiting for the other program, holds the clipboard open.
  if (current_ != nullptr && !waitPainting(current_->ended, deadline)) {
    return ClipboardContent::none();
  }
  settle();

  auto reading = std::make_shared<Reading>();
  if (reading->ended == nullptr) {
    return ClipboardContent::none();
  }
  try {
    std::thread([reading, window = window_, message = endedMessage_] {
      ClipboardContent content = readClipboardText(nullptr);
      {
        const std::lock_guard lock(reading->mutex);
        reading->content = std::move(content);
      }
      SetEvent(reading->ended);
      PostMessageW(window, message, 0, 0);
    }).detach();
  } catch (const std::system_error&) {
    return ClipboardContent::none(); // no thread to be had: as if the clipboard never answered
  }
  current_ = reading;
  if (!waitPainting(reading->ended, deadline)) {
    return ClipboardContent::none(); // what it finds later is dropped
  }
  current_.reset();
  const std::lock_guard lock(reading->mutex);
  return std::move(reading->content);
}

void ClipboardReader::write(const std::string& utf8) {
  settle();
  if (current_ != nullptr) {
    pendingWrite_ = utf8; // a later copy replaces an earlier one still waiting
    return;
  }
  writeClipboardText(window_, utf8);
}

void ClipboardReader::readingEnded() {
  settle();
}

// Forgets a reading that has ended and makes the write that waited for it.
void ClipboardReader::settle() {
  if (current_ == nullptr || !current_->hasEnded()) {
    return;
  }
  current_.reset();
  if (pendingWrite_) {
    writeClipboardText(window_, *pendingWrite_);
    pendingWrite_.reset();
  }
}

} // namespace zh958r::win32
