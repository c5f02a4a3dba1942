// The accountant's PDF and workbook of one report, read back the way the accountant's programs
// read them: qpdf, pdfinfo and pdftotext for the PDF (its pages kept as pictures), the archive
// itself, openpyxl and LibreOffice for the workbook.
#include "features/admin/data/accountant_pdf.h"
#include "features/admin/data/accountant_workbook.h"
#include "features/admin/data/admin_accounting_exports.h"

#include "core/async/run_to_completion.h"
#include "core/pdf/pdf_theme.h"
#include "core/zip/zip_reader.h"
#include "core/xlsx/support/workbook_inspection.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/admin/domain/admin_accounting_report.h"
#include "features/admin/fixtures/accounting_report_fixture.h"
#include "support/zone_scope.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::expectCleanPdfAndKeepPages;
using corvane::testing::expectTextsInOrder;
using corvane::testing::pdfPageCount;
using corvane::testing::popplerOutput;

// The order matters: a title's position picks its sheet from accountingSheets, gives the number of
// its sheet part in the workbook and sets the order of the PDF's sections.
const QStringList kSheetTitles = {"Summary", "Payment actions", "Invoices",        "Payments",
                                  "Credits", "Refunds",         "Stripe activity", "Payouts",
                                  "VAT",     "Expenses",        "Expense details", "Reserve pots"};

// Loads the fixture anew on each call, so a test can change its body without affecting another
// test.
Json documentsJson() {
    return testing::accountingFixture(QStringLiteral("accountant_documents_report.json"));
}

// The qaFixture flag is what separates the two variants; the figures stay the same, so a
// difference between the exports comes from the flag.
AdminAccountingReport documentsReport(bool qa = false) {
    Json body = documentsJson();
    body["qaFixture"] = qa;
    return AdminAccountingReport::fromJson(body);
}

// Empties the lists but keeps the totals, so the Summary still has its measures while the other
// eleven sheets have no rows.
AdminAccountingReport emptyReport() {
    Json body = documentsJson();
    for (const char* list :
         {"invoices", "credits", "refunds", "activity", "payouts", "expenses", "reservePots"}) {
        body[list] = Json::array();
    }
    return AdminAccountingReport::fromJson(body);
}

// The task is taken by value and moved on, because a QCoro task cannot be copied.
template <typename T> T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// The export's failure text, none when it succeeded. Awaited inside a coroutine: waiting from
// outside on a task that throws before it first suspends never returns.
QCoro::Task<std::optional<QString>> exportFailure(QCoro::Task<QByteArray> exporting) {
    // Just the report's own error becomes text. Another exception passes on to whoever awaits this
    // task and fails the test there.
    try {
        co_await std::move(exporting);
    } catch (const AccountingReportError& error) {
        co_return error.text();
    }
    co_return std::nullopt;
}

// Gives the text of the whole document, for checks that do not depend on where a page ends.
QString pdfText(const QByteArray& pdf) {
    return popplerOutput(QStringLiteral("pdftotext"), {}, pdf);
}

// Giving the same number as first and last page limits the text to that one page.
QString pageText(const QByteArray& pdf, int page) {
    const QString number = QString::number(page);
    return popplerOutput(QStringLiteral("pdftotext"),
                         {QStringLiteral("-f"), number, QStringLiteral("-l"), number}, pdf);
}

// ---- the PDF's rules

