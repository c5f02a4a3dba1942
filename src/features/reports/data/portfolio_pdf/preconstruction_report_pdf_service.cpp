/*
 * Lays out the portfolio performance report as a PDF: a cover, ten numbered fixed pages and a
 * landscape tender register that flows over further pages. buildNow works out one Figures object,
 * decodes the logo into a PrContext and passes both to a function per page, so the pages read the
 * same numbers. Those functions leave nearly all arithmetic to the figures and turn values into
 * text, then into node trees made from the small shared helpers for text, tiles, tables and bars.
 * The asynchronous build wraps buildNow, and share passes the result on under a name made from the
 * period.
 */
#include "features/reports/data/portfolio_pdf/preconstruction_report_pdf_service.h"

#include "features/reports/data/portfolio_pdf/preconstruction_report_figures.h"

#include "core/pdf/pdf.h"
#include "core/pdf/pdf_output.h"
#include "core/time/clock.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace corvane::reports {

namespace {

using namespace corvane::pdf;
using namespace corvane::reports::report_figures;

// Besides decoration, colours carry meaning in the figures: green marks a result on or above its
// threshold or a complete record, amber one below it or incomplete, and red overdue follow-ups or
// a negative period variance. Changing one here changes it on the cover, the numbered pages and
// the register together.
const QColor kPrNavy(0x07, 0x0B, 0x1F);
const QColor kPrPurple(0x6C, 0x63, 0xFF);
const QColor kPrGreen(0x16, 0xA3, 0x4A);
const QColor kPrAmber(0xF5, 0x9E, 0x0B);
const QColor kPrRed(0xDC, 0x26, 0x26);
const QColor kPrBlue(0x2F, 0x80, 0xED);
const QColor kPrTeal(0x14, 0xB8, 0xA6);
const QColor kPrGrey(0x66, 0x70, 0x85);
const QColor kPrInk(0x11, 0x18, 0x27);
// Shared by the thin rules, the table grid, and the borders of the tiles and the cover's source
// panel, so those lines stay the same shade.
const QColor kPrRule(0xD8, 0xDE, 0xEA);
const QColor kPrTint(0xF7, 0xF8, 0xFC);
const QColor kPrLavender(0xF0, 0xEF, 0xFF);
// For secondary text on the navy bands, where the grey used on light pages would be hard to read.
const QColor kPrLilac(0xB9, 0xB5, 0xFF);
// The pale amber and pale green are fills for the completeness cards, paired with the stronger
// amber and green for border and result text.
const QColor kPrPaleAmber(0xFF, 0xF7, 0xE6);
const QColor kPrPaleGreen(0xEA, 0xF8, 0xEF);
const QColor kPrPaleBlue(0xEE, 0xF7, 0xFF);

const QString kPrReportLabel = QStringLiteral("Portfolio performance report");
// Replaces the report label in the footer of the register, so its pages can be told apart from the
// numbered ones.
const QString kPrAppendixLabel = QStringLiteral("Tender register appendix");

// What the page functions need besides the figures. It is built once per report, so the logo is
// decoded a single time and shared by the cover, the title bands and the register header.
struct PrContext {
    // A reference, not a copy: the options must outlive the context. In buildNow both stay alive
    // until the document has been built.
    const PreconstructionReportOptions& options;
    // Empty when there is no usable logo. Layouts then show the company name in its place, and
    // some also change the column width to suit, so test this before dereferencing.
    std::optional<QImage> logo;
};

TextStyle prStyle(double size, bool bold = false, const QColor& colour = kPrInk) {
    return TextStyle{}.withSize(size).withBold(bold).withColor(colour);
}

// Wraps the text options so that callers give just a line limit and an alignment. The default of 0
// sets no limit, which suits paragraphs; fixed pages pass a small limit for names and labels so
// that long text cannot push later blocks down.
NodePtr prText(const QString& value, const TextStyle& style, int lines = 0,
               Qt::Alignment alignment = Qt::AlignLeft) {
    return pdf::text(value, style, TextOptions{.alignment = alignment, .maxLines = lines});
}

// Returns the company logo only if it is present, has at least kLeastLogoBytes bytes and decodes
// to an image. Otherwise it returns nothing and the report prints the company name, so a bad
// upload does not stop the report.
std::optional<QImage> prLogo(const PreconstructionReportOptions& options) {
    // The presence test must come first, as the size is read through the optional. The size test
    // then skips data too short to be worth decoding.
    if (!options.companyLogoBytes ||
        options.companyLogoBytes->size() < PreconstructionReportPdfService::kLeastLogoBytes) {
        return std::nullopt;
    }
    const QImage image = QImage::fromData(*options.companyLogoBytes);
    // fromData does not throw on bytes it cannot read; it gives a null image, which has to be
    // caught here before the layouts treat it as a logo.
    if (image.isNull()) {
        return std::nullopt;
    }
    return image;
}

// Half the shorter side as radius gives fully rounded ends whichever way the bar lies: 22 by 3
// gets 1.5, and the upright 4 by 20 gets 2.
NodePtr prBar(const QColor& colour, double width, double height) {
    return box(
        nullptr,
        BoxStyle{.fill = colour, .radius = std::min(width, height) / 2, .width = width, .height = height});
}

NodePtr prRule() {
    return box(nullptr, BoxStyle{.fill = kPrRule, .height = 0.6});
}

// Puts the logo on a white card so that it stays legible on the navy bands, whatever its own
// colours.
NodePtr prLogoCard(const QImage& logo, double width, double height) {
    // The image area is the card less its padding: 4 + 4 across and 3 + 3 down. A 78 by 28 card
    // leaves 70 by 22, and Contain fits the logo inside that without distortion. If the padding
    // changes, the 8 and the 6 must change too.
    return box(image(logo, ImageFit::Contain, width - 8, height - 6),
               BoxStyle{.fill = QColor(Qt::white),
                        .radius = 5,
                        .padding = QMarginsF(4, 3, 4, 3),
                        .width = width,
                        .height = height});
}

// The 4 points of padding sit above the title, on top of the column gap, so a heading stands
// nearer to its own block than to the one before.
NodePtr prSection(const QString& title) {
    return paddingBox(prText(title, prStyle(11.5, true, kPrNavy)), QMarginsF(0, 4, 0, 0));
}

NodePtr prParagraph(const QString& value) {
    // The style is copied and changed locally, because the looser line spacing is wanted for
    // running text but not for table cells or tiles, which use prStyle directly.
    TextStyle style = prStyle(9.2);
    style.lineHeight = 1.25;
    return prText(value, style);
}

NodePtr prBullet(const QString& value) {
    // The dot is painted rather than typed, so it does not depend on the font having a bullet
    // glyph. The circle spans 3 to 7 down the canvas, which sets it near the middle of the first
    // line of 9.5 point text.
    const NodePtr dot = canvas(
        8,
        [](QPainter& painter, const QSizeF&) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kPrPurple);
            painter.drawEllipse(QRectF(1, 3, 4, 4));
        },
        8);
    // The dot has a fixed column of its own, so wrapped lines of the bullet align under the first
    // word instead of under the dot.
    return row({{dot, Sizing::fixed(10)}, {prText(value, prStyle(9.5))}});
}

