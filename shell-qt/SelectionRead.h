// A read of the clipboard from another program, on a thread of its own. The owner of the
// clipboard may never answer, answer late, trickle its text in or die halfway: the read has one
// time limit for the whole of it, the caller waits no longer than that, and a read the caller
// stops waiting for ends by itself on the same limit, its late result going nowhere.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zh958r::qt {

class SelectionRead {
public:
  using Clock = std::chrono::steady_clock;
  struct Shared;

  // What the reading thread knows of its read.
  class Progress {
  public:
    explicit Progress(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    // When the reading thread is to give up waiting for the owner.
    Clock::time_point deadline() const;
    // All bytes are in: what is left is work of this process alone, which no deadline cuts.
    void received() const;

  private:
    std::shared_ptr<Shared> shared_;
  };

  // Reads until the text is in or progress.deadline() has passed; nothing when the clipboard
  // offered no text, or not in time.
  using Work = std::function<std::optional<std::string>(const Progress& progress)>;

  // Starts `work` on a thread of its own, with `limit` for all it waits for. `wake` runs on that
  // thread when the work ends, unless this object is gone by then.
  SelectionRead(std::chrono::milliseconds limit, Work work, std::function<void()> wake);
  // Abandons a read still running: `wake` no longer runs, and nothing touches this object again.
  ~SelectionRead();

  SelectionRead(const SelectionRead&) = delete;
  SelectionRead& operator=(const SelectionRead&) = delete;

  bool finished() const;
  // The limit after the start; once the whole text has arrived, none: decoding it needs nothing
  // from the owner, and 16 MiB take a while.
  Clock::time_point deadline() const;
  // What the work returned; nothing while it runs.
  std::optional<std::string> result() const;

private:
  std::shared_ptr<Shared> shared_;
};

// The longest the context menu waits for the clipboard's owner: the menu is open within 0.3 s
// of the click, whatever the owner does, with the rest left to the window.
inline constexpr std::chrono::milliseconds selectionTimeLimit{250};

// More than this is not a number anyone pastes; a read gives up instead of filling memory.
inline constexpr std::size_t maxSelectionBytes = std::size_t{64} << 20;

} // namespace zh958r::qt
