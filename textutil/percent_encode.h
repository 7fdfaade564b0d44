#pragma once

#include <string>
#include <string_view>

// Percent-encoding of form bodies and queries: letters, digits and * @ . _ - $ ! ' ( ) are kept,
// a blank becomes "+", every other byte "%" with two upper-case hexadecimal digits. The caller
// converts the text to the service's character set first.
std::string PercentEncode(std::string_view bytes);

// Percent-encoding of the unreserved set: A-Z, a-z, 0-9, "-", ".", "_" and "~" are kept, every other
// byte becomes "%" and two upper-case hexadecimal digits.
std::string PercentEncodeUnreserved(std::string_view bytes);
