/*
 * Lays a labour model's operational weeks out on landscape pages and passes the finished PDF bytes
 * to the share step. The weeks are cut into pieces, and each piece becomes a flow section with its
 * own header, summary, schedule table and footer, so the summary's day counts and the total column
 * cover that piece alone. The helpers only return layout nodes; buildOperationsLabourModel puts
 * them together and builds the document last. Headers and footers are callbacks because they print
 * the page number and page count.
 */
#include "features/labour/data/labour_model_pdf_service.h"

#include "core/pdf/pdf.h"
#include "core/pdf/pdf_logo.h"
#include "core/pdf/pdf_output.h"
#include "core/time/clock.h"

#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace corvane::labour {

namespace {

using namespace corvane::pdf;

const QColor kLabourPdfInk(0x11, 0x18, 0x27);
const QColor kLabourPdfMuted(0x6B, 0x72, 0x80);
const QColor kLabourPdfAccent(0x6C, 0x63, 0xFF);
const QColor kLabourPdfBand(0x14, 0x17, 0x2B);
const QColor kLabourPdfBandText(0xF8, 0xFA, 0xFC);
const QColor kLabourPdfGrid(0xD5, 0xD9, 0xE0);
const QColor kLabourPdfStripe(0xF5, 0xF6, 0xFA);
const QColor kLabourPdfPlanned(0xEE, 0xED, 0xFF);
const QColor kLabourPdfCardFill(0xF8, 0xF8, 0xFF);

// The labour type and total columns keep these widths and the week columns share what is left, so
// widening either one narrows every week column.
constexpr double kLabourPdfTypeColumn = 125;
constexpr double kLabourPdfTotalColumn = 52;
constexpr double kLabourPdfHeaderRow = 38;
constexpr double kLabourPdfRow = 43;

// Dates without a named locale are written in the formatting default ("Sep").
QString labourPdfDate(const QDate& date, const QString& pattern) {
    // The C locale gives English month names whatever the device's language, so a document reads
    // the same wherever it is built.
    return QLocale::c().toString(date, pattern);
}

TextStyle labourPdfStyle(double size, bool bold, const QColor& colour = kLabourPdfInk) {
    return TextStyle{}.withSize(size).withBold(bold).withColor(colour);
}

NodePtr labourPdfLine(const QString& value, const TextStyle& style, Qt::Alignment alignment = Qt::AlignLeft) {
    return pdf::text(value, style, TextOptions{.alignment = alignment, .maxLines = 1});
}

NodePtr labourPdfRule(double thickness, const QColor& colour) {
    // Thickness and colour are captured by value because the painting runs later, after this
    // function has returned.
    return canvas(thickness, [thickness, colour](QPainter& painter, const QSizeF& size) {
        painter.fillRect(QRectF(0, 0, size.width(), thickness), colour);
    });
}

// The piece of weeks one page set prints and its figures.
struct LabourPdfPiece {
    std::vector<QDate> weeks;

    // Adds up this piece's weeks only, so a role spread over two pieces shows a separate figure in
    // each. With 5 operative days in each of 12 weeks, the first piece gives 50 and the second 10;
    // with no weeks it is 0.
    int roleDays(const LabourRolePlan& role) const {
        int days = 0;
        for (const QDate& week : weeks) {
            days += role.week(week).operativeDays();
        }
        return days;
    }
    int roleWeekendDays(const LabourRolePlan& role) const {
        int days = 0;
        for (const QDate& week : weeks) {
            days += role.week(week).weekendOperativeDays();
        }
        return days;
    }
};

// Steps through the weeks kWeeksPerPage at a time and lets the last piece be shorter: 23 weeks
// give the ranges 0-10, 10-20 and 20-23, the end not included.
std::vector<LabourPdfPiece> labourPdfPieces(const std::vector<QDate>& weeks) {
    std::vector<LabourPdfPiece> pieces;
    for (size_t first = 0; first < weeks.size(); first += LabourModelPdfService::kWeeksPerPage) {
        const size_t last = std::min(weeks.size(), first + LabourModelPdfService::kWeeksPerPage);
        pieces.push_back({std::vector<QDate>(weeks.begin() + std::ptrdiff_t(first),
                                             weeks.begin() + std::ptrdiff_t(last))});
    }
    // One empty piece stands in for no weeks; without it buildOperationsLabourModel would loop
    // over nothing and add no section to the document.
    if (pieces.empty()) {
        pieces.push_back({});
    }
    return pieces;
}

struct LabourPdfHeading {
    QImage logo;
    QString companyName;
    QString projectName;
    QString siteLine;
    QString issued;
};

QString labourPdfPageText(const PageInfo& page) {
    return QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount);
}

