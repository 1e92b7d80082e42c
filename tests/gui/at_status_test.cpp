// Asking the session bus whether a screen reader runs: the bus address, and
// the messages written and read on the socket.
#include "backend/a11y/at_status.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kelvora::a11y::BusMessage;
using kelvora::a11y::BusSocketOf;
using kelvora::a11y::MarshalCall;
using kelvora::a11y::ParseMessage;

TEST(AtStatus, BusAddressNamesTheFirstUnixSocket) {
  struct Case {
    const char* szAddress;
    const char* szPath;  // null: none
    bool fAbstract;
  };
  // Addresses are separated by semicolons and their keys by commas: the tcp entry is passed over
  // for the unix one after it, the guid is cut off, and %2c is decoded to a comma only within the
  // path.
  const Case cases[] = {
      {"unix:path=/run/user/0/bus", "/run/user/0/bus", false},
      {"unix:path=/tmp/dbus-x,guid=9e57c1", "/tmp/dbus-x", false},
      {"unix:abstract=/tmp/dbus-AbC,guid=1", "/tmp/dbus-AbC", true},
      {"tcp:host=localhost,port=1;unix:path=/b", "/b", false},
      {"unix:path=/a%2cb", "/a,b", false},
      {"unix:tmpdir=/tmp", nullptr, false},
      {"tcp:host=localhost,port=1", nullptr, false},
      {"", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szAddress);
    const auto socket = BusSocketOf(c.szAddress);
    ASSERT_EQ(socket.has_value(), c.szPath != nullptr);
    // Past the assertion above, no socket means none was expected, so szPath is not null below.
    if (!socket) continue;
    EXPECT_EQ(socket->szPath, c.szPath);
    EXPECT_EQ(socket->fAbstract, c.fAbstract);
  }
}

TEST(AtStatus, ACallReadsBackWholeAndOnlyWhenComplete) {
  const std::string msg =
      MarshalCall(7, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                  {"org.a11y.Status", "IsEnabled"}, true);
  EXPECT_EQ(msg[2], '\x02');  // not started for the question
  BusMessage parsed;
  // The extra byte stands for the start of a next message: the length returned must cover the
  // first message alone.
  EXPECT_EQ(ParseMessage(msg + "l", &parsed), static_cast<long>(msg.size()));
  EXPECT_EQ(parsed.type, 1);
  EXPECT_EQ(parsed.szMember, "Get");
  // A cut message, the empty one included, gives 0, which asks for more bytes rather than
  // reporting an error.
  for (std::size_t n = 0; n < msg.size(); n += 5) {
    EXPECT_EQ(ParseMessage(msg.substr(0, n), &parsed), 0) << n;
  }
  // Sixteen bytes fill the fixed header, so -1 here is for a bad byte-order mark, not for missing
  // data.
  EXPECT_EQ(ParseMessage(std::string(16, 'x'), &parsed), -1);
}

// A method return of one boolean in a variant, as the bus answers Get.
std::string BooleanReply(std::uint32_t replySerial, bool fValue, char endian) {
  const auto u32 = [endian](std::uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
      // The lowest byte goes first for 'l' and last for 'B': 42 becomes 2A 00 00 00 or 00 00 00
      // 2A.
      out[static_cast<std::size_t>(endian == 'l' ? i : 3 - i)] =
          static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
  };
  // Fields: REPLY_SERIAL (5) 'u', then SIGNATURE (8) 'g' "v".
  std::string fields = std::string("\x05\x01u\x00", 4) + u32(replySerial);
  fields += std::string("\x08\x01g\x00\x01v\x00", 7);
  // The literal is split because \x01b would read as one hex escape. The last zero pads the
  // boolean to offset 4.
  std::string body = std::string(
                         "\x01"
                         "b\x00\x00",
                         4) +
                     u32(fValue ? 1 : 0);
  std::string out{endian, '\x02', '\x00', '\x01'};
  // The field length, 8 + 7 = 15, leaves out the padding: 16 + 15 = 31 is then filled to 32, where
  // the 8-byte body starts.
  out += u32(static_cast<std::uint32_t>(body.size())) + u32(1) +
         u32(static_cast<std::uint32_t>(fields.size())) + fields;
  while (out.size() % 8 != 0) out += '\0';
  return out + body;
}

TEST(AtStatus, ABooleanReplyIsReadInEitherByteOrder) {
  for (const char endian : {'l', 'B'}) {
    for (const bool fValue : {false, true}) {
      // A new message each round keeps a value from the previous reply from passing the checks.
      BusMessage parsed;
      const std::string reply = BooleanReply(42, fValue, endian);
      ASSERT_EQ(ParseMessage(reply, &parsed), static_cast<long>(reply.size()));
      EXPECT_EQ(parsed.type, 2);
      EXPECT_EQ(parsed.replySerial, 42u);
      EXPECT_EQ(parsed.fBoolean, fValue);
    }
  }
}

}  // namespace
