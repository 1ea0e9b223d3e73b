/*
 * Builds a report as pages of lines, each holding runs of text at columns. Printing opens a line
 * on demand and ending it moves the position down. A requested page break is only noted, until
 * non-empty text arrives and the repeated header is printed first.
 */
#include "report/printout.h"

namespace parvane {

// A height of zero or less would never move down the page, so 1.1 replaces it.
Printout::Printout(double lineHeight) : m_lineHeight(lineHeight > 0 ? lineHeight : 1.1) {
    m_pages.emplace_back();
}

Printout::Line& Printout::current() {
    // With height 1.1 a page holds 51 lines: the next would start at 59.1 and end at 60.2, past
    // 60.
    if (!m_lineOpen && m_y + m_lineHeight > PageHeight) {
        // A report without its own page check would run off the sheet: the printer goes on
        // at the top of a new page, as a printer does with text below its last line.
        const int column = m_column;
        newPage();
        m_column = column;
    }
    Page& page = m_pages.back();
    if (!m_lineOpen) {
        page.lines.push_back(Line{m_y, {}});
        m_lineOpen = true;
    }
    return page.lines.back();
}

void Printout::tab(int column) {
    if (column > m_column) m_column = column;
}

void Printout::startWaitingPage() {
    // Saved first, because newPage() clears the waiting state. It also drops the waiting flag,
    // without which the print() below would come back here.
    const std::vector<std::string> header = std::move(m_waitingHeader);
    const int blanks = m_waitingBlanks;
    const int column = m_column;
    const bool bold = m_bold;
    newPage();
    m_bold = true;
    for (const std::string& l : header) {
        print(l);
        endLine();
    }
    m_bold = false;
    for (int i = 0; i < blanks; ++i) endLine();
    // A tab made while the page was waiting still applies to the text that started it.
    m_column = column;
    m_bold = bold;
}

void Printout::newPageBeforeNextText(std::vector<std::string> repeated) {
    if (m_ended) return;
    if (m_lineOpen) {
        // Text already on the line: the page cannot wait for it.
        m_waitingHeader = std::move(repeated);
        m_waitingBlanks = 0;
        m_lineOpen = false;
        startWaitingPage();
        return;
    }
    // A second request keeps the first one's header and counted blank lines.
    if (m_pageWaiting) return;
    m_pageWaiting = true;
    m_waitingHeader = std::move(repeated);
    m_waitingBlanks = 0;
}

void Printout::print(std::string_view text) {
    if (m_ended) return;
    if (m_pageWaiting) {
        if (text.empty()) return;
        startWaitingPage();
    }
    Line& line = current();
    if (!text.empty()) line.runs.push_back(Run{m_column, std::string(text), m_bold});
    // One byte counts as one column.
    m_column += static_cast<int>(text.size());
}

void Printout::endLine() {
    if (m_ended) return;
    if (m_pageWaiting) {
        ++m_waitingBlanks;
        m_column = 1;
        return;
    }
    current();  // an empty line still takes its height
    m_lineOpen = false;
    m_column = 1;
    m_y += m_lineHeight;
}

void Printout::newPage() {
    if (m_ended) return;
    // An explicit new page replaces one still waiting for its text.
    m_pageWaiting = false;
    m_waitingHeader.clear();
    m_waitingBlanks = 0;
    m_lineOpen = false;
    m_column = 1;
    m_y = TopMargin;
    m_pages.emplace_back();
}

void Printout::endDoc() {
    m_pageWaiting = false;
    m_lineOpen = false;
    m_ended = true;
}

std::string Printout::Line::text() const {
    std::string s;
    for (const Run& r : runs) {
        std::size_t at = static_cast<std::size_t>(r.column > 0 ? r.column - 1 : 0);
        // Column 5 with "AB" starts at index 4 and needs six characters. Where runs overlap, the
        // later one overwrites.
        if (s.size() < at + r.text.size()) s.resize(at + r.text.size(), ' ');
        s.replace(at, r.text.size(), r.text);
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string Printout::Line::markup() const {
    std::string s;
    int col = 1;
    for (const Run& r : runs) {
        // A run starting left of the position is appended there, not laid over earlier text.
        if (r.column > col) {
            s.append(static_cast<std::size_t>(r.column - col), ' ');
            col = r.column;
        }
        s += r.bold ? "<b>" + r.text + "</b>" : r.text;
        col += static_cast<int>(r.text.size());
    }
    return s;
}

std::vector<std::string> Printout::textLines() const {
    std::vector<std::string> out;
    for (const Page& p : m_pages)
        for (const Line& l : p.lines) out.push_back(l.text());
    return out;
}

}  // namespace parvane
