#pragma once

namespace parvane {

class Prompter;

// What a Save that stored its rounds left undone, told after it in the program's words: the
// data files not opened again, the league folder not flushed (`folderNotSynced`, an errno
// value), the WHS log beside the file not written. `several` says "Scores" and "Rounds" for a
// Save of more than one card.
void tellSaveLeftUndone(Prompter& prompter, bool several, bool reopened, int folderNotSynced,
                        bool whsLogNotStored);

}  // namespace parvane
