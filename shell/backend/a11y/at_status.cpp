/*
 * Speaks just enough of the D-Bus wire protocol to learn whether a screen reader runs.
 * AtStatus::Start finds the bus socket, connects and sends the authentication line; from then on
 * OnReadable drives everything from the bytes that arrive: it finishes the handshake, sends the
 * first calls and takes replies and signals out of the input buffer. MarshalCall builds the
 * outgoing messages and ParseMessage reads the incoming ones. A failure closes the socket, and the
 * last answers stay as they were.
 */
#include "at_status.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kelvora::a11y {

namespace {

constexpr std::string_view kStatusInterface = "org.a11y.Status";
constexpr std::uint8_t kMethodCall = 1;
constexpr std::uint8_t kNoAutoStart = 0x2;
// 1 MiB. It caps both the lengths a header may announce and the input kept in szIn_, so a wrong
// length cannot make the buffer grow without end.
constexpr std::uint32_t kMaxMessage = 1u << 20;

// Alignment counts from the start of out, so a piece built in a string of its own must later land
// on a multiple of 8 to stay aligned. With 5 bytes and align 4 it adds 3.
void Pad(std::string& out, std::size_t align) {
  while (out.size() % align != 0) out += '\0';
}

void PutU32(std::string& out, std::uint32_t value) {
  Pad(out, 4);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutString(std::string& out, std::string_view sz) {
  PutU32(out, static_cast<std::uint32_t>(sz.size()));
  out += sz;
  out += '\0';
}

void PutSignature(std::string& out, std::string_view sz) {
  out += static_cast<char>(sz.size());
  out += sz;
  out += '\0';
}

// One header field: its code, then a variant of one string-like type.
void PutField(std::string& out, std::uint8_t code, char type, std::string_view sz) {
  Pad(out, 8);
  out += static_cast<char>(code);
  PutSignature(out, std::string_view(&type, 1));
  if (type == 'g') {
    PutSignature(out, sz);
  } else {
    PutString(out, sz);
  }
}

// Reads the message's numbers in its own byte order.
struct Reader {
  std::string_view data;
  bool fBig = false;
  std::size_t pos = 0;
  // Goes false when a read would pass the end and is not set back, so a caller may check it once
  // after several reads; the failed read itself gives 0 or empty text.
  bool fOk = true;

  void Align(std::size_t align) { pos = (pos + align - 1) / align * align; }
  std::uint8_t Byte() {
    if (pos >= data.size()) {
      fOk = false;
      return 0;
    }
    return static_cast<std::uint8_t>(data[pos++]);
  }
  std::uint32_t U32() {
    Align(4);
    if (pos + 4 > data.size()) {
      fOk = false;
      return 0;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[pos + i]));
      value |= fBig ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    pos += 4;
    return value;
  }
  std::string_view Str(std::size_t len) {
    // The extra byte is the closing zero: it must be there and is stepped over, but is not part of
    // the result.
    if (pos + len + 1 > data.size()) {
      fOk = false;
      return {};
    }
    const std::string_view sz = data.substr(pos, len);
    pos += len + 1;
    return sz;
  }
  std::string_view String() { return Str(U32()); }
  std::string_view Signature() { return Str(Byte()); }
};

}  // namespace

