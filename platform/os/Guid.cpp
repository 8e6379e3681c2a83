/*
 * Makes random identifiers, compares them and prints them. create_guid draws 16 bytes from the
 * kernel, or from std::random_device for what the kernel did not give, and packs them high byte
 * first, so the printed digits follow the byte order. Six bits are then overwritten with the
 * version and variant marks.
 */
#include "platform/os/Guid.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <sys/random.h>

namespace tarvo::os {

namespace {

void random_bytes(std::uint8_t* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::getrandom(out + done, count - done, 0);
        if (n > 0) {
            // getrandom may deliver fewer bytes than asked, so the loop goes on behind those
            // already filled; EINTR just tries again.
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
    if (done == count)
        return;
    // No getrandom: the standard library's source of nondeterministic numbers.
    std::random_device device;
    for (; done < count; ++done)
        out[done] = static_cast<std::uint8_t>(device());
}

} // namespace

Guid create_guid() {
    std::uint8_t b[16];
    random_bytes(b, sizeof b);
    Guid g;
    g.data1 =
        std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    g.data2 = static_cast<std::uint16_t>(b[4] << 8 | b[5]);
    // Version 4 (random) and the RFC 4122 variant.
    g.data3 = static_cast<std::uint16_t>(((b[6] << 8 | b[7]) & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i)
        g.data4[i] = b[8 + i];
    // The top two bits become 10: 0xFF turns into 0xBF.
    g.data4[0] = static_cast<std::uint8_t>((g.data4[0] & 0x3F) | 0x80);
    return g;
}

bool operator==(const Guid& a, const Guid& b) {
    return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 && a.data4 == b.data4;
}

std::string to_string(const Guid& g) {
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(g.data1), g.data2, g.data3, g.data4[0], g.data4[1],
                  g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

} // namespace tarvo::os