// One headline figure. The value is already formatted text, so a tile can also carry words such as
// "Not recorded" when there is no number.
struct PrTile {
    QString label;
    QString value;
    QColor colour;
};

// Sets the tiles side by side in a single row without wrapping, so more tiles mean narrower ones;
// the callers here pass four.
NodePtr prKpiGrid(const QList<PrTile>& tiles) {
    std::vector<RowItem> items;
    for (const PrTile& tile : tiles) {
        // The label keeps to one line, while the value may take two, since it can be a phrase such
        // as "No dated returns".
        const NodePtr content =
            column({prBar(tile.colour, 22, 3), prText(tile.label.toUpper(), prStyle(6.5, true, kPrGrey), 1),
                    prText(tile.value, prStyle(12, true), 2)},
                   4);
        items.push_back({box(content, BoxStyle{.fill = QColor(Qt::white),
                                               .border = kPrRule,
                                               .radius = 6,
                                               .padding = QMarginsF(8, 8, 8, 8)})});
    }
    // Stretch gives the cards a common height, so one whose value wraps to two lines does not
    // stand taller than its neighbours.
    return row(std::move(items), 8, CrossAlignment::Stretch);
}

// Cells hold `lines` lines at most (0: any), so a fixed page keeps its capped rows.
NodePtr prTable(const QStringList& headers, const QList<QStringList>& rows, bool compact,
                std::vector<double> weights = {}, int lines = 2) {
    // Compact is for tables with many columns or rows. It reduces both the type size and the cell
    // padding set further down.
    const double size = compact ? 7 : 8;
    std::vector<Sizing> columns;
    for (int i = 0; i < headers.size(); ++i) {
        // Columns without a weight get 1, so an empty list gives equal widths and a short list is
        // completed. Weights are relative: {2, 1, 1} gives the first of three columns half the
        // width. Weights beyond the number of headers are ignored.
        columns.push_back(Sizing::flex(i < int(weights.size()) ? weights[i] : 1));
    }
    TableRow header;
    for (const QString& title : headers) {
        // Headers have their own limit of two lines, independent of the limit for body cells.
        header.cells.push_back(prText(title, prStyle(size, true, Qt::white), 2));
    }
    std::vector<TableRow> body;
    body.reserve(rows.size());
    // Cells are matched to headers by position alone and the counts are not compared here, so
    // callers must supply one text per header, in header order.
    for (const QStringList& cells : rows) {
        TableRow tableRow;
        for (const QString& cell : cells) {
            tableRow.cells.push_back(prText(cell, prStyle(size), lines));
        }
        body.push_back(std::move(tableRow));
    }
    TableStyle style;
    style.cellPadding = compact ? QMarginsF(3, 2, 3, 2) : QMarginsF(4, 3.5, 4, 3.5);
    style.border = kPrRule;
    style.borderWidth = 0.5;
    style.headerFill = kPrNavy;
    style.alternateFill = kPrTint;
    // Matters for the register, which can break across pages: the column titles are printed again
    // where the table continues.
    style.repeatHeader = true;
    return table(std::move(columns), std::move(header), std::move(body), style);
}

// Draws one horizontal bar per entry, in the order given, scaled to the largest value in the list.
// Lengths therefore compare within one chart but not between charts.
NodePtr prBarChart(const QString& title, const QList<QPair<QString, double>>& values) {
    Nodes lines{prSection(title)};
    // Starting at 0 instead of at the first value means an empty list, or one with no positive
    // value, leaves largest at 0, which the length calculation tests for.
    double largest = 0;
    for (const auto& entry : values) {
        largest = std::max(largest, entry.second);
    }
    for (const auto& [name, value] : values) {
        // The largest value gets 330 and the others a proportional part: 50,000 against a largest
        // of 200,000 gives 330 × 0.25 = 82.5. The test avoids dividing by zero when there is
        // nothing positive to show.
        const double length = largest > 0 ? 330 * value / largest : 0;
        // The length is captured by value, so the painter does not depend on this turn of the loop
        // still being in progress when it runs.
        const NodePtr track = canvas(12, [length](QPainter& painter, const QSizeF& size) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kPrLavender);
            painter.drawRect(QRectF(0, 0, size.width(), size.height()));
            // The real width of the track is known only while painting, so the bar is limited
            // here. A negative value ends at 0 and shows an empty track.
            const double width = std::clamp(length, 0.0, size.width());
            if (width > 0) {
                painter.setBrush(kPrPurple);
                // A radius of 6 is half the track height of 12, which rounds the ends of the bar
                // completely.
                painter.drawRoundedRect(QRectF(0, 0, width, size.height()), 6, 6);
            }
        });
        // Name, gap and amount have fixed widths and the track takes what remains, so the bars of
        // a chart start and end at the same positions however long the names are.
        lines.push_back(row({{prText(name, prStyle(7.5), 2), Sizing::fixed(75)},
                             {track},
                             {spacer(0, 8), Sizing::fixed(8)},
                             {prText(money(value), prStyle(7.5), 1), Sizing::fixed(55)}},
                            0, CrossAlignment::Center));
    }
    return column(std::move(lines), 5);
}

// The band that prReportPage puts at the top of the numbered pages, with the logo at the right or,
// without one, the company name in up to two lines.
NodePtr prTitleBand(const PrContext& context, const QString& title) {
    const NodePtr right =
        context.logo ? prLogoCard(*context.logo, 78, 28)
                     : prText(context.options.companyName, prStyle(8, true, kPrLilac), 2, Qt::AlignRight);
    // The last column must match the content: 78 is the width given to the logo card above, while
    // the company name takes a quarter of the flexible space against the title's three quarters.
    return box(row({{prBar(kPrPurple, 4, 20), Sizing::fixed(4)},
                    {spacer(0, 8), Sizing::fixed(8)},
                    {prText(title, prStyle(15, true, Qt::white), 1), Sizing::flex(3)},
                    {right, context.logo ? Sizing::fixed(78) : Sizing::flex(1)}},
                   0, CrossAlignment::Center),
               BoxStyle{.fill = kPrNavy, .radius = 8, .padding = QMarginsF(12, 10, 12, 10)});
}