TEST(AccountantPdfRulesTest, longTextsBecomePiecesWithTheFirstColumnsContinued) {
    // Each letter fills one piece exactly, 500 + 500 + 200 characters, so a cut in the wrong place
    // would show as mixed letters.
    const QString long1200 = QString(500, u'a') + QString(500, u'b') + QString(200, u'c');
    const QList<AccountingCell> row = {QStringLiteral("2026-03-10"),
                                       QStringLiteral("2026-03-17"),
                                       QStringLiteral("adjustment"),
                                       AccountingPounds{-1250},
                                       std::monostate{},
                                       long1200};
    const QList<QList<AccountingCell>> pieces = pdfRows(row);
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0][0], AccountingCell(QStringLiteral("2026-03-10")));
    EXPECT_EQ(pieces[0][3], AccountingCell(AccountingPounds{-1250}));
    EXPECT_EQ(pieces[0][5], AccountingCell(QString(500, u'a')));
    // The later pieces repeat just the first two columns, marked as continued. The amount is left
    // out, so -1250 stands once in the table and not three times.
    for (int piece = 1; piece < 3; ++piece) {
        EXPECT_EQ(pieces[piece][0], AccountingCell(QStringLiteral("2026-03-10 (continued)")));
        EXPECT_EQ(pieces[piece][1], AccountingCell(QStringLiteral("2026-03-17 (continued)")));
        EXPECT_EQ(pieces[piece][2], AccountingCell(std::monostate{}));
        EXPECT_EQ(pieces[piece][3], AccountingCell(std::monostate{}));
        EXPECT_EQ(pieces[piece][4], AccountingCell(std::monostate{}));
    }
    EXPECT_EQ(pieces[1][5], AccountingCell(QString(500, u'b')));
    EXPECT_EQ(pieces[2][5], AccountingCell(QString(200, u'c')));

    // Exactly 500 characters stay one row; a long first column is cut, not continued; one text
    // used up before another gives empty pieces.
    EXPECT_EQ(pdfRows({QString(500, u'x'), QStringLiteral("b")}).size(), 1);
    // 1001 characters make three pieces of 500, 500 and 1, so the last one is a single "x". The
    // 501 characters of the third column are used up after two pieces, which leaves an empty text
    // in the third. A first column that is itself split gets no "(continued)" mark, while the
    // short second column does.
    const auto cutFirst = pdfRows({QString(1001, u'x'), QStringLiteral("b"), QString(501, u'y')});
    ASSERT_EQ(cutFirst.size(), 3);
    EXPECT_EQ(cutFirst[2][0], AccountingCell(QStringLiteral("x")));
    EXPECT_EQ(cutFirst[2][1], AccountingCell(QStringLiteral("b (continued)")));
    EXPECT_EQ(cutFirst[2][2], AccountingCell(QString()));
    // A row without cells still gives one row, not none.
    EXPECT_EQ(pdfRows({}).size(), 1);
}

// Checks the columns printed in the PDF, their relative widths and how cells are aligned. The
// shares are proportions, not points: the Summary's 3 and 7 divide the width into 30 and 70
// percent.
TEST(AccountantPdfRulesTest, columnsTheirSharesAndAlignment) {
    const QList<AccountingSheet> sheets = accountingSheets(documentsReport());
    const struct {
        const char* title;
        QStringList headers;
        std::vector<double> shares;
    } cases[] = {
        {"Summary", {"Measure", "GBP / detail"}, {3, 7}},
        {"Invoices",
         {"Customer", "Invoice", "Issued", "Status", "Currency", "Net", "VAT / tax", "Gross"},
         {3.8, 1.5, 1.6, 1.5, 1.0, 1.5, 1.5, 1.5}},
        {"Expenses",
         {"RAG", "Supplier", "Reference", "Invoice date", "Net GBP", "VAT GBP", "Gross GBP", "Paid / settled",
          "Payment date", "Due date"},
         {0.8, 2.5, 1.6, 1.6, 1.5, 1.5, 1.5, 1.5, 1.6, 1.6}},
        {"Reserve pots",
         {"RAG", "Pot", "Scope", "Target GBP", "Recorded balance GBP", "Shortfall GBP", "Basis / assumptions",
          "Accountant reviewed date", "Last updated"},
         {0.8, 2.2, 1.2, 1.5, 1.5, 1.5, 4.0, 1.5, 1.5}},
        {"Refunds",
         {"Customer", "Refund", "Date", "Currency", "Gross refund", "Payment reference", "Reason"},
         {3.8, 1.5, 1.6, 1.0, 1.5, 1.5, 3.0}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.title);
        // pdfSheet narrows the workbook's sheet for the page. Invoices keeps 8 columns here,
        // whereas the workbook width test at the end lists 17.
        const AccountingSheet sheet =
            pdfSheet(sheets[kSheetTitles.indexOf(QString::fromLatin1(expected.title))]);
        EXPECT_EQ(sheet.headers, expected.headers);
        EXPECT_EQ(pdfColumnShares(sheet), expected.shares);
        // A column left out of the headers has to be left out of each row too, or the cells would
        // stand under the wrong heading.
        for (const auto& row : sheet.rows) {
            EXPECT_EQ(row.size(), sheet.headers.size());
        }
    }
    // A column holding a number anywhere is right-aligned: "Days overdue" holds 12 on one row and
    // nothing on another; texts and fillers never make a column numeric.
    const AccountingSheet& actions = sheets[1];
    EXPECT_EQ(pdfRightAlignedColumns(actions.rows, actions.headers.size()),
              std::vector<bool>({false, false, false, false, true, false, true, false}));
    // The text "12" does not count as a number but the JSON value 3.5 does, so the second column
    // is numeric because of its second row. The first column holds nothing but fillers.
    EXPECT_EQ(
        pdfRightAlignedColumns({{std::monostate{}, QStringLiteral("12")}, {Json(nullptr), Json(3.5)}}, 2),
        std::vector<bool>({false, true}));
    EXPECT_EQ(pdfRightAlignedColumns({{QStringLiteral("Unknown"), qint64(2)}}, 2),
              std::vector<bool>({false, true}));
    // In a numeric column ("GBP / detail" of the summary) a long text still reads from the left.
    EXPECT_EQ(pdfCellAlignment(QStringLiteral("Registered, standard scheme since 2024"), true), Qt::AlignLeft);
    // Alignment depends on both the cell and its column: a number is right-aligned in a numeric
    // column, yet a number in any other column reads from the left.
    EXPECT_EQ(pdfCellAlignment(Json(610.0), true), Qt::AlignRight);
    EXPECT_EQ(pdfCellAlignment(qint64(12), true), Qt::AlignRight);
    EXPECT_EQ(pdfCellAlignment(qint64(3), false), Qt::AlignLeft);
}

