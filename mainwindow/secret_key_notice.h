#pragma once

#include <QString>

class QWidget;

namespace platform {
class SecretProtector;
}

namespace mainwindow {

// Why stored secrets cannot be read, or new ones protected: the key file by name and what is wrong
// with it (missing, not made, unreadable ...), or that the values were protected with another key (or
// are damaged) when the key itself is fine.
QString SecretKeyReason(platform::SecretProtector& protector);

// The key file exists but cannot be used (unreadable or not a key): nothing can be protected.
bool SecretKeyUnusable(platform::SecretProtector& protector);

// Asks whether a new key may replace the missing one of the stored secrets; No is the default.
bool AskToReplaceMissingSecretKey(QWidget* parent, const QString& title, platform::SecretProtector& protector);

} // namespace mainwindow