// Returns a function rather than a finished node, because page number and page count differ by
// page and are known only when the document is laid out. The left side is the same throughout, so
// it is joined once beforehand, for example "Company | Portfolio performance report | 31 Mar
// 2025".
PageDecoration prFooter(const PreconstructionReportOptions& options, const QString& footerLabel) {
    // The date is the end of the period, not the day of printing, which appears on the cover.
    // Naming the optional type picks the shortDate overload for calendar dates instead of the one
    // for moments in time.
    const QString left = options.companyName + QStringLiteral(" | ") + footerLabel + QStringLiteral(" | ") +
                         shortDate(std::optional<QDate>(options.periodEnd));
    // Captures the finished text and not the options, so the footer can be drawn later without
    // relying on a reference.
    return [left](const PageInfo& page) {
        const QString right = QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount);
        return column({prRule(), row({{prText(left, prStyle(7, false, kPrGrey), 1), Sizing::flex(3)},
                                      {prText(right, prStyle(7, false, kPrGrey), 1, Qt::AlignRight),
                                       Sizing::flex(1)}})},
                      4);
    };
}

// The common frame of the ten numbered pages: margins, title band, a gap of 9 between blocks, and
// footer. These are fixed pages, so blocks must fit on one sheet; that is why the tables here cap
// the lines in a cell.
FixedPage prReportPage(const PrContext& context, const QString& title, Nodes blocks) {
    // Blocks are taken by value so that the band can be put in front of them here; page functions
    // pass only what comes below it.
    blocks.insert(blocks.begin(), prTitleBand(context, title));
    FixedPage page;
    page.format = PageFormat::a4().withMargins(34, 30, 34, 26);
    page.content = column(std::move(blocks), 9);
    page.footer = prFooter(context.options, kPrReportLabel);
    return page;
}

// Builds the cover without prReportPage, as it needs a full-width band and has neither title band
// nor footer. It stacks three parts of set height: band, body and foot.
FixedPage prCover(const PrContext& context, const Figures& f) {
    const PreconstructionReportOptions& options = context.options;
    // With no page margin the navy band reaches the paper's edges. The parts bring their own side
    // padding of 36 to keep text away from the edge.
    const PageFormat format = PageFormat::a4().withMargins(0);
    const NodePtr identity = context.logo ? prLogoCard(*context.logo, 150, 50)
                                          : prText(options.companyName, prStyle(15, true, Qt::white), 2);
    const NodePtr badge = box(prText(QStringLiteral("MANAGEMENT REPORT"), prStyle(8, true, Qt::white), 1),
                              BoxStyle{.fill = kPrPurple, .radius = 6, .padding = QMarginsF(9, 5, 9, 5)});
    // The height of 205 is used again when the body height is worked out below, so the two numbers
    // must be changed together.
    const NodePtr band = box(
        column({row({{identity, Sizing::flex(2)}, {align(badge, Qt::AlignRight), Sizing::flex(1)}}),
                spacer(34), prText(QStringLiteral("Portfolio performance"), prStyle(31, true, Qt::white), 1),
                prText(QStringLiteral("Selected-period management report"), prStyle(19, true, kPrLilac), 1)},
               4),
        BoxStyle{.fill = kPrNavy, .padding = QMarginsF(36, 26, 36, 20), .height = 205});
    const NodePtr source = box(
        column({prText(QStringLiteral("LIVE CORVANE SOURCE"), prStyle(8, true, kPrPurple), 1),
                prText(QStringLiteral("Compiled from live lead, tender, programme, project, Financial "
                                      "Statement, valuation and CVR "
                                      "records across Corvane. Historic tender activity is retained after a "
                                      "project moves into "
                                      "delivery."),
                       prStyle(9.5))},
               6),
        BoxStyle{.fill = kPrLavender, .border = kPrRule, .radius = 8, .padding = QMarginsF(14, 12, 14, 12)});
    const NodePtr body =
        column({prText(QStringLiteral("Company portfolio position"), prStyle(21, true), 2),
                prText(longDate(options.periodStart) + QStringLiteral(" - ") + longDate(options.periodEnd),
                       prStyle(11, false, kPrGrey), 1),
                spacer(8),
                prKpiGrid({{QStringLiteral("Leads"), QString::number(f.leadCount), kPrPurple},
                           {QStringLiteral("Tender value"), money(f.opportunityValue), kPrBlue},
                           {QStringLiteral("Secured value"), money(f.securedValue), kPrGreen},
                           {QStringLiteral("Delivery value"), money(f.approvedFinalAccount), kPrAmber}}),
                spacer(8), source},
               10);
    // Read from the shared clock when the cover is built, so printing the same period on another
    // day changes this date even if the figures are equal.
    const QDate today = Clock::instance().now().date();
    const NodePtr foot = row({{prText(options.companyName, prStyle(9, true, kPrGrey), 1)},
                              {prText(QStringLiteral("Generated ") + longDate(today),
                                      prStyle(8, false, kPrGrey), 1, Qt::AlignRight)}},
                             0, CrossAlignment::End);
    constexpr double kFootHeight = 56;
    // The body takes what the band and the foot leave, so that the three add up to exactly one
    // page. On a page 842 high that is 842 - 205 - 56 = 581, and the foot ends at the bottom edge.
    const double bodyHeight = format.height - 205 - kFootHeight;
    FixedPage page;
    page.format = format;
    // The body box keeps its height even when its content is short, which holds the foot down.
    // Inside the foot, the bottom alignment places the line just above its padding of 24.
    page.content =
        box(column({band, box(body, BoxStyle{.padding = QMarginsF(36, 30, 36, 0), .height = bodyHeight}),
                    box(foot, BoxStyle{.padding = QMarginsF(36, 0, 36, 24),
                                       .height = kFootHeight,
                                       .alignment = Qt::AlignLeft | Qt::AlignBottom})}),
            BoxStyle{.border = kPrNavy, .borderWidth = 1.2, .height = format.height});
    return page;
}

// The colour is chosen by the caller and used for both the stripe and the small heading, so the
// panel signals at a glance how the period went.
NodePtr prHeroPanel(const QString& summary, const QString& headline, const QColor& colour) {
    const NodePtr content = column(
        {prText(QStringLiteral("PORTFOLIO POSITION"), prStyle(7.5, true, colour), 1),
         prText(headline, prStyle(15, true, kPrNavy), 2), prText(summary, prStyle(8.8, false, kPrGrey))},
        5);
    // The stripe is an empty box without a height of its own. Stretch makes it as tall as the text
    // beside it, so it still fits when the summary wraps to more lines.
    return box(row({{box(nullptr, BoxStyle{.fill = colour, .radius = 2}), Sizing::fixed(4)},
                    {spacer(0, 12), Sizing::fixed(12)},
                    {content}},
                   0, CrossAlignment::Stretch),
               BoxStyle{.fill = kPrTint, .radius = 8, .padding = QMarginsF(12, 12, 14, 12)});
}

