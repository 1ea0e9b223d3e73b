// The competition file-name routines on any typed name: never undefined behaviour, every
// completed name is a competition file name, and completing it again keeps it as it is.

#include "competition/file_name.h"
#include "fuzz_support.h"

using namespace parvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);

    const std::string trimmed = trimSpaces(typed);
    FUZZ_CHECK(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '));
    FUZZ_CHECK(typed.find(trimmed) != std::string_view::npos);

    const std::string upper = upperCp1252(typed);
    FUZZ_CHECK(upper.size() == typed.size());
    FUZZ_CHECK(upperCp1252(upper) == upper);

    // The window hands the name trimmed and in upper case.
    const std::string name = completeFileName(upperCp1252(trimmed));
    FUZZ_CHECK(hasRecEnding(name));
    FUZZ_CHECK(completeFileName(name) == name);
    // Completing adds only ".REC": a name with no folder separator never gains one.
    if (typed.find('/') == std::string_view::npos && typed.find('\\') == std::string_view::npos)
        FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos);

    (void)isPresentName(typed);
    (void)isPlainName(typed);
    (void)hasRecEnding(typed);
    return 0;
}
