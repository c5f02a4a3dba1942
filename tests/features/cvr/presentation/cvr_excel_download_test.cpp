// The CVR page's Excel download against the local backend with a scripted save dialog: what the
// workbook holds for a live and a closed period, the file name, and what the page says after a
// download, a cancelled dialog and a failed write.
#include "features/commercial/presentation/statement_page_company.h"

#include "../data/cvr_workbook_reading.h"
#include "features/cvr/domain/cvr_page_metrics.h"
#include "features/cvr/presentation/cvr_excel_download.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "support/platform/fake_file_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::StatementPageCompany;
using corvane::testing::awaitTask;
using corvane::testing::waitFor;

// An open period of statement fs-a with one line worth £1,000 to the client against a budget of
// £800. Tests close it by setting closedAt. The id "line-1" matters: the values kept at close are
// maps keyed by it.
CvrRecord periodRecord(const char* periodEnding) {
    CvrRecord record = CvrRecord::blank(QStringLiteral("fs-a"));
    record.periodEnding = QDate::fromString(QString::fromUtf8(periodEnding), Qt::ISODate);
    record.updatedAt = DateTime::parse(QStringLiteral("2024-01-05T10:00:00Z"));
    CvrCostLine line;
    line.id = QStringLiteral("line-1");
    line.section = CvrSection::preliminaries;
    line.description = QStringLiteral("Site set-up");
    line.clientValue = CvrMoney::fromPounds(1000);
    line.originalBudget = CvrMoney::fromPounds(800);
    record.lines = {line};
    return record;
}

// The statement's id is the one periodRecord uses, and through it the name "Phase A" reaches
// titles and file names. No agreed value, variations or provisional sums are given, so figures
// drawn from those come out as zero unless a test adds them.
Json statementDocument(Json records) {
    return Json{{"financial_statements", Json::array({Json{{"id", "fs-a"}, {"name", "Phase A"}}})},
                {"cvr_records", std::move(records)}};
}

// Letters go to lower case and each run of other characters becomes one hyphen, with none left at
// the ends: "Kings Road (Phase 2)" gives kings-road-phase-2. An accented letter is dropped, not
// replaced by its plain form, so "Élan" gives lan. A part with nothing left, such as " (!!) " or
// an empty name, becomes corvane. The period end follows, then live or closed according to
// closedAt.
TEST(CvrWorkbookFileName, keepsLettersAndDigitsOfEachPart) {
    const struct {
        const char* project;
        const char* statement;
        bool closed;
        const char* expected;
    } cases[] = {
        {"Kings Road (Phase 2)", "Main Works", false, "kings-road-phase-2-main-works-2024-01-31-live-cvr.xlsx"},
        {" (!!) ", "Stage 1", true, "corvane-stage-1-2024-01-31-closed-cvr.xlsx"},
        {"Élan House", "", false, "lan-house-corvane-2024-01-31-live-cvr.xlsx"},
    };
    for (const auto& c : cases) {
        CvrRecord record = periodRecord("2024-01-31");
        if (c.closed) {
            record.closedAt = DateTime::parse(QStringLiteral("2024-02-01T09:00:00Z"));
        }
        EXPECT_EQ(cvrWorkbookFileName(QString::fromUtf8(c.project), QString::fromUtf8(c.statement), record), QString::fromUtf8(c.expected))
            << c.project;
    }
}

