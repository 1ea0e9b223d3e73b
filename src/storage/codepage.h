#pragma once

#include <string>
#include <string_view>

namespace parvane {

// Text fields are stored in code page 1252; the rest of the program speaks UTF-8.
// Characters that 1252 cannot hold become "?".
std::string utf8ToCp1252(std::string_view utf8);
std::string cp1252ToUtf8(std::string_view cp1252);

// Unicode code point of a 1252 byte, and the byte of a code point (0 when it has none).
char32_t cp1252ToUnicode(unsigned char c);
unsigned char unicodeToCp1252(char32_t u);

// Upper case of a character as a name box turns it, for every letter 1252 can hold.
char32_t upperCp1252Letter(char32_t u);

}  // namespace parvane
