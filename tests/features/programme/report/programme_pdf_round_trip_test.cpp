// The programme of works the app prints, read back by the app's own programme import: every
// paper size gives the same activities, milestones, dates, sections and links.
#include "features/programme/report/programme_pdf_service.h"

#include "core/async/run_to_completion.h"
#include "core/platform/pdf_text/qt_pdf_text_reader.h"
#include "features/programme/data/pdf_position_rows.h"
#include "features/programme/data/programme_pdf_import_service.h"
#include "support/platform/fake_pdf_text_reader.h"
#include "support/qstring_printer.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

// Prints a small programme to PDF bytes, feeds those bytes to the import and compares what comes
// back with what went in. The test loops over five paper layouts: exported() makes the tasks
// through row(), options() gives the print settings, buildProgrammePdfBytes turns both into bytes
// and imported() reads them. The Qt text reader has to be installed before the first read, since
// readText() takes whichever reader is current. Imported ids are not compared with the printed
// ones; links are matched through task names, which must therefore stay unique in the sample.
programme::ProgrammeTask row(const char* id, const char* name, const char* type, QDate start, QDate end,
                             QStringList predecessors = {}) {
    programme::ProgrammeTask task;
    task.id = QString::fromLatin1(id);
    task.projectId = QStringLiteral("p1");
    task.taskName = QString::fromUtf8(name);
    task.taskType = QString::fromLatin1(type);
    task.startDate = DateTime::fromDate(start);
    task.endDate = DateTime::fromDate(end);
    task.trade = QStringLiteral("Groundworks");
    task.progressPercentage = 30;
    task.predecessorIds = predecessors;
    return task;
}

// A small programme as a planner makes one: a section, linked tasks, a milestone, a long name.
QList<programme::ProgrammeTask> exported() {
    // The order matters: the section comes first, and the test pairs imported row n with printed
    // row n + 1. The milestone of 15 January stands before a task starting on 11 January, so rows
    // that came back sorted by date would fail.
    QList<programme::ProgrammeTask> tasks{
        row("s1", "Enabling works", "section", {2026, 12, 14}, {2027, 1, 15}),
        row("t1", "Site set-up and welfare", "task", {2026, 12, 14}, {2026, 12, 18}),
        row("t2", "Reduced level dig", "task", {2026, 12, 21}, {2027, 1, 6}, {QStringLiteral("t1")}),
        row("t3", "Drainage runs & manholes", "task", {2027, 1, 7}, {2027, 1, 13}, {QStringLiteral("t2")}),
        row("m1", "Ground slab poured", "milestone", {2027, 1, 15}, {2027, 1, 15}),
        row("t4", "Scaffold to elevations", "task", {2027, 1, 11}, {2027, 1, 15}, {QStringLiteral("t2")}),
        // Wraps to a second line in the Name column on every paper size.
        row("t5", "Below-ground drainage runs, manholes and inspection chambers to the north car park", "task",
            {2027, 1, 18}, {2027, 1, 22}, {QStringLiteral("t4")}),
    };
    programme::ProgrammeTaskDependency overlap;
    overlap.predecessorId = QStringLiteral("t3");
    overlap.type = QStringLiteral("start_start");
    overlap.lagDays = 2;
    // Index 5 is t4, so a row inserted above it would move this link to another task. t4 now has
    // both a plain predecessor, t2, and a typed link from t3; the test expects just the typed one,
    // "Drainage runs & manholes start_start 2".
    tasks[5].dependencies = {overlap};
    return tasks;
}

// Designated initialisers must follow the order in which the members are declared, so a new field
// goes in at its declared place. The print range, 14 December to 22 January, runs from the
// earliest start to the latest finish in exported(); a later task needs a later printEndDate to be
// drawn in full.
ProgrammeReportOptions options() {
    // As the print sheet sends them by default: every column, the panels and the key.
    return ProgrammeReportOptions{
        .projectName = QStringLiteral("Harbour View"), .siteAddress = QStringLiteral("3 Dock Road"),
        .subtitle = {}, .revisionReference = QStringLiteral("Draft 1"), .weekNumber = QStringLiteral("W01"),
        .projectManagerTitle = {}, .projectManagerName = QStringLiteral("Alex Carter"), .projectManagerPhone = {},
        .projectManagerEmail = {}, .siteManagerTitle = {}, .siteManagerName = QStringLiteral("TBC"),
        .siteManagerPhone = {}, .siteManagerEmail = {}, .companyLogoBytes = {}, .clientLogoBytes = {},
        .printStartDate = QDate(2026, 12, 14), .printEndDate = QDate(2027, 1, 22), .startOnSiteDate = QDate(2026, 12, 14),
        .workingWeekDays = 5, .workBankHolidays = false, .extraWorkingDates = {}, .nonWorkingPeriods = {},
        .showProgressPanel = true, .showProgrammeFocus = true, .showTradeKey = true, .hideCompletedTasks = false,
        .showStartColumn = true, .showDurationColumn = true, .showFinishColumn = true,
        .showPlannedProgressColumn = true, .showActualProgressColumn = true};
}

