// The statement's workbook for the client: what goes into it from a statement, how the copy the
// client returns is matched to the lines and written into them, read and changed the way other
// programs do (openpyxl, LibreOffice).
#include "features/commercial/workbook/commercial_financial_xlsx.h"
#include "features/commercial/workbook/statement_exchange/client_workbook_export.h"
#include "features/commercial/workbook/statement_exchange/client_workbook_import.h"

#include "core/xlsx/support/workbook_inspection.h"
#include "support/qstring_printer.h"
#include "support/zone_scope.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

// The statement that reconciles to the penny, split over two funding packages.
CommercialStatement reconcilingStatement() {
    // Amounts are given as numbers, as grouped text and as products such as "12 x 450", so the
    // export has to read all of these. Entry 2 names the work package "gone" and V4 the statement
    // "nowhere"; neither exists, which shows what becomes of lines without a statement. The tests
    // below rely on these ids and on the order of the variations.
    return CommercialStatement::fromJson(Json::parse(R"({
      "vat_rate": "20",
      "financial_statements": [{"id": "main-works", "name": "Main works", "authorised_value": 200000},
                               {"id": "loi-works", "name": "Enabling works", "authorised_value": 50000}],
      "valuation_invoice_entries": [
        {"id": 1, "description": "Valuation 1", "date": "31/01/2026", "value": "45,000.00", "work_package": "main-works"},
        {"id": 2, "description": "Valuation 2", "date": "28/02/2026", "value": "38,250.50", "work_package": "gone"}],
      "provisional_sums": [
        {"id": 10, "item": "PS1", "description": "Drainage", "omit": "12,500", "add": "11,875.40", "status": "Approved",
         "financial_statement_id": "main-works"}],
      "variations": [
        {"id": 20, "item": "V1", "description": "Kerbs", "quantity": "12", "rate": "450", "add": "12 x 450", "status": "Approved",
         "financial_statement_id": "main-works"},
        {"id": 21, "item": "V2", "description": "Lights", "add": "3 x 1,234.56", "status": "Pending",
         "financial_statement_id": "loi-works", "client_comment": "Looking at it", "client_responded_at": "2026-03-02T09:00:00Z"},
        {"id": 22, "item": "V3", "description": "Gate", "omit": "850.25", "status": "agreed", "financial_statement_id": "main-works"},
        {"id": 23, "item": "V4", "description": "Fence", "add": "2,000", "status": "Rejected", "financial_statement_id": "nowhere"}]
    })"));
}

projects::Project site() {
    projects::Project project;
    project.id = QStringLiteral("project-1");
    project.projectName = QStringLiteral("Riverside Court");
    // The client name is blank rather than empty, and no job number is set; both have to come out
    // as "Not set".
    project.clientName = QStringLiteral("   ");
    return project;
}

// The line's own status decides here: with Pending on the line, a client status of "Needs
// clarification" or "Breakdown requested" still reads as Pending. Clarification and breakdown are
// recognised in looser wording, so "Breakdown due" gives "Breakdown requested".
TEST(ClientWorkbookExport, aLineStatusReadsAsTheClientsAnswer) {
    const struct {
        const char* status;
        const char* clientStatus;
        const char* answer;
    } cases[] = {
        {"Approved", "", "Approved"},
        {"agreed", "", "Approved"},
        {"Withdrawn", "", "Rejected"},
        {"Rejected", "", "Rejected"},
        {"Disputed", "", "Disputed"},
        {"Pending", "Needs clarification", "Pending"},
        {"Pending", "Breakdown requested", "Pending"},
        {"Awaiting clarification", "", "Needs clarification"},
        {"Breakdown due", "", "Breakdown requested"},
        {"Pending", "", "Pending"},
    };
    for (const auto& c : cases) {
        CommercialLine line;
        line.status = QString::fromUtf8(c.status);
        line.clientStatus = QString::fromUtf8(c.clientStatus);
        EXPECT_EQ(excelClientApprovalStatus(line), QString::fromUtf8(c.answer))
            << c.status << " / " << c.clientStatus;
    }
}

