#include "chromium_oracle.h"
#include "chromium_oracle_fixture.h"

#include <sstream>

namespace {

// A page in `charset` whose script puts every character of the Basic Multilingual Plane from U+0001 on
// (no line breaks, surrogates or comma) and one beyond it, comma-separated, into a hidden field and submits
// the form: the values a page holds, which the program never typed.
OracleRow EveryCharacterRow(const std::string& name, const std::string& charset) {
    OracleRow row;
    row.name = name;
    row.charset = charset;
    row.page = "<html><head><meta charset=\"" + charset +
               "\"></head><body><form action=\"/save\" method=\"post\"><input type=\"hidden\" name=\"v\">"
               "</form></body></html>";
    row.act.kind = OracleAct::Kind::Script;
    row.act.script = "function Skipped(c) { return c === 0x0A || c === 0x0D || c === 0x2C || "
                     "(c >= 0xD800 && c <= 0xDFFF); }"
                     "var s = [];"
                     "for (var c = 1; c < 0x10000; c++)"
                     "  if (!Skipped(c)) s.push(String.fromCharCode(c));"
                     "s.push('\\u{1F600}');"
                     "document.forms[0].elements[0].value = s.join(',');"
                     "document.forms[0].submit();";
    return row;
}

// The characters the page leaves out: line breaks, which a submission rewrites, the comma that
// separates the others, and surrogates.
bool Skipped(char32_t c) {
    return c == 0x0A || c == 0x0D || c == 0x2C || (c >= 0xD800 && c <= 0xDFFF);
}

// The comma-separated pieces of a form body's one value, still percent-encoded.
std::vector<std::string> Pieces(const std::string& body) {
    std::vector<std::string> pieces;
    std::istringstream in(body.substr(body.find('=') + 1));
    for (std::string piece; std::getline(in, piece, '%');)
        pieces.push_back(piece);
    std::vector<std::string> joined(1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        if (i > 0 && piece.rfind("2C", 0) == 0) {
            joined.push_back(piece.substr(2));
        } else {
            joined.back() += (i > 0 ? "%" : "") + piece;
        }
    }
    return joined;
}

} // namespace

// Whatever a Japanese page holds is sent in its character set as Chromium sends it: the same bytes for
// every character both sets have, the same numeric character reference for any they do not.
TEST_F(OracleFixture, EveryCharacterAPageHoldsIsSentInItsCharacterSetAsChromiumSendsIt) {
    for (const auto& [name, charset] :
         std::vector<std::pair<std::string, std::string>>{{"ShiftJis", "Shift_JIS"}, {"EucJp", "EUC-JP"}}) {
        SCOPED_TRACE(charset);
        ChromiumOracle oracle(EveryCharacterRow(name, charset));
        const OracleOutcome chromium = oracle.runInChromium();
        const OracleOutcome layer = oracle.runThroughLayer(*routines);
        ASSERT_EQ(chromium.requests.size(), 1u);
        ASSERT_EQ(layer.requests.size(), 1u);
        const std::vector<std::string> expected = Pieces(chromium.requests[0].body);
        const std::vector<std::string> sent = Pieces(layer.requests[0].body);
        ASSERT_EQ(sent.size(), expected.size());
        std::ostringstream differences;
        int count = 0;
        char32_t codePoint = 1;
        for (std::size_t i = 0; i < expected.size(); ++i, ++codePoint) {
            while (Skipped(codePoint))
                ++codePoint;
            if (sent[i] == expected[i])
                continue;
            if (++count <= 40)
                differences << "U+" << std::hex << std::uppercase
                            << static_cast<unsigned>(i + 1 == expected.size() ? 0x1F600 : codePoint)
                            << std::dec << ": " << sent[i] << " (Chromium: " << expected[i] << ")\n";
        }
        EXPECT_EQ(count, 0) << differences.str();
    }
}