TEST(CvrWorkbookData, aClosedPeriodTakesItsLabourSnapshotWhenItHasOne) {
    // The two models differ only in a role id, enough to tell which one the export took.
    const Json present{{"roles", Json::array({Json{{"id", "present"}}})}};
    const Json kept{{"roles", Json::array({Json{{"id", "kept"}}})}};
    CvrRecord record = periodRecord("2024-01-31");
    const projects::Project project;
    const DateTime now = DateTime::parse(QStringLiteral("2024-02-10T09:00:00")).value();
    // One record goes through three states: live, closed without a snapshot, and closed with one.
    // Only the last may yield the kept model; a closed period without a snapshot falls back to the
    // present one instead of exporting no labour.
    EXPECT_EQ(cvrWorkbookData(record, Json::object(), project, {}, {}, present, now).labourModel, present) << "live";
    record.closedAt = DateTime::parse(QStringLiteral("2024-02-01T09:00:00Z"));
    EXPECT_EQ(cvrWorkbookData(record, Json::object(), project, {}, {}, present, now).labourModel, present) << "closed, no snapshot";
    record.snapshotLabourModel = kept;
    const CvrXlsxData data = cvrWorkbookData(record, Json::object(), project, {}, {}, present, now);
    EXPECT_EQ(data.labourModel, kept);
    EXPECT_EQ(data.generatedAt, QStringLiteral("10/02/2024 09:00"));
    // The project is default-constructed, so the client and job number are missing and the
    // workbook gets this wording in place of blank cells.
    EXPECT_EQ(data.clientName, QStringLiteral("Not set"));
    EXPECT_EQ(data.jobNumber, QStringLiteral("Not set"));
}

// The workbook's "Pending variations" is the page's figure under that label: the variations
// still pending, not the pending movement that also counts a provisional sum's omission.
TEST(CvrWorkbookData, pendingVariationsAreTheFigureThePageShows) {
    const CvrRecord record = periodRecord("2024-01-31");
    Json document = statementDocument(Json::array({record.toJson()}));
    // Amounts are text in these rows, and the figure must still come out as a number. If the
    // omission of 6,500 below were netted off, the result would be 5,950.75 instead of 12,450.75.
    document["variations"] = Json::parse(R"([{"id": 20, "item": "V1", "description": "Extra drainage", "add": "12450.75",
                                             "status": "Pending", "financial_statement_id": "fs-a"}])");
    document["provisional_sums"] = Json::parse(R"([{"id": 10, "item": "1", "description": "Kitchen allowance", "omit": "6500",
                                                   "status": "Pending", "financial_statement_id": "fs-a"}])");
    const projects::Project project;
    const DateTime now = DateTime::parse(QStringLiteral("2024-02-10T09:00:00")).value();
    // The page's own calculation supplies the expected value, which is then followed through the
    // export data and into the cell read back from the built workbook. A change to one side alone
    // breaks the test.
    const double shown = cvrPageFigures(project, document, record, {}).pendingVariations;
    EXPECT_DOUBLE_EQ(shown, 12450.75);
    const CvrXlsxData data = cvrWorkbookData(record, document, project, {}, {}, Json::object(), now);
    EXPECT_DOUBLE_EQ(data.pendingVariations, shown);
    QTemporaryDir dir;
    const reading::CvrBook book(dir, QStringLiteral("pending.xlsx"), buildCvrXlsx(data));
    // An exact comparison works here because 12450.75 has an exact binary form.
    EXPECT_EQ(book.cell(QStringLiteral("CVR Summary"), QStringLiteral("G8"))["value"], shown);
}

class CvrExcelDownload : public ::testing::Test {
protected:
    // This moment comes after every closing time used in the tests below.
    CvrExcelDownload() { m_company.clock.setNow(DateTime::parse(QStringLiteral("2024-02-10T09:00:00")).value()); }
    ~CvrExcelDownload() override {
        // The controllers are locals of the test bodies and are gone by now, but a last save may
        // still be running. It has to end here, while m_company still exists: members are
        // destroyed after this body.
        waitFor([] { return !hasRunningFinalCvrSaves(); });
    }

