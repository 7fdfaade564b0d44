#pragma once

#include <string>
#include <string_view>

// UTF-8 text (service pages) to Shift-JIS. Decoding stops at a zero byte; a character that code page
// 932 cannot hold becomes "?" (one for each character beyond U+FFFF). A byte 0x80-0xBF or 0xF8-0xFF
// where a character should start throws TextError("UTF-8 Unknown code.").
std::string DecodeUtf8(std::string_view S);
std::string Utf8ToSjis(std::string_view S);
