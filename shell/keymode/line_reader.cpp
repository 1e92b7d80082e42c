/*
 * Cuts the bytes of a descriptor into lines. Next takes them from between begin_ and end_ and
 * calls Fill when the two meet, so a line may span several blocks.
 */
#include "line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace keymode {

bool LineReader::Fill() {
  begin_ = end_ = 0;
  while (!fEnd_) {
    const ssize_t n = read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      end_ = static_cast<std::size_t>(n);
      return true;
    }
    // An interrupted read is tried again; any other error ends the input for good, as its real end
    // does.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    fEnd_ = true;
  }
  return false;
}

LineReader::Result LineReader::Next(std::string& szLine) {
  szLine.clear();
  bool fAny = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) {
      // A failed read drops the part of a line already gathered, while a last line without a
      // newline still counts.
      if (error_ != 0) return Result::Failed;
      return fAny ? Result::Line : Result::End;
    }
    fAny = true;
    const auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(begin_);
    const auto last = buffer_.begin() + static_cast<std::ptrdiff_t>(end_);
    const auto newline = std::find(first, last, '\n');
    // Tested before the append, so szLine never grows past the limit.
    if (szLine.size() + static_cast<std::size_t>(newline - first) > kMaxKeyLineBytes) {
      return Result::TooLong;
    }
    szLine.append(first, newline);
    begin_ = static_cast<std::size_t>(newline - buffer_.begin());
    if (newline != last) {
      ++begin_;
      // Looked for in the joined line, since the \r may have ended the block before.
      if (szLine.ends_with('\r')) szLine.pop_back();
      return Result::Line;
    }
  }
}

bool LineReader::WouldWait() const {
  if (begin_ != end_ || fEnd_) return false;
  pollfd pfd{fd_, POLLIN, 0};
  // The timeout of 0 keeps poll from blocking; a hang-up counts as ready, as a read then returns
  // at once.
  return poll(&pfd, 1, 0) == 0;
}

}  // namespace keymode
