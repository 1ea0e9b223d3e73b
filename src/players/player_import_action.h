#pragma once

class QWidget;

namespace parvane {

struct AppContext;

// Players > Import Players...: asks for a CSV file, checks the whole sheet, lists every
// problem (nothing is stored then) or what will be added, and stores on the user's yes.
// True when players were added.
bool importPlayers(AppContext& ctx, QWidget* parent);

}  // namespace parvane
