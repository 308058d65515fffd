/*
 * Sends picture requests through a local socket pair and checks what comes out at the other end.
 * The first test assembles raw messages by hand, to reach malformed ones; the second goes through
 * SendRequest and sees which requests it declines and what it trims. Both read back through
 * Received, which turns the result into one line of text to compare. Each message is received
 * before the next is sent on the same pair, so a result belongs to the request just made.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "pictureio/DecoderProtocol.h"

// A request and what it carries: names a child may walk, and the silent
// mount points it may not look under and devices it may not go onto, whole
// or not at all.

namespace {

// A socket pair that takes messages, closed as it goes.
class Sockets {
public:
    // SOCK_SEQPACKET keeps the bounds of each send, so a receiver can hold the lengths told in a
    // request against the size of the message. A constructor cannot use ASSERT, so each test
    // checks `ok` itself.
    Sockets() { ok = ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0; }
    ~Sockets() {
        if (!ok) return;
        ::close(ends[0]);
        ::close(ends[1]);
    }
    // A copy would close the same two descriptors a second time.
    Sockets(const Sockets&) = delete;
    Sockets& operator=(const Sockets&) = delete;
    bool ok;
    int ends[2] = {-1, -1};
};

// A name as a failure shows it: a long one by its length.
std::string Shown(const std::string& name) {
    // An empty name is shown as "-", so that it stays visible between the separators.
    return name.size() > 64 ? std::to_string(name.size()) + " bytes" : name.empty() ? "-" : name;
}

// What ReceiveRequest made of one message: "refused", or the names and
// silent points it carried.
std::string Received(int socket) {
    PictureAsk ask;
    int reply = -1;
    const ssize_t n = ReceiveRequest(socket, ask, reply);
    // Closed before any of the returns below, so a descriptor that came with a refused message
    // does not leak.
    if (reply >= 0) ::close(reply);
    if (n == -2) return "refused";
    if (n <= 0 || reply < 0) return "failed";
    std::string said = Shown(ask.name) + " | " + Shown(ask.shortest) + " |";
    for (const std::string& point : ask.silent) said += " " + Shown(point);
    // Above four devices only their number is told, which keeps the text for 256 of them short.
    if (ask.silentDevices.size() > 4) return said + " | " + std::to_string(ask.silentDevices.size()) + " devices";
    for (const dev_t device : ask.silentDevices) said += " #" + std::to_string(device);
    return said;
}

// Devices as a request carries them.
std::string DeviceBytes(const std::vector<uint64_t>& devices) {
    // Eight bytes for each device, in the machine's own byte order, with nothing between them.
    return std::string(reinterpret_cast<const char*>(devices.data()), devices.size() * sizeof(uint64_t));
}

}  // namespace

TEST(DecoderProtocol, ARequestIsReceivedOnlyWithWholeNamesAndAbsoluteSilentPoints) {
    const std::string longest(kMostNameBytes, 'n');
    const std::vector<uint64_t> most(kMostSilentDevices, 7), tooMany(kMostSilentDevices + 1, 7);
    // The four numbers are what the request claims, the string is what follows it, and the refused
    // cases set the two at odds or break a rule. In the first case 6 + 4 + 8 = 18 bytes split into
    // "/a.png", "/b.p" and the points "/m/s" and "/x", each point ended by a zero byte. The length
    // 18 is passed along because the literal holds zero bytes.
    const struct {
        const char* what;
        uint32_t nameBytes, shortestBytes, silentBytes, devices;
        std::string bytes;
        const char* received;
    } cases[] = {
        {"names and points", 6, 4, 8, 0, std::string("/a.png/b.p/m/s\0/x\0", 18), "/a.png | /b.p | /m/s /x"},
        {"no shortened name, no point", 6, 0, 0, 0, "/a.png", "/a.png | - |"},
        {"the longest name", uint32_t(kMostNameBytes), 0, 0, 0, longest, "4096 bytes | - |"},
        {"an empty name", 0, 0, 0, 0, "", "refused"},
        {"a name longer than a request carries", uint32_t(kMostNameBytes + 1), 0, 0, 0, longest + "n", "refused"},
        {"a shortened name longer", 1, uint32_t(kMostNameBytes + 1), 0, 0, "/" + longest + "n", "refused"},
        {"a zero byte in the name", 4, 0, 0, 0, std::string("/a\0b", 4), "refused"},
        {"a zero byte in the shortened name", 2, 2, 0, 0, std::string("/a/\0", 4), "refused"},
        {"fewer bytes than told", 6, 0, 0, 0, "/a.pn", "refused"},
        {"more bytes than told", 6, 0, 0, 0, "/a.png!", "refused"},
        {"a point not ended", 2, 0, 4, 0, "/a/m/s", "refused"},
        {"an empty point", 2, 0, 1, 0, std::string("/a\0", 3), "refused"},
        {"a relative point", 2, 0, 2, 0, std::string("/am\0", 4), "refused"},
        {"points beyond what a request carries", 2, 0, uint32_t(kMostSilentBytes + 2), 0,
         "/a/" + std::string(kMostSilentBytes, 'm') + std::string("\0", 1), "refused"},
        {"a point and devices", 2, 0, 3, 2, std::string("/a/m\0", 5) + DeviceBytes({42, 43}), "/a | - | /m #42 #43"},
        {"the most devices", 2, 0, 0, uint32_t(kMostSilentDevices), "/a" + DeviceBytes(most), "/a | - | | 256 devices"},
        {"more devices than a request carries", 2, 0, 0, uint32_t(kMostSilentDevices + 1), "/a" + DeviceBytes(tooMany),
         "refused"},
        {"a device cut short", 2, 0, 0, 1, "/a" + DeviceBytes({42}).substr(1), "refused"},
        {"fewer devices than told", 2, 0, 0, 2, "/a" + DeviceBytes({42}), "refused"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Sockets sockets;
        ASSERT_TRUE(sockets.ok);
        PictureRequest request;
        request.nameBytes = uint16_t(k.nameBytes);
        request.shortestBytes = uint16_t(k.shortestBytes);
        request.silentBytes = k.silentBytes;
        request.silentDevices = k.devices;
        // The fixed header goes first, then name, shortened name, silent points and devices, run
        // together; only the header's counts tell where each part ends.
        const std::string message = std::string(reinterpret_cast<const char*>(&request), sizeof request) + k.bytes;
        // Received counts a message without a descriptor as failed, so each one carries an open
        // file.
        const int reply = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(reply, 0);
        ASSERT_TRUE(SendMessage(sockets.ends[0], message.data(), message.size(), &reply, 1));
        ::close(reply);
        EXPECT_EQ(Received(sockets.ends[1]), k.received);
    }
}

TEST(DecoderProtocol, ARequestIsSentOnlyWithNamesItCarriesAndLeavesOutPointsBeyondIt) {
    const struct {
        const char* what;
        std::string name, shortest;
        bool sent;
    } cases[] = {
        {"names", "/a.png", "/b.png", true},
        {"the longest name", std::string(kMostNameBytes, 'n'), "/b.png", true},
        {"an empty name", "", "/b.png", false},
        {"a name too long", std::string(kMostNameBytes + 1, 'n'), "", false},
        {"a shortened name too long", "/a.png", std::string(kMostNameBytes + 1, 'n'), false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Sockets sockets;
        ASSERT_TRUE(sockets.ok);
        PictureAsk ask;
        ask.name = k.name;
        ask.shortest = k.shortest;
        EXPECT_EQ(SendRequest(sockets.ends[0], ask, 0), k.sent);
        // A request that was declined leaves no message to receive.
        if (k.sent) {
            EXPECT_EQ(Received(sockets.ends[1]), Shown(k.name) + " | " + Shown(k.shortest) + " |");
        }
    }
    // Points no request could carry are left out, and those past what one
    // carries, in their order.
    Sockets sockets;
    ASSERT_TRUE(sockets.ok);
    PictureAsk ask;
    ask.name = "/a.png";
    // The third point has 3 + (kMostSilentBytes - 4) characters, and its ending zero byte brings
    // it to exactly kMostSilentBytes. That leaves no room for "/m/b" and "/m/c".
    ask.silent = {"relative", "", "/m/" + std::string(kMostSilentBytes - 4, 's'), "/m/b", "/m/c"};
    ASSERT_TRUE(SendRequest(sockets.ends[0], ask, 0));
    EXPECT_EQ(Received(sockets.ends[1]), "/a.png | - | 16383 bytes");
    // The point in the middle is too long on its own. It is passed over without ending the list,
    // so "/m/c" after it still goes.
    ask.silent = {"/m/b", "/m/" + std::string(kMostSilentBytes, 's'), "/m/c"};
    ASSERT_TRUE(SendRequest(sockets.ends[0], ask, 0));
    EXPECT_EQ(Received(sockets.ends[1]), "/a.png | - | /m/b /m/c");
    // And so are devices past what one carries.
    ask.silent.clear();
    ask.silentDevices = {42, 43};
    ASSERT_TRUE(SendRequest(sockets.ends[0], ask, 0));
    EXPECT_EQ(Received(sockets.ends[1]), "/a.png | - | #42 #43");
    // One device too many: the request is still sent, with the first 256.
    ask.silentDevices.assign(kMostSilentDevices + 1, 7);
    ASSERT_TRUE(SendRequest(sockets.ends[0], ask, 0));
    EXPECT_EQ(Received(sockets.ends[1]), "/a.png | - | | 256 devices");
}