NodePtr labourPdfHeader(const LabourPdfHeading& heading, const PageInfo& page) {
    BoxStyle logoBox;
    logoBox.width = 130;
    logoBox.height = 42;
    logoBox.alignment = Qt::AlignCenter;
    NodePtr logo = box(image(heading.logo, ImageFit::Contain, 130, 42), logoBox);
    NodePtr left =
        column({labourPdfLine(QStringLiteral("OPERATIONAL LABOUR MODEL"), labourPdfStyle(18, true)),
                labourPdfLine(heading.projectName, labourPdfStyle(12, true)),
                labourPdfLine(heading.siteLine, labourPdfStyle(9, false, kLabourPdfMuted))},
               2);
    NodePtr right = column(
        {labourPdfLine(heading.companyName, labourPdfStyle(10, true), Qt::AlignRight),
         labourPdfLine(QStringLiteral("Issued ") + heading.issued, labourPdfStyle(8, false, kLabourPdfMuted),
                       Qt::AlignRight),
         labourPdfLine(labourPdfPageText(page), labourPdfStyle(8, false, kLabourPdfMuted), Qt::AlignRight)},
        2);
    NodePtr line = row({{logo, Sizing::fixed(130)}, {left, Sizing::flex()}, {right, Sizing::fixed(170)}}, 16,
                       CrossAlignment::Center);
    return column({line, spacer(10), labourPdfRule(2, kLabourPdfAccent)});
}

NodePtr labourPdfCard(const QString& caption, const QString& value) {
    BoxStyle style;
    style.fill = kLabourPdfCardFill;
    style.border = kLabourPdfGrid;
    style.borderWidth = 0.6;
    style.radius = 6;
    style.padding = QMarginsF(9, 6, 9, 7);
    return box(column({labourPdfLine(caption, labourPdfStyle(7, true, kLabourPdfMuted)),
                       labourPdfLine(value, labourPdfStyle(11, true))},
                      3),
               style);
}

NodePtr labourPdfSummary(const ProjectLabourModel& model, const LabourPdfPiece& piece) {
    const QString pattern = QStringLiteral("dd MMM yyyy");
    // Each week is given by its Monday, so six days on is the Sunday that closes the period: a
    // last week starting Monday the 6th ends the period on the 12th. An empty piece has no front
    // or back to read, hence the separate text.
    const QString period = piece.weeks.empty()
                               ? QStringLiteral("No programme weeks")
                               : labourPdfDate(piece.weeks.front(), pattern) + QStringLiteral(" - ") +
                                     labourPdfDate(piece.weeks.back().addDays(6), pattern);
    // Summed over all roles with the same functions the table uses, so the operative days card
    // equals the sum of the total column below it.
    int operativeDays = 0;
    int weekendDays = 0;
    for (const LabourRolePlan& role : model.roles) {
        operativeDays += piece.roleDays(role);
        weekendDays += piece.roleWeekendDays(role);
    }
    return row(
        {{labourPdfCard(QStringLiteral("PERIOD"), period), Sizing::flex(3)},
         {labourPdfCard(QStringLiteral("LABOUR TYPES"), QString::number(model.roles.size())),
          Sizing::flex(1)},
         {labourPdfCard(QStringLiteral("OPERATIVE DAYS"), QString::number(operativeDays)), Sizing::flex(1)},
         {labourPdfCard(QStringLiteral("WEEKEND DAYS"), QString::number(weekendDays)), Sizing::flex(1)}},
        8);
}

// An absent fill lets the table's header band or row stripe show through, as the role and total
// cells do; the week cells pass a colour and cover the stripe.
NodePtr labourPdfCell(NodePtr content, double height, std::optional<QColor> fill,
                      Qt::Alignment alignment = Qt::AlignCenter) {
    BoxStyle style;
    style.height = height;
    style.fill = fill;
    style.alignment = alignment;
    style.padding = QMarginsF(6, 4, 6, 4);
    return box(std::move(content), style);
}

