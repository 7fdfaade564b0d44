#pragma once

#include <QString>

// Message box and status texts of the searches.

// The first result page could not be fetched or read.
inline const QString kHttpAccessErrorMessage = QStringLiteral("HTTPアクセスエラー");

// A search button was pressed with an empty keyword box.
inline const QString kSearchKeywordMissingMessage = QStringLiteral("動画検索キーワードを入力してください.");

// The status line while a search request waits for its answer.
inline const QString kSearchWaitingStatus = QStringLiteral("検索中: サーバーの応答を待っています");
