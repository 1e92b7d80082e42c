// The lines of `--keys-file`, read in blocks straight from the descriptor,
// so the session can tell when reading would wait for whoever sends them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace keymode {

// Far more than anyone types; a line of digits from /dev/zero or a stray
// binary ends here rather than taking all memory.
inline constexpr std::size_t kMaxKeyLineBytes = std::size_t{1} << 20;

class LineReader {
 public:
  enum class Result {
    Line,     // szLine holds it, without its \n or \r\n
    End,      // no more input
    TooLong,  // longer than kMaxKeyLineBytes
    Failed,   // the input cannot be read: Error() says why
  };

  explicit LineReader(int fd) : fd_(fd), buffer_(kBlockBytes) {}
  Result Next(std::string& szLine);
  int Error() const { return error_; }
  // Nothing is left in the buffer and the descriptor has nothing to read
  // now: the next read would wait.
  bool WouldWait() const;

 private:
  static constexpr std::size_t kBlockBytes = 65536;
  bool Fill();

  int fd_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool fEnd_ = false;
  int error_ = 0;
};

}  // namespace keymode
