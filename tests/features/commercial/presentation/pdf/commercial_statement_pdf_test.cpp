// The issued financial statement read back as a person or another program reads the file: qpdf's
// structure check and form fields, pdftotext's text page by page, and the rendered pages.
#include "features/commercial/presentation/pdf/commercial_statement_pdf.h"
#include "features/commercial/presentation/pdf/commercial_issue_log_pdf.h"
#include "features/commercial/presentation/pdf/statement_pdf_rules.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/pdf/reconciling_statement.h"

#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QBuffer>

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using testing::popplerOutput;
using testing::reconcilingProject;
using testing::reconcilingStatement;
using testing::reconcilingStatementJson;

// The document reads from the buffer, so the buffer is declared first and is destroyed last.
int pageCountOf(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.pageCount();
}

// One page's text as laid out, runs of spaces made one.
QString pageText(const QByteArray& bytes, int page) {
    // The layout option keeps the cells of a table row on one line. Pages count from 1 here, and
    // the same number is given as first and last page to read just one.
    const QString text = popplerOutput(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                        QStringLiteral("-l"), QString::number(page)},
                                       bytes);
    // Lines are tidied one at a time, so a row reads as "Main works GBP 250,000.00 GBP 83,250.50
    // GBP 170,674.65" and the line breaks between rows remain. An expected text must therefore fit
    // within one printed line.
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        lines << line.simplified();
    }
    return lines.join(u'\n');
}

// Joins the pages with a line break, so order can be checked across the whole file wherever its
// pages happen to break.
QString allText(const QByteArray& bytes) {
    QStringList pages;
    for (int page = 1; page <= pageCountOf(bytes); ++page) {
        pages << pageText(bytes, page);
    }
    return pages.join(u'\n');
}

// Each text found after the one before it.
void expectInOrder(const QString& text, const QStringList& expected) {
    // Moves only on a match, to the end of the text found. After a miss the next text is searched
    // for from the same place.
    qsizetype from = 0;
    for (const QString& piece : expected) {
        const qsizetype at = text.indexOf(piece, from);
        EXPECT_GE(at, 0) << piece.toStdString() << " (after position " << from << ")";
        if (at >= 0) {
            from = at + piece.size();
        }
    }
}

// Gives qpdf's exit code, which is 0 only when the check finds neither errors nor warnings.
int qpdfCheck(const QByteArray& bytes) {
    // Starts at a value that is not success, so a run that sets no code cannot pass for a clean
    // check.
    int exitCode = -1;
    popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    return exitCode;
}

// The interactive form's fields by name: their values and options.
struct FormField {
    // Empty when the field holds no value or one that is not text.
    QString value;
    // In the form's own order; empty for a plain text field.
    QStringList options;
};
// A file without a form gives an empty map, as both lookups fall back to empty values. The map is
// keyed by full field name, so its size counts distinct names.
std::map<QString, FormField> formFields(const QByteArray& bytes) {
    const Json read = json::parse(popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--json")}, bytes).toUtf8());
    std::map<QString, FormField> fields;
    for (const Json& field : read.value("acroform", Json::object()).value("fields", Json::array())) {
        FormField found;
        if (field.contains("value") && field["value"].is_string()) {
            found.value = QString::fromStdString(field["value"].get<std::string>());
            // Texts of the form's JSON carry an encoding mark.
            if (found.value.startsWith(QStringLiteral("u:"))) {
                found.value = found.value.mid(2);
            }
        }
        // Only choice fields list choices. Their texts lose the same mark as the values, so
        // "u:Pending" reads as "Pending".
        for (const Json& choice : field.value("choices", Json::array())) {
            QString option = QString::fromStdString(choice.get<std::string>());
            found.options << (option.startsWith(QStringLiteral("u:")) ? option.mid(2) : option);
        }
        fields[QString::fromStdString(field.value("fullname", std::string()))] = found;
    }
    return fields;
}

// Saves each page as an image, in the folder named by the environment variable or else the
// temporary one. The renderer counts pages from 0 and the file names from 1.
void keepPages(const QByteArray& bytes, const QString& name) {
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QDir::tempPath());
    for (int page = 0; page < pageCountOf(bytes); ++page) {
        testing::renderedPdfPage(bytes, page, 1.5).save(QDir(folder).filePath(QStringLiteral("%1-page-%2.png").arg(name).arg(page + 1)));
    }
}