TEST(ClientWorkbookExport, theCombinedWorkbookPrefixesLinesAndValuationsWithTheirStatement) {
    // Response times are shown as calendar days, so the zone is pinned to keep the day from
    // depending on the machine.
    const testing::ZoneScope zone("Europe/London");
    programme::ProgrammeTitleDefaults defaults;
    // No chosen statement together with the flag true asks for the combined workbook; a chosen
    // statement with false, as further down, asks for that one alone.
    const CommercialFinancialXlsxData combined =
        clientWorkbookData(site(), reconcilingStatement(), CommercialExcelSelection{std::nullopt, true},
                           defaults, QDate(2026, 12, 16));
    EXPECT_EQ(combined.financialStatementId, QStringLiteral("combined-project"));
    EXPECT_EQ(combined.statementName, QStringLiteral("Combined project"));
    EXPECT_EQ(combined.clientName, QStringLiteral("Not set"));
    EXPECT_EQ(combined.jobNumber, QStringLiteral("Not set"));
    EXPECT_EQ(combined.issueDate, QStringLiteral("16/12/2026"));
    // The combined sum adds the authorised values of both statements: 200000 + 50000.
    EXPECT_EQ(combined.contractSum, 250000.0);
    EXPECT_EQ(combined.vatRate, 20.0);
    ASSERT_EQ(combined.variationLines.size(), 4);
    // The prefix is the name of the statement that the line refers to. V4 refers to none that
    // exists and keeps its bare item, whereas a valuation in the same position gets "[Project]" in
    // front.
    EXPECT_EQ(combined.provisionalSumLines[0].item, QStringLiteral("[Main works] PS1"));
    EXPECT_EQ(combined.variationLines[1].item, QStringLiteral("[Enabling works] V2"));
    EXPECT_EQ(combined.variationLines[3].item, QStringLiteral("V4")) << "a statement id that names none";
    // Products are worked out: 12 x 450 is 5400, and 3 x 1,234.56 is 3703.68, with the comma read
    // as grouping.
    EXPECT_EQ(combined.variationLines[0].add, 5400.0);
    EXPECT_EQ(combined.variationLines[1].add, 3703.68);
    EXPECT_EQ(combined.variationLines[2].omit, 850.25);
    // The stored "agreed" is exported as one of the client's answers, not as it was typed.
    EXPECT_EQ(combined.variationLines[2].status, QStringLiteral("Approved"));
    EXPECT_EQ(combined.variationLines[3].add, 0.0) << "a rejected line moves nothing";
    EXPECT_EQ(combined.variationLines[1].clientResponseDate, QStringLiteral("02/03/2026"));
    EXPECT_EQ(combined.variationLines[1].clientComments, QStringLiteral("Looking at it"));
    ASSERT_EQ(combined.valuations.size(), 2);
    EXPECT_EQ(combined.valuations[0].description, QStringLiteral("[Main works] Valuation 1"));
    EXPECT_EQ(combined.valuations[1].description, QStringLiteral("[Project] Valuation 2"));
    EXPECT_EQ(combined.valuations[1].netValue, 38250.5);
    EXPECT_EQ(clientWorkbookFileName(site(), combined.statementName),
              QStringLiteral("riverside-court-combined-project-financial-statement.xlsx"));
    // Every statement's name is followed by the same ending, as on the statement's PDF, whatever
    // the name says: a statement left with the default name included.
    const struct {
        const char* name;
        const char* file;
    } named[] = {
        {"Financial statement", "riverside-court-financial-statement-financial-statement.xlsx"},
        {"Main works financial statement",
         "riverside-court-main-works-financial-statement-financial-statement.xlsx"},
        {"Phase 2 / Block A", "riverside-court-phase-2-block-a-financial-statement.xlsx"},
    };
    for (const auto& each : named) {
        // The space, slash and space in "Phase 2 / Block A" become one hyphen, not three, which
        // gives phase-2-block-a.
        EXPECT_EQ(clientWorkbookFileName(site(), QString::fromLatin1(each.name)),
                  QString::fromLatin1(each.file))
            << each.name;
    }

    const CommercialStatement document = reconcilingStatement();
    // Index 1 is loi-works. Of the variations just V2 refers to it, and its item needs no prefix
    // as the workbook covers one statement. Neither valuation names this package, so that list is
    // empty.
    const CommercialFinancialXlsxData single = clientWorkbookData(
        site(), document, CommercialExcelSelection{*document.financialStatements[1], false}, defaults,
        QDate(2026, 12, 16));
    EXPECT_EQ(single.financialStatementId, QStringLiteral("loi-works"));
    EXPECT_EQ(single.contractSum, 50000.0);
    ASSERT_EQ(single.variationLines.size(), 1);
    EXPECT_EQ(single.variationLines[0].item, QStringLiteral("V2"));
    EXPECT_TRUE(single.valuations.isEmpty());
}

