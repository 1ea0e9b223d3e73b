#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parvane {

// A printed report as pages of positioned text, independent of any printer. The page is
// 60 units high, the first line starts 3 units from the top and the line height (in the
// same units) comes from the printer and font the report goes to. Columns are 1-based
// character positions of a fixed-pitch font.
class Printout {
public:
    static constexpr double PageHeight = 60;
    static constexpr double TopMargin = 3;
    static constexpr double BreakAt = 54;

    struct Run {
        int column = 1;  // 1-based character column where the text starts
        std::string text;
        bool bold = false;
    };
    struct Line {
        double y = 0;  // units from the top of the page
        std::vector<Run> runs;
        // The line as plain text, runs placed at their columns, blanks between.
        std::string text() const;
        // The line with bold runs wrapped in "<b>" and "</b>", for tests of bold layout.
        std::string markup() const;
    };
    struct Page {
        std::vector<Line> lines;
    };

    explicit Printout(double lineHeight = 1.1);

    double lineHeight() const { return m_lineHeight; }
    void setBold(bool on) { m_bold = on; }
    bool bold() const { return m_bold; }

    // Moves to column c of the current line (the text so far never reaches it in these
    // layouts; if it does, the text goes on where the line ends).
    void tab(int column);
    // Writes text at the current column.
    void print(std::string_view text);
    // Writes text at column c.
    void printAt(int column, std::string_view text) {
        tab(column);
        print(text);
    }
    // Ends the line: the position moves down one line height.
    void endLine();
    // Current vertical position in units from the top.
    double y() const { return m_y; }
    // Current column of the line being written (1-based).
    int column() const { return m_column; }
    // True once the position is at or past `at` units (the page check).
    bool pastBreak(double at = BreakAt) const { return m_y >= at; }
    void newPage();
    // A new page that starts only once something more is printed on it, beginning with
    // `repeated` in bold (the column header a result repeats): a report whose last line
    // reaches the page end ends there, with no page of headings or blank lines alone. Blank
    // lines ended before then are kept for the new page.
    void newPageBeforeNextText(std::vector<std::string> repeated = {});
    // A new page is waiting for its first text.
    bool pageWaiting() const { return m_pageWaiting; }
    // Ends the document; nothing more is written after it (a page still waiting for text
    // is never started).
    void endDoc();
    bool ended() const { return m_ended; }

    const std::vector<Page>& pages() const { return m_pages; }
    // Every line of every page as plain text (trailing blanks removed), pages one after another.
    std::vector<std::string> textLines() const;

private:
    Line& current();
    void startWaitingPage();
    double m_lineHeight;
    double m_y = TopMargin;
    int m_column = 1;
    bool m_bold = false;
    bool m_ended = false;
    bool m_lineOpen = false;
    bool m_pageWaiting = false;
    std::vector<std::string> m_waitingHeader;
    int m_waitingBlanks = 0;
    std::vector<Page> m_pages;
};

}  // namespace parvane
