#pragma once

#include <string>
#include <string_view>

namespace parvane {

// The program's one set of text helpers for trimming and letter case. Names and file names
// are code page 1252 bytes; the ASCII forms leave every byte above 127 as it is.

// Spaces removed at both ends (zero bytes of a record field are FixedText's business).
std::string trimSpaces(std::string_view s);

// ASCII letters in upper or lower case.
std::string upperAscii(std::string_view s);
std::string lowerAscii(std::string_view s);

// Byte order with ASCII letters compared as upper case, as a sorted list box orders.
bool lessIgnoringCase(std::string_view a, std::string_view b);

// Every letter of code page 1252 text in upper case, as a name box turns it.
std::string upperCp1252(std::string_view s);

}  // namespace parvane
