#pragma once

#include <string>
#include <string_view>

// Shift-JIS routines that know about double-byte characters. Positions are 1-based byte positions.

// True when the byte at Index is the trail byte of a double-byte character.
// Throws TextError("Illegal Index") when Index is below 1 or beyond the end of S.
bool IsTrailByte(std::string_view S, int Index);

// Count characters of S from the character numbered Start (1-based), each copied whole.
std::string MBCopy(std::string_view S, int Start, int Count);

// S without half-width blanks and full-width spaces (0x81 0x40) at both ends; TABs and line breaks stay.
std::string TrimZ(std::string_view S);
