#pragma once

#include <string>
#include <string_view>

// Encodings of OAuth-signed requests (RFC 5849, section 3.6).

// Keeps A-Z, a-z, 0-9, "-", ".", "_" and "~"; every other byte becomes "%" and two upper-case
// hexadecimal digits.
std::string OAuthEncode(std::string_view bytes);

// Brings a query whose values are in the form percent-encoding (PercentEncode) into the OAuth
// encoding: "(", ")", "*", "!", "$", "@", "'", "," and "+" become their %XX forms ("+" is a blank,
// so "%20"), and "%7E" turns back into "~". Replacements run one after the other, in that order.
std::string FixUpQuery(std::string_view query);
