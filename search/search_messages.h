#pragma once

#include <QString>

// Message box texts of the searches.

// The first result page could not be fetched or read.
inline const QString kHttpAccessErrorMessage = QStringLiteral("HTTPアクセスエラー");

// A search button was pressed with an empty keyword box.
inline const QString kSearchKeywordMissingMessage = QStringLiteral("動画検索キーワードを入力してください.");
