#pragma once

class QWidget;

namespace parvane {

struct AppContext;

// Setup > Import Course Setting...: asks for a CSV file of one course setting, checks it as
// the course window checks typed values, and stores it as a new setting on the user's yes.
// True when a setting was added.
bool importCourseSetting(AppContext& ctx, QWidget* parent);

}  // namespace parvane