NodePtr labourPdfHeaderCell(const QString& value) {
    return labourPdfCell(pdf::text(value, labourPdfStyle(7.5, true, kLabourPdfBandText),
                                   TextOptions{.alignment = Qt::AlignCenter}),
                         kLabourPdfHeaderRow, std::nullopt);
}

// The small line shows the model's own total for the role, not the piece's, so it can differ from
// the total column in the same row.
NodePtr labourPdfRoleCell(const LabourRolePlan& role) {
    NodePtr texts = column(
        {labourPdfLine(role.name, labourPdfStyle(9, true)),
         labourPdfLine(QString::number(role.totalOperativeDays()) + QStringLiteral(" operative days overall"),
                       labourPdfStyle(6.5, false, kLabourPdfMuted))},
        3);
    return labourPdfCell(texts, kLabourPdfRow, std::nullopt, Qt::AlignLeft | Qt::AlignVCenter);
}

// Quantity alone decides whether a week is planned: at zero or below, the cell is a dash on white
// even if the plan still lists working days. A quantity of 3 on days 1 to 5 prints 3 above
// MON-FRI.
NodePtr labourPdfWeekCell(const LabourWeekPlan& plan) {
    if (plan.quantity <= 0) {
        return labourPdfCell(
            labourPdfLine(QStringLiteral("-"), labourPdfStyle(10, false, kLabourPdfMuted), Qt::AlignCenter),
            kLabourPdfRow, Qt::white);
    }
    NodePtr texts =
        column({labourPdfLine(QString::number(plan.quantity), labourPdfStyle(12, true), Qt::AlignCenter),
                labourPdfLine(LabourModelPdfService::weekdayText(plan.workingDays),
                              labourPdfStyle(7, true, kLabourPdfAccent), Qt::AlignCenter)},
               1);
    return labourPdfCell(texts, kLabourPdfRow, kLabourPdfPlanned);
}

// The column list, the header cells and every row are filled in the same order: labour type, one
// entry per week, total. Their counts must stay equal, so a new column has to be added in all
// three places; ten weeks make twelve columns.
NodePtr labourPdfSchedule(const ProjectLabourModel& model, const LabourPdfPiece& piece) {
    std::vector<Sizing> columns{Sizing::fixed(kLabourPdfTypeColumn)};
    TableRow header;
    header.cells.push_back(labourPdfHeaderCell(QStringLiteral("LABOUR TYPE")));
    for (const QDate& week : piece.weeks) {
        columns.push_back(Sizing::flex());
        header.cells.push_back(
            labourPdfHeaderCell(QStringLiteral("W/C\n") + labourPdfDate(week, QStringLiteral("dd MMM"))));
    }
    columns.push_back(Sizing::fixed(kLabourPdfTotalColumn));
    header.cells.push_back(labourPdfHeaderCell(QStringLiteral("TOTAL\nDAYS")));

    std::vector<TableRow> rows;
    for (const LabourRolePlan& role : model.roles) {
        TableRow line;
        line.cells.push_back(labourPdfRoleCell(role));
        for (const QDate& week : piece.weeks) {
            line.cells.push_back(labourPdfWeekCell(role.week(week)));
        }
        line.cells.push_back(labourPdfCell(
            labourPdfLine(QString::number(piece.roleDays(role)), labourPdfStyle(10, true), Qt::AlignCenter),
            kLabourPdfRow, std::nullopt));
        rows.push_back(std::move(line));
    }
    TableStyle style;
    style.cellPadding = QMarginsF(0, 0, 0, 0);
    style.border = kLabourPdfGrid;
    style.borderWidth = 0.6;
    style.headerFill = kLabourPdfBand;
    style.alternateFill = kLabourPdfStripe;
    style.repeatHeader = true;
    return table(std::move(columns), std::move(header), std::move(rows), style);
}

NodePtr labourPdfFooter(const PageInfo& page) {
    const TextStyle small = labourPdfStyle(7, false, kLabourPdfMuted);
    return column(
        {labourPdfRule(0.5, kLabourPdfGrid), spacer(4),
         row({{labourPdfLine(QStringLiteral("Generated by Corvane | Operational labour allowance"), small),
               Sizing::flex()},
              {labourPdfLine(labourPdfPageText(page), labourPdfStyle(7, false), Qt::AlignRight),
               Sizing::fixed(120)}})});
}

} // namespace

