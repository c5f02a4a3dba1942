/*
 * Writes the financial period report as a workbook with one sheet. The sheet is produced strictly
 * top to bottom: each block takes the next free row, while the position of the project table is
 * computed beforehand because the summary formulas above it refer to rows not yet written. Formula
 * cells carry a cached value from PeriodTotals or from the row's own amounts, so a reader that
 * does not recalculate still shows figures. Column letters, row arithmetic and the filter range
 * are repeated in several places and have to change together.
 */
#include "features/dashboard/data/dashboard_financial_period_xlsx.h"

#include "core/money/money.h"
#include "core/xlsx/cell.h"
#include "core/xlsx/logo.h"
#include "core/xlsx/stylesheet.h"
#include "core/xlsx/workbook_package.h"
#include "core/xlsx/worksheet.h"
#include "core/xlsx/xml_text.h"
#include "features/commercial/workbook/commercial_workbook_figures.h"

namespace corvane::dashboard {

namespace {

using commercial::workbookAmount;
using xlsx::Number;

const QString kPeriodSheetName = QStringLiteral("Financial Period");
constexpr int kPeriodLastColumn = 24; // X

// Cached values are exact sums of each amount's shortest decimal text, turned into a number
// once, so a recalculating reader shows the same figure the file caches.
struct PeriodTotals {
    Money contractSum;
    Money agreedVariations;
    Money pendingVariations;
    Money approvedIncome;
    int cvrProjects = 0;
    Money paidOutgoings;
    Money pendingOutgoings;
    Money forecastOutgoings;
    Money forecastProfit;
    double forecastMargin = 0;
};

// A zero denominator gives 0, matching the IF(...=0,0,...) guards in the sheet's margin formulas,
// so the cached value and the formula agree.
double periodRatio(Money numerator, Money denominator) {
    return denominator.isZero() ? 0.0 : numerator.toDouble() / denominator.toDouble();
}

Number periodAmount(Money amount) {
    return Number(amount.toDouble());
}

// Goes through workbookAmount as the totals do, so a cell and the sum that includes it start from
// the same decimal amount.
Number periodAmount(double value) {
    return Number(workbookAmount(value).toDouble());
}

// Income counts for every project, but profit and margin only for those with cvrIncluded, since
// the others have no cost to set against it. Example: an included project with contract 100,
// agreed 20 and forecast 90, beside one not included with contract 50, gives approved income 170,
// profit 120 - 90 = 30 and margin 30 / 120 = 0.25.
PeriodTotals periodTotals(const QList<DashboardFinancialPeriodXlsxRow>& rows) {
    PeriodTotals t;
    Money includedIncome;
    for (const DashboardFinancialPeriodXlsxRow& row : rows) {
        t.contractSum += workbookAmount(row.contractSum);
        t.agreedVariations += workbookAmount(row.agreedVariations);
        t.pendingVariations += workbookAmount(row.pendingVariations);
        if (row.cvrIncluded) {
            ++t.cvrProjects;
            t.paidOutgoings += workbookAmount(row.paidOutgoings);
            t.pendingOutgoings += workbookAmount(row.pendingOutgoings);
            t.forecastOutgoings += workbookAmount(row.forecastOutgoings);
            // Kept apart from approvedIncome, which also holds the income of projects that are not
            // included and would inflate the profit.
            includedIncome += workbookAmount(row.contractSum) + workbookAmount(row.agreedVariations);
        }
    }
    t.approvedIncome = t.contractSum + t.agreedVariations;
    t.forecastProfit = includedIncome - t.forecastOutgoings;
    t.forecastMargin = periodRatio(t.forecastProfit, includedIncome);
    return t;
}

// Function 109 sums only the visible rows, so the figures follow the table's filter. For column L
// and rows 20 to 22 the result is SUBTOTAL(109,L20:L22). With no project rows last is first - 1,
// and a constant 0 replaces a reversed range that would reach into the header.
QString periodSubtotal(const QString& column, int first, int last) {
    if (last < first) {
        return QStringLiteral("0");
    }
    return QStringLiteral("SUBTOTAL(109,%1%2:%1%3)").arg(column).arg(first).arg(last);
}

// Width, visibility and heading of one column; its place in the list below decides its letter.
struct PeriodColumn {
    double width;
    bool hidden;
    QString heading;
};

// The order is the sheet's column order: index 0 is A and index 23 is X. Formulas, merges and
// projectRow name their columns by letter, so inserting or moving an entry here means changing
// those letters too.
const QList<PeriodColumn>& periodColumns() {
    static const QList<PeriodColumn> columns = {
        {29, false, QStringLiteral("Project")},
        {15, false, QStringLiteral("Job number")},
        {20, false, QStringLiteral("Account Manager")},
        {20, false, QStringLiteral("Project Manager")},
        {20, false, QStringLiteral("Quantity Surveyor")},
        {14, false, QStringLiteral("Status")},
        {13, false, QStringLiteral("Project start")},
        {13, false, QStringLiteral("Project end")},
        {11, false, QStringLiteral("Live days")},
        {22, false, QStringLiteral("Total days")},
        {3, true, QStringLiteral("Financial spacer")},
        {18, false, QStringLiteral("Contract sum")},
        {18, false, QStringLiteral("Agreed variations")},
        {22, false, QStringLiteral("Pending variations · excluded")},
        {18, false, QStringLiteral("Approved income")},
        {18, false, QStringLiteral("Paid outgoings")},
        {18, false, QStringLiteral("Pending outgoings")},
        {18, false, QStringLiteral("Forecast outgoings")},
        {12, false, QStringLiteral("Forecast profit")},
        {16, false, QStringLiteral("Forecast margin")},
        {18, false, QStringLiteral("CVR status")},
        {3, true, QString()},
        {3, true, QString()},
        {3, true, QStringLiteral("CVR included flag")},
    };
    return columns;
}

// The one worksheet, written top to bottom; merges are recorded as they are made.
class FinancialPeriodSheet {
public:
    // Keeps a reference to the data, so the data must outlive this object.
    FinancialPeriodSheet(const DashboardFinancialPeriodXlsxData& data, bool hasLogo)
        : m_data(data)
        , m_hasLogo(hasLogo) {}

