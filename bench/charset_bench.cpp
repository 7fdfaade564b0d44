// Throughput of the character-set conversions beside glibc iconv on the same input, in one run.
#include "platform/codepage932.h"
#include "textutil/jconvert.h"
#include "textutil/utf8tosjis.h"

#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTextBytes = 4 * 1024 * 1024;
constexpr int kRounds = 7;

std::string IconvConvert(const char* to, const char* from, const std::string& input) {
    iconv_t handle = iconv_open(to, from);
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    std::string out(input.size() * 3 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(handle, &in, &inLeft, &dst, &outLeft);
    iconv_close(handle);
    if (result == static_cast<std::size_t>(-1)) {
        throw std::runtime_error(std::string("iconv rejected the input from ") + from + " to " + to);
    }
    out.resize(out.size() - outLeft);
    return out;
}

// Double-byte characters of code page 932 that EUC-JP holds too and that iconv converts every way
// the benchmark goes, to the same bytes as the routines.
bool IconvAgrees(const std::string& sjis) {
    try {
        const std::string euc = SjisToEuc(sjis);
        return IconvConvert("CP932", "EUC-JP", euc) == sjis && IconvConvert("EUC-JP", "CP932", sjis) == euc &&
               IconvConvert("CP932", "UTF-8", platform::SjisToUtf8(sjis)) == sjis;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::vector<std::string> JapaneseCharacters() {
    std::vector<std::string> characters;
    for (int lead = 0x81; lead <= 0xEF; ++lead) {
        if (!platform::IsLeadByte(static_cast<unsigned char>(lead)) || lead == 0x87 || lead >= 0xED) {
            continue; // row 13 and the vendor rows have no EUC-JP form
        }
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string sjis{static_cast<char>(lead), static_cast<char>(trail)};
            if (!platform::IsTrailRange(static_cast<unsigned char>(trail)) ||
                platform::SjisToUtf16(sjis) == u"\uFFFD") {
                continue;
            }
            if (IconvAgrees(sjis)) {
                characters.push_back(sjis);
            }
        }
    }
    return characters;
}

// A page-like mix: mostly kanji and kana, some ASCII markup, a few half-width katakana.
std::string MakeText(const std::vector<std::string>& characters) {
    static const char* const kMarkup[] = {"<p>", "</p>\r\n", "<a href=\"http://example.localhost/\">", "</a>",
                                          " "};
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    std::string text;
    text.reserve(kTextBytes + 64);
    while (text.size() < kTextBytes) {
        const std::uint32_t pick = next() % 100;
        if (pick < 75) {
            text += characters[next() % characters.size()];
        } else if (pick < 90) {
            text += static_cast<char>('a' + next() % 26);
        } else if (pick < 95) {
            text += static_cast<char>(0xA1 + next() % 63);
        } else {
            text += kMarkup[next() % 5];
        }
    }
    return text;
}

double BestMegabytesPerSecond(const std::string& input,
                              const std::function<std::string(const std::string&)>& run,
                              const std::string& expected) {
    double best = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const std::string output = run(input);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        if (output != expected) {
            throw std::runtime_error("conversion result differs from iconv's");
        }
        best = std::max(best, static_cast<double>(input.size()) / (1024.0 * 1024.0) / seconds.count());
    }
    return best;
}

void Report(const char* name, const std::string& input, const char* to, const char* from,
            const std::function<std::string(const std::string&)>& ours) {
    const std::string expected = IconvConvert(to, from, input);
    const double oursRate = BestMegabytesPerSecond(input, ours, expected);
    const double iconvRate = BestMegabytesPerSecond(
        input, [to, from](const std::string& in) { return IconvConvert(to, from, in); }, expected);
    std::printf("%-10s %8.1f MB/s   iconv %8.1f MB/s   x%.2f\n", name, oursRate, iconvRate,
                oursRate / iconvRate);
}

} // namespace

int main() {
    try {
        const std::string sjis = MakeText(JapaneseCharacters());
        const std::string euc = SjisToEuc(sjis);
        const std::string utf8 = platform::SjisToUtf8(sjis);
        std::printf("input: %.1f MB Shift-JIS, %.1f MB EUC-JP, %.1f MB UTF-8; best of %d rounds\n",
                    static_cast<double>(sjis.size()) / 1048576.0, static_cast<double>(euc.size()) / 1048576.0,
                    static_cast<double>(utf8.size()) / 1048576.0, kRounds);
        Report("EucToSjis", euc, "CP932", "EUC-JP", [](const std::string& in) { return EucToSjis(in); });
        Report("SjisToEuc", sjis, "EUC-JP", "CP932", [](const std::string& in) { return SjisToEuc(in); });
        Report("Utf8ToSjis", utf8, "CP932", "UTF-8", [](const std::string& in) { return Utf8ToSjis(in); });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "charset_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
