// Whether an assistive technology (a screen reader) is running, as the
// desktop's accessibility bus tells it: the IsEnabled and
// ScreenReaderEnabled properties of org.a11y.Status on the session bus,
// asked and then watched for changes. Spoken directly on the bus's socket,
// so that asking costs no library: most of the time the answer is no.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::a11y {

// The socket a D-Bus address names ("unix:path=..." or
// "unix:abstract=...", the first usable of a ';' list), or none.
struct BusSocket {
  std::string szPath;
  bool fAbstract = false;
};
std::optional<BusSocket> BusSocketOf(std::string_view szAddress);

// One method call as the bus takes it (little-endian), its body a list of
// strings. fNoAutoStart: a service that is not running is not started for it.
std::string MarshalCall(std::uint32_t serial, std::string_view szDestination,
                        std::string_view szPath, std::string_view szInterface,
                        std::string_view szMember, const std::vector<std::string>& args,
                        bool fNoAutoStart);

// What one message from the bus says, as far as the watch needs it.
struct BusMessage {
  std::uint8_t type = 0;  // 2 method return, 3 error, 4 signal
  std::uint32_t replySerial = 0;
  std::string szMember;
  std::optional<bool> fBoolean;  // a reply's body that is one boolean in a variant
};
// The first whole message in buffer: its size and content; 0 while it is
// still incomplete; -1 when buffer holds no message at all.
long ParseMessage(std::string_view buffer, BusMessage* pmsg);

class AtStatus {
 public:
  AtStatus() = default;
  AtStatus(const AtStatus&) = delete;
  AtStatus& operator=(const AtStatus&) = delete;
  ~AtStatus();

  // Connects and asks; false without a session bus. Never blocks on the bus.
  bool Start();
  // The socket to watch for reading while Start held.
  int fd() const { return fd_; }
  // Reads what arrived; true when the socket is still usable.
  bool OnReadable();
  // Whether an assistive technology is running, as last answered.
  bool Enabled() const { return fIsEnabled_ || fScreenReader_; }

 private:
  void Ask();
  void Close();

  int fd_ = -1;
  bool fAuthenticated_ = false;
  std::string szIn_;
  std::uint32_t serial_ = 0;
  std::uint32_t serialIsEnabled_ = 0;
  std::uint32_t serialScreenReader_ = 0;
  bool fIsEnabled_ = false;
  bool fScreenReader_ = false;
};

}  // namespace kelvora::a11y