    // Meant to run once per object: rows, merges and the row counter build up in members and are
    // not reset. The order of the block calls is the order on the sheet, and the positions
    // computed first rely on it.
    QString build() {
        const int n = int(m_data.sections.size());
        const int m = int(m_data.rows.size());
        // Sixteen fixed rows and one row per section come before the header: 4 for the title, 4
        // for income, 4 + n for outgoings and 4 for profit, each with its blank row. Two sections
        // put the header on row 19, and three projects then fill rows 20 to 22. Adding or removing
        // a summary row means changing the 17 here and in buildDashboardFinancialPeriodXlsx.
        m_headerRow = n + 17;
        m_first = m_headerRow + 1;
        m_last = m_headerRow + m;
        // Computed before any block is written, because the summaries above the table cache these
        // totals.
        m_totals = periodTotals(m_data.rows);

        title();
        incomeSummary();
        outgoingsSummary();
        profitSummary();
        tableHeader();
        for (const DashboardFinancialPeriodXlsxRow& row : m_data.rows) {
            projectRow(row);
        }
        // A thin empty row separates the projects from the subtotal, which therefore lies outside
        // both the filter range and the ranges it sums.
        addRow({}, 6);
        totalRow();
        const int note = m_nextRow;
        addRow({xlsx::textCell(QStringLiteral("A"), note,
                               QStringLiteral("Approved income excludes pending client variations. Paid outgoings are CVR costs entered; "
                                              "pending outgoings are the remaining forecast cost. Values are apportioned by calendar "
                                              "days inside the reporting period."),
                               14)});
        merge(QStringLiteral("A%1:X%1").arg(note));

        xlsx::Worksheet sheet;
        sheet.fitToPage = true;
        sheet.dimension = QStringLiteral("A1:X%1").arg(note);
        sheet.showGridLines = false;
        // Freezes everything down to and including the table header, so the first scrolling row is
        // the first project.
        sheet.pane = xlsx::Pane{std::nullopt, m_headerRow, QStringLiteral("A%1").arg(m_headerRow + 1), QStringLiteral("bottomLeft"),
                                QStringLiteral("frozen")};
        sheet.defaultRowHeight = 18;
        for (int c = 0; c < periodColumns().size(); ++c) {
            // Sheet columns count from 1 while the list counts from 0; each entry spans a single
            // column.
            sheet.columns.push_back({c + 1, c + 1, periodColumns()[c].width, periodColumns()[c].hidden});
        }
        sheet.rows = m_rows;
        // The filter covers A to U and leaves out the hidden helper columns V to X. Without
        // projects the range is the header row alone.
        sheet.autoFilter = QStringLiteral("A%1:U%2").arg(m_headerRow).arg(std::max(m_last, m_headerRow));
        sheet.merges = m_merges;
        sheet.margins = {0.25, 0.25, 0.4, 0.4, 0.2, 0.2};
        sheet.pageSetup = {QStringLiteral("landscape"), 8, 1, 0};
        if (m_hasLogo) {
            // Names the drawing only when there is a logo; a reference without a drawing in the
            // package would leave the workbook broken.
            sheet.drawingRelationshipId = QStringLiteral("rId1");
        }
        return xlsx::worksheetXml(sheet, xlsx::XmlLayout::Compact);
    }