// Replacing whole runs at once leaves at most one dash at either end for the loops to strip. Block
// A (Phase 2) becomes block-a-phase-2- and then block-a-phase-2. Accented letters are outside a-z
// too, so Café 1 gives caf-1.
QString LabourModelPdfService::fileSafe(const QString& text) {
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString safe = text.trimmed().toLower();
    safe.replace(others, QStringLiteral("-"));
    while (safe.startsWith(QLatin1Char('-'))) {
        safe.remove(0, 1);
    }
    while (safe.endsWith(QLatin1Char('-'))) {
        safe.chop(1);
    }
    return safe.isEmpty() ? QStringLiteral("corvane") : safe;
}

// std::set keeps the days sorted and unique, so the letters run from Monday to Sunday whatever
// order they were added in. Only the exact five-day set gets the short form: days 1 to 6 give M T
// W T F S, and days 1, 3 and 6 give M W S. An empty set gives an empty text.
QString LabourModelPdfService::weekdayText(const std::set<int>& days) {
    if (days == std::set<int>{1, 2, 3, 4, 5}) {
        return QStringLiteral("MON-FRI");
    }
    static const QString letters = QStringLiteral("MTWTFSS");
    QStringList shown;
    for (const int day : days) {
        // Day numbers outside 1 to 7 are skipped, since they would index past the ends of the
        // seven letters.
        if (day >= 1 && day <= 7) {
            shown << letters.at(day - 1);
        }
    }
    return shown.join(QLatin1Char(' '));
}

QByteArray LabourModelPdfService::buildOperationsLabourModel(std::optional<QByteArray> logoBytes,
                                                             const QString& companyName,
                                                             const ProjectLabourModel& model,
                                                             const projects::Project& project,
                                                             const std::vector<QDate>& weeks) const {
    // A missing value and one of spaces only both end up empty here, so they get the same
    // placeholder in the site line.
    const QString address = project.siteAddress.value_or(QString()).trimmed();
    const QString jobNumber = project.jobNumber.value_or(QString()).trimmed();
    LabourPdfHeading heading;
    heading.logo = companyOrCorvanePdfLogo(logoBytes);
    heading.companyName = companyName;
    heading.projectName = project.projectName;
    heading.siteLine = (address.isEmpty() ? QStringLiteral("Site address not recorded") : address) +
                       QStringLiteral(" | Job no. ") +
                       (jobNumber.isEmpty() ? QStringLiteral("Not set") : jobNumber);
    heading.issued = labourPdfDate(Clock::instance().today(), QStringLiteral("dd MMM yyyy"));

    Document document(QStringLiteral("Operational Labour Model"));
    for (const LabourPdfPiece& piece : labourPdfPieces(weeks)) {
        FlowSection section;
        section.format = PageFormat::a4().landscape().withMargins(24, 22, 24, 20);
        // Built once per piece and reused by the header callback on each page of the section, so
        // continuation pages repeat the same figures.
        NodePtr summary = labourPdfSummary(model, piece);
        // The callback keeps its own copies of heading and summary: build() runs after this loop,
        // when the summary variable and the piece are gone.
        section.header = [heading, summary](const PageInfo& page) {
            return column({labourPdfHeader(heading, page), spacer(12), summary});
        };
        section.headerGap = 12;
        section.footer = [](const PageInfo& page) {
            return labourPdfFooter(page);
        };
        section.footerGap = 10;
        section.body = {labourPdfSchedule(model, piece)};
        document.addSection(std::move(section));
    }
    return document.build();
}

QCoro::Task<QByteArray> LabourModelPdfService::shareOperationsLabourModel(std::optional<QByteArray> logoBytes,
                                                                          QString companyName,
                                                                          ProjectLabourModel model,
                                                                          projects::Project project,
                                                                          std::vector<QDate> weeks) const {
    // The PDF is complete before the first suspension, so an exception from building ends the task
    // before sharePdf is called.
    const QByteArray bytes =
        buildOperationsLabourModel(std::move(logoBytes), companyName, model, project, weeks);
    const QString fileName = fileSafe(project.projectName) + QStringLiteral("-operational-labour-model.pdf");
    co_await PdfOutput::sharePdf(bytes, fileName);
    const QByteArray shared = bytes;
    co_return shared;
}

} // namespace corvane::labour
