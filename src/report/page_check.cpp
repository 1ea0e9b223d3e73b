#include "report/page_check.h"

#include <cctype>

#include "storage/session.h"

namespace parvane {

namespace {
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::string headingLine(Session& s, std::string_view titleWords) {
    return "  " + upper(s.getbanner()) + upper(std::string(titleWords)) + "  " + s.today().mmddyyyy();
}

void printColumnHeader(Printout& p, const ColumnHeader& columns) {
    p.setBold(true);
    for (const std::string& line : columns.lines()) {
        p.print(line);
        p.endLine();
    }
    p.setBold(false);
}

void printHeading(Printout& p, Session& s, std::string_view titleWords, const ColumnHeader& columns) {
    p.setBold(true);
    p.print(headingLine(s, titleWords));
    p.endLine();
    printColumnHeader(p, columns);
}

void pagecheck(Printout& p, const ColumnHeader& repeated, double breakAt) {
    if (!p.pastBreak(breakAt)) return;
    p.newPage();
    printColumnHeader(p, repeated);
}

}  // namespace parvane