// One row of the outcome table: name, number of tenders, value, and value as a share of the whole.
// 250,000 out of 1,000,000 gives "25%". A whole of 0 prints "-" and avoids a division by zero.
QStringList prSetRow(const QString& name, const Tenders& set, double value, double whole) {
    return {name, QString::number(set.size()), money(value),
            whole == 0 ? QStringLiteral("-") : percent(value / whole)};
}

FixedPage prExecutiveOverview(const PrContext& context, const Figures& f) {
    const PreconstructionReportOptions& options = context.options;
    const QString headline =
        QStringLiteral("%1 secured from %2 decided tenders").arg(f.secured.size()).arg(f.decided.size());
    // The first arg call fills %1. The second takes three texts at once and fills the lowest
    // markers left, %2 to %4, in order, so the order of the arguments matters.
    const QString summary =
        QStringLiteral(
            "%1 opportunities worth %2 are represented in this reporting period. Secured work totals %3 "
            "and the unresolved live pipeline totals %4.")
            .arg(f.period.size())
            .arg(money(f.opportunityValue), money(f.securedValue), money(f.liveValue));
    // A missing rate counts as green here, since there are no dated returns to be late. Otherwise
    // 0.9 is the limit: 0.90 is green and 0.89 amber. The tile still says "No dated returns" when
    // the rate is absent.
    const QColor onTimeColour = !f.onTimeRate || *f.onTimeRate >= 0.9 ? kPrGreen : kPrAmber;
    // Margins are already percentages, so they go through oneDecimal, while win rates are
    // fractions and go through percent. Swapping the two would be wrong by a factor of a hundred.
    // Without any portfolio margin the whole sentence is replaced.
    const QString marginText =
        f.portfolioWeightedMargin
            ? QStringLiteral("The value-weighted tender margin is %1. Secured work carries %2, against the "
                             "%3 planning target.")
                  .arg(oneDecimal(f.portfolioWeightedMargin),
                       f.securedWeightedMargin ? oneDecimal(f.securedWeightedMargin) : QStringLiteral("-%"),
                       oneDecimal(options.grossMarginTarget))
            : QStringLiteral("Tender margin has not yet been recorded consistently enough to calculate a "
                             "weighted portfolio margin.");
    // The shares in the closing table are measured against the opportunity value of the period,
    // not against decided work, so they answer a different question from the value win rate in the
    // tiles. The panel turns green from a count win rate of 0.5.
    return prReportPage(
        context, QStringLiteral("1. Executive Overview"),
        {prHeroPanel(summary, headline, f.countWinRate >= 0.5 ? kPrGreen : kPrAmber),
         prKpiGrid(
             {{QStringLiteral("Count win rate"), percent(f.countWinRate), kPrPurple},
              {QStringLiteral("Value win rate"), percent(f.valueWinRate), kPrBlue},
              {QStringLiteral("Weighted margin"),
               f.portfolioWeightedMargin ? oneDecimal(f.portfolioWeightedMargin)
                                         : QStringLiteral("Not recorded"),
               kPrTeal},
              {QStringLiteral("On-time submissions"),
               f.onTimeRate ? percent(*f.onTimeRate) : QStringLiteral("No dated returns"), onTimeColour}}),
         prSection(QStringLiteral("Management summary")),
         prParagraph(
             QStringLiteral("%1 opportunities with a combined tender value of %2 fall within the reporting "
                            "period. %3 projects "
                            "worth %4 were secured, while %5 opportunities worth %6 remain unresolved.")
                 .arg(QString::number(f.period.size()), money(f.opportunityValue),
                      QString::number(f.secured.size()), money(f.securedValue),
                      QString::number(f.live.size()), money(f.liveValue))),
         prParagraph(
             QStringLiteral("Count conversion is %1 across %2 decided outcomes. Value conversion is %3. Both "
                            "are reported "
                            "because count conversion indicates bid consistency while value conversion is "
                            "the stronger basis "
                            "for turnover planning.")
                 .arg(percent(f.countWinRate), QString::number(f.decided.size()), percent(f.valueWinRate))),
         prParagraph(marginText), prSection(QStringLiteral("Outcome position")),
         prTable({QStringLiteral("Position"), QStringLiteral("Opportunities"), QStringLiteral("Value"),
                  QStringLiteral("Portfolio share")},
                 {prSetRow(QStringLiteral("Secured"), f.secured, f.securedValue, f.opportunityValue),
                  prSetRow(QStringLiteral("Lost"), f.lost, f.lostValue, f.opportunityValue),
                  prSetRow(QStringLiteral("Withdrawn"), f.withdrawn, f.withdrawnValue, f.opportunityValue),
                  prSetRow(QStringLiteral("Submitted / awaiting outcome"), f.submittedStage, f.submittedValue,
                           f.opportunityValue),
                  prSetRow(QStringLiteral("Tendering"), f.tendering, f.tenderingValue, f.opportunityValue)},
                 false, {2, 1, 1, 1})});
}

FixedPage prLifecycle(const PrContext& context, const Figures& f) {
    // Three rows are always present, even at zero, so the table starts with leads and tender work
    // whatever the data. Leads are the current register, whereas the two tender rows cover the
    // selected period; the last column says so to the reader.
    QList<QStringList> stages{{QStringLiteral("Leads"), QString::number(f.leadCount), money(f.leadValue),
                               QStringLiteral("Current manual lead register")},
                              {QStringLiteral("Tendering"), QString::number(f.tendering.size()),
                               money(f.tenderingValue), QStringLiteral("Tender activity in selected period")},
                              {QStringLiteral("Tender submitted"), QString::number(f.submittedStage.size()),
                               money(f.submittedValue),
                               QStringLiteral("Awaiting outcome in selected period")}};
    // The project stages follow in the order the figures supply them, and with no stage groups the
    // table ends after the three rows above.
    for (const CountValue& group : f.stageGroups) {
        stages.append({group.label, QString::number(group.count), money(group.value),
                       QStringLiteral("Project / commercial record")});
    }
    // Holds either a sentence or a table, so the page layout below can place it without knowing
    // which.
    NodePtr leads;
    if (f.leadPriorities.isEmpty()) {
        leads = prParagraph(QStringLiteral("No current lead opportunities are recorded."));
    } else {
        QList<QStringList> rows;
        for (const PortfolioLeadReportSummary& lead : f.leadPriorities) {
            // The order of the seven texts must match the headers given below. Missing dates come
            // out of shortDate as "-".
            rows.append({lead.name, lead.client, lead.currentStatus, money(lead.estimatedValue), lead.owner,
                         shortDate(lead.expectedTenderDate), shortDate(lead.nextFollowUp)});
        }
        leads = prTable({QStringLiteral("Lead"), QStringLiteral("Client"), QStringLiteral("Current status"),
                         QStringLiteral("Value"), QStringLiteral("Owner"), QStringLiteral("Expected tender"),
                         QStringLiteral("Next follow-up")},
                        rows, true, {1.6, 1.4, 1.6, 1, 1.1, 1, 1});
    }
    return prReportPage(
        context, QStringLiteral("2. Portfolio Lifecycle Position"),
        {prParagraph(QStringLiteral(
             "The lifecycle view separates current workload by stage. Tender activity remains in the "
             "selected-period figures after a won project transfers into Pre-start, Active, Defects or "
             "Completed delivery.")),
         prKpiGrid({{QStringLiteral("Lead opportunities"), QString::number(f.leadCount), kPrPurple},
                    {QStringLiteral("Tendering"), QString::number(f.tendering.size()), kPrAmber},
                    {QStringLiteral("Tender submitted"), QString::number(f.submittedStage.size()), kPrBlue},
                    {QStringLiteral("Delivery projects"), QString::number(f.delivery.size()), kPrGreen}}),
         prSection(QStringLiteral("Lifecycle stage summary")),
         prTable({QStringLiteral("Stage"), QStringLiteral("Records"), QStringLiteral("Value"),
                  QStringLiteral("Reporting basis")},
                 stages, false, {1.4, 0.8, 1, 2}),
         prSection(QStringLiteral("Current lead priorities")), leads});
}

