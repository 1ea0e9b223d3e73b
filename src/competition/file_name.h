#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/text.h"

namespace parvane {

// A name counts as present when its trimmed text sorts at or after "1" in plain character
// order: empty names and names starting with "0" or most punctuation are absent.
bool isPresentName(std::string_view name);

// A competition file is a plain name inside the working folder: one name without folder
// separators or zero bytes, and neither "." nor "..". Creating and deleting check the same
// rule, so every file the program makes can be deleted again ("1..REC" is plain).
bool isPlainName(std::string_view name);
// What "Bad Filename!" tells about a name that is not plain.
inline constexpr const char* kPlainNameRule = "A file name may not contain \"/\" or \"\\\".";

// Names are kept in code page 1252, as the records keep all text; on disk they are UTF-8.
// These two are the one conversion between the two for competition files.
// The file `storedName` inside `folder`.
std::filesystem::path fileOnDisk(const std::filesystem::path& folder, std::string_view storedName);
// The stored name of a file on disk (its last component); nullopt when the name cannot be
// kept in code page 1252 and found again by it (not UTF-8, or a character 1252 lacks).
std::optional<std::string> storedNameOf(const std::filesystem::path& file);

// The competition file name built from a typed (upper-case) name: ".REC" is added or put in
// place of another extension, and a name without an extension keeps at most 8 characters.
std::string completeFileName(std::string_view name);

// While a new file name is typed (upper case, code page 1252): true when every character of
// it is kept in the file it creates. That is a base of at most 8 characters beginning with a
// present character, without separators or control characters, then optionally the start
// of ".REC" (no blank before the "."). The empty name passes: nothing is typed yet.
bool keepsEveryCharacter(std::string_view typed);

// True when the name's last three characters, in upper case, are "REC".
bool hasRecEnding(std::string_view name);

}  // namespace parvane