    QString site(const char* name, const Json& records) {
        // The spaces around the client name are deliberate: the workbook is expected to show
        // "Client: Acme Homes" without them.
        const QString id = m_company.project(Json{{"client_name", "  Acme Homes "}, {"job_number", "J-204"}}, QString::fromUtf8(name));
        m_company.storeRow(id, statementDocument(records));
        return id;
    }
    std::unique_ptr<CvrPageController> open(const QString& projectId) {
        auto controller = std::make_unique<CvrPageController>(projectId);
        // Connected before loading, so a message sent during the load is collected too. The lambda
        // holds `this`, so the controller must not outlive the fixture.
        QObject::connect(controller.get(), &CvrPageController::messageRequested, [this](const QString& text) { m_messages << text; });
        awaitTask(controller->ensureLoaded(m_company.loadProject(projectId)));
        return controller;
    }
    void download(CvrPageController& controller, const QString& projectId) {
        awaitTask(controller.downloadExcel(m_company.loadProject(projectId)));
    }

    // Declared first, so it is built before install() runs for m_dialog and destroyed after all
    // the other members.
    corvane::testing::InstalledDialogs m_uninstall;
    StatementPageCompany m_company;
    std::shared_ptr<corvane::testing::FakeFileSaveDialog> m_dialog = corvane::testing::FakeFileSaveDialog::install();
    QTemporaryDir m_dir;
    QStringList m_messages;
};

TEST_F(CvrExcelDownload, aLiveRecordIsSavedFirstAndDownloadedUnderItsFileName) {
    const QString id = site("Kings Road (Phase 2)", Json::array({periodRecord("2024-01-31").toJson()}));
    auto controller = open(id);
    // The edit exists only in memory at this point, and the test never saves it itself. Finding
    // 1250 in the stored document afterwards shows that the download saved first.
    controller->openRecord()->lines[0].clientValue = CvrMoney::fromPounds(1250);
    controller->changed();
    const QString path = m_dir.filePath(QStringLiteral("live.xlsx"));
    // The answer has to be in place beforehand, because download() returns only once the whole
    // export has ended.
    m_dialog->answer(path);
    download(*controller, id);

    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Live CVR Excel downloaded.")});
    ASSERT_EQ(m_dialog->requests().size(), 1u);
    EXPECT_EQ(m_dialog->requests()[0].suggestedName, QStringLiteral("kings-road-phase-2-phase-a-2024-01-31-live-cvr.xlsx"));
    EXPECT_EQ(m_company.storedDocument(id)["cvr_records"][0]["lines"][0]["client_value"], 1250) << "saved before the export";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const reading::CvrBook book(m_dir, QStringLiteral("read.xlsx"), file.readAll());
    // In pounds, like the stored client_value, and the edited 1250 instead of the 1000 the record
    // was loaded with.
    EXPECT_EQ(book.cell(QStringLiteral("CVR Detail"), QStringLiteral("C8"))["value"], 1250);
    EXPECT_EQ(book.cell(QStringLiteral("CVR Detail"), QStringLiteral("A3"))["value"], "Kings Road (Phase 2) — Phase A");
    EXPECT_EQ(book.cell(QStringLiteral("CVR Detail"), QStringLiteral("A4"))["value"], "Client: Acme Homes");
    EXPECT_EQ(book.cell(QStringLiteral("CVR Detail"), QStringLiteral("I4"))["value"], "J-204");
    EXPECT_EQ(book.cell(QStringLiteral("CVR Summary"), QStringLiteral("A1"))["value"], "Corvane") << "the built-in company name";
}

