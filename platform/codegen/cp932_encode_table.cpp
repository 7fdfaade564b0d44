// Writes the code page 932 encoding table as the elements of a C++ array initialiser: 65536 codes
// indexed by the UTF-16 unit, each a single byte (below 0x100), a pair (lead << 8 | trail), or
// kUnmappedCode where glibc iconv "CP932" has no code for the unit (surrogates included). Run at build
// time, so the program never loads iconv to encode.
#include "platform/codepage932.h"

#include <iconv.h>

#include <cstdio>

namespace {

unsigned EncodeUnit(iconv_t handle, unsigned unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return platform::kUnmappedCode;
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    char bytes[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    char out[16];
    char* in = bytes;
    std::size_t inLeft = sizeof bytes;
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(handle, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        return platform::kUnmappedCode;
    if (outPtr - out == 1)
        return static_cast<unsigned char>(out[0]);
    if (outPtr - out == 2)
        return static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]);
    return platform::kUnmappedCode;
}

} // namespace

int main() {
    iconv_t handle = iconv_open("CP932", "UTF-16LE");
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "iconv has no conversion from UTF-16LE to CP932\n");
        return 1;
    }
    for (unsigned unit = 0; unit < 65536; ++unit)
        std::printf("0x%04X,%c", EncodeUnit(handle, unit), unit % 16 == 15 ? '\n' : ' ');
    iconv_close(handle);
    return std::ferror(stdout) ? 1 : 0;
}
