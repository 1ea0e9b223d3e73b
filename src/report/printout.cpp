/*
 * Lays text out as runs on lines on pages, following a cursor. print and endLine both go through
 * current, which opens a line only when none is open and starts a page when the next line would
 * not fit. After endDoc the pages no longer change, and text and markup turn the stored runs back
 * into strings.
 */
#include "report/printout.h"

namespace parvane {

// A height of zero or less would keep the position from moving down, hence the 1.1. The first page
// is added here because current relies on m_pages.back().
Printout::Printout(double lineHeight) : m_lineHeight(lineHeight > 0 ? lineHeight : 1.1) {
    m_pages.emplace_back();
}

Printout::Line& Printout::current() {
    // At a height of 1.1 a page takes 51 lines: the next would start at 59.1 and end at 60.2, past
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

void Printout::print(std::string_view text) {
    if (m_ended) return;
    Line& line = current();
    if (!text.empty()) line.runs.push_back(Run{m_column, std::string(text), m_bold});
    m_column += static_cast<int>(text.size());
}

void Printout::endLine() {
    if (m_ended) return;
    current();  // an empty line still takes its height
    m_lineOpen = false;
    m_column = 1;
    m_y += m_lineHeight;
}

void Printout::newPage() {
    if (m_ended) return;
    m_lineOpen = false;
    m_column = 1;
    m_y = TopMargin;
    m_pages.emplace_back();
}

void Printout::endDoc() {
    m_lineOpen = false;
    m_ended = true;
}

std::string Printout::Line::text() const {
    std::string s;
    for (const Run& r : runs) {
        std::size_t at = static_cast<std::size_t>(r.column > 0 ? r.column - 1 : 0);
        // Runs are laid over blanks, so a later run replaces whatever it overlaps.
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
        // A run that starts before col is not moved back; it follows the text already there.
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