// Case and surrounding spaces are ignored. "Not approved" must not pass as an approval because it
// contains that word; it falls to Pending, like an empty cell. Clarification and breakdown, by
// contrast, are recognised inside a longer phrase.
TEST(ClientWorkbookImport, aReturnedStatusReadsAsOneOfTheSixAnswers) {
    const struct {
        const char* returned;
        const char* answer;
    } cases[] = {
        {" Agreed ", "Approved"},
        {"APPROVED", "Approved"},
        {"Withdrawn", "Rejected"},
        {"rejected", "Rejected"},
        {"Disputed", "Disputed"},
        {"Not approved", "Pending"},
        {"needs some clarification please", "Needs clarification"},
        {"Breakdown please", "Breakdown requested"},
        {"", "Pending"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normaliseImportedExcelStatus(QString::fromUtf8(c.returned)), QString::fromUtf8(c.answer))
            << c.returned;
    }
}

CommercialXlsxClientResponse response(const char* id, const char* section, const char* status,
                                      const char* comments = "", const char* date = "") {
    // The result takes the date before the comments, the reverse of this helper's parameters, so
    // the two are crossed over here. Both are text, so a swap would still compile.
    return {QString::fromUtf8(id), QString::fromUtf8(section), QString::fromUtf8(status),
            QString::fromUtf8(date), QString::fromUtf8(comments)};
}

TEST(ClientWorkbookImport, rowsMatchTheirSectionOrAnIdUniqueInTheStatement) {
    CommercialStatement statement = reconcilingStatement();
    // The copy gives id 20 to a provisional sum as well as to a variation, so the id alone no
    // longer picks out one line. It is a separate line object, and renaming it leaves V1 as it
    // was.
    statement.provisionalSums.push_back(
        std::make_shared<CommercialLine>(*statement.variations[0])); // id 20 twice
    statement.provisionalSums.back()->item = QStringLiteral("PS-dup");
    CommercialFinancialXlsxImport workbook;
    workbook.responses = {
        response("20", "", "Approved"),            // used in both sections: no match
        response("20", "provisional", "Disputed"), // the provisional one
        response("22", "", "Agreed"),              // unique: matched, unchanged
        response("21", "variation", "Pending", " Looking at it ",
                 "2026-03-02T00:00:00.000Z"),    // same day, same words
        response("99", "variation", "Approved"), // no such line
        response("10", "variation", "Approved"), // wrong section
        response("23", "variation", "Withdrawn", "No fence"),
    };
    const ClientWorkbookMatch match = matchClientWorkbookResponses(statement, workbook);
    QStringList matched;
    for (const ClientWorkbookAnswer& answer : match.matched) {
        matched << answer.line->item;
    }
    // Matches follow the order of the returned rows, not that of the statement: the second, third,
    // fourth and seventh responses each find a line.
    EXPECT_EQ(matched, (QStringList{QStringLiteral("PS-dup"), QStringLiteral("V3"), QStringLiteral("V2"),
                                    QStringLiteral("V4")}));
    QStringList changed;
    for (const ClientWorkbookAnswer& answer : match.changed) {
        changed << answer.line->item;
    }
    // V3 came back as "Agreed", the same answer as its stored status, and V2 differs just in
    // spaces and time of day, so neither is a change. V4 keeps its answer too, as "Withdrawn"
    // reads as Rejected, but it brings the new comment "No fence".
    EXPECT_EQ(changed, (QStringList{QStringLiteral("PS-dup"), QStringLiteral("V4")}));

    // Above, rows without a line were passed over because others matched. When no row matches at
    // all the call throws, which tells a workbook that fits nothing from one that holds no
    // changes.
    workbook.responses = {response("99", "", "Approved")};
    try {
        matchClientWorkbookResponses(statement, workbook);
        // Reached when nothing was thrown; without it the test would pass silently in that case.
        ADD_FAILURE() << "no match must fail";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "No matching Corvane financial lines were found in this workbook.");
    }
}

