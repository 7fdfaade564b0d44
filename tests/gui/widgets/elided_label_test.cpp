#include "widgets/elided_label.h"

#include <gtest/gtest.h>

namespace {

// A title or a server's text may be millions of characters long (up to an answer's size bound): the
// label measures and elides only as much of it as one line could ever show, so that neither its size
// nor what it shows depends on the rest, and each repaint costs what a line costs.
TEST(ElidedLabel, TextBeyondWhatALineCanShowChangesNothingShown) {
    ElidedLabel label;
    label.resize(400, 30);
    const auto measure = [&label](qsizetype characters) {
        label.setText(QString(characters, u'x') + QStringLiteral("\nend"));
        return std::pair(label.sizeHint(), label.shownText());
    };
    const auto [longHint, longShown] = measure(200'000);
    const auto [hugeHint, hugeShown] = measure(2'000'000);

    EXPECT_EQ(hugeHint, longHint) << hugeHint.width() << " wide, not " << longHint.width();
    EXPECT_EQ(hugeShown, longShown);
    EXPECT_TRUE(hugeShown.startsWith(u'x'));
    EXPECT_TRUE(hugeShown.endsWith(QChar(0x2026))) << hugeShown.toStdString();
    EXPECT_EQ(label.text().size(), 2'000'004);
}

} // namespace
