#pragma once

#include <string>
#include <string_view>

#include "storage/text.h"

namespace parvane {

// A name counts as present when its trimmed text sorts at or after "1" in plain character
// order: empty names and names starting with "0" or most punctuation are absent.
bool isPresentName(std::string_view name);

// A new competition file is a plain name inside the working folder: no folder separators
// and no "..".
bool isPlainName(std::string_view name);

// The competition file name built from a typed (upper-case) name: ".REC" is added or put in
// place of another extension, and a name without an extension keeps at most 8 characters.
std::string completeFileName(std::string_view name);

// True when the name's last three characters, in upper case, are "REC".
bool hasRecEnding(std::string_view name);

}  // namespace parvane
