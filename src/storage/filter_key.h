#pragma once

#include <cstdint>

namespace parvane {

// How a keystroke is filtered in number and name boxes.
enum class KeyMode : int { UpperCase = 0, Digits = 1, Decimal = 2 };

struct FilteredKey {
    char32_t code = 0;       // the character to insert; 0 when the key is cancelled
    bool beep = false;       // a rejected key beeps
    bool selectOne = false;  // overtype: the character right of the caret is replaced
};

// Filters one typed character. Tab never comes here: it always moves the focus. Enter is
// always cancelled without a beep, so it never reaches a box. `hasSelection` tells whether
// the box already has text selected (then the typed character replaces the selection).
FilteredKey FilterKey(char32_t key, KeyMode mode, bool hasSelection);

}  // namespace parvane
