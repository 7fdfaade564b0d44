// Throughput and peak memory of the character-set conversions beside glibc iconv on the same input, in
// one run: on generated page-like text and on a real dictionary (SKK-JISYO.L from Debian's skkdic, which
// is EUC-JP; its CP932 and UTF-8 forms are made here with iconv). Targets: EucToSjis and SjisToEuc at
// least 3x iconv's speed, Utf8ToSjis at least 2x with at most 1.1x iconv's peak memory.
#include "platform/codepage932.h"
#include "textutil/jconvert.h"
#include "textutil/utf8tosjis.h"

#include <iconv.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTextBytes = 8 * 1024 * 1024;
constexpr int kDictionaryCopies = 10;
constexpr int kPairs = 9;
const char* const kDictionary = "/usr/share/skk/SKK-JISYO.L";

using Conversion = std::function<std::string(const std::string&)>;

// iconv as a careful caller uses it: the result reserved once at its largest size and filled through a
// buffer on the stack, as the routines fill theirs, so neither side touches memory the other does not.
std::string IconvConvert(const char* to, const char* from, std::size_t maxGrowth, const std::string& input) {
    iconv_t handle = iconv_open(to, from);
    if (handle == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    std::string out;
    out.reserve(input.size() * maxGrowth);
    char buffer[65536];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* dst = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(handle, &in, &inLeft, &dst, &outLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            iconv_close(handle);
            throw std::runtime_error(std::string("iconv rejected the input from ") + from + " to " + to);
        }
    }
    iconv_close(handle);
    return out;
}

Conversion Iconv(const char* to, const char* from, std::size_t maxGrowth) {
    return [to, from, maxGrowth](const std::string& in) { return IconvConvert(to, from, maxGrowth, in); };
}

const Conversion kEucToCp932 = Iconv("CP932", "EUC-JP", 1);
const Conversion kCp932ToEuc = Iconv("EUC-JP", "CP932", 2);
const Conversion kUtf8ToCp932 = Iconv("CP932", "UTF-8", 1);
const Conversion kEucToUtf8 = Iconv("UTF-8", "EUC-JP", 2);

// A Shift-JIS text that iconv converts every way the benchmark goes to the same bytes as the routines.
bool IconvAgrees(const std::string& sjis) {
    try {
        const std::string euc = SjisToEuc(sjis);
        return kEucToCp932(euc) == sjis && EucToSjis(euc) == sjis && kCp932ToEuc(sjis) == euc &&
               kUtf8ToCp932(platform::SjisToUtf8(sjis)) == sjis;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::vector<std::string> JapaneseCharacters() {
    std::vector<std::string> characters;
    for (int lead = 0x81; lead <= 0xEF; ++lead) {
        if (!platform::IsLeadByte(static_cast<unsigned char>(lead)) || lead == 0x87 || lead >= 0xED)
            continue; // row 13 and the vendor rows have no EUC-JP form
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string sjis{static_cast<char>(lead), static_cast<char>(trail)};
            if (platform::IsTrailRange(static_cast<unsigned char>(trail)) &&
                platform::SjisToUtf16(sjis) != u"\uFFFD" && IconvAgrees(sjis))
                characters.push_back(sjis);
        }
    }
    return characters;
}

// A page-like mix in Shift-JIS: mostly kanji and kana, some ASCII markup, a few half-width katakana.
std::string GeneratedText() {
    const std::vector<std::string> characters = JapaneseCharacters();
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
        if (pick < 75)
            text += characters[next() % characters.size()];
        else if (pick < 90)
            text += static_cast<char>('a' + next() % 26);
        else if (pick < 95)
            text += static_cast<char>(0xA1 + next() % 63);
        else
            text += kMarkup[next() % 5];
    }
    return text;
}

void EnsureDictionary() {
    if (std::ifstream(kDictionary))
        return;
    std::printf("%s is missing: installing Debian's skkdic\n", kDictionary);
    std::fflush(stdout);
    if (std::system("apt-get install -y skkdic >/dev/null 2>&1 || "
                    "(apt-get update >/dev/null 2>&1 && apt-get install -y skkdic >/dev/null 2>&1)") != 0 ||
        !std::ifstream(kDictionary))
        throw std::runtime_error("skkdic could not be installed");
}