TEST(ClientWorkbookImport, aDateOnAnotherDayCountsAsAChangeAndTheDecisionTimeIsStoredAsEntered) {
    CommercialStatement statement = reconcilingStatement();
    CommercialFinancialXlsxImport workbook;
    // V2's stored response day is 2 March, so the 3 March here is enough to make it a change. V1
    // comes back with its present answer and a date that cannot be read, which does not count as
    // one.
    workbook.responses = {response("21", "variation", "Pending", "Looking at it", "2026-03-03T00:00:00.000Z"),
                          response("20", "variation", "Approved", "", "unreadable")};
    const ClientWorkbookMatch match = matchClientWorkbookResponses(statement, workbook);
    ASSERT_EQ(match.changed.size(), 1u);
    EXPECT_EQ(match.changed[0].line->id, 21);

    // Without a time the date is stored alone. With one the seconds are cut, not rounded, so in
    // the next check 14:30:59 becomes 14:30:00 and not 14:31:00.
    EXPECT_EQ((CommercialExcelImportTiming{QDate(2026, 3, 4), std::nullopt}.storedValue()),
              QStringLiteral("2026-03-04"));
    EXPECT_EQ((CommercialExcelImportTiming{QDate(2026, 3, 4), QTime(14, 30, 59)}.storedValue()),
              QStringLiteral("2026-03-04T14:30:00"));

    // The matched answers refer to the statement's own lines, so applying them changes the
    // statement itself, as the reads below show.
    applyClientWorkbookAnswers(match.changed, QStringLiteral("2026-03-04T14:30:00"));
    const CommercialLine& line = *statement.variations[1];
    EXPECT_EQ(line.clientStatus, QStringLiteral("Pending"));
    // The response time comes from the value passed to the apply step, not from the 3 March in the
    // workbook.
    EXPECT_EQ(line.clientRespondedAt, QStringLiteral("2026-03-04T14:30:00"));
    ASSERT_EQ(line.communicationJournal.size(), 1u);
    EXPECT_EQ(line.communicationJournal[0].responder, QStringLiteral("Client Excel import"));
    EXPECT_EQ(excelClientResponseDate(line.clientRespondedAt), QStringLiteral("04/03/2026"));
    applyClientWorkbookAnswers(match.changed, QStringLiteral("2026-03-04T14:30:00"));
    EXPECT_EQ(line.communicationJournal.size(), 1u) << "the same answer again";
}