// Splits the list at ';' and each entry at ','; keys other than path and abstract are passed over.
// From "tcp:host=x;unix:path=/run/bus,guid=1" it returns /run/bus, not abstract.
std::optional<BusSocket> BusSocketOf(std::string_view szAddress) {
  while (!szAddress.empty()) {
    const std::size_t end = szAddress.find(';');
    std::string_view entry = szAddress.substr(0, end);
    szAddress = end == std::string_view::npos ? std::string_view{} : szAddress.substr(end + 1);
    if (!entry.starts_with("unix:")) continue;
    entry.remove_prefix(5);
    while (!entry.empty()) {
      const std::size_t comma = entry.find(',');
      const std::string_view pair = entry.substr(0, comma);
      entry = comma == std::string_view::npos ? std::string_view{} : entry.substr(comma + 1);
      for (const bool fAbstract : {false, true}) {
        const std::string_view key = fAbstract ? "abstract=" : "path=";
        if (!pair.starts_with(key) || pair.size() == key.size()) continue;
        // Values are percent-encoded where they hold other bytes.
        std::string szPath;
        const std::string_view value = pair.substr(key.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
          // "%2f" becomes "/": the two digits are read as hexadecimal and i skips them. A '%'
          // without two characters after it is kept as it stands.
          if (value[i] == '%' && i + 2 < value.size()) {
            szPath += static_cast<char>(
                std::strtol(std::string(value.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
          } else {
            szPath += value[i];
          }
        }
        // Leaves room in sun_path for the zero byte before an abstract name or after a path; a
        // name too long is passed over and the search goes on.
        if (szPath.size() < sizeof(sockaddr_un{}.sun_path) - 1) return BusSocket{szPath, fAbstract};
      }
    }
  }
  return std::nullopt;
}

std::string MarshalCall(std::uint32_t serial, std::string_view szDestination,
                        std::string_view szPath, std::string_view szInterface,
                        std::string_view szMember, const std::vector<std::string>& args,
                        bool fNoAutoStart) {
  std::string body;
  for (const std::string& sz : args) PutString(body, sz);

  // Built apart because the length goes in front. The fields land at offset 16 and the body after
  // a Pad to 8, so the alignment inside each piece still holds in the whole message.
  std::string fields;
  PutField(fields, 1, 'o', szPath);
  if (!szInterface.empty()) PutField(fields, 2, 's', szInterface);
  PutField(fields, 3, 's', szMember);
  PutField(fields, 6, 's', szDestination);
  if (!args.empty()) PutField(fields, 8, 'g', std::string(args.size(), 's'));

  std::string out;
  out += 'l';
  out += static_cast<char>(kMethodCall);
  out += static_cast<char>(fNoAutoStart ? kNoAutoStart : 0);
  out += '\1';
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  PutU32(out, serial);
  // The fields array is aligned as its first element, at offset 16.
  PutU32(out, static_cast<std::uint32_t>(fields.size()));
  out += fields;
  Pad(out, 8);
  out += body;
  return out;
}

long ParseMessage(std::string_view buffer, BusMessage* pmsg) {
  if (buffer.size() < 16) return 0;
  if (buffer[0] != 'l' && buffer[0] != 'B') return -1;
  Reader reader{buffer, buffer[0] == 'B', 4};
  const std::uint32_t bodyLen = reader.U32();
  reader.U32();  // serial
  const std::uint32_t fieldsLen = reader.U32();
  if (bodyLen > kMaxMessage || fieldsLen > kMaxMessage) return -1;
  // The end of the fields is rounded up to 8: with 45 bytes of fields, (16 + 45 + 7) / 8 * 8 = 64,
  // so a body of 8 bytes makes 72 in all.
  const std::size_t bodyAt = (16 + fieldsLen + 7) / 8 * 8;
  const std::size_t total = bodyAt + bodyLen;
  if (buffer.size() < total) return 0;

  BusMessage msg;
  msg.type = static_cast<std::uint8_t>(buffer[1]);
  // The view starts at the message's first byte, not at the fields, so that Align counts from the
  // same origin as the sender did.
  Reader fields{buffer.substr(0, 16 + fieldsLen), reader.fBig, 16};
  while (fields.fOk && fields.pos < 16 + fieldsLen) {
    fields.Align(8);
    const std::uint8_t code = fields.Byte();
    const std::string_view sig = fields.Signature();
    if (!fields.fOk || sig.size() != 1) return -1;
    // A value is read even when its code is of no interest, as only that moves pos to the next
    // field. A type not listed here cannot be stepped over, so the message is refused.
    switch (sig[0]) {
      case 'u': {
        const std::uint32_t value = fields.U32();
        if (code == 5) msg.replySerial = value;
        break;
      }
      case 's':
      case 'o': {
        const std::string_view sz = fields.String();
        if (code == 3) msg.szMember = sz;
        break;
      }
      case 'g':
        fields.Signature();
        break;
      default:
        return -1;
    }
  }
  if (!fields.fOk) return -1;
  // A variant holding a boolean takes 8 bytes: the length 1, 'b', a zero, one byte of padding and
  // the 32-bit value.
  if (msg.type == 2 && bodyLen >= 8) {
    Reader body{buffer.substr(bodyAt, bodyLen), reader.fBig, 0};
    if (body.Signature() == "b") msg.fBoolean = body.U32() != 0;
  }
  *pmsg = msg;
  return static_cast<long>(total);
}

AtStatus::~AtStatus() { Close(); }

void AtStatus::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool AtStatus::Start() {
  std::optional<BusSocket> socketPath;
  if (const char* szAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    socketPath = BusSocketOf(szAddress);
  } else if (const char* szRuntime = std::getenv("XDG_RUNTIME_DIR")) {
    // Where a per-user bus listens when no address is set.
    socketPath = BusSocketOf(std::string("unix:path=") + szRuntime + "/bus");
  }
  if (!socketPath) return false;

  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::size_t offset = socketPath->fAbstract ? 1 : 0;
  std::memcpy(addr.sun_path + offset, socketPath->szPath.data(), socketPath->szPath.size());
  // A path is counted with its closing zero, an abstract name with its leading one and no closing
  // one, as each byte counts in an abstract name. A 10-byte name thus adds 11 either way.
  const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                          socketPath->szPath.size() + (offset != 0 ? 0 : 1));
  // A local socket connects at once or not at all.
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&addr), len) != 0 ||
      fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK) != 0) {
    Close();
    return false;
  }
  std::string szUid = std::to_string(getuid());
  // The explicit length keeps the leading zero byte, which the protocol wants first. The user id
  // follows as the hex of its decimal digits: 1000 is sent as 31303030.
  std::string szAuth("\0AUTH EXTERNAL ", 15);
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char ch : szUid) {
    szAuth += kHex[(ch >> 4) & 0xF];
    szAuth += kHex[ch & 0xF];
  }
  szAuth += "\r\n";
  // The socket's buffer takes these few bytes whole.
  if (send(fd_, szAuth.data(), szAuth.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(szAuth.size())) {
    Close();
    return false;
  }
  return true;
}

