/*
 * Stands in front of commands that write: refuseWhenReadOnly lets them through when the session
 * can write, or once offerTakeOver has gained the folder.
 */
#include "competition/read_only_notice.h"

#include "competition/backup.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace parvane {

bool offerTakeOver(AppContext& ctx) {
    Session& s = ctx.session;
    if (!s.holderGone()) return false;
    if (ctx.prompter.ask(
            QStringLiteral("The copy of Parvane that had this league folder open has closed. Take "
                           "the folder over, so that this copy can change its files?"),
            QStringLiteral("Attention"), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return false;
    // Another copy may have taken the folder while the question was open, so a Yes can still fail.
    if (!s.takeOverFolder()) {
        ctx.prompter.notice(
            QStringLiteral("Another copy of Parvane took the league folder over first. This "
                           "copy still shows the files read-only."));
        return false;
    }
    // Files opened during the read-only run are closed and opened again, now with the folder held;
    // this must follow the successful take-over.
    s.closeAll();
    const OpenOutcome out = s.OpenDataFiles();
    for (const std::string& m : out.recovered) ctx.prompter.notice(QString::fromStdString(m));
    static_cast<void>(reopenAfterCopy(s));
    return true;
}

bool refuseWhenReadOnly(AppContext& ctx, std::string_view what) {
    if (!ctx.session.readOnly()) return false;
    // The copy that held the folder may have closed since this one started.
    if (offerTakeOver(ctx)) return false;
    ctx.prompter.notice(fromCp1252(ctx.session.refusedCommandMessage(what)));
    return true;
}

}  // namespace parvane
