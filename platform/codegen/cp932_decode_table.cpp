// Writes the code page 932 decoding table as the elements of a C++ array initialiser: 65536 UTF-16
// units indexed by the byte for single bytes and by (lead << 8 | trail) for pairs, U+FFFD where glibc
// iconv "CP932" defines nothing. Run at build time, so the program never loads iconv to decode.
#include "platform/codepage932.h"

#include <iconv.h>

#include <cstdio>

namespace {

// The unit iconv gives for the bytes, or U+FFFD when it gives none or more than one.
unsigned DecodeOne(iconv_t handle, const char* bytes, std::size_t length) {
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* in = const_cast<char*>(bytes);
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(handle, &in, &length, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || outPtr - out != 2)
        return 0xFFFD;
    return static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8;
}

unsigned DecodeCode(iconv_t handle, unsigned code) {
    const auto lead = static_cast<unsigned char>(code >> 8);
    const auto trail = static_cast<unsigned char>(code & 0xFF);
    if (code < 0x100) {
        const char single = static_cast<char>(trail);
        return platform::IsLeadByte(trail) ? 0xFFFD : DecodeOne(handle, &single, 1);
    }
    if (!platform::IsLeadByte(lead) || !platform::IsTrailRange(trail))
        return 0xFFFD;
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    return DecodeOne(handle, pair, 2);
}

} // namespace

int main() {
    iconv_t handle = iconv_open("UTF-16LE", "CP932");
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "iconv has no conversion from CP932 to UTF-16LE\n");
        return 1;
    }
    for (unsigned code = 0; code < 65536; ++code)
        std::printf("0x%04X,%c", DecodeCode(handle, code), code % 16 == 15 ? '\n' : ' ');
    iconv_close(handle);
    return std::ferror(stdout) ? 1 : 0;
}