    int headerRow() const { return m_headerRow; }

private:
    // Cells carry their own row number, so callers read m_nextRow before calling this, which then
    // moves it on.
    void addRow(const QStringList& cells, std::optional<double> height = std::nullopt) {
        m_rows << xlsx::rowXml(m_nextRow, cells, height);
        ++m_nextRow;
    }
    // Leaves a gap without writing a row; the gap still counts in the header position computed by
    // build.
    void skipRow() { ++m_nextRow; }
    void merge(const QString& range) { m_merges << range; }
    void mergeRow(int row, std::initializer_list<const char*> spans) {
        for (const char* span : spans) {
            const QString s = QString::fromLatin1(span);
            const int colon = s.indexOf(QLatin1Char(':'));
            // The two-argument arg fills both letters first, then the row number replaces both
            // uses of %3: "A:B" on row 5 becomes A5:B5.
            merge(QStringLiteral("%1%3:%2%3").arg(s.left(colon), s.mid(colon + 1)).arg(row));
        }
    }
    QString subtotal(const char* column) const { return periodSubtotal(QString::fromLatin1(column), m_first, m_last); }
    QString text(const char* column, int row, const QString& value, int style) const {
        return xlsx::textCell(QString::fromLatin1(column), row, value, style);
    }
    QString formula(const char* column, int row, const QString& f, Number cached, int style, bool always) const {
        return xlsx::formulaCell(QString::fromLatin1(column), row, f, cached, style, always);
    }

    // Takes rows 1 to 3 and skips row 4. A and B stay blank on the first two rows, where the
    // workbook places the logo.
    void title() {
        int r = m_nextRow;
        addRow({text("A", r, QString(), 1), text("C", r, m_data.companyName, 1)}, 30);
        mergeRow(r, {"A:B", "C:X"});
        r = m_nextRow;
        addRow({text("A", r, QString(), 2), text("C", r, QStringLiteral("FINANCIAL PERIOD REPORT"), 2)}, 24);
        mergeRow(r, {"A:B", "C:X"});
        r = m_nextRow;
        addRow({text("A", r, QStringLiteral("Reporting period"), 15),
                text("C", r, m_data.periodStart + QStringLiteral(" – ") + m_data.periodEnd, 16),
                text("M", r, QStringLiteral("Generated"), 15), text("O", r, m_data.generatedAt, 16)},
               22);
        mergeRow(r, {"A:B", "C:L", "M:N", "O:X"});
        skipRow();
    }

    void band(const QString& heading) {
        const int r = m_nextRow;
        addRow({text("A", r, heading, 2)});
        mergeRow(r, {"A:X"});
    }