// Gives a test a temporary folder for its workbooks, and lookups over the JSON that the openpyxl
// reader returns. There a sheet holds its cells keyed by reference, such as "A12", each with a
// value.
class ClientWorkbookReadBack : public ::testing::Test {
protected:
    // The file is closed when it goes out of scope on return, so the bytes are written out before
    // the caller hands the path to another program.
    QString written(const CommercialFinancialXlsxData& data, const QString& name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(buildCommercialFinancialStatementXlsx(data));
        return path;
    }
    // The row whose hidden id column holds `lineId`.
    static int rowOf(const Json& sheet, const QString& lineId) {
        // An id can come back as text or as a number, so both are compared as text: 20.0 is
        // printed as "20". For a match in O12 the part after the letter gives row 12, and -1 means
        // that no row has the id.
        for (auto cell = sheet["cells"].begin(); cell != sheet["cells"].end(); ++cell) {
            const QString ref = QString::fromStdString(cell.key());
            const Json& value = cell.value()["value"];
            if (ref.startsWith(u'O') &&
                ((value.is_string() && QString::fromStdString(value.get<std::string>()) == lineId) ||
                 (value.is_number() && QString::number(value.get<double>()) == lineId))) {
                return ref.mid(1).toInt();
            }
        }
        return -1;
    }
    // Whether any cell holds `value` (a number to the millionth, or a text exactly).
    static bool holds(const Json& sheet, const Json& value) {
        // This tells that a value is somewhere on the sheet, not where. Kinds are kept apart, so
        // the number 20 is not found in a cell holding the text "20".
        for (const Json& cell : sheet["cells"]) {
            const Json& shown = cell["value"];
            if (value.is_number() && shown.is_number() &&
                std::abs(shown.get<double>() - value.get<double>()) < 5e-7) {
                return true;
            }
            if (value.is_string() && shown == value) {
                return true;
            }
        }
        return false;
    }
    static QString textAt(const Json& sheet, const QString& ref) {
        // A missing cell and a cell that is not text both give an empty string, so it is the
        // caller's comparison that fails and not the lookup.
        const auto found = sheet["cells"].find(ref.toStdString());
        if (found == sheet["cells"].end() || !(*found)["value"].is_string()) {
            return {};
        }
        return QString::fromStdString((*found)["value"].get<std::string>());
    }