class CommercialStatementPdfTest : public ::testing::Test {
protected:
    // Comes before the clock, whose time names no zone and is read in the zone then in force.
    const testing::ZoneScope london{"Europe/London"};
    // Sets the issue date the header prints, 01.05.2026, and the day its project week is counted
    // to.
    testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-05-01T14:05:00")).value()};
    programme::ProgrammeTitleDefaults defaults;
};

// Builds one statement in three forms. The sums must be the same in each; the forms differ in
// title, in the width of the amount columns and in what a rejected line shows.
TEST_F(CommercialStatementPdfTest, theReconcilingStatementReadsInOrderInEachForm) {
    const struct Mode {
        const char* name;
        bool clientForm;
        bool hideUnpriced;
        const char* title;
        // A rejected line shows nothing added in the two contractor forms, while the client form
        // prints the amount that was asked for.
        const char* rejectedAdd;
    } modes[] = {
        {"internal", false, false, "Commercial Financial Statement", "GBP 0.00"},
        {"review-download", false, true, "Commercial Financial Statement", "GBP 0.00"},
        {"client-form", true, false, "Client Review Financial Statement", "GBP 2,000.00"},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const QByteArray bytes =
            buildCommercialStatementPdf(mode.clientForm, defaults, reconcilingProject(), reconcilingStatement(), mode.hideUnpriced);
        EXPECT_EQ(qpdfCheck(bytes), 0);
        const int pages = pageCountOf(bytes);
        // The last page and the one before it are both read below, so there must be at least two.
        ASSERT_GE(pages, 2);
        const QString title = QString::fromLatin1(mode.title);
        for (int page = 1; page <= pages; ++page) {
            const QString text = pageText(bytes, page);
            EXPECT_TRUE(text.contains(QStringLiteral("Produced with Corvane"))) << page;
            EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << page;
            // Comparing with the page number checks both ways: the full header is on the first
            // page and nowhere else, and the short one is on each page after it.
            EXPECT_EQ(text.contains(QStringLiteral("Issue date")), page == 1) << page;
            EXPECT_EQ(text.contains(QStringLiteral("Riverside Depot | Main works")), page > 1) << page;
        }
        const QString first = pageText(bytes, 1);
        for (const char* expected : {"Riverside Depot", "Financial statement: Main works", "Harbour Estates", "4 Canal Street, Leeds",
                                     "01.05.2026", "Project status", "Active", "Week 2"}) {
            EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected;
        }
        // The client form's narrower amount columns wrap their figures; its registers are read
        // by their rows and net totals.
        QStringList registers{QStringLiteral("Allowances Register"), QStringLiteral("PS1 Drainage allowance")};
        if (!mode.clientForm) {
            registers << QStringLiteral("GBP 12,500.00 GBP 11,875.40") << QStringLiteral("Sub total");
        }
        // The allowance is replaced by its actual cost: 11,875.40 - 12,500.00 = -624.60.
        registers << QStringLiteral("Net -GBP 624.60") << QStringLiteral("Change Control Register")
                  << QStringLiteral("V1 Additional steel lintels");
        if (!mode.clientForm) {
            registers << QStringLiteral("GBP 5,400.00") << QStringLiteral("V2 Extra drainage runs") << QStringLiteral("GBP 3,703.68")
                      << QStringLiteral("V4 Canopy upgrade") << QString::fromLatin1(mode.rejectedAdd);
        } else {
            registers << QStringLiteral("V2 Extra drainage runs") << QStringLiteral("V4 Canopy upgrade") << QStringLiteral("2,000.00");
        }
        // The approved and pending changes less the omitted work: 5,400.00 + 3,703.68 - 850.25 =
        // 8,253.43. The rejected V4 stays out of the sum, even in the client form, where its
        // 2,000.00 is printed.
        registers << QStringLiteral("Net GBP 8,253.43");
        const QString text = allText(bytes);
        // The figures follow from each other. Approved movement is -624.60 + 5,400.00 - 850.25 =
        // 3,925.15. With 3,703.68 pending the net is 257,628.83; VAT at 20% is 51,525.77, and the
        // gross is 309,154.60. The two valuations, 45,000.00 and 38,250.50, make 83,250.50
        // invoiced, which leaves 250,000.00 + 3,925.15 - 83,250.50 = 170,674.65 outstanding.
        // Pending changes do not count in that last figure.
        expectInOrder(text, QStringList{title, QStringLiteral("Contract sum net"), QStringLiteral("GBP 250,000.00"),
                                        QStringLiteral("GBP 3,925.15"), QStringLiteral("GBP 3,703.68"), QStringLiteral("GBP 257,628.83"),
                                        QStringLiteral("GBP 309,154.60"), QStringLiteral("Funding Package Position"),
                                        QStringLiteral("Main works GBP 250,000.00 GBP 83,250.50 GBP 170,674.65")} +
                                registers +
                                QStringList{QStringLiteral("Submitted Cost Breakdowns"), QStringLiteral("V2 - Extra drainage runs"),
                                            QStringLiteral("Breakdown total GBP 3,703.68"), QStringLiteral("Variation Evidence Register"),
                                            QStringLiteral("Client approval evidence: Client email.pdf"),
                                            QStringLiteral("Applications, Valuations & Invoices"),
                                            QStringLiteral("Valuation 1 30/04/2026 GBP 45,000.00"),
                                            QStringLiteral("Valuation 2 Date not set GBP 38,250.50"), QStringLiteral("Account Reconciliation"),
                                            QStringLiteral("Total omits GBP 13,350.25"), QStringLiteral("Total adds GBP 20,979.08"),
                                            QStringLiteral("Agreed outstanding excl. VAT GBP 170,674.65"),
                                            QStringLiteral("VAT 20.00% GBP 51,525.77"),
                                            QStringLiteral("Potential gross incl. VAT GBP 309,154.60")});
        // The reconciliation starts a page of its own and is the last one, so its heading must not
        // be on the page before.
        EXPECT_TRUE(pageText(bytes, pages).contains(QStringLiteral("Account Reconciliation")));
        EXPECT_FALSE(pageText(bytes, pages - 1).contains(QStringLiteral("Account Reconciliation")));
        keepPages(bytes, QStringLiteral("commercial-statement-") + QString::fromLatin1(mode.name));
    }
}