    // Takes three rows and a gap. The figures are subtotals over the project table further down,
    // so filtering that table changes them.
    void incomeSummary() {
        band(QStringLiteral("INCOME · WHAT THE COMPANY IS BEING PAID"));
        int r = m_nextRow;
        addRow({text("A", r, QStringLiteral("Original contract sum"), 3), text("G", r, QStringLiteral("Agreed variations"), 3),
                text("M", r, QStringLiteral("Pending variations · excluded"), 18), text("S", r, QStringLiteral("Approved income total"), 3)},
               22);
        mergeRow(r, {"A:F", "G:L", "M:R", "S:X"});
        r = m_nextRow;
        addRow({formula("A", r, subtotal("L"), periodAmount(m_totals.contractSum), 5, true),
                formula("G", r, subtotal("M"), periodAmount(m_totals.agreedVariations), 5, true),
                formula("M", r, subtotal("N"), periodAmount(m_totals.pendingVariations), 19, true),
                formula("S", r, subtotal("O"), periodAmount(m_totals.approvedIncome), 5, true)},
               29);
        mergeRow(r, {"A:F", "G:L", "M:R", "S:X"});
        skipRow();
    }

    // Takes a band, a heading row, one row per section, a total row and a gap, so this is the one
    // block whose height varies.
    void outgoingsSummary() {
        band(QStringLiteral("OUTGOINGS · PAID AND REMAINING FORECAST COST"));
        int r = m_nextRow;
        addRow({text("A", r, QStringLiteral("CVR summary"), 6), text("M", r, QStringLiteral("Paid / costs entered"), 6),
                text("Q", r, QStringLiteral("Pending / remaining"), 6), text("U", r, QStringLiteral("Forecast outgoing"), 6)},
               28);
        mergeRow(r, {"A:L", "M:P", "Q:T", "U:X"});
        const int firstSection = m_nextRow;
        Money paid;
        Money pending;
        Money forecast;
        for (const DashboardFinancialPeriodXlsxSection& section : m_data.sections) {
            r = m_nextRow;
            paid += workbookAmount(section.paidOutgoings);
            pending += workbookAmount(section.pendingOutgoings);
            forecast += workbookAmount(section.forecastOutgoings);
            // The section's forecast is a formula over its paid and pending cells, with the
            // section's own forecast amount as the cached value.
            addRow({text("A", r, section.name, 7), xlsx::numberCell(QStringLiteral("M"), r, periodAmount(section.paidOutgoings), 11),
                    xlsx::numberCell(QStringLiteral("Q"), r, periodAmount(section.pendingOutgoings), 11),
                    formula("U", r, QStringLiteral("M%1+Q%1").arg(r), periodAmount(section.forecastOutgoings), 12, true)},
                   24);
            mergeRow(r, {"A:L", "M:P", "Q:T", "U:X"});
        }
        const int lastSection = m_nextRow - 1;
        r = m_nextRow;
        const auto sum = [&](const char* column) {
            // Without sections the total row is the row firstSection names, so a SUM from there
            // back to lastSection would include its own cell and be circular; a constant 0 is used
            // instead.
            return lastSection < firstSection ? QStringLiteral("0")
                                              : QStringLiteral("SUM(%1%2:%1%3)").arg(QString::fromLatin1(column)).arg(firstSection).arg(lastSection);
        };
        // The total row caches the totals of the included projects, as the panel shows them.
        addRow({text("A", r, QStringLiteral("OUTGOINGS TOTAL"), 17),
                formula("M", r, sum("M"), periodAmount(m_totals.paidOutgoings), 17, false),
                formula("Q", r, sum("Q"), periodAmount(m_totals.pendingOutgoings), 17, false),
                formula("U", r, QStringLiteral("M%1+Q%1").arg(r), periodAmount(m_totals.forecastOutgoings), 17, false)},
               27);
        mergeRow(r, {"A:L", "M:P", "Q:T", "U:X"});
        skipRow();
    }