// The table and the bar chart are fed from separate lists in the figures, months and monthlyBars,
// so a change to which months are shown has to be made for both.
FixedPage prMonthly(const PrContext& context, const Figures& f) {
    QList<QStringList> rows;
    for (const MonthGroup& month : f.months) {
        // The tender value is summed here from the month's tenders, since a month group stores
        // only the value of its wins. A month without an on-time rate shows "-", which keeps it
        // distinct from a real 0%.
        rows.append({monthLabel(month.month), QString::number(month.tenders.size()),
                     money(total(month.tenders)), QString::number(month.submitted),
                     QString::number(month.wins), money(month.winsValue), QString::number(month.losses),
                     month.onTimeRate ? percent(*month.onTimeRate) : QStringLiteral("-")});
    }
    return prReportPage(
        context, QStringLiteral("3. Monthly Period Performance"),
        {prParagraph(QStringLiteral(
             "Monthly tender value and decisions are shown by tender return month. This makes bid workload, "
             "conversion and timing pressure directly comparable.")),
         prTable({QStringLiteral("Month"), QStringLiteral("Activity"), QStringLiteral("Tender value"),
                  QStringLiteral("Submitted"), QStringLiteral("Wins"), QStringLiteral("Secured"),
                  QStringLiteral("Lost"), QStringLiteral("On time")},
                 rows, true),
         prBarChart(QStringLiteral("Monthly opportunity value"), f.monthlyBars)});
}

// Headers for the breakdowns by client, workstream and region. Their rows arrive as seven ready
// texts in this order, so adding or moving a column means changing the figures and the weights as
// well.
const QStringList kPrBreakdownHeaders{QStringLiteral("Group"),       QStringLiteral("Opps"),
                                      QStringLiteral("Total value"), QStringLiteral("Won"),
                                      QStringLiteral("Secured"),     QStringLiteral("Win rate"),
                                      QStringLiteral("Avg margin")};
// One weight per breakdown column, with the group name given the most room. The estimator table
// uses them too, under its own headers, so it must keep the same seven columns.
const std::vector<double> kPrBreakdownWeights{2.4, 0.7, 1.1, 0.7, 1.1, 0.9, 1};

// The client rows and the bars come ready ordered from the figures; nothing is sorted, limited or
// recalculated here.
FixedPage prClients(const PrContext& context, const Figures& f) {
    return prReportPage(context, QStringLiteral("4. Client Performance"),
                        {prParagraph(QStringLiteral(
                             "Client performance combines opportunity flow, secured value and conversion. "
                             "Small samples should "
                             "be interpreted alongside repeat opportunity volume and commercial quality.")),
                         prTable(kPrBreakdownHeaders, f.clients, true, kPrBreakdownWeights),
                         prBarChart(QStringLiteral("Top clients by opportunity value"), f.clientBars)});
}

// The two tables share headers and weights, so their columns line up one above the other and can
// be compared directly.
FixedPage prWorkstreams(const PrContext& context, const Figures& f) {
    return prReportPage(context, QStringLiteral("5. Workstream and Regional Performance"),
                        {prSection(QStringLiteral("Workstream conversion")),
                         prTable(kPrBreakdownHeaders, f.workstreams, true, kPrBreakdownWeights),
                         prSection(QStringLiteral("Regional conversion")),
                         prTable(kPrBreakdownHeaders, f.regions, true, kPrBreakdownWeights)});
}

// Shows margin by project size, then by estimator, and ends with the sums behind the conversion
// rates so that a reader can check them.
FixedPage prMargins(const PrContext& context, const Figures& f) {
    QList<QStringList> bands;
    for (const MarginBand& band : f.bands) {
        bands.append({band.label, QString::number(band.count), money(band.value), band.simpleMargin,
                      band.weightedMargin});
    }
    // In the last table the calculation column is written out here, while the results come from
    // the figures. The value rate is shown as secured over secured plus lost, leaving withdrawn
    // work out. If the way a rate is worked out changes, its text here must change as well.
    return prReportPage(
        context, QStringLiteral("6. Margin and Tender Conversion"),
        {prParagraph(QStringLiteral(
             "Simple and value-weighted margins are kept separate. Weighted margin exposes whether larger "
             "tenders are being priced below the company planning target.")),
         prTable({QStringLiteral("Project value"), QStringLiteral("Opps"), QStringLiteral("Total value"),
                  QStringLiteral("Simple avg margin"), QStringLiteral("Weighted margin")},
                 bands, false),
         prSection(QStringLiteral("Estimator portfolio performance")),
         prTable({QStringLiteral("Estimator"), QStringLiteral("Opps"), QStringLiteral("Tender value"),
                  QStringLiteral("Won"), QStringLiteral("Secured"), QStringLiteral("Win rate"),
                  QStringLiteral("Margin")},
                 f.estimators, true, kPrBreakdownWeights),
         prSection(QStringLiteral("Conversion measures")),
         prTable({QStringLiteral("Measure"), QStringLiteral("Calculation"), QStringLiteral("Result")},
                 {{QStringLiteral("Count win rate"),
                   QStringLiteral("%1 secured / %2 decided").arg(f.secured.size()).arg(f.decided.size()),
                   percent(f.countWinRate)},
                  {QStringLiteral("Value win rate"),
                   money(f.securedValue) + QStringLiteral(" / ") + money(f.securedValue + f.lostValue),
                   percent(f.valueWinRate)},
                  {QStringLiteral("Weighted tender margin"),
                   QStringLiteral("Value-weighted recorded margins"), oneDecimal(f.portfolioWeightedMargin)}},
                 false, {1.2, 2, 0.8})});
}