TEST_F(CvrExcelDownload, aClosedPeriodExportsTheValuesKeptAtCloseElseThePresentOnes) {
    CvrRecord kept = periodRecord("2023-12-31");
    // None of the figures kept below can be worked out from the line's 1000 and 800 or from the
    // statement, so finding 12345 or 300 in the workbook means it came from the snapshot.
    kept.closedAt = DateTime::parse(QStringLiteral("2024-01-02T09:00:00Z"));
    kept.snapshotStatementName = QStringLiteral("Stage One at close");
    kept.snapshotCurrentAgreedValue = 12345;
    kept.snapshotPendingMovement = 250;
    kept.snapshotProgrammeProgressByLineId = {{QStringLiteral("line-1"), 45}};
    kept.snapshotApprovedClientVariationsByLineId = {{QStringLiteral("line-1"), 300}};
    // Closed without any snapshot, so its export must use the statement's present name, "Phase A",
    // and the present agreed value, which is 0 for this document.
    CvrRecord bare = periodRecord("2024-01-31");
    bare.closedAt = DateTime::parse(QStringLiteral("2024-02-01T09:00:00Z"));
    // An open February period stands beside the two closed ones, so each closed one has to be
    // selected before its download.
    const QString id = site("(!!)", Json::array({periodRecord("2024-02-29").toJson(), kept.toJson(), bare.toJson()}));
    auto controller = open(id);

    const struct {
        CvrRecord record;
        const char* fileName;
        const char* message;
        const char* title;
        double agreed;
    } cases[] = {
        {kept, "corvane-stage-one-at-close-2023-12-31-closed-cvr.xlsx", "Closed 31 Dec 2023 CVR Excel downloaded.",
         "(!!) — Stage One at close", 12345},
        {bare, "corvane-phase-a-2024-01-31-closed-cvr.xlsx", "Closed 31 Jan 2024 CVR Excel downloaded.", "(!!) — Phase A", 0},
    };
    for (const auto& c : cases) {
        awaitTask(controller->selectPeriod(cvrPeriodKey(c.record)));
        // If the selection had not taken effect, the checks after it would be about another
        // period's workbook.
        ASSERT_TRUE(controller->isRecordClosed()) << c.fileName;
        const QString path = m_dir.filePath(QString::fromUtf8(c.fileName));
        m_dialog->answer(path);
        // Messages are cleared for each case so the list can be compared whole. The dialog's
        // requests keep adding up, which is why the latest is taken with back().
        m_messages.clear();
        download(*controller, id);
        EXPECT_EQ(m_messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(m_dialog->requests().back().suggestedName, QString::fromUtf8(c.fileName));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.fileName;
        const reading::CvrBook book(m_dir, QStringLiteral("read-") + QString::fromUtf8(c.fileName), file.readAll());
        EXPECT_EQ(book.cell(QStringLiteral("CVR Summary"), QStringLiteral("A3"))["value"], c.title);
        EXPECT_EQ(book.cell(QStringLiteral("CVR Summary"), QStringLiteral("A8"))["value"], c.agreed) << c.fileName;
    }
    // The progress and approved variations kept at close.
    QFile keptFile(m_dir.filePath(QString::fromUtf8(cases[0].fileName)));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    const reading::CvrBook book(m_dir, QStringLiteral("kept.xlsx"), keptFile.readAll());
    EXPECT_EQ(book.cell(QStringLiteral("CVR Detail"), QStringLiteral("L8"))["value"], 0.45);
    EXPECT_EQ(book.cell(QStringLiteral("CVR Detail"), QStringLiteral("D8"))["value"], 300);
    EXPECT_EQ(book.cell(QStringLiteral("Change History"), QStringLiteral("E6"))["value"], "Approved variations at period close");
}

TEST_F(CvrExcelDownload, aCancelledDialogSaysNothingAndAFailedWriteSaysWhy) {
    const QString id = site("Kings Road", Json::array({periodRecord("2024-01-31").toJson()}));
    auto controller = open(id);
    // No path stands for a user who closes the dialog. That is a choice and not a failure, so the
    // page must stay silent.
    m_dialog->answer(std::nullopt);
    download(*controller, id);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QStringLiteral(" | ")).toStdString();

    // The folder does not exist, so the dialog succeeds and it is the write after it that fails.
    m_dialog->answer(m_dir.filePath(QStringLiteral("no-such-folder/cvr.xlsx")));
    download(*controller, id);
    // The messages were not cleared in between, so exactly one also confirms that the cancelled
    // download added none. The assert guards the index below.
    ASSERT_EQ(m_messages.size(), 1);
    // Only the start is compared; the text after "Could not write " is left open.
    EXPECT_TRUE(m_messages[0].startsWith(QStringLiteral("CVR Excel could not be created. Could not write "))) << m_messages[0].toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