// ---- the PDF

TEST(AccountantPdfTest, twelveSectionsOnLandscapePagesNumberedThroughTheDocument) {
    // The report was generated at 09:15 UTC on 2 April 2026, when London is on summer time. With
    // this zone the foot of each page must print 10:15; another zone would change the expected
    // text.
    const corvane::testing::ZoneScope london("Europe/London");
    const QByteArray pdf = wait(AdminAccountingExports::pdf(documentsReport()));
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("accountant-report"),
                               QStringLiteral("corvane-accountant-pdf"));

    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {}, pdf);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Corvane accountant report\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Corvane Technologies Ltd\n"))))
        << info.toStdString();
    // The document engine writes A4 as the standard size in whole points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)"))))
        << info.toStdString();
    // Keeps a copy for a person to look at, in the directory named by the environment variable or
    // else in the temporary one. It is no part of the checks, so a file that cannot be opened is
    // passed over.
    QFile kept(QDir(qEnvironmentVariable("CORVANE_SCREENSHOT_DIR",
                                         QDir::temp().filePath(QStringLiteral("corvane-accountant-pdf"))))
                   .filePath(QStringLiteral("accountant-report.pdf")));
    if (kept.open(QIODevice::WriteOnly)) {
        kept.write(pdf);
    }

    const int pages = pdfPageCount(pdf);
    // Twelve sheets that each start a page need at least twelve pages.
    ASSERT_GE(pages, 12);
    // Each sheet begins its own page, in the sheets' order, every page under the same head.
    int page = 1;
    // The page counter lives outside this loop and moves on after a match, so each title must be
    // found on a later page than the one before. Pages that merely continue a section are passed
    // on the way, and their heads and feet are checked too.
    for (const QString& title : kSheetTitles) {
        bool found = false;
        for (; page <= pages && !found; ++page) {
            const QString text = pageText(pdf, page);
            EXPECT_TRUE(text.contains(QStringLiteral("ACCOUNTANT REPORT"))) << page;
            EXPECT_TRUE(text.contains(QStringLiteral("01 Jan 2026 to 31 Mar 2026"))) << page;
            EXPECT_TRUE(text.contains(
                QStringLiteral("CONFIDENTIAL - Corvane Technologies Ltd | Generated 02 Apr 2026 10:15")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << page;
            // Compares whole lines, so a title that is just part of a longer text does not count
            // as the start of its section.
            found = text.split(u'\n').contains(title);
        }
        EXPECT_TRUE(found) << title.toStdString();
    }

    const QString text = pdfText(pdf);
    QStringList lines = text.split(u'\n');
    expectTextsInOrder(lines,
                       {QStringLiteral("VAT registration effective 2025-04-01. VAT number: GB123456789."),
                        QStringLiteral("Current invoice status at generation: Red = overdue")});
    // The dash prints as a hyphen; money with groups and no sign of currency.
    EXPECT_TRUE(text.contains(QStringLiteral("Harbour Build - North Ltd")));
    // U+2013 is the en dash, which must not survive anywhere in the printed text.
    EXPECT_FALSE(text.contains(QChar(0x2013)));
    EXPECT_TRUE(text.contains(QStringLiteral("610.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Smith & Sons \"Joinery\"")));
    // The 1,200-character description in three pieces, "Date" and "Available" continued.
    const QString flowing = text.simplified();
    // Three pieces give two continuations, each marked in two columns, so the total is 4. That
    // total also shows that no other row of the report was split. The text is simplified first
    // because a narrow cell may wrap between the date and its mark.
    EXPECT_EQ(flowing.count(QStringLiteral("2026-03-10 (continued)")), 2) << flowing.toStdString();
    EXPECT_EQ(flowing.count(QStringLiteral("2026-03-17 (continued)")), 2);
    EXPECT_EQ(flowing.count(QStringLiteral("(continued)")), 4);
    // Spaces are removed altogether, because wrapping can fall anywhere inside the long
    // description.
    EXPECT_TRUE(text.simplified().remove(u' ').contains(QStringLiteral("Balancemovementdetail0039;")));
    // Exactly 500 characters stay whole on one row: no continuation of that row's supplier.
    EXPECT_FALSE(text.contains(QStringLiteral("Print Shop (continued)")));
    // The full fixture has rows for each sheet, so the text for empty sheets must not appear.
    EXPECT_FALSE(text.contains(QStringLiteral("No matching live records in this period.")));
}

TEST(AccountantPdfTest, emptySheetsSayNoRecordsAndAQaReportSaysSoOnEveryPage) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QByteArray empty = wait(AdminAccountingExports::pdf(emptyReport()));
    expectCleanPdfAndKeepPages(empty, QStringLiteral("accountant-report-empty"),
                               QStringLiteral("corvane-accountant-pdf"));
    // The summary's 28 measures take two pages, every other sheet one.
    EXPECT_EQ(pdfPageCount(empty), 13);
    // Eleven is the twelve sheets less the Summary, which has measures even in an empty report.
    EXPECT_EQ(pdfText(empty).count(QStringLiteral("No matching live records in this period.")), 11);
    EXPECT_FALSE(pageText(empty, 1).contains(QStringLiteral("No matching live records")));
    // The Summary takes pages 1 and 2, so page 3 is the first of the empty sheets, and the last
    // sheet falls on page 13.
    EXPECT_TRUE(pageText(empty, 3).contains(QStringLiteral("Page 3 of 13")));
    EXPECT_TRUE(pageText(empty, 13).contains(QStringLiteral("Reserve pots")));

    const QByteArray qa = wait(AdminAccountingExports::pdf(documentsReport(true)));
    expectCleanPdfAndKeepPages(qa, QStringLiteral("accountant-report-qa"),
                               QStringLiteral("corvane-accountant-pdf"));
    // The QA words replace the normal heading, so a single page taken out of the document still
    // shows what it is.
    for (int page = 1; page <= pdfPageCount(qa); ++page) {
        const QString text = pageText(qa, page);
        EXPECT_TRUE(text.contains(QStringLiteral("QA ONLY - FICTIONAL FIGURES"))) << page;
        EXPECT_FALSE(text.contains(QStringLiteral("ACCOUNTANT REPORT"))) << page;
    }
}