// Shows live work in three steps: totals by status, the priority tenders, and the largest decided
// ones for comparison.
FixedPage prPipeline(const PrContext& context, const Figures& f) {
    QList<QStringList> stages;
    for (const CountValue& status : f.liveByStatus) {
        // Status groups carry the raw status text, which label turns into words with capitals, as
        // in "Not Requested".
        stages.append({label(status.label), QString::number(status.count), money(status.value)});
    }
    QList<QStringList> live;
    for (const PreconstructionTenderSummary& tender : f.priorityLive) {
        // An estimator that is missing, empty or made of spaces prints as "Not allocated"; others
        // lose surrounding spaces. The control text is worked out as of the period end, not today,
        // so a report on a past period describes the position at its close.
        live.append({tender.name, tender.client, statusLabel(tender.status), shortDate(tender.returnDate),
                     money(tender.value),
                     tender.estimator && !tender.estimator->trimmed().isEmpty()
                         ? tender.estimator->trimmed()
                         : QStringLiteral("Not allocated"),
                     pipelineControl(tender, context.options.periodEnd)});
    }
    // The last table sets two separate rankings side by side. A secured and a lost tender in the
    // same row share only their rank and are otherwise unrelated.
    return prReportPage(
        context, QStringLiteral("7. Pipeline and Key Opportunities"),
        {prKpiGrid(
             {{QStringLiteral("Live opportunities"), QString::number(f.live.size()), kPrPurple},
              {QStringLiteral("Live value"), money(f.liveValue), kPrBlue},
              {QStringLiteral("Overdue follow-ups"), QString::number(f.overdueFollowUps.size()), kPrRed},
              {QStringLiteral("Weighted forecast"), money(f.weightedForecast), kPrGreen}}),
         prParagraph(QStringLiteral("The unresolved portfolio is reported separately from secured work. "
                                    "Provisional Master Programme "
                                    "forecasts remain planning assumptions and are not included as awards.")),
         prTable({QStringLiteral("Stage"), QStringLiteral("Opportunities"), QStringLiteral("Value")}, stages,
                 false, {2, 1, 1}),
         prSection(QStringLiteral("Priority live opportunities")),
         prTable({QStringLiteral("Opportunity"), QStringLiteral("Client"), QStringLiteral("Current status"),
                  QStringLiteral("Return"), QStringLiteral("Value"), QStringLiteral("Estimator"),
                  QStringLiteral("Control")},
                 live, true, {1.7, 1.4, 1.1, 1, 0.9, 1, 1.5}),
         prSection(QStringLiteral("Largest secured and lost opportunities")),
         prTable({QStringLiteral("Largest secured"), QStringLiteral("Value"), QStringLiteral("Margin"),
                  QStringLiteral("Largest lost"), QStringLiteral("Value")},
                 f.largestOutcomes, true, {2, 1, 0.8, 2, 1})});
}

FixedPage prPlanning(const PrContext& context, const Figures& f) {
    const PreconstructionReportOptions& options = context.options;
    // A required annual value of 0 stands for too little outcome data, not for a target of
    // nothing. Amounts derived from it are therefore replaced by words or "-" below, so that a
    // reader does not take £0 as the goal.
    const bool known = f.requiredAnnual != 0;
    QList<QStringList> targets;
    for (const TargetRow& row : f.targets) {
        // The gaps mean different things: no target shows "-" because none could be derived, while
        // no actual shows "Outside period" because the month was not covered. A variance is
        // printed with its sign, such as "+£12,000", and "-" when there is none.
        targets.append({monthYearLabel(row.month), QString::number(row.annualShare) + QLatin1Char('%'),
                        row.target ? money(*row.target) : QStringLiteral("-"),
                        row.actual ? money(*row.actual) : QStringLiteral("Outside period"),
                        row.variance ? signedMoney(*row.variance) : QStringLiteral("-")});
    }
    // The turnover, margin and gross profit targets are shown even when the outcome data is
    // insufficient. The monthly average is the plain twelfth of the annual requirement, 6,000,000
    // giving £500,000, and so differs from the weighted monthly targets in the lower table.
    return prReportPage(
        context, QStringLiteral("8. Business Planning Basis"),
        {prKpiGrid({{QStringLiteral("Turnover target"), money(options.turnoverTarget), kPrPurple},
                    {QStringLiteral("Gross profit target"), money(f.grossProfitTarget), kPrTeal},
                    {QStringLiteral("Period tender target"),
                     known ? money(f.periodTarget) : QStringLiteral("Insufficient data"), kPrBlue},
                    {QStringLiteral("Period tender variance"),
                     known ? signedMoney(f.periodVariance) : QStringLiteral("-"),
                     f.periodVariance >= 0 ? kPrGreen : kPrRed}}),
         prParagraph(QStringLiteral("The planning basis translates the annual turnover objective into an "
                                    "indicative tender requirement "
                                    "using the recorded value win rate. Opening order book, project phasing "
                                    "and delivery margin remain "
                                    "separate controls.")),
         prTable({QStringLiteral("Planning measure"), QStringLiteral("Requirement")},
                 {{QStringLiteral("Turnover target"), money(options.turnoverTarget)},
                  {QStringLiteral("Gross margin target"), oneDecimal(options.grossMarginTarget)},
                  {QStringLiteral("Gross profit target"), money(f.grossProfitTarget)},
                  {QStringLiteral("Current value win rate"), percent(f.valueWinRate)},
                  {QStringLiteral("Required annual tender value"),
                   known ? money(f.requiredAnnual) : QStringLiteral("Insufficient outcome data")},
                  {QStringLiteral("Average monthly tender value"),
                   known ? money(f.requiredAnnual / 12) : QStringLiteral("-")},
                  {QStringLiteral("Phased target through report month"),
                   QString::number(f.phasedPercent) + QStringLiteral("% of annual tender requirement")}},
                 false),
         prSection(QStringLiteral("Weighted monthly tender targets")),
         prTable({QStringLiteral("Month"), QStringLiteral("Annual share"), QStringLiteral("Tender target"),
                  QStringLiteral("Actual tender value"), QStringLiteral("Variance")},
                 targets, true),
         prParagraph(QStringLiteral("Review the target on a rolling three-month basis. A single large "
                                    "opportunity can distort one month "
                                    "while leaving the following period exposed."))});
}