// The stored answers are changed first to show how they fill the form: "agreed" opens as Approved,
// "needs clarification" opens as Pending, and the comment loses its outer blanks.
TEST_F(CommercialStatementPdfTest, onlyTheClientFormCarriesTheFillableFields) {
    Json document = reconcilingStatementJson();
    document["variations"][1]["client_status"] = "needs clarification";
    document["variations"][1]["client_comment"] = "  Please send the day sheets.  ";
    document["variations"][0]["client_status"] = "agreed";
    const CommercialStatement statement = CommercialStatement::fromJson(document);
    // The same statement with the same answers, built as the internal form, must have no fields at
    // all.
    EXPECT_TRUE(formFields(buildCommercialStatementPdf(false, defaults, reconcilingProject(), statement)).empty());

    const std::map<QString, FormField> fields = formFields(buildCommercialStatementPdf(true, defaults, reconcilingProject(), statement));
    // The order counts, because the lists are compared as they stand in the file.
    const QStringList options{QStringLiteral("Pending"), QStringLiteral("Approved"), QStringLiteral("Disputed"), QStringLiteral("Rejected"),
                              QStringLiteral("Needs clarification"), QStringLiteral("Breakdown requested")};
    const struct Expected {
        const char* name;
        const char* value;
        bool choice;
    } expected[] = {
        {"provisionalSums_11_client_comment", "", false}, {"provisionalSums_11_client_status", "Pending", true},
        {"variations_21_client_comment", "", false},      {"variations_21_client_status", "Approved", true},
        {"variations_22_client_comment", "Please send the day sheets.", false},
        {"variations_22_client_status", "Pending", true}, {"variations_24_client_status", "Pending", true},
    };
    // Five lines, 11 and 21 to 24, with a comment and a status field each.
    EXPECT_EQ(fields.size(), 10u);
    for (const Expected& field : expected) {
        SCOPED_TRACE(field.name);
        const auto found = fields.find(QString::fromLatin1(field.name));
        // Stops before the iterator is used if the name is not in the form.
        ASSERT_NE(found, fields.end());
        EXPECT_EQ(found->second.value, QString::fromUtf8(field.value));
        EXPECT_EQ(found->second.options, field.choice ? options : QStringList());
    }
}

