#pragma once

#include <string>
#include <string_view>

// JIS X 0208, EUC-JP and Shift-JIS byte-pair arithmetic, text conversion between EUC-JP and
// Shift-JIS, and base64.

// The Shift-JIS pair (2 bytes) of the JIS pair J1 J2.
std::string JisToSjisPair(unsigned char J1, unsigned char J2);
// The JIS pair (2 bytes) of the Shift-JIS pair S1 S2.
std::string SjisToJisPair(unsigned char S1, unsigned char S2);

// EUC-JP text to Shift-JIS; a pair cut off by the end is dropped; JIS X 0212 is not recognised.
std::string EucToSjis(std::string_view S);
// Shift-JIS text to EUC-JP; a double-byte character cut off by the end is dropped.
std::string SjisToEuc(std::string_view S);

// RFC 4648 base64, standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::string_view S);