// Keeps "nothing recorded" apart from a recorded zero: an absent amount prints "-", while 0 is
// formatted as money.
QString prOptionalMoney(const std::optional<double>& amount) {
    return amount ? money(*amount) : QStringLiteral("-");
}

// The tiles and the coverage table describe the full delivery list, whereas the project table
// lists topDelivery. The rows shown therefore need not add up to the totals above them.
FixedPage prDelivery(const PrContext& context, const Figures& f) {
    NodePtr projects;
    // The test is on the full list, so the sentence appears when there are no delivery projects at
    // all, in place of a table with headers and no rows.
    if (f.delivery.isEmpty()) {
        projects = prParagraph(QStringLiteral("No delivery projects fall within the selected period."));
    } else {
        QList<QStringList> rows;
        for (const PortfolioProjectReportSummary& project : f.topDelivery) {
            // The pending amount always carries a sign, as it is a movement on top of the approved
            // value. The sign is written first and the amount made positive, so -12,500 gives
            // "-£12,500" and not two signs; 0 gives "+£0".
            rows.append({project.projectName, project.statusLabel, money(project.approvedValue),
                         (project.pendingValue >= 0 ? QStringLiteral("+") : QStringLiteral("-")) +
                             money(std::abs(project.pendingValue)),
                         prOptionalMoney(project.valuedToDate), prOptionalMoney(project.forecastCost),
                         prOptionalMoney(project.forecastProfit), oneDecimal(project.forecastMarginPercent)});
        }
        projects =
            prTable({QStringLiteral("Project"), QStringLiteral("Stage"), QStringLiteral("Approved value"),
                     QStringLiteral("Pending"), QStringLiteral("Valued"), QStringLiteral("Forecast cost"),
                     QStringLiteral("Forecast profit"), QStringLiteral("Margin")},
                    rows, true, {2, 1.1, 1, 0.9, 0.9, 1, 1, 0.7});
    }
    QList<QStringList> coverageRows;
    for (const CountValue& row : f.coverageRows) {
        // Coverage is measured against the number of delivery projects: 3 of 8 is 37.5%, which
        // rounds to "38%". With no projects the helper returns words instead of dividing by zero.
        coverageRows.append(
            {row.label, QString::number(row.count), coverage(row.count, int(f.delivery.size()))});
    }
    return prReportPage(
        context, QStringLiteral("9. Delivery and Financial Performance"),
        {prKpiGrid(
             {{QStringLiteral("Approved final account"), money(f.approvedFinalAccount), kPrPurple},
              {QStringLiteral("Valued / invoiced"), money(f.valued), kPrBlue},
              {QStringLiteral("Forecast profit"), money(f.forecastProfit), kPrGreen},
              {QStringLiteral("Forecast margin"),
               f.forecastMargin ? oneDecimal(f.forecastMargin) : QStringLiteral("Not available"), kPrTeal}}),
         prParagraph(QStringLiteral(
             "Live and completed project values are drawn from each project Financial Statement and its "
             "authoritative live or latest closed CVR. Valuation entries, approved and pending movements, "
             "forecast cost and forecast profit remain traceable to the underlying project record.")),
         prSection(QStringLiteral("Project commercial position")), projects,
         prSection(QStringLiteral("Financial record coverage")),
         prTable({QStringLiteral("Control"), QStringLiteral("Projects"), QStringLiteral("Coverage")},
                 coverageRows, false, {2, 1, 1})});
}

// Joins a row of completeness cards, which depend on the data, with advice and a closing note
// whose wording is the same in every report.
FixedPage prConclusions(const PrContext& context, const Figures& f) {
    std::vector<RowItem> cards;
    for (const QualityCheck& check : f.checks) {
        // Any missing record turns the card amber. The text comes ready from the check and the
        // colour from its count, so the two must agree where the check is made.
        const bool missing = check.missing > 0;
        const QColor colour = missing ? kPrAmber : kPrGreen;
        cards.push_back({box(column({prText(check.title, prStyle(6.5, true, kPrGrey), 2),
                                     prText(check.result, prStyle(9, true, colour), 1)},
                                    4),
                             BoxStyle{.fill = missing ? kPrPaleAmber : kPrPaleGreen,
                                      .border = colour,
                                      .radius = 6,
                                      .padding = QMarginsF(7, 7, 7, 7)})});
    }
    Nodes blocks{prSection(QStringLiteral("Record completeness")),
                 row(std::move(cards), 6, CrossAlignment::Stretch),
                 prSection(QStringLiteral("Management conclusions"))};
    // Plain string literals, converted from UTF-8 in the loop, so characters outside ASCII can be
    // added as long as the source is saved in that encoding.
    for (const char* bullet :
         {"Track count conversion and value conversion separately.",
          "Review client and workstream results alongside sample size and secured value.",
          "Use a formal adjudication exception where tender margin is below the company target.",
          "Keep live, submitted, on-hold and provisional forecast values separate from secured work.",
          "Review monthly tender output against weighted and rolling three-month targets.",
          "Prioritise repeat clients and workstreams with proven conversion and sustainable margin."}) {
        blocks.push_back(prBullet(QString::fromUtf8(bullet)));
    }
    // Added after the loop so that the note closes the page; the blocks print in the order they
    // are added.
    blocks.push_back(box(
        prText(QStringLiteral(
                   "This report is generated from live Corvane lead, pre-construction, project, Financial "
                   "Statement, valuation and CVR records. Historic tender events remain reportable after a "
                   "project transfers into construction."),
               prStyle(9, true, kPrNavy)),
        BoxStyle{.fill = kPrPaleBlue, .border = kPrBlue, .radius = 6, .padding = QMarginsF(12, 10, 12, 10)}));
    // The finished list is moved, as it is not used again here, and prReportPage then adds the
    // title band in front of it.
    return prReportPage(context, QStringLiteral("10. Conclusions and Actions"), std::move(blocks));
}

