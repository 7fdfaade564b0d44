#include "snippets/snippet_inputs.h"

#include "platform/codepage932.h"
#include "textutil/jstrm.h"

namespace snippets {

namespace {

constexpr std::size_t kMinimumAddressBytes = 10;

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= 0x20;
}

std::size_t ByteLength(const QString& text) {
    return platform::QStringToSjis(text).size();
}

} // namespace

QString TrimBlanksAndControls(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlankOrControl(text[first]))
        ++first;
    while (last > first && IsBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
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