// Each round of questions takes new serials, so a late reply to an earlier round matches neither
// stored serial and is dropped.
void AtStatus::Ask() {
  const auto get = [this](std::string_view szProperty) {
    return MarshalCall(++serial_, "org.a11y.Bus", "/org/a11y/bus",
                       "org.freedesktop.DBus.Properties", "Get",
                       {std::string(kStatusInterface), std::string(szProperty)}, true);
  };
  std::string out = get("IsEnabled");
  serialIsEnabled_ = serial_;
  out += get("ScreenReaderEnabled");
  serialScreenReader_ = serial_;
  if (send(fd_, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) Close();
}

bool AtStatus::OnReadable() {
  if (fd_ < 0) return false;
  char buf[4096];
  for (;;) {
    // Read until the socket is empty; 0 means the bus closed its end and, like a real error, ends
    // the watch.
    const ssize_t n = recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
      szIn_.append(buf, static_cast<std::size_t>(n));
      if (szIn_.size() > kMaxMessage) {
        Close();
        return false;
      }
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0 && errno == EINTR) continue;
    Close();
    return false;
  }
  if (!fAuthenticated_) {
    const std::size_t end = szIn_.find("\r\n");
    if (end == std::string::npos) return true;
    if (!szIn_.starts_with("OK ")) {
      Close();
      return false;
    }
    szIn_.erase(0, end + 2);
    fAuthenticated_ = true;
    std::string out = "BEGIN\r\n";
    out += MarshalCall(++serial_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                       "org.freedesktop.DBus", "Hello", {}, false);
    // A screen reader started later turns the properties on: watch them.
    out += MarshalCall(++serial_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                       "org.freedesktop.DBus", "AddMatch",
                       {"type='signal',interface='org.freedesktop.DBus.Properties',"
                        "member='PropertiesChanged',path='/org/a11y/bus'"},
                       false);
    if (send(fd_, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) {
      Close();
      return false;
    }
    Ask();
    if (fd_ < 0) return false;
  }
  for (;;) {
    BusMessage msg;
    const long used = ParseMessage(szIn_, &msg);
    if (used == 0) break;
    if (used < 0) {
      Close();
      return false;
    }
    szIn_.erase(0, static_cast<std::size_t>(used));
    if (msg.type == 4 && msg.szMember == "PropertiesChanged") {
      Ask();
      if (fd_ < 0) return false;
    } else if (msg.replySerial != 0 && (msg.type == 2 || msg.type == 3)) {
      // An error (no accessibility bus running) counts as off.
      const bool fOn = msg.fBoolean.value_or(false);
      if (msg.replySerial == serialIsEnabled_) fIsEnabled_ = fOn;
      if (msg.replySerial == serialScreenReader_) fScreenReader_ = fOn;
    }
  }
  return true;
}

}  // namespace kelvora::a11y
