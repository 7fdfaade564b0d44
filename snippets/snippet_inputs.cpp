#include "snippets/snippet_inputs.h"

#include "platform/codepage932.h"
#include "textutil/jstrm.h"
#include "textutil/trim.h"

namespace snippets {

namespace {

constexpr std::size_t kMinimumAddressBytes = 10;

std::size_t ByteLength(const QString& text) {
    return platform::QStringToSjis(text).size();
}

} // namespace

// Trimmed as UTF-8, which holds every text losslessly and writes no byte of a non-ASCII character
// below 0x80, so exactly U+0000 to U+0020 go.
QString TrimBlanksAndControls(const QString& text) {
    return QString::fromStdString(Trim(text.toStdString()));
}

bool IsBlankZ(const QString& text) {
    return TrimZ(platform::QStringToSjis(text)).empty();
}

bool IsLinkAddressAccepted(const QString& address) {
    return address != QStringLiteral("http://") && ByteLength(address) >= kMinimumAddressBytes;
}

bool IsImageAddressAccepted(const QString& address) {
    return ByteLength(TrimBlanksAndControls(address)) >= kMinimumAddressBytes &&
           address.contains(QStringLiteral("http"));
}

} // namespace snippets
