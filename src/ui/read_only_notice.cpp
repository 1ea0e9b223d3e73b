/*
 * Shows a refusal notice when the session is read-only; otherwise returns false without a word, so
 * the command goes on.
 */
#include "ui/read_only_notice.h"

#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace parvane {

bool refuseWhenReadOnly(AppContext& ctx, std::string_view what) {
    if (!ctx.session.readOnly()) return false;
    ctx.prompter.notice(fromCp1252(ctx.session.refusedCommandMessage(what)));
    return true;
}

}  // namespace parvane
