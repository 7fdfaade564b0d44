#pragma once

// Message box texts of the searches, in Shift-JIS.

// "HTTPアクセスエラー": the first result page could not be fetched or read.
inline constexpr char kHttpAccessErrorMessage[] =
    "HTTP\x83\x41\x83\x4E\x83\x5A\x83\x58\x83\x47\x83\x89\x81\x5B";

// "動画検索キーワードを入力してください.": a search button was pressed with an empty keyword box.
inline constexpr char kSearchKeywordMissingMessage[] =
    "\x93\xAE\x89\xE6\x8C\x9F\x8D\xF5\x83\x4C\x81\x5B\x83\x8F\x81\x5B\x83\x68\x82\xF0\x93\xFC\x97\xCD"
    "\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2.";