    void profitSummary() {
        band(QStringLiteral("PROFIT · APPROVED INCOME LESS FORECAST OUTGOINGS"));
        int r = m_nextRow;
        addRow({text("A", r, QStringLiteral("CVR coverage"), 3), text("E", r, QStringLiteral("Paid outgoings"), 3),
                text("I", r, QStringLiteral("Pending outgoings"), 3), text("M", r, QStringLiteral("Forecast outgoings"), 3),
                text("Q", r, QStringLiteral("Forecast profit"), 3), text("U", r, QStringLiteral("Forecast margin"), 3)},
               22);
        mergeRow(r, {"A:D", "E:H", "I:L", "M:P", "Q:T", "U:X"});
        r = m_nextRow;
        // Forecast outgoings plus forecast profit equal the income of the included projects,
        // because each S cell is O - R. Dividing by that sum rather than by approved income keeps
        // projects without a CVR out of the margin.
        const QString margin = m_last < m_first
            ? QStringLiteral("0")
            : QStringLiteral("IF(%1+%2=0,0,%2/(%1+%2))").arg(subtotal("R"), subtotal("S"));
        // The coverage count sums the 1 or 0 that projectRow puts in hidden column X, so it too
        // follows the filter.
        addRow({formula("A", r, subtotal("X"), Number(m_totals.cvrProjects), 4, true),
                formula("E", r, subtotal("P"), periodAmount(m_totals.paidOutgoings), 5, true),
                formula("I", r, subtotal("Q"), periodAmount(m_totals.pendingOutgoings), 5, true),
                formula("M", r, subtotal("R"), periodAmount(m_totals.forecastOutgoings), 5, true),
                formula("Q", r, subtotal("S"), periodAmount(m_totals.forecastProfit), 5, true),
                formula("U", r, margin, Number(m_totals.forecastMargin), 13, true)},
               29);
        mergeRow(r, {"A:D", "E:H", "I:L", "M:P", "Q:T", "U:X"});
        skipRow();
    }

    void tableHeader() {
        const int r = m_nextRow;
        QStringList cells;
        // Hidden columns get their heading cells too, so the header row has a cell in each column
        // from A to X.
        for (int c = 0; c < periodColumns().size(); ++c) {
            cells << xlsx::textCell(xlsx::columnName(c + 1), r, periodColumns()[c].heading, 6);
        }
        addRow(cells, 34);
    }

    // Writes one project. Columns L to O are filled for each project, P to T only for one with a
    // CVR. Day counts that are missing are written as 0.
    void projectRow(const DashboardFinancialPeriodXlsxRow& row) {
        const int r = m_nextRow;
        const Money income = workbookAmount(row.contractSum) + workbookAmount(row.agreedVariations);
        QStringList cells = {
            text("A", r, row.projectName, 7),
            text("B", r, row.jobNumber, 7),
            text("C", r, row.accountManager, 7),
            text("D", r, row.projectManager, 7),
            text("E", r, row.quantitySurveyor, 7),
            text("F", r, row.status, 8),
            text("G", r, row.projectStart, 9),
            text("H", r, row.projectEnd, 9),
            xlsx::numberCell(QStringLiteral("I"), r, Number(row.liveDays.value_or(0)), 10),
            xlsx::numberCell(QStringLiteral("J"), r, Number(row.totalDays.value_or(0)), 10),
            xlsx::numberCell(QStringLiteral("L"), r, periodAmount(row.contractSum), 11),
            xlsx::numberCell(QStringLiteral("M"), r, periodAmount(row.agreedVariations), 11),
            xlsx::numberCell(QStringLiteral("N"), r, periodAmount(row.pendingVariations), 20),
            formula("O", r, QStringLiteral("L%1+M%1").arg(r), periodAmount(income), 12, false),
        };
        // The cost cells are left out rather than written as 0 when there is no CVR. SUBTOTAL
        // passes over the missing cells, so such a project's income does not enter the profit or
        // margin. For an included one with income 120 and forecast 90, S caches 30 and T caches
        // 0.25.
        if (row.cvrIncluded) {
            const Money forecast = workbookAmount(row.forecastOutgoings);
            const Money profit = income - forecast;
            cells << xlsx::numberCell(QStringLiteral("P"), r, periodAmount(row.paidOutgoings), 11)
                  << xlsx::numberCell(QStringLiteral("Q"), r, periodAmount(row.pendingOutgoings), 11)
                  << formula("R", r, QStringLiteral("P%1+Q%1").arg(r), periodAmount(forecast), 12, false)
                  << formula("S", r, QStringLiteral("O%1-R%1").arg(r), periodAmount(profit), 12, false)
                  << formula("T", r, QStringLiteral("IF(O%1=0,0,S%1/O%1)").arg(r), Number(periodRatio(profit, income)), 13, false);
        }
        cells << text("U", r, row.cvrIncluded ? QStringLiteral("Included") : QStringLiteral("Not prepared"), 9)
              << xlsx::numberCell(QStringLiteral("X"), r, Number(row.cvrIncluded ? 1 : 0), 10);
        addRow(cells, 27);
    }

