#include "results/result_common.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {

void sortAscending(WorkList& list) {
    std::stable_sort(list.begin(), list.end(), [](const WorkEntry& a, const WorkEntry& b) {
        // A NaN total compares with nothing, which would leave the order undefined; such a
        // record goes after every real score, in file order.
        const bool an = std::isnan(a.value), bn = std::isnan(b.value);
        if (an || bn) return !an && bn;
        return a.value < b.value;
    });
}

void sortDescending(QuotaWorkList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const QuotaEntry& a, const QuotaEntry& b) { return a.value > b.value; });
}

WorkList sortscores(Session& s, char mode) {
    WorkList list;
    const int n = s.countPlayers();
    list.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        if (!s.readPlayer(i)) continue;
        const PlayerRecord& p = s.player;
        if (!p.hasRound() || !p.inPlay()) continue;
        list.push_back({mode == 'G' ? p.GrossTotal : p.NetTotal, i});
    }
    sortAscending(list);
    return list;
}

std::string fmtint(int value, int width) {
    if (value == 0) return std::string(static_cast<std::size_t>(std::max(0, width)), ' ');
    std::string t = std::to_string(value);
    if (static_cast<int>(t.size()) < width) t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
    return t;
}

std::string fmtreal(float value, int width) {
    if (value == 0 || std::isnan(value))
        return std::string(static_cast<std::size_t>(std::max(0, width)), ' ');
    std::string t = formatDecimalMask(value, 1, true);
    if (static_cast<int>(t.size()) < width) t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
    return t;
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s.append(p);
    return s;
}

std::string printedNumber(long long value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

std::string roundedText(double value) {
    return plainInteger(roundHalfEven(value));
}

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
    p.print(columns.header);
    p.endLine();
    p.print(columns.rule);
    p.endLine();
    p.setBold(false);
}

void printHeading(Printout& p, Session& s, std::string_view titleWords, const ColumnHeader& columns) {
    p.setBold(true);
    p.print(headingLine(s, titleWords));
    p.endLine();
    printColumnHeader(p, columns);
}

void pagecheck(Printout& p, const ColumnHeader& columns, double breakAt) {
    if (!p.pastBreak(breakAt)) return;
    p.newPage();
    printColumnHeader(p, columns);
}

}  // namespace parvane