    // The folder and the files in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

// Follows one workbook through the whole exchange: built from the statement, read by two other
// programs, filled in as a client would, then parsed, matched and written into a statement.
TEST_F(ClientWorkbookReadBack, openpyxlAndLibreOfficeReadTheExportAndAClientsAnswersComeBack) {
    const testing::ZoneScope zone("Europe/London");
    const CommercialStatement document = reconcilingStatement();
    projects::Project project = site();
    const CommercialFinancialXlsxData data = clientWorkbookData(
        project, document, CommercialExcelSelection{std::nullopt, true}, {}, QDate(2026, 12, 16));
    const QString path = written(data, QStringLiteral("combined.xlsx"));
    const Json book = testing::readWorkbookWithOpenpyxl(path);
    const Json& sheet = book["sheets"][0];
    const int kerbs = rowOf(sheet, QStringLiteral("20"));
    // The row number is used to build a cell reference next, so the test stops here if the id was
    // not found.
    ASSERT_GT(kerbs, 0) << sheet.dump();
    EXPECT_EQ(textAt(sheet, QStringLiteral("A%1").arg(kerbs)), QStringLiteral("[Main works] V1"));
    // The amounts are the worked-out ones, so they must reach the sheet as numbers. The last two
    // values are the ids that the parsed copy is expected to give back further down.
    for (const Json& expected :
         {Json("Not set"), Json(5400.0), Json(3703.68), Json(850.25), Json("[Enabling works] V2"),
          Json("[Project] Valuation 2"), Json(project.id.toStdString()), Json("combined-project")}) {
        EXPECT_TRUE(holds(sheet, expected)) << expected.dump();
    }
    const std::map<QString, QList<QStringList>> csv =
        testing::libreOfficeSheetsAsCsv(path, dir.filePath(QStringLiteral("csv")));
    // LibreOffice works out the formulas afresh, and its results are compared with the values
    // stored in the file. The tolerance is half a penny, so a stored total that is out by a whole
    // penny is reported.
    EXPECT_EQ(testing::formulasDifferingFromCache(book, csv, 0.005), QStringList());

    // The single statement's workbook, recalculated the same way.
    const CommercialFinancialXlsxData single = clientWorkbookData(
        project, document, CommercialExcelSelection{*document.financialStatements[0], false}, {},
        QDate(2026, 12, 16));
    const QString singlePath = written(single, QStringLiteral("single.xlsx"));
    const Json singleBook = testing::readWorkbookWithOpenpyxl(singlePath);
    EXPECT_TRUE(holds(singleBook["sheets"][0], Json("main-works")));
    EXPECT_TRUE(holds(singleBook["sheets"][0], Json("V1")));
    // V1 present without the prefix and absent with it: the two checks together show that a single
    // statement's lines are not labelled as in the combined workbook.
    EXPECT_FALSE(holds(singleBook["sheets"][0], Json("[Main works] V1")));
    const std::map<QString, QList<QStringList>> singleCsv =
        testing::libreOfficeSheetsAsCsv(singlePath, dir.filePath(QStringLiteral("single-csv")));
    EXPECT_EQ(testing::formulasDifferingFromCache(singleBook, singleCsv, 0.005), QStringList());

    // The client answers two lines in a spreadsheet and sends the copy back.
    const int lights = rowOf(sheet, QStringLiteral("21"));
    const int fence = rowOf(sheet, QStringLiteral("23"));
    Json answers = Json::object();
    // Column L takes the status, M the response date and N the comments. The date is passed as an
    // object with a "date" key instead of plain text, and the status is worded loosely so that the
    // import has to normalise it.
    answers[QStringLiteral("L%1").arg(lights).toStdString()] = "Needs more clarification";
    answers[QStringLiteral("M%1").arg(lights).toStdString()] = Json{{"date", "2026-03-10"}};
    answers[QStringLiteral("L%1").arg(fence).toStdString()] = "Withdrawn";
    answers[QStringLiteral("N%1").arg(fence).toStdString()] = "Not needed";
    const QString returned = dir.filePath(QStringLiteral("returned.xlsx"));
    testing::fillCellsWithOpenpyxl(path, returned, answers);
    QFile file(returned);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const CommercialFinancialXlsxImport workbook = parseCommercialFinancialStatementXlsx(file.readAll());
    EXPECT_EQ(workbook.projectId, project.id);
    EXPECT_EQ(workbook.financialStatementId, QStringLiteral("combined-project"));
    // A second build of the same statement takes the answers, so the one that was exported stays
    // as it was.
    CommercialStatement answered = reconcilingStatement();
    const ClientWorkbookMatch match = matchClientWorkbookResponses(answered, workbook);
    // All five lines, PS1 and V1 to V4, are found, and the three the client left alone do not
    // count as changes. V3 shows why answers are compared in normalised form: it is stored as
    // "agreed" but was exported as "Approved".
    EXPECT_EQ(match.matched.size(), 5u);
    ASSERT_EQ(match.changed.size(), 2u);
    applyClientWorkbookAnswers(match.changed, QStringLiteral("2026-03-11"));
    EXPECT_EQ(answered.variations[1]->clientStatus, QStringLiteral("Needs clarification"));
    // A request for clarification moves the line's own status from Pending to "Client review",
    // while the client's answer is kept beside it. V4 was Rejected already, so "Withdrawn" leaves
    // its status the same and adds the client's answer and comment.
    EXPECT_EQ(answered.variations[1]->status, QStringLiteral("Client review"));
    EXPECT_EQ(answered.variations[3]->clientStatus, QStringLiteral("Rejected"));
    EXPECT_EQ(answered.variations[3]->status, QStringLiteral("Rejected"));
    EXPECT_EQ(answered.variations[3]->clientComment, QStringLiteral("Not needed"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