// The import gets the project id p2 while the printed tasks carry p1. The call blocks until the
// asynchronous extraction has finished, so the test body can compare plain lists.
QList<programme::ProgrammeTask> imported(const QByteArray& bytes) {
    return async::runToCompletion(
        programme::ProgrammePdfImportService::extract(bytes, QStringLiteral("programme.pdf"), QStringLiteral("p2")));
}

// What the reader saw, for a failure's message.
QString readText(const QByteArray& bytes) {
    auto document = async::runToCompletion(PdfTextReader::current().open(bytes, QStringLiteral("programme.pdf")));
    QString text;
    // Each page's text is regrouped into rows by position, so a failure message shows lines of the
    // table rather than loose runs of text.
    for (int page = 0; page < document->pageCount(); ++page) {
        text += programme::pdf_import::reconstructRowsFromPositions(async::runToCompletion(document->pageText(page)));
        text += QLatin1Char('\n');
    }
    document->close();
    return text;
}

TEST(ProgrammePdfRoundTrip, theImportReadsBackTheActivitiesMilestonesDatesAndLinksOfEveryPaperSize) {
    // Constructed before the Qt reader is installed and destroyed when the test ends, also when an
    // ASSERT leaves it early.
    corvane::testing::InstalledPdfTextReader restore;
    PdfTextReader::install(std::make_shared<QtPdfTextReader>());
    // A fixed moment keeps the output repeatable. It falls inside t1, which runs from 14 to 18
    // December.
    const DateTime now = DateTime::parse(QStringLiteral("2026-12-17T09:00:00")).value();
    const struct {
        const char* name;
        ProgrammePageSize size;
        ProgrammePageOrientation orientation;
    } papers[] = {
        {"A4 portrait", ProgrammePageSize::a4, ProgrammePageOrientation::portrait},
        {"A4 landscape", ProgrammePageSize::a4, ProgrammePageOrientation::landscape},
        {"A3 landscape", ProgrammePageSize::a3, ProgrammePageOrientation::landscape},
        {"A3 portrait", ProgrammePageSize::a3, ProgrammePageOrientation::portrait},
        {"A1 landscape", ProgrammePageSize::a1, ProgrammePageOrientation::landscape},
    };
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Harbour View");
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        const QList<programme::ProgrammeTask> printed = exported();
        const QByteArray bytes = buildProgrammePdfBytes(options(), paper.orientation, paper.size, project, printed, now);
        // Seven rows are printed and six must return. The size check is an ASSERT because the loop
        // further down indexes both lists; a mismatch ends the whole test, so the remaining papers
        // are not tried.
        const QList<programme::ProgrammeTask> read = imported(bytes);
        // The section heading is no activity of its own.
        ASSERT_EQ(read.size(), printed.size() - 1) << readText(bytes).toStdString();
        QHash<QString, QString> nameById;
        for (const programme::ProgrammeTask& task : read) {
            nameById.insert(task.id, task.taskName);
        }
        for (qsizetype index = 0; index < read.size(); ++index) {
            const programme::ProgrammeTask& want = printed.at(index + 1);
            const programme::ProgrammeTask& got = read.at(index);
            EXPECT_EQ(got.taskName, want.taskName) << readText(bytes).toStdString();
            EXPECT_EQ(got.taskType, want.taskType) << want.taskName.toStdString();
            EXPECT_EQ(got.startDate->date(), want.startDate->date()) << want.taskName.toStdString();
            EXPECT_EQ(got.endDate->date(), want.endDate->date()) << want.taskName.toStdString();
            EXPECT_EQ(got.summarySection, QStringLiteral("Enabling works")) << want.taskName.toStdString();
            QStringList wantLinks;
            for (const programme::ProgrammeTaskDependency& link : want.dependencies) {
                for (const programme::ProgrammeTask& other : printed) {
                    if (other.id == link.predecessorId) {
                        wantLinks.append(QStringLiteral("%1 %2 %3").arg(other.taskName, link.type).arg(link.lagDays));
                    }
                }
            }
            // A bare predecessor id counts as finish_start with no lag, and only where the task
            // has no typed link. So t5 gives "Scaffold to elevations finish_start 0", while t2 is
            // passed over for t4.
            for (const QString& id : want.predecessorIds) {
                for (const programme::ProgrammeTask& other : printed) {
                    if (other.id == id && want.dependencies.isEmpty()) {
                        wantLinks.append(other.taskName + QStringLiteral(" finish_start 0"));
                    }
                }
            }
            QStringList gotLinks;
            // An id that belongs to no imported task gives an empty name here, so a dangling link
            // shows up as a mismatch.
            for (const programme::ProgrammeTaskDependency& link : got.dependencies) {
                gotLinks.append(QStringLiteral("%1 %2 %3").arg(nameById.value(link.predecessorId), link.type).arg(link.lagDays));
            }
            // Comparing the joined text checks the number, order, type and lag of the links at
            // once, and an unexpected link fails as surely as a lost one.
            EXPECT_EQ(gotLinks.join(QStringLiteral("; ")).toStdString(), wantLinks.join(QStringLiteral("; ")).toStdString())
                << want.taskName.toStdString();
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