// One refund loses its "gross" amount. Both exports must stop with the same text, naming the sheet
// and the field, instead of leaving the row out or printing a zero.
TEST(AccountantExportsTest, aSheetThatFailsFailsBothExports) {
    Json body = documentsJson();
    body["refunds"][0].erase("gross");
    const AdminAccountingReport broken = AdminAccountingReport::fromJson(body);
    const QString failure = QStringLiteral("The \"Refunds\" sheet has a row without a \"gross\" amount.");
    // Goes through exportFailure, since waiting directly on a task that throws at once would never
    // return.
    EXPECT_EQ(wait(exportFailure(AdminAccountingExports::pdf(broken))), failure);
    EXPECT_EQ(wait(exportFailure(AdminAccountingExports::xlsx(broken))), failure);
    // The builder is a plain function, so its exception can be caught here without a task.
    EXPECT_THROW(buildAccountantPdf(broken, QImage(), corvanePdfTheme()), AccountingReportError);
}

// ---- the workbook

class AccountantWorkbookTest : public ::testing::Test {
protected:
    // Uses EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
    // The file is closed and flushed when it goes out of scope, before the caller hands the path
    // to another program.
    QString save(const QByteArray& bytes, const QString& name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Returns a reference into the book, so the book must outlive it. A wrong name throws, so that
    // it cannot be mistaken for a sheet with empty cells.
    static const Json& sheetOf(const Json& book, const QString& name) {
        for (const Json& sheet : book["sheets"]) {
            if (json::textOr(sheet["name"]) == name) {
                return sheet;
            }
        }
        throw std::runtime_error("no sheet " + name.toStdString());
    }
    // Removes itself with its files when the test ends, so paths returned by save are good within
    // one test.
    QTemporaryDir dir;
};

// Looks at the raw parts of the package, where exact text matters: their order, the styles, the
// relations between parts and the XML of single cells.
TEST_F(AccountantWorkbookTest, thePackageHoldsItsPartsInOrderAndOneDeclaration) {
    const QByteArray bytes = wait(AdminAccountingExports::xlsx(documentsReport()));
    const zip::ZipReader zip(bytes);
    // The list is compared as a whole and in order, so an extra part fails the test as much as a
    // part out of place.
    QStringList expected = {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                            "xl/_rels/workbook.xml.rels", "xl/styles.xml"};
    for (int n = 1; n <= 12; ++n) {
        expected << QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
    }
    expected << "xl/worksheets/_rels/sheet1.xml.rels"
             << "xl/drawings/drawing1.xml"
             << "xl/drawings/_rels/drawing1.xml.rels"
             << "xl/media/corvane-logo.png";
    EXPECT_EQ(zip.entryNames(), expected);
    // Just the first part starts with an XML declaration. The loop also covers the logo, whose
    // bytes are no XML at all.
    for (const QString& name : expected) {
        const bool declared = zip.read(name).startsWith("<?xml");
        EXPECT_EQ(declared, name == QLatin1String("[Content_Types].xml")) << name.toStdString();
    }
    EXPECT_TRUE(zip.read(QStringLiteral("[Content_Types].xml"))
                    .startsWith(R"(<?xml version="1.0" encoding="UTF-8"?><Types)"));
    const QString styles = QString::fromUtf8(zip.read(QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(R"(<numFmt numFmtId="165" formatCode="dd mmm yyyy"/>)"));
    // The eight cell formats are numbered from 0, so the s="7" expected on the days cell below is
    // the last of them.
    EXPECT_TRUE(styles.contains(R"(<cellXfs count="8">)"));
    EXPECT_TRUE(
        styles.contains(R"(<xf numFmtId="3" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1">)"
                        R"(<alignment horizontal="right" vertical="center" indent="1"/></xf>)"));
    EXPECT_TRUE(styles.contains(
        R"(<xf numFmtId="0" fontId="1" fillId="2" borderId="0" xfId="0" applyFill="1" applyAlignment="1">)"));
    const QString workbook = QString::fromUtf8(zip.read(QStringLiteral("xl/workbook.xml")));
    // The seventh sheet has 7 both as its sheetId and in its relation, which ties the name to
    // xl/worksheets/sheet7.xml.
    EXPECT_TRUE(workbook.contains(R"(<sheet name="Stripe activity" sheetId="7" r:id="rId7"/>)"));
    EXPECT_TRUE(
        QString::fromUtf8(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"))).contains(R"(Id="styles")"));

    // Each sheet asks to print one page wide, which spreadsheet programs honour only with fit-to-page set.
    for (int n = 1; n <= 12; ++n) {
        const QString sheet = QString::fromUtf8(zip.read(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)));
        EXPECT_TRUE(sheet.contains(R"(fitToWidth="1")")) << n;
        // The pattern is anchored at the start and ends at sheetViews, because the format fixes
        // the order of a worksheet's elements: sheetPr must come before sheetViews.
        EXPECT_TRUE(sheet.contains(QRegularExpression(
            R"(^<worksheet [^>]*><sheetPr><pageSetUpPr fitToPage="1"/></sheetPr><sheetViews>)")))
            << n;
    }
    const QString summary = QString::fromUtf8(zip.read(QStringLiteral("xl/worksheets/sheet1.xml")));
    // Rows 1 to 4 are the head and row 5 holds the headings, so the first measure stands in row 6.
    // The amount is stored as a number and its grouping comes from the style.
    EXPECT_TRUE(summary.contains(R"(<c r="B6" s="2"><v>610.0</v></c>)")) << summary.left(3000).toStdString();
    EXPECT_TRUE(summary.contains(R"(<row r="1" ht="36" customHeight="1">)"));
    EXPECT_TRUE(summary.contains(R"(<row r="6" ht="24.0" customHeight="1">)"));
    EXPECT_TRUE(summary.contains(R"(<col min="1" max="1" width="53.0" customWidth="1"/>)"));
    EXPECT_TRUE(summary.contains(R"(<drawing r:id="rIdLogo"/>)"));
    const QString actions = QString::fromUtf8(zip.read(QStringLiteral("xl/worksheets/sheet2.xml")));
    // A count of days is written as a whole number with its own style, unlike the amount above,
    // which has a decimal place.
    EXPECT_TRUE(actions.contains(R"(<c r="G6" s="7"><v>12</v></c>)")) << actions.toStdString();
    EXPECT_TRUE(actions.contains(R"(<c r="A6" s="4" t="inlineStr">)"));
    // The logo belongs to the Summary alone, so this sheet must not refer to a drawing.
    EXPECT_FALSE(actions.contains(R"(<drawing)"));
    const QString expenses = QString::fromUtf8(zip.read(QStringLiteral("xl/worksheets/sheet10.xml")));
    EXPECT_TRUE(expenses.contains(QStringLiteral("Hostingplan for the quarter")));
    // In the raw XML the ampersand and quotes must be escaped. The openpyxl test reads the same
    // customer name back with the plain characters.
    EXPECT_TRUE(QString::fromUtf8(zip.read(QStringLiteral("xl/worksheets/sheet3.xml")))
                    .contains(QStringLiteral("Smith &amp; Sons &quot;Joinery&quot;")));
}

// Reads the QA variant through an independent library, so values, styles and layout are checked as
// a spreadsheet program would understand them and not as the writer spelled them.
TEST_F(AccountantWorkbookTest, openpyxlReadsTheSheetsAsTheAccountantSeesThem) {
    const QString path =
        save(wait(AdminAccountingExports::xlsx(documentsReport(true))), QStringLiteral("report.xlsx"));
    const Json book = corvane::testing::readWorkbookWithOpenpyxl(path);
    ASSERT_EQ(book["sheets"].size(), 12u);
    for (qsizetype n = 0; n < kSheetTitles.size(); ++n) {
        const Json& sheet = book["sheets"][size_t(n)];
        EXPECT_EQ(json::textOr(sheet["name"]), kSheetTitles[n]);
        EXPECT_EQ(json::textOr(sheet["cells"]["A2"]["value"]),
                  QStringLiteral("QA ONLY - FICTIONAL FIGURES - CORVANE - ") + kSheetTitles[n]);
        // Freezing at A6 keeps the four head rows and the row of headings in view while the data
        // scrolls.
        EXPECT_EQ(json::textOr(sheet["freezePanes"]), QStringLiteral("A6"));
        EXPECT_EQ(json::textOr(sheet["orientation"]), QStringLiteral("landscape"));
        // The Summary shows the logo where the other sheets have the company name, so its first
        // row is checked separately below.
        if (n > 0) {
            EXPECT_EQ(json::textOr(sheet["cells"]["A1"]["value"]),
                      QStringLiteral("Corvane Technologies Ltd"));
            EXPECT_TRUE(sheet["images"].empty());
        }
    }
    const Json& summary = sheetOf(book, QStringLiteral("Summary"));
    EXPECT_EQ(summary["columns"]["A"]["width"], 53.0);
    EXPECT_EQ(summary["columns"]["B"]["width"], 70.0);
    EXPECT_EQ(summary["merges"], Json::array({"A1:B1", "A2:B2", "A3:B3", "A4:B4"}));
    ASSERT_EQ(summary["images"].size(), 1u);
    EXPECT_EQ(summary["images"][0]["type"], "OneCellAnchor");
    // The offset is in EMU, 360000 to the centimetre, so 40000 moves the logo about 1.1 mm in from
    // the edge of the column.
    EXPECT_EQ(summary["images"][0]["from"]["colOff"], 40000);
    EXPECT_TRUE(json::textOr(summary["cells"]["A1"]["value"]).isEmpty());
    EXPECT_TRUE(json::textOr(summary["cells"]["B1"]["value"]).isEmpty());
    // Row 5 holds the headings and the 28 measures fill rows 6 to 33, so a measure added to the
    // Summary moves the end of this range.
    EXPECT_EQ(json::textOr(summary["autoFilter"]), QStringLiteral("A5:B33"));
    EXPECT_EQ(
        json::textOr(summary["cells"]["A3"]["value"]),
        QStringLiteral(
            "Period: 2026-01-01 to 2026-03-31 inclusive | Live Stripe | Generated 2026-04-02T09:15:30.123Z"));
    EXPECT_EQ(json::textOr(summary["cells"]["B6"]["style"]["numberFormat"]), QStringLiteral("#,##0.00"));
    EXPECT_EQ(summary["cells"]["B6"]["value"], 610.0);

    const Json& activity = sheetOf(book, QStringLiteral("Stripe activity"));
    EXPECT_EQ(activity["rowHeights"]["6"], 52.0);
    EXPECT_EQ(activity["rowHeights"]["5"], 32.0);
    // A negative amount has to stay a number, so that the column can still be summed.
    EXPECT_EQ(activity["cells"]["H7"]["value"], -12.5);
    EXPECT_EQ(json::textOr(activity["cells"]["F6"]["style"]["numberFormat"]), QStringLiteral("#,##0.00"));
    EXPECT_EQ(activity["columns"]["K"]["width"], 45.0);

    const Json& actions = sheetOf(book, QStringLiteral("Payment actions"));
    // A whole number gets the format without decimals, where amounts get two.
    EXPECT_EQ(actions["cells"]["G6"]["value"], 12);
    EXPECT_EQ(json::textOr(actions["cells"]["G6"]["style"]["numberFormat"]), QStringLiteral("#,##0"));
    EXPECT_EQ(json::textOr(actions["cells"]["A6"]["style"]["fill"]["fg"]), QStringLiteral("FFFFF0BE"));
    // 2026-01-31 as a date cell: serial 46053.
    const Json& quayside = actions["cells"]["F8"];
    // The reader gives a date cell with a time of day, so just the ten characters of the date are
    // compared.
    EXPECT_EQ(json::textOr(quayside["value"]).left(10), QStringLiteral("2026-01-31"));
    EXPECT_EQ(json::textOr(quayside["style"]["numberFormat"]), QStringLiteral("dd mmm yyyy"));
    // "red" in lower case is no RAG word.
    EXPECT_EQ(json::textOr(actions["cells"]["A8"]["style"]["fill"]["pattern"]), QString());

    const Json& invoices = sheetOf(book, QStringLiteral("Invoices"));
    EXPECT_EQ(json::textOr(invoices["cells"]["A7"]["value"]), QStringLiteral("Smith & Sons \"Joinery\""));
    EXPECT_EQ(json::textOr(invoices["cells"]["A6"]["value"]), QStringLiteral("Harbour Build - North Ltd"));

    const Json& expenses = sheetOf(book, QStringLiteral("Expenses"));
    EXPECT_EQ(json::textOr(expenses["cells"]["R6"]["value"]), QStringLiteral("Hostingplan for the quarter"));
    // Text standing in place of a value keeps the General format and is not forced into a date or
    // an amount.
    EXPECT_EQ(json::textOr(expenses["cells"]["J7"]["value"]), QStringLiteral("Unreviewed"));
    EXPECT_EQ(json::textOr(expenses["cells"]["J7"]["style"]["numberFormat"]), QStringLiteral("General"));
    EXPECT_EQ(expenses["cells"]["U6"]["value"], 120.5);

    const Json& pots = sheetOf(book, QStringLiteral("Reserve pots"));
    // A full timestamp stays as text in I6, while the plain date beside it in H6 becomes a date
    // cell.
    EXPECT_EQ(json::textOr(pots["cells"]["I6"]["value"]), QStringLiteral("2026-03-16T10:00:00.000Z"));
    EXPECT_EQ(json::textOr(pots["cells"]["H6"]["style"]["numberFormat"]), QStringLiteral("dd mmm yyyy"));
    // A pot without a target says so in words, which keeps it apart from a target of zero.
    EXPECT_EQ(json::textOr(pots["cells"]["D7"]["value"]), QStringLiteral("Not configured"));

    // With no totals in the report the Summary must say "Not verified" and not show an amount that
    // nobody confirmed.
    Json unverifiedBody = documentsJson();
    unverifiedBody["businessTotals"] = Json::object();
    // Calls the workbook builder directly with empty logo bytes, so building the workbook must
    // also work without a picture.
    const QString unverifiedPath =
        save(buildAccountingWorkbook(AdminAccountingReport::fromJson(unverifiedBody), QByteArray()),
             QStringLiteral("unverified.xlsx"));
    const QByteArray unverifiedBytes = [&] {
        QFile file(unverifiedPath);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const QString unverifiedSummary =
        QString::fromUtf8(zip::ZipReader(unverifiedBytes).read(QStringLiteral("xl/worksheets/sheet1.xml")));
    // Checks the raw cell to see that the words are stored as inline text with the default style,
    // not as a number.
    EXPECT_TRUE(unverifiedSummary.contains(
        R"(<c r="B22" s="0" t="inlineStr"><is><t xml:space="preserve">Not verified</t></is></c>)"));
}

// An empty sheet must still be well formed, and another program must be able to open each sheet of
// a full report.
TEST_F(AccountantWorkbookTest, emptySheetsKeepTheirHeadAndFilterAndLibreOfficeOpensEverySheet) {
    const QString path =
        save(wait(AdminAccountingExports::xlsx(emptyReport())), QStringLiteral("empty.xlsx"));
    const Json book = corvane::testing::readWorkbookWithOpenpyxl(path);
    const Json& actions = sheetOf(book, QStringLiteral("Payment actions"));
    // With no data rows the filter covers the headings alone, from A5 to H5, and the sheet's
    // dimension ends on the same row.
    EXPECT_EQ(json::textOr(actions["autoFilter"]), QStringLiteral("A5:H5"));
    EXPECT_EQ(json::textOr(actions["dimension"]), QStringLiteral("A1:H5"));
    EXPECT_EQ(actions["merges"], Json::array({"A1:H1", "A2:H2", "A3:H3", "A4:H4"}));
    EXPECT_EQ(json::textOr(actions["cells"]["A2"]["value"]), QStringLiteral("CORVANE - Payment actions"));
    EXPECT_EQ(json::textOr(actions["cells"]["H5"]["value"]), QStringLiteral("Reason"));

    // LibreOffice turns the full workbook into one CSV per sheet, keyed by title, which shows that
    // it could open them all.
    const std::map<QString, QList<QStringList>> csv = corvane::testing::libreOfficeSheetsAsCsv(
        save(wait(AdminAccountingExports::xlsx(documentsReport())), QStringLiteral("full.xlsx")),
        dir.filePath(QStringLiteral("csv")));
    ASSERT_EQ(csv.size(), 12u);
    for (const QString& title : kSheetTitles) {
        // This is an ASSERT because at() below throws for a title that is not in the map.
        ASSERT_TRUE(csv.contains(title)) << title.toStdString();
        // Five rows are the least a sheet can have: the four of its head and the headings.
        EXPECT_GE(csv.at(title).size(), 5) << title.toStdString();
    }
    // Both indexes count from 0, so [5] with value(1) is cell B6, the same 610 that the other
    // workbook tests read.
    EXPECT_EQ(csv.at(QStringLiteral("Summary"))[5].value(1), QStringLiteral("610"));
}

TEST(AccountantWorkbookRulesTest, widthsAndHeights) {
    const QList<AccountingSheet> sheets = accountingSheets(documentsReport());
    const AccountingSheet& invoices = sheets[2];
    // One width for each of the 17 invoice columns. The loop runs over the sheet's headers and
    // indexes this list unchecked, so a new column needs a new entry here.
    const std::vector<double> widths = {45, 38, 23, 23, 23, 23, 11, 23, 23, 23, 23, 23, 23, 23, 10, 23, 16};
    for (qsizetype c = 0; c < invoices.headers.size(); ++c) {
        EXPECT_EQ(accountingColumnWidth(invoices, c), widths[size_t(c)]) << invoices.headers[c].toStdString();
    }
    const AccountingSheet& summary = sheets[0];
    EXPECT_EQ(accountingColumnWidth(summary, 0), 53);
    EXPECT_EQ(accountingColumnWidth(summary, 1), 70);
    // Both texts are at the longest length that still fits the lowest row of 24. One more
    // character in each, as in the next check, raises the row by 14 to 38.
    EXPECT_EQ(accountingRowHeight(summary, {QString(36, u'm'), QString(95, u'x')}), 24);
    EXPECT_EQ(accountingRowHeight(summary, {QString(37, u'm'), QString(96, u'x')}), 38);
    // Sixty characters in the second column, which is 38 wide, need a row of 52, another step of
    // 14. In the last check a filler and an amount leave the row at 24.
    EXPECT_EQ(accountingRowHeight(invoices, {QString(), QString(60, u'x')}), 52);
    EXPECT_EQ(accountingRowHeight(invoices, {std::monostate{}, AccountingPounds{5}}), 24);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
