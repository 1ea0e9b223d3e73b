/*
 * Turns one typed character into the one to insert, or into 0 with or without a beep, by the mode
 * of the box.
 */
#include "storage/filter_key.h"

#include "storage/codepage.h"

namespace parvane {

FilteredKey FilterKey(char32_t key, KeyMode mode, bool hasSelection) {
    FilteredKey r;
    r.code = key;
    switch (mode) {
        case KeyMode::UpperCase:
            r.code = upperCp1252Letter(key);
            break;
        case KeyMode::Digits:
            if (!((key >= '0' && key <= '9') || key == 8 || key == 13 || key == 9)) {
                r.code = 0;
                r.beep = true;
            }
            break;
        case KeyMode::Decimal:
            if (!((key >= '0' && key <= '9') || key == 8 || key == '.' || key == '-' || key == 13)) {
                r.code = 0;
                r.beep = true;
            }
            break;
    }
    // A rejected key is already 0 here and control codes lie below 32, so neither replaces a
    // character.
    if (r.code >= 32 && !hasSelection) r.selectOne = true;
    if (r.code == 13) r.code = 0;
    return r;
}

}  // namespace parvane