// With no lines at all, the allowances and funding sections are left out, but the change control
// table keeps its headings and zero totals. The reconciliation still takes a second page.
TEST_F(CommercialStatementPdfTest, anEmptyStatementStillDrawsTheChangeControlRegisterAndItsReconciliationPage) {
    const QByteArray bytes = buildCommercialStatementPdf(false, defaults, reconcilingProject(), CommercialStatement());
    EXPECT_EQ(qpdfCheck(bytes), 0);
    ASSERT_EQ(pageCountOf(bytes), 2);
    const QString first = pageText(bytes, 1);
    EXPECT_FALSE(first.contains(QStringLiteral("Allowances Register")));
    EXPECT_FALSE(first.contains(QStringLiteral("Funding Package Position")));
    // The dashes stand under the five columns from description to rate, which have no total, and
    // the last one under the status.
    expectInOrder(first, {QStringLiteral("Change Control Register"), QStringLiteral("Item Description B/Q Ref Qty Unit Rate Omit Add Status"),
                          QStringLiteral("Sub total - - - - - GBP 0.00 GBP 0.00 - Net GBP 0.00")});
    EXPECT_TRUE(pageText(bytes, 2).contains(QStringLiteral("Account Reconciliation")));
}

// Follows two lines through the forms: an allowance with no value and a rejected variation of 500.
TEST_F(CommercialStatementPdfTest, whichProvisionalSumsAreListedAndWhatRejectedLinesShow) {
    // PS1 has a zero omit and no add, so it counts as unpriced. PS2 adds 0.0002, which would print
    // as GBP 0.00 but is still a value, so it is listed in every form.
    Json document{{"vat_rate", "20"},
                  {"provisional_sums", Json::array({testing::statementLine(1, "PS1", "Unpriced allowance", "Pending", "0", ""),
                                                    testing::statementLine(2, "PS2", "Tiny allowance", "Pending", "", "0.0002")})},
                  {"variations", Json::array({testing::statementLine(3, "V1", "Rejected canopy", "Rejected", "", "500")})}};
    const CommercialStatement statement = CommercialStatement::fromJson(document);
    const struct Case {
        const char* name;
        bool clientForm;
        bool hideUnpriced;
        // The client form leaves out unpriced allowances by itself, even with hideUnpriced false.
        bool unpricedListed;
        const char* rejectedAdd;
    } cases[] = {
        {"internal", false, false, true, "GBP 0.00"},
        {"hidden", false, true, false, "GBP 0.00"},
        {"client form", true, false, false, "GBP 500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = allText(buildCommercialStatementPdf(c.clientForm, defaults, reconcilingProject(), statement, c.hideUnpriced));
        EXPECT_EQ(text.contains(QStringLiteral("Unpriced allowance")), c.unpricedListed);
        EXPECT_TRUE(text.contains(QStringLiteral("Tiny allowance")));
        // The row follows the table's headings: no B/Q reference, quantity 1, unit item, rate and
        // omit at zero, and then the add.
        EXPECT_TRUE(text.contains(QStringLiteral("V1 Rejected canopy - 1 item GBP 0.00 GBP 0.00 ") + QString::fromLatin1(c.rejectedAdd)));
        // The net stays at zero in the client form too, although its row prints GBP 500.00.
        expectInOrder(text, {QStringLiteral("Change Control Register"), QStringLiteral("Net GBP 0.00")});
    }
}

// The name is compared whole, without regard to case or outer blanks, so a longer name that merely
// begins with it is kept. A site address of blanks reads as none recorded.
TEST_F(CommercialStatementPdfTest, theClientNameIsLeftOutOnlyWhenItReadsCorvane) {
    for (const char* client : {"CorVane", "  corvane ", "Corvane Estates"}) {
        projects::Project project = reconcilingProject();
        project.clientName = QString::fromUtf8(client);
        project.siteAddress = QStringLiteral("  ");
        const QString first = pageText(buildCommercialStatementPdf(false, defaults, project, CommercialStatement()), 1);
        // Only the text above the first sum is kept, which leaves out the footer, where the
        // product's name is printed on every page.
        const QString header = first.section(QStringLiteral("Contract sum net"), 0, 0);
        EXPECT_EQ(header.contains(QStringLiteral("Corvane Estates")), QString::fromUtf8(client) == u"Corvane Estates") << client;
        EXPECT_FALSE(header.contains(QStringLiteral("CorVane"))) << client;
        EXPECT_TRUE(header.contains(QStringLiteral("No site address recorded"))) << client;
    }
}

TEST_F(CommercialStatementPdfTest, theFundingPositionNeverOwesLessThanNothingAndCountsApprovedMovement) {
    const projects::Project project = reconcilingProject();
    // The first package has 800 authorised and 900 invoiced, since the valuation with a blank
    // package goes to main-works. That would leave -100, which is shown as 0.
    Json document{{"financial_statements", Json::array({Json{{"id", "main-works"}, {"name", "Main works"}, {"authorised_value", 800}},
                                                        Json{{"id", "extra"}, {"name", "Extras"}, {"authorised_value", 1000}}})},
                  {"valuation_invoice_entries", Json::array({Json{{"id", 1}, {"value", "900"}, {"work_package", ""}},
                                                             Json{{"id", 2}, {"value", "400"}, {"work_package", "extra"}}})},
                  {"variations", Json::array({[] {
                       // The line has to name the package, or its 250 would not count towards the
                       // Extras.
                       Json line = testing::statementLine(5, "V1", "Extra door", "Approved", "", "250");
                       line["financial_statement_id"] = "extra";
                       return line;
                   }()})}};
    const std::vector<FundingPackageFigures> figures = fundingPackageFigures(project, CommercialStatement::fromJson(document));
    // Checked before the two packages are read by index; they keep the statement's order.
    ASSERT_EQ(figures.size(), 2u);
    // Invoicing is shown in full even where it exceeds the 800 authorised.
    EXPECT_EQ(moneyText(figures[0].netInvoiced), QStringLiteral("GBP 900.00"));
    EXPECT_EQ(moneyText(figures[0].agreedOutstanding), QStringLiteral("GBP 0.00"));
    EXPECT_EQ(moneyText(figures[1].agreedOutstanding), QStringLiteral("GBP 850.00")) << "1,000 + 250 approved - 400";
    const QString text = allText(buildCommercialStatementPdf(false, defaults, project, CommercialStatement::fromJson(document)));
    EXPECT_TRUE(text.contains(QStringLiteral("Main works GBP 800.00 GBP 900.00 GBP 0.00")));
    // The authorised column keeps its 1,000.00; the approved 250 shows only in the outstanding
    // sum.
    EXPECT_TRUE(text.contains(QStringLiteral("Extras GBP 1,000.00 GBP 400.00 GBP 850.00")));
}

TEST_F(CommercialStatementPdfTest, aLogWithoutLinksPrintsTheEmptyRegisterAndLongLogsCarryTheShortHeader) {
    // The reconciling statement has no issue log, so the register prints its message in place of
    // rows.
    const QByteArray empty = buildCommercialIssueLogPdf(defaults, reconcilingProject(), reconcilingStatement());
    EXPECT_EQ(qpdfCheck(empty), 0);
    expectInOrder(pageText(empty, 1), {QStringLiteral("Commercial Links Sent"), QStringLiteral("Commercial Links Sent Register"),
                                       QStringLiteral("No commercial review links have been recorded."), QStringLiteral("Page 1 of 1")});

    CommercialStatement statement = reconcilingStatement();
    // Entries are added from day 20 down to day 1, while the register must print them from day 1
    // up, so the stored order is not simply copied.
    for (int day = 20; day >= 1; --day) {
        auto entry = std::make_shared<CommercialIssueLogEntry>();
        // The day is padded to two digits, as in 2026-04-01. In April 09:00Z is 10:00 in London,
        // the time expected below.
        entry->issuedAt = QStringLiteral("2026-04-%1T09:00:00.000Z").arg(day, 2, 10, QLatin1Char('0'));
        entry->linkLabel = QStringLiteral("Link of day %1").arg(day);
        // Only the section, id and item are set, and the entry names neither issuer nor recipient,
        // so the register prints "by Contractor to Client".
        CommercialIssueLogItem item;
        item.section = QStringLiteral("Variations");
        item.lineId = 21;
        item.item = QStringLiteral("V1");
        entry->items = {item};
        statement.issueLog.push_back(entry);
    }
    const QByteArray bytes = buildCommercialIssueLogPdf(defaults, reconcilingProject(), statement);
    EXPECT_EQ(qpdfCheck(bytes), 0);
    const int pages = pageCountOf(bytes);
    // The short header appears from the second page on, so the loop below needs at least two pages
    // to check anything.
    ASSERT_GE(pages, 2);
    expectInOrder(allText(bytes), {QStringLiteral("Issued 01/04/26 10:00 by Contractor to Client"), QStringLiteral("Issued 02/04/26 10:00"),
                                    QStringLiteral("Issued 20/04/26 10:00")});
    for (int page = 2; page <= pages; ++page) {
        EXPECT_TRUE(pageText(bytes, page).contains(QStringLiteral("Riverside Depot | All issued review links Commercial Links Sent"))) << page;
        EXPECT_FALSE(pageText(bytes, page).contains(QStringLiteral("Issue date"))) << page;
    }
    keepPages(bytes, QStringLiteral("commercial-links-sent"));
}

// There is no week 0. The start day and the six days after it are week 1 and the seventh day
// begins week 2, while a start one to seven days ahead gives week -1 and eight days ahead week -2.
TEST(CommercialStatementPdfRules, projectWeeksCountFromTheStartDay) {
    const testing::ZoneScope london("Europe/London");
    const DateTime today = DateTime::parse(QStringLiteral("2026-05-01T14:05:00")).value();
    const struct Case {
        std::optional<int> startOffsetDays;
        const char* expected;
    } cases[] = {{0, "Week 1"}, {-7, "Week 2"}, {1, "Week -1"}, {7, "Week -1"}, {8, "Week -2"}, {-6, "Week 1"}, {std::nullopt, "Not set"}};
    for (const Case& c : cases) {
        projects::Project project;
        if (c.startOffsetDays) {
            // The start is late in the evening and today is early afternoon, so whole days must be
            // counted and not hours: at offset -7 only six and a half days or so have passed, yet
            // it is week 2.
            project.projectStartDate = DateTime::parse(QStringLiteral("2026-05-01T23:30:00")).value().addSeconds(qint64(*c.startOffsetDays) * 86400);
        }
        // The 999 only marks the case without a start date in a failure message.
        EXPECT_EQ(projectWeekLabel(project, today), QString::fromLatin1(c.expected)) << c.startOffsetDays.value_or(999);
    }
}

// The room is 95 plus 22 for each line, and no more is added after twelve: 3 lines need 95 + 66 =
// 161, 12 need 95 + 264 = 359, and 40 need the same 359.
TEST(CommercialStatementPdfRules, registersNeedRoomForUpToTwelveLines) {
    const std::pair<size_t, double> cases[] = {{0, 95}, {3, 161}, {12, 359}, {40, 359}};
    for (const auto& [count, room] : cases) {
        EXPECT_EQ(commercialSectionFreeSpace(count), room) << count;
    }
}

// A package stored with the valuation wins. A blank one, even of spaces, falls to loi-works if the
// project has a letter of intent and no purchase order, and otherwise to main-works.
TEST(CommercialStatementPdfRules, valuationsWithoutAWorkPackageGoToTheProjectsOwnPackage) {
    const struct Case {
        const char* name;
        std::optional<double> letterOfIntent;
        std::optional<double> purchaseOrder;
        const char* stored;
        const char* expected;
    } cases[] = {
        {"letter of intent only", 5000.0, std::nullopt, "  ", "loi-works"},
        {"both values", 5000.0, 90000.0, "", "main-works"},
        {"neither", std::nullopt, std::nullopt, "", "main-works"},
        {"stored package", 5000.0, std::nullopt, "extra", "extra"},
    };
    for (const Case& c : cases) {
        projects::Project project;
        // A missing value leaves the project's own field unset, which is not the same as a value
        // of zero.
        if (c.letterOfIntent) {
            project.letterOfIntentValue = *c.letterOfIntent;
        }
        if (c.purchaseOrder) {
            project.purchaseOrderValue = *c.purchaseOrder;
        }
        CommercialValuationEntry entry;
        entry.workPackage = QString::fromLatin1(c.stored);
        EXPECT_EQ(resolvedWorkPackage(entry, project), QString::fromLatin1(c.expected)) << c.name;
    }
}

// The first valuation names a package that is not in the statement, so it is listed under the
// general name and adds nothing to the LOI works. The second has blanks for a description and
// reads as Valuation 2.
TEST_F(CommercialStatementPdfTest, aValuationOfNoNamedPackageReadsAsTheProjectStatement) {
    Json document{{"financial_statements", Json::array({Json{{"id", "loi-works"}, {"name", "LOI works"}, {"authorised_value", 5000}}})},
                  {"valuation_invoice_entries", Json::array({Json{{"id", 1}, {"description", "Interim"}, {"value", "100"}, {"work_package", "gone"}},
                                                             Json{{"id", 2}, {"description", " "}, {"value", "200"}, {"work_package", ""}}})}};
    projects::Project project = reconcilingProject();
    // With a purchase order present the blank package would go to main-works; clearing it sends
    // the second valuation to loi-works.
    project.purchaseOrderValue.reset();
    project.letterOfIntentValue = 5000.0;
    const QString text = allText(buildCommercialStatementPdf(false, defaults, project, CommercialStatement::fromJson(document)));
    EXPECT_TRUE(text.contains(QStringLiteral("Project financial statement Interim Date not set GBP 100.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("LOI works Valuation 2 Date not set GBP 200.00")));
    // Only the 200 counts as invoiced: 5,000 - 200 = 4,800.
    EXPECT_TRUE(text.contains(QStringLiteral("LOI works GBP 5,000.00 GBP 200.00 GBP 4,800.00")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
