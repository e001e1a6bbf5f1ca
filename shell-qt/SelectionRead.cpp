#include "SelectionRead.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace zh958r::qt {

// What the caller and the reading thread share; the thread holds it for as long as it runs, so
// that a caller that has given up may go away.
struct SelectionRead::Shared {
  mutable std::mutex mutex;
  std::function<void()> wake; // cleared when the caller gives up
  Clock::time_point deadline;
  bool received = false;
  bool finished = false;
  std::optional<std::string> result;

  Clock::time_point deadlineLocked() const {
    return received ? Clock::time_point::max() : deadline;
  }
};

SelectionRead::Clock::time_point SelectionRead::Progress::deadline() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->deadlineLocked();
}

void SelectionRead::Progress::received() const {
  std::lock_guard lock(shared_->mutex);
  shared_->received = true;
}

namespace {

void run(const SelectionRead::Work& work, const std::shared_ptr<SelectionRead::Shared>& shared) {
  std::optional<std::string> text;
  // An exception leaving a thread ends the program: a text too large for memory is no text.
  try {
    text = work(SelectionRead::Progress(shared));
  } catch (const std::exception&) {
    text.reset();
  }
  std::lock_guard lock(shared->mutex);
  shared->result = std::move(text);
  shared->finished = true;
  if (shared->wake) {
    shared->wake(); // with the mutex held, so that the caller cannot give up halfway through
  }
}

} // namespace

SelectionRead::SelectionRead(std::chrono::milliseconds limit, Work work, std::function<void()> wake)
    : shared_(std::make_shared<Shared>()) {
  shared_->deadline = Clock::now() + limit;
  shared_->wake = std::move(wake);
  try {
    std::thread([work = std::move(work), shared = shared_] { run(work, shared); }).detach();
  } catch (const std::system_error&) {
    // No thread to read with: the clipboard offers nothing this time.
    std::lock_guard lock(shared_->mutex);
    shared_->finished = true;
  }
}

SelectionRead::~SelectionRead() {
  std::lock_guard lock(shared_->mutex);
  shared_->wake = nullptr;
}

bool SelectionRead::finished() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->finished;
}

SelectionRead::Clock::time_point SelectionRead::deadline() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->deadlineLocked();
}

std::optional<std::string> SelectionRead::result() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->result;
}

} // namespace zh958r::qt
