// Reads the CLIPBOARD selection of an X display as text over a connection and a thread of its
// own. The owner of the clipboard is another program, and it may never answer, answer late or
// die halfway: the caller decides how long it waits, and a read it stops waiting for ends by
// itself on the same deadlines, its late result going nowhere.
#pragma once

#include "SelectionText.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zh958r::qt {

class X11SelectionRead {
public:
  using Clock = std::chrono::steady_clock;

  struct Limits {
    // For the owner to say what it offers and to hand the text over, or to begin an
    // incremental transfer.
    std::chrono::milliseconds answer{300};
    // For each further part of an incremental transfer.
    std::chrono::milliseconds step{300};
    // For the whole transfer: an owner that trickles its parts in does not hold the menu back
    // for longer than this.
    std::chrono::milliseconds total{5000};
    // More than this is not a number anyone pastes; the read gives up instead of filling memory.
    std::size_t maxBytes = 64u << 20;
  };

  // Starts reading the clipboard of `display`. `wake` runs on the reading thread when the read
  // ends, unless this object is gone by then.
  X11SelectionRead(std::string display, Limits limits, std::function<void()> wake);
  // Abandons a read still running: `wake` no longer runs, and nothing touches this object again.
  ~X11SelectionRead();

  X11SelectionRead(const X11SelectionRead&) = delete;
  X11SelectionRead& operator=(const X11SelectionRead&) = delete;

  bool finished() const;
  // The time by which the read ends: the answer limit after the start, and while an incremental
  // transfer goes on, at least the step limit after its latest part, within the total; once the
  // whole text has arrived, none: decoding it needs nothing from the owner, and 16 MiB take a
  // while.
  Clock::time_point deadline() const;
  // The text the read found, as selectionText gives it; nothing when the clipboard offered no
  // text, or did not in time.
  std::optional<std::string> result() const;

  struct Shared;

private:
  std::shared_ptr<Shared> shared_;
};

} // namespace zh958r::qt