// Builds the register as a flowing section instead of a fixed page, because its length depends on
// the number of tenders. It brings its own landscape format, header and footer.
FlowSection prAppendix(const PrContext& context, const Figures& f) {
    QList<QStringList> rows;
    rows.reserve(f.tenderRegister.size());
    for (const PreconstructionTenderSummary& tender : f.tenderRegister) {
        // The latest control is picked by priority: a follow-up status that is not blank, else the
        // date of the next follow-up, else "-". A status made of spaces counts as blank, so the
        // date can still show. This is a simpler rule set in place here, separate from
        // pipelineControl on the pipeline page.
        QString control = QStringLiteral("-");
        if (tender.followUpStatus && !tender.followUpStatus->trimmed().isEmpty()) {
            control = tender.followUpStatus->trimmed();
        } else if (tender.nextFollowUpAt) {
            control = QStringLiteral("Follow-up ") + shortDate(tender.nextFollowUpAt);
        }
        // Eleven texts in the order of the headers at the end of this function. An unrecorded
        // margin prints "-" and a blank estimator "Not allocated", as on the pipeline page.
        rows.append({tender.name, tender.client, shortDate(tender.returnDate), statusLabel(tender.status),
                     money(tender.value), oneDecimal(tender.tenderMargin),
                     tender.estimator && !tender.estimator->trimmed().isEmpty()
                         ? tender.estimator->trimmed()
                         : QStringLiteral("Not allocated"),
                     tender.workstream, tender.region, label(tender.bidGateStatus), control});
    }
    // The page behind this header is light, so the logo needs no white card and the company name
    // is grey instead of lilac. The 72 here must match the fixed column width in the row below.
    const NodePtr right =
        context.logo ? image(*context.logo, ImageFit::Contain, 72, 25)
                     : prText(context.options.companyName, prStyle(8, true, kPrGrey), 1, Qt::AlignRight);
    const NodePtr header =
        column({row({{prBar(kPrPurple, 4, 16), Sizing::fixed(4)},
                     {spacer(0, 8), Sizing::fixed(8)},
                     {prText(QStringLiteral("11. Detailed Tender Register"), prStyle(13, true, kPrNavy), 1),
                      Sizing::flex(3)},
                     {right, context.logo ? Sizing::fixed(72) : Sizing::flex(1)}},
                    0, CrossAlignment::Center),
                prRule()},
               6);
    FlowSection section;
    section.format = PageFormat::a4().landscape().withMargins(30, 30, 30, 28);
    // The header is the same on each page of the section, so it is built once and the function
    // returns the shared node, ignoring the page information.
    section.header = [header](const PageInfo&) {
        return header;
    };
    section.footer = prFooter(context.options, kPrAppendixLabel);
    section.headerGap = 10;
    section.spacing = 8;
    // The table passes 0 as its line limit. Rows here may grow and continue on another page, so
    // long names and controls are printed in full, unlike on the fixed pages where they are cut to
    // two lines.
    section.body = {
        prSection(QStringLiteral("Detailed tender register")),
        prParagraph(QStringLiteral(
            "This appendix records every tender with a return, submission or outcome date in the "
            "reporting period. Values and controls are drawn directly from the live Pre-construction "
            "register.")),
        prTable({QStringLiteral("Tender"), QStringLiteral("Client"), QStringLiteral("Return"),
                 QStringLiteral("Status"), QStringLiteral("Value"), QStringLiteral("Margin"),
                 QStringLiteral("Estimator"), QStringLiteral("Workstream"), QStringLiteral("Region"),
                 QStringLiteral("Bid gate"), QStringLiteral("Latest control")},
                rows, true, {1.8, 1.5, 0.9, 1, 0.9, 0.7, 1.1, 1.1, 1, 1.1, 1.5}, 0)};
    return section;
}

} // namespace

// Writes the dates with the year first and zero-padded, so files sort by period:
// portfolio-performance-2025-01-01-to-2025-03-31.pdf. An invalid date adds an empty text, so check
// the dates before calling.
QString PreconstructionReportPdfService::fileName(const QDate& from, const QDate& to) {
    return QStringLiteral("portfolio-performance-") + from.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral("-to-") + to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

// Builds the report synchronously and returns its bytes. The inputs are only read, and they must
// stay alive for the duration of the call because the context refers to the options.
QByteArray PreconstructionReportPdfService::buildNow(
    const QList<PortfolioLeadReportSummary>& leads,
    const preconstruction::PreconstructionReportOptions& options,
    const QList<PortfolioProjectReportSummary>& projects,
    const QList<preconstruction::PreconstructionTenderSummary>& tenders) {
    const pdf::PdfTheme& theme = corvanePdfTheme();
    // Worked out once, before any page is made, so a total repeated on several pages cannot differ
    // between them.
    const Figures figures = computeFigures(leads, options, projects, tenders);
    const PrContext context{options, prLogo(options)};
    pdf::Document document(QStringLiteral("Portfolio performance"), options.companyName);
    // Pages print in the order they are added. The titles carry fixed numbers from 1 to 11, so
    // moving, adding or dropping a page also means renumbering the titles in the page functions.
    document.addPage(prCover(context, figures));
    document.addPage(prExecutiveOverview(context, figures));
    document.addPage(prLifecycle(context, figures));
    document.addPage(prMonthly(context, figures));
    document.addPage(prClients(context, figures));
    document.addPage(prWorkstreams(context, figures));
    document.addPage(prMargins(context, figures));
    document.addPage(prPipeline(context, figures));
    document.addPage(prPlanning(context, figures));
    document.addPage(prDelivery(context, figures));
    document.addPage(prConclusions(context, figures));
    // The register comes last, as its length varies; the numbered pages before it keep the same
    // page numbers however many tenders there are.
    document.addSection(prAppendix(context, figures));
    // Must follow the last page and section, since the footers print a total page count that is
    // known only when the content is complete.
    return document.build(theme);
}

// Takes its inputs by value, so they are kept in the coroutine and do not depend on the caller's
// objects. It awaits nothing itself: buildNow runs to its end on the thread that runs this
// coroutine, and a large register occupies that thread meanwhile.
QCoro::Task<QByteArray>
PreconstructionReportPdfService::build(QList<PortfolioLeadReportSummary> leads,
                                       preconstruction::PreconstructionReportOptions options,
                                       QList<PortfolioProjectReportSummary> projects,
                                       QList<preconstruction::PreconstructionTenderSummary> tenders) {
    const QByteArray bytes = buildNow(leads, options, projects, tenders);
    co_return bytes;
}

// Builds the report, then hands it over for sharing. The inputs are held by value because this
// coroutine can be suspended at either await, by which time references to a caller's temporaries
// might no longer be valid.
QCoro::Task<void>
PreconstructionReportPdfService::share(QList<PortfolioLeadReportSummary> leads,
                                       preconstruction::PreconstructionReportOptions options,
                                       QList<PortfolioProjectReportSummary> projects,
                                       QList<preconstruction::PreconstructionTenderSummary> tenders) {
    QCoro::Task<QByteArray> building = build(leads, options, projects, tenders);
    // An exception thrown while building comes out at this await, so nothing is shared in that
    // case.
    const QByteArray bytes = co_await std::move(building);
    // The name uses the period from the options, the same dates as on the cover, so the file and
    // its content agree. As locals of the coroutine, the name and the bytes stay alive until
    // sharing has finished.
    const QString name = fileName(options.periodStart, options.periodEnd);
    QCoro::Task<void> saving = PdfOutput::sharePdf(bytes, name);
    co_await std::move(saving);
}

} // namespace corvane::reports
