/*
 * Builds up to three notices after a save, one for each follow-up step that failed. The tests are
 * independent, so several notices can come in a row, and none comes when everything succeeded.
 */
#include "ui/save_notices.h"

#include <cstring>

#include "ui/prompter.h"

namespace parvane {

void tellSaveLeftUndone(Prompter& prompter, bool several, bool reopened, int folderNotSynced,
                        bool whsLogNotStored) {
    const QString saved = several ? QStringLiteral("Scores Saved") : QStringLiteral("Score Saved");
    if (!reopened) prompter.notice(saved + QStringLiteral(", but the Data Files Could Not Be Opened Again!"));
    // Zero means the flush worked. Both texts go into one arg() call, so a percent sign in the
    // system's error text cannot be taken for a place marker.
    if (folderNotSynced != 0)
        prompter.notice(saved +
                        QStringLiteral(", but the League Folder Could Not Be Flushed to the Disk (%1)! "
                                       "The %2 May Be Lost If the Computer Stops Now: Check the Disk")
                            .arg(QString::fromLocal8Bit(std::strerror(folderNotSynced)),
                                 several ? QStringLiteral("Rounds") : QStringLiteral("Round")));
    if (whsLogNotStored)
        prompter.notice(saved +
                        QStringLiteral(", but the WHS Index Log Beside the Competition File Could Not Be "
                                       "Written! Its Caps and Reductions Miss %1")
                            .arg(several ? QStringLiteral("These Rounds") : QStringLiteral("This Round")));
}

}  // namespace parvane