// The dictionary's lines that iconv and the routines convert alike (in Shift-JIS), several times over.
std::string DictionaryText(std::size_t& droppedLines) {
    EnsureDictionary();
    std::ifstream file(kDictionary, std::ios::binary);
    std::string sjis;
    droppedLines = 0;
    for (std::string line; std::getline(file, line);) {
        std::string converted;
        try {
            converted = kEucToCp932(line + "\n");
        } catch (const std::runtime_error&) {
            ++droppedLines;
            continue;
        }
        if (IconvAgrees(converted))
            sjis += converted;
        else
            ++droppedLines;
    }
    std::string copies;
    for (int i = 0; i < kDictionaryCopies; ++i)
        copies += sjis;
    return copies;
}

double Seconds(const Conversion& run, const std::string& input, const std::string& expected) {
    const auto start = std::chrono::steady_clock::now();
    const std::string output = run(input);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (output != expected)
        throw std::runtime_error("conversion result differs from iconv's");
    return seconds.count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return 0;
}

// Peak resident memory that one conversion adds, in a child process whose high-water mark starts at its
// resident size.
double PeakMb(const Conversion& run, const std::string& input) {
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKb("VmRSS:");
        const std::string result = run(input);
        const long added = StatusKb("VmHWM:") - before;
        (void)!write(channel[1], &added, sizeof added);
        _exit(0);
    }
    long added = 0;
    (void)!read(channel[0], &added, sizeof added);
    close(channel[0]);
    close(channel[1]);
    waitpid(child, nullptr, 0);
    return static_cast<double>(added) / 1024.0;
}

// Pairs measured side by side; prints the medians and the median of the pairs' ratios.
void Report(const char* name, const std::string& input, const Conversion& ours, const Conversion& iconv,
            bool withMemory) {
    const std::string expected = iconv(input);
    std::vector<double> oursRates, iconvRates, ratios;
    const double megabytes = static_cast<double>(input.size()) / 1048576.0;
    for (int pair = 0; pair < kPairs; ++pair) {
        const double oursSeconds = Seconds(ours, input, expected);
        const double iconvSeconds = Seconds(iconv, input, expected);
        oursRates.push_back(megabytes / oursSeconds);
        iconvRates.push_back(megabytes / iconvSeconds);
        ratios.push_back(iconvSeconds / oursSeconds);
    }
    std::printf("  %-10s %7.1f MB/s   iconv %7.1f MB/s   speed x%.2f", name, Median(oursRates),
                Median(iconvRates), Median(ratios));
    if (withMemory) {
        const double oursPeak = PeakMb(ours, input);
        const double iconvPeak = PeakMb(iconv, input);
        std::printf("   peak %.1f MB, iconv %.1f MB: x%.2f", oursPeak, iconvPeak, oursPeak / iconvPeak);
    }
    std::printf("\n");
}

void ReportCorpus(const char* title, const std::string& sjis) {
    const std::string euc = SjisToEuc(sjis);
    const std::string utf8 = kEucToUtf8(euc);
    std::printf("%s: %.1f MB Shift-JIS, %.1f MB EUC-JP, %.1f MB UTF-8; medians of %d pairs\n", title,
                static_cast<double>(sjis.size()) / 1048576.0, static_cast<double>(euc.size()) / 1048576.0,
                static_cast<double>(utf8.size()) / 1048576.0, kPairs);
    Report(
        "EucToSjis", euc, [](const std::string& in) { return EucToSjis(in); }, kEucToCp932, false);
    Report(
        "SjisToEuc", sjis, [](const std::string& in) { return SjisToEuc(in); }, kCp932ToEuc, false);
    Report(
        "Utf8ToSjis", utf8, [](const std::string& in) { return Utf8ToSjis(in); }, kUtf8ToCp932, true);
}

} // namespace

int main() {
    // A fixed threshold keeps every large result in pages of its own: with glibc's moving threshold a
    // result could land in heap pages an earlier one left resident and escape the peak measurement.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    try {
        ReportCorpus("generated text", GeneratedText());
        std::size_t dropped = 0;
        const std::string dictionary = DictionaryText(dropped);
        const std::string title = std::string(kDictionary) + " x" + std::to_string(kDictionaryCopies) + " (" +
                                  std::to_string(dropped) + " lines iconv reads otherwise left out)";
        ReportCorpus(title.c_str(), dictionary);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "charset_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