    // Repeats the table's sums beneath it with the same subtotals and cached values as the summary
    // blocks, so both places agree when a filter is applied.
    void totalRow() {
        const int r = m_nextRow;
        const PeriodTotals& t = m_totals;
        const std::pair<const char*, Money> sums[] = {
            {"L", t.contractSum},   {"M", t.agreedVariations}, {"N", t.pendingVariations}, {"O", t.approvedIncome},
            {"P", t.paidOutgoings}, {"Q", t.pendingOutgoings}, {"R", t.forecastOutgoings}, {"S", t.forecastProfit},
        };
        QStringList cells = {text("A", r, QStringLiteral("VISIBLE SUBTOTAL"), 17)};
        for (const auto& [column, cached] : sums) {
            // The column is a C string, so qstrcmp compares its text; == would compare addresses.
            // Pending variations get a style of their own, as elsewhere on the sheet.
            cells << formula(column, r, subtotal(column), periodAmount(cached), qstrcmp(column, "N") == 0 ? 21 : 17, true);
        }
        cells << formula("T", r, QStringLiteral("IF(R%1+S%1=0,0,S%1/(R%1+S%1))").arg(r), Number(t.forecastMargin), 13, true)
              << text("U", r, QString::number(t.cvrProjects) + QStringLiteral(" CVR projects"), 17);
        addRow(cells, 28);
        // The label spans A to K, up to the first amount in L.
        merge(QStringLiteral("A%1:K%1").arg(r));
    }

    const DashboardFinancialPeriodXlsxData& m_data;
    bool m_hasLogo = false;
    QStringList m_rows;
    QStringList m_merges;
    int m_nextRow = 1;
    int m_headerRow = 0;
    int m_first = 0;
    int m_last = 0;
    PeriodTotals m_totals;
};

} // namespace

QString dashboardFinancialPeriodSheetXml(const DashboardFinancialPeriodXlsxData& data, bool hasLogo) {
    FinancialPeriodSheet sheet(data, hasLogo);
    return sheet.build();
}

QByteArray buildDashboardFinancialPeriodXlsx(const DashboardFinancialPeriodXlsxData& data, const Clock& clock) {
    // The one optional decides both the sheet's drawing reference and the drawing in the package,
    // so the two appear together or not at all.
    const std::optional<xlsx::Logo> logo = xlsx::Logo::from(data.logoBytes);
    // The same arithmetic as in FinancialPeriodSheet::build, needed for the hidden _FilterDatabase
    // name, whose range has to match the sheet's autofilter. Two sections and three projects give
    // $A$19:$U$22 in both.
    const int headerRow = int(data.sections.size()) + 17;
    const int lastRow = headerRow + int(data.rows.size());

    xlsx::WorkbookPackage package;
    package.title = data.companyName + QStringLiteral(" Financial Period Report");
    package.sheets.push_back({kPeriodSheetName, dashboardFinancialPeriodSheetXml(data, logo.has_value())});
    package.stylesXml = xlsx::stylesheetXml(xlsx::financialPeriodStylesheet(), xlsx::XmlLayout::Compact);
    if (logo) {
        package.logo = logo;
        package.drawingXml = xlsx::stretchedDrawingXml(0, 0, 2, 2, xlsx::XmlLayout::Compact);
    }
    package.windowWidth = 28000;
    package.windowHeight = 15000;
    package.calculation.calcModeAuto = true;
    package.calculation.calcOnSave = true;
    package.calculation.fullCalcOnLoad = true;
    package.calculation.forceFullCalc = true;
    package.calculation.fullPrecision = true;
    package.definedNames.push_back({QStringLiteral("_xlnm._FilterDatabase"),
                                    QStringLiteral("'%1'!$A$%2:$U$%3").arg(kPeriodSheetName).arg(headerRow).arg(lastRow), 0, true});
    package.layout = xlsx::PackageLayout::Compact;
    return xlsx::buildWorkbook(package, clock);
}

} // namespace corvane::dashboard
