/*
 * Builds the blocks that frame a programme page: the header, the three focus cards and the trade
 * key. Each entry point reads the shared document figures and returns a tree of layout nodes;
 * small builders supply the text styles, gaps, panels and swatches it is made of. The page format
 * picks a full or a compact header, and both take the same progress, logos and issue text.
 * Swatches are drawn by canvas callbacks held in the returned nodes, so these capture colours and
 * patterns by value.
 */
#include "features/programme/report/programme_pdf_header.h"

#include "core/pdf/pdf.h"
#include "features/programme/report/programme_pdf_bars.h"
#include "features/programme/report/programme_pdf_document_figures.h"
#include "features/programme/report/programme_pdf_layers.h"
#include "features/programme/report/programme_report_colours.h"
#include "features/programme/report/programme_report_header_text.h"

#include <QPainter>

namespace corvane::reports {

namespace {

const char* const kHeaderInk = "#111827";
const char* const kHeaderDarkGrey = "#374151";
const char* const kHeaderGrey = "#6B7280";
const char* const kThinBorder = "#E5E7EB";

pdf::TextStyle programmeHeaderStyle(double size, bool bold, const char* colour = nullptr) {
    pdf::TextStyle style;
    style.size = size;
    style.bold = bold;
    if (colour)
        style.color = programmePdfHex(colour);
    return style;
}

pdf::TextOptions programmeHeaderLines(int lines, Qt::Alignment alignment = Qt::AlignLeft) {
    pdf::TextOptions options;
    options.maxLines = lines;
    options.alignment = alignment;
    return options;
}

// A fixed-width item of no height. The header rows are laid out with zero spacing, so an optional
// logo or panel adds its own gap with it and leaves no double gap when it is absent.
pdf::RowItem programmeGap(double width) {
    return {pdf::spacer(0, width), pdf::Sizing::fixed(width)};
}

// The padding is taken off both sides of the picture as well as set on the box, so the two must
// use the same `inner`: an 88 x 50 panel with 5 of padding leaves 78 x 40 for the logo, which is
// fitted inside that area whole.
pdf::NodePtr programmeLogoPanel(const QImage& logo, double width, double height, double inner) {
    pdf::BoxStyle style;
    style.fill = Qt::white;
    style.border = programmePdfHex(kThinBorder);
    style.borderWidth = 0.5;
    style.radius = 4;
    style.width = width;
    style.height = height;
    style.padding = QMarginsF(inner, inner, inner, inner);
    return pdf::box(pdf::image(logo, pdf::ImageFit::Contain, width - 2 * inner, height - 2 * inner), style);
}

// The compact form joins planned and actual on one line to save height, while the full form gives
// each its own. Both take the variance wording and its colour from one programmeVarianceLine call,
// so the text and the colour can't disagree.
pdf::NodePtr programmeProgressPanel(const ProgrammePdfDocumentFigures& figures, bool compact) {
    const OverallProgrammeProgress& progress = figures.progress;
    const ProgrammeVarianceLine variance = programmeVarianceLine(progress.planned, progress.actual);
    pdf::TextStyle varianceStyle = programmeHeaderStyle(compact ? 6.8 : 8.8, true);
    varianceStyle.color = QColor(variance.colour);
    pdf::Nodes lines;
    if (compact) {
        lines = {pdf::text(QStringLiteral("Programme Progress"), programmeHeaderStyle(7.1, true)), pdf::spacer(2),
                 pdf::text(QStringLiteral("Plan %1% | Actual %2%").arg(progress.planned).arg(progress.actual),
                           programmeHeaderStyle(6.8, true)),
                 pdf::text(variance.text, varianceStyle)};
    } else {
        lines = {pdf::text(QStringLiteral("Programme Progress"), programmeHeaderStyle(9, true)), pdf::spacer(5),
                 pdf::text(QStringLiteral("Planned %1%").arg(progress.planned), programmeHeaderStyle(8.8, true)),
                 pdf::text(QStringLiteral("Actual %1%").arg(progress.actual), programmeHeaderStyle(8.8, true)),
                 pdf::text(variance.text, varianceStyle)};
    }
    pdf::BoxStyle style;
    style.fill = programmePdfHex("#F3F4F6");
    style.radius = 6;
    style.padding = compact ? QMarginsF(7, 5, 7, 5) : QMarginsF(10, 9, 10, 9);
    return pdf::box(pdf::column(std::move(lines)), style);
}

pdf::NodePtr programmeIssueNode(const ProgrammePdfDocumentFigures& figures, int page, int pages, double size) {
    return pdf::text(programmeIssueBlock(figures.options.revisionReference, figures.today, page, pages),
                     programmeHeaderStyle(size, false), programmeHeaderLines(0, Qt::AlignRight));
}

pdf::NodePtr programmeHeaderFrame(pdf::NodePtr content, double padding) {
    pdf::BoxStyle style;
    style.fill = Qt::white;
    style.border = programmePdfHex(kThinBorder);
    style.borderWidth = 0.6;
    style.radius = 6;
    style.padding = QMarginsF(padding, padding, padding, padding);
    return pdf::box(std::move(content), style);
}

// The logos, the progress panel and the issue column have fixed widths and the titles flex into
// what remains. With everything shown, 88 + 14 + 12 + 132 + 12 + 108 = 366 is taken before the
// titles get any width, so widening one of these narrows the titles.
pdf::NodePtr programmeFullHeader(const ProgrammePdfDocumentFigures& figures, int page, int pages) {
    const ProgrammeReportOptions& options = figures.options;
    std::vector<pdf::RowItem> items;
    if (figures.companyLogo) {
        items.push_back({programmeLogoPanel(*figures.companyLogo, 88, 50, 5), pdf::Sizing::fixed(88)});
        items.push_back(programmeGap(14));
    }
    pdf::Nodes titleLines{pdf::text(programmeTitle(options), programmeHeaderStyle(20, true, kHeaderInk)), pdf::spacer(3),
                          pdf::text(figures.projectName, programmeHeaderStyle(11, true, kHeaderDarkGrey))};
    if (figures.addressLine)
        titleLines.push_back(pdf::text(*figures.addressLine, programmeHeaderStyle(8.5, false, kHeaderGrey)));
    titleLines.push_back(pdf::spacer(5));
    // Either line may be absent and is then skipped without leaving a blank row. The temporary
    // list holds copies of both optionals for the length of the loop.
    for (const std::optional<QString>& line : {programmeProjectManagerLine(options), programmeSiteManagerLine(options)}) {
        if (line)
            titleLines.push_back(pdf::text(*line, programmeHeaderStyle(8, true), programmeHeaderLines(1)));
    }
    items.push_back({pdf::column(std::move(titleLines)), pdf::Sizing::flex()});
    if (options.showProgressPanel) {
        items.push_back(programmeGap(12));
        items.push_back({programmeProgressPanel(figures, false), pdf::Sizing::fixed(132)});
    }
    items.push_back(programmeGap(12));
    // The column must hold the 96 wide client logo panel, hence 108 with a logo; the issue text
    // alone makes do with 78.
    const double rightWidth = figures.clientLogo ? 108 : 78;
    pdf::Nodes right;
    if (figures.clientLogo) {
        right.push_back(pdf::align(programmeLogoPanel(*figures.clientLogo, 96, 34, 3), Qt::AlignRight));
        right.push_back(pdf::spacer(5));
    }
    right.push_back(programmeIssueNode(figures, page, pages, 8.5));
    items.push_back({pdf::column(std::move(right)), pdf::Sizing::fixed(rightWidth)});
    return programmeHeaderFrame(pdf::row(std::move(items), 0, pdf::CrossAlignment::Center), 10);
}

// Limits the title to two lines and the project name and address to one each, so long texts can't
// keep growing the header's height. The full header sets no such limits on these three.
pdf::NodePtr programmeCompactHeader(const ProgrammePdfDocumentFigures& figures, int page, int pages) {
    const ProgrammeReportOptions& options = figures.options;
    std::vector<pdf::RowItem> items;
    if (figures.companyLogo) {
        items.push_back({programmeLogoPanel(*figures.companyLogo, 74, 38, 5), pdf::Sizing::fixed(74)});
        items.push_back(programmeGap(10));
    }
    pdf::TextStyle titleStyle = programmeHeaderStyle(16, true, kHeaderInk);
    // Tight leading keeps a title that wraps to two lines at size 16 to about 32 in height.
    titleStyle.lineHeight = 1;
    pdf::Nodes titleLines{pdf::text(programmeTitle(options), titleStyle, programmeHeaderLines(2)), pdf::spacer(2),
                          pdf::text(figures.projectName, programmeHeaderStyle(9, true, kHeaderDarkGrey), programmeHeaderLines(1))};
    if (figures.addressLine)
        titleLines.push_back(pdf::text(*figures.addressLine, programmeHeaderStyle(7.2, false, kHeaderGrey), programmeHeaderLines(1)));
    items.push_back({pdf::column(std::move(titleLines)), pdf::Sizing::flex()});
    items.push_back(programmeGap(8));

    const double issueWidth = figures.clientLogo ? 82 : 78;
    pdf::Nodes issue;
    if (figures.clientLogo) {
        issue.push_back(programmeLogoPanel(*figures.clientLogo, 82, 28, 3));
        issue.push_back(pdf::spacer(4));
    }
    issue.push_back(programmeIssueNode(figures, page, pages, 7.2));
    // The leading flexible spacer takes any spare width, which holds the panel and the issue
    // column against the right edge.
    std::vector<pdf::RowItem> right{{pdf::spacer(0), pdf::Sizing::flex()}};
    if (options.showProgressPanel) {
        right.push_back({programmeProgressPanel(figures, true), pdf::Sizing::fixed(122)});
        right.push_back(programmeGap(8));
    }
    right.push_back({pdf::column(std::move(issue)), pdf::Sizing::fixed(issueWidth)});
    // The sum of the fixed items in `right`: 122 + 8 + 82 = 212 with a client logo, 122 + 8 + 78 =
    // 208 without, or the issue column alone when the panel is hidden. Change it together with
    // those widths, or the inner row will no longer fit its slot.
    const double rightWidth = options.showProgressPanel ? (figures.clientLogo ? 212 : 208) : issueWidth;
    items.push_back({pdf::row(std::move(right), 0, pdf::CrossAlignment::Center), pdf::Sizing::fixed(rightWidth)});
    return programmeHeaderFrame(pdf::row(std::move(items), 0, pdf::CrossAlignment::Center), 8);
}

// Takes width before height, whereas pdf::canvas takes height first. The fill covers the size
// handed over at drawing time.
pdf::NodePtr programmeFilledSquare(double width, double height, QColor colour) {
    return pdf::canvas(
        height, [colour](QPainter& painter, const QSizeF& size) { painter.fillRect(QRectF(QPointF(0, 0), size), colour); },
        width);
}

struct ProgrammeFocusCardSpec {
    QString title;
    const char* accent;
    // Not owned: points into the figures' focus lists, which must outlive the building of the
    // card. The card's nodes take what they need from the tasks, not this pointer.
    const QList<programme::ProgrammeTask>* rows;
    QString emptyText;
};

// The heading counts the whole list although at most three tasks are listed, so seven overdue
// tasks show "7" above three rows. An empty list shows 0 and the card's empty text instead.
pdf::NodePtr programmeFocusCard(const ProgrammeFocusCardSpec& card, const QDate& today) {
    const QColor accent = programmePdfHex(card.accent);
    pdf::TextStyle countStyle = programmeHeaderStyle(8, true);
    countStyle.color = accent;
    pdf::Nodes lines{pdf::row({{programmeFilledSquare(4, 13, accent), pdf::Sizing::fixed(4)},
                               programmeGap(5),
                               {pdf::text(card.title, programmeHeaderStyle(8, true), programmeHeaderLines(1)), pdf::Sizing::flex()},
                               {pdf::text(QString::number(card.rows->size()), countStyle), pdf::Sizing::intrinsic()}},
                              0, pdf::CrossAlignment::Center),
                     pdf::spacer(5)};
    if (card.rows->isEmpty()) {
        lines.push_back(pdf::text(card.emptyText, programmeHeaderStyle(7, true, kHeaderGrey), programmeHeaderLines(1)));
    }
    // Three rows suit the fixed height of 70. Padding leaves 56, the 13 high accent bar and its
    // spacer take 18 and three row gaps take 9, which leaves about 29, or 9.7 a row. A fourth
    // would cut that to 6.5, less than the 6.8 type size.
    for (const programme::ProgrammeTask& task : card.rows->mid(0, 3)) {
        const QColor colour = programmePdfQColor(programmePdfColour(task.barColor));
        lines.push_back(pdf::row({{programmeFilledSquare(4, 4, colour), pdf::Sizing::fixed(4)},
                                  programmeGap(5),
                                  {pdf::text(task.taskName, programmeHeaderStyle(6.8, true), programmeHeaderLines(1)), pdf::Sizing::flex()},
                                  {pdf::text(programmeFocusProgressText(task, today), programmeHeaderStyle(6.5, true, kHeaderGrey)),
                                   pdf::Sizing::intrinsic()}},
                                 0, pdf::CrossAlignment::Center));
        lines.push_back(pdf::spacer(3));
    }
    pdf::BoxStyle style;
    style.fill = programmePdfHex("#F9FAFB");
    style.border = programmePdfHex(kThinBorder);
    style.borderWidth = 0.6;
    style.radius = 6;
    style.height = 70;
    style.padding = QMarginsF(8, 7, 8, 7);
    return pdf::box(pdf::column(std::move(lines)), style);
}

// Milestones are recognised by trade name, ignoring case and outer blanks, so " Milestone" also
// gets the diamond. Its side of 5.6 gives a diagonal of about 7.9, which fits the box height of
// 10. Both kinds of swatch are 18 wide, so the trade names line up.
pdf::NodePtr programmeLegendSwatch(const ProgrammeTradeKeyItem& item) {
    if (item.trade.trimmed().toLower() == QStringLiteral("milestone"))
        return programmePdfDiamond(5.6, 18, 10);
    const QColor colour = programmePdfQColor(item.colour);
    const ProgrammePdfColour ink = programmePatternContrastInk(item.barColourText);
    const QString pattern = item.pattern;
    return pdf::canvas(
        7,
        [colour, ink, pattern](QPainter& painter, const QSizeF& size) {
            const QRectF body(QPointF(0, 0), size);
            painter.setPen(QPen(programmePdfHex("#111827"), 0.2));
            painter.setBrush(colour);
            // Inset by half the 0.2 pen width, so the outline stays within the swatch. The body is
            // painted before the pattern, as its fill would otherwise cover the pattern.
            painter.drawRoundedRect(body.adjusted(0.1, 0.1, -0.1, -0.1), 1.5, 1.5);
            paintProgrammePdfPattern(painter, size, normaliseProgrammePattern(pattern), ink);
        },
        18);
}

// The fixed width keeps entries in even columns when they wrap. The swatch and gap use 21 of it,
// and the trade name is held to one line in the rest.
pdf::NodePtr programmeTradeEntry(const ProgrammeTradeKeyItem& item, double width) {
    pdf::BoxStyle style;
    style.width = width;
    return pdf::box(pdf::row({{programmeLegendSwatch(item), pdf::Sizing::fixed(18)},
                              programmeGap(3),
                              {pdf::text(item.trade, programmeHeaderStyle(5.8, false), programmeHeaderLines(1)), pdf::Sizing::flex()}},
                             0, pdf::CrossAlignment::Center),
                    style);
}

pdf::NodePtr programmePeriodEntry(const programme::ProgrammeNonWorkingPeriod& period, double width) {
    const pdf::NodePtr swatch = pdf::canvas(
        7,
        [](QPainter& painter, const QSizeF& size) {
            painter.setPen(QPen(programmePdfHex("#E11D48"), 0.6));
            painter.setBrush(programmePdfHex("#FFE4E6"));
            // A 0.6 pen straddles the edge it follows, so an inset of 0.3 keeps the whole border
            // inside the 16 x 7 swatch.
            painter.drawRect(QRectF(QPointF(0, 0), size).adjusted(0.3, 0.3, -0.3, -0.3));
        },
        16);
    pdf::BoxStyle style;
    style.width = width;
    return pdf::box(pdf::row({{swatch, pdf::Sizing::fixed(16)},
                              programmeGap(3),
                              {pdf::text(programmeNonWorkingPeriodKeyText(period), programmeHeaderStyle(5.8, true, "#881337"),
                                         programmeHeaderLines(1)),
                               pdf::Sizing::flex()}},
                             0, pdf::CrossAlignment::Center),
                    style);
}

} // namespace

// Both variants take the same arguments; page and pages are passed on to the issue text alone and
// don't affect the layout.
pdf::NodePtr programmePdfHeader(const ProgrammePdfDocumentFigures& figures, int page, int pages) {
    return usesCompactProgrammeHeader(figures.format) ? programmeCompactHeader(figures, page, pages)
                                                      : programmeFullHeader(figures, page, pages);
}

pdf::NodePtr programmePdfFocusStrip(const ProgrammePdfDocumentFigures& figures) {
    const ProgrammeFocus& focus = figures.focus;
    // The cards borrow their lists from `figures`, which the caller keeps alive throughout this
    // call. The array order is the printed order from left to right.
    const ProgrammeFocusCardSpec cards[] = {
        {QStringLiteral("Past due"), "#EF4444", &focus.pastDue, QStringLiteral("Nothing overdue")},
        {QStringLiteral("Live now"), "#22C55E", &focus.liveNow, QStringLiteral("No live activity")},
        {QStringLiteral("Next 7 days"), "#F59E0B", &focus.nextSevenDays, QStringLiteral("Nothing due next week")},
    };
    std::vector<pdf::RowItem> items;
    for (const ProgrammeFocusCardSpec& card : cards)
        items.push_back({programmeFocusCard(card, figures.today), pdf::Sizing::flex()});
    return pdf::row(std::move(items), 8);
}

// Returns null when there is nothing to explain, so the caller has to check before placing it.
// With withPeriods false, periods don't count towards that test: a document with non-working
// periods but no trades then gets no key.
pdf::NodePtr programmePdfTradeKey(const ProgrammePdfDocumentFigures& figures, bool withPeriods) {
    const QList<programme::ProgrammeNonWorkingPeriod> periods =
        withPeriods ? figures.options.nonWorkingPeriods : QList<programme::ProgrammeNonWorkingPeriod>();
    if (figures.legend.isEmpty() && periods.isEmpty())
        return nullptr;
    const double itemWidth = figures.metrics.legendItemWidth;
    pdf::Nodes entries;
    for (const ProgrammeTradeKeyItem& item : figures.legend)
        entries.push_back(programmeTradeEntry(item, itemWidth));
    // Period texts get 2.2 times the width of a trade entry. With an item width of 60 that is 132,
    // of which the swatch and gap use 19, leaving 113 for the text against 39 for a trade name.
    // Periods come after the trades in the same wrapping flow.
    for (const programme::ProgrammeNonWorkingPeriod& period : periods)
        entries.push_back(programmePeriodEntry(period, 2.2 * itemWidth));
    pdf::BoxStyle style;
    style.fill = programmePdfHex("#F9FAFB");
    style.border = programmePdfHex(kThinBorder);
    style.borderWidth = 0.6;
    style.radius = 4;
    style.padding = QMarginsF(8, 5, 8, 5);
    return pdf::box(pdf::row({{pdf::text(QStringLiteral("Trade key"), programmeHeaderStyle(7, true)), pdf::Sizing::fixed(46)},
                              {pdf::wrap(std::move(entries), 6, 3), pdf::Sizing::flex()}}),
                    style);
}

} // namespace corvane::reports
