/*
 * Runs the programme import from PDF bytes to finished tasks, in two ways. Most tests install a
 * fake reader whose pages are scripted as positioned words plus a page text, which lets them
 * choose between the two readings, blank a page or make one fail. The last two install the Qt
 * reader and feed it generated PDFs, so text extraction is exercised as well. The reader is
 * installed process-wide, so it has to be in place before extract() is called.
 */
#include "features/programme/data/programme_pdf_import_service.h"

#include "core/async/run_to_completion.h"
#include "core/platform/pdf_text/qt_pdf_text_reader.h"
#include "support/platform/fake_pdf_text_reader.h"
#include "support/programme_pdf/sample_programme_pdf.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace corvane;
using namespace corvane::programme;
using corvane::testing::FakePdfTextReader;
using corvane::testing::scriptedPage;

namespace {
namespace CORVANE_UNIT_ID {

// Blocks until the import finishes and rethrows what it throws. The default bytes are a mere
// placeholder: with the fake reader the tasks come from the scripted pages, and the bytes are
// checked just for arriving unchanged.
QList<ProgrammeTask> extract(const QByteArray& bytes = "%PDF-1.7 scripted") {
    return async::runToCompletion(ProgrammePdfImportService::extract(bytes, QStringLiteral("programme.pdf"), "project-3"));
}

// A printed line of words 40 points apart on the baseline `y`.
QList<PdfTextFragment> lineAt(double y, const QString& line) {
    QList<PdfTextFragment> fragments;
    double left = 20;
    for (const QString& word : line.split(QLatin1Char(' '))) {
        fragments.append({word, left, y + 8, left + 35, y});
        left += 40;
    }
    return fragments;
}

const QString kStripOut = QStringLiteral("1 Strip out 5 days Mon 03/03/25 Fri 07/03/25");
const QString kDrainage = QStringLiteral("2 Drainage 5 days Mon 10/03/25 Fri 14/03/25");
const QString kSteelwork = QStringLiteral("3 Steelwork 5 days Mon 17/03/25 Fri 21/03/25");

QStringList namesOf(const QList<ProgrammeTask>& tasks) {
    QStringList names;
    for (const ProgrammeTask& task : tasks) {
        names.append(task.taskName);
    }
    return names;
}

// A type of its own, unrelated to PdfReadError, so that catching it shows the import neither
// wrapped nor translated the reader's exception.
struct PageFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// In the first case the positions give two rows while the page text runs both activities together
// on one line, so the rebuilt rows win. The second case reverses this: one rebuilt row against
// three lines of text. In the tie each reading gives one task, with different names so that the
// winner can be told apart.
TEST(ProgrammePdfImport, theReadingWithMoreTasksWinsAndATieGoesToTheRebuiltRows) {
    corvane::testing::InstalledPdfTextReader restore;
    auto reader = FakePdfTextReader::install();
    const struct {
        const char* label;
        QList<PdfTextFragment> fragments;
        QString text;
        QStringList names;
    } cases[] = {
        {"rows rebuilt from positions have more",
         lineAt(700, kStripOut) + lineAt(680, kDrainage),
         kStripOut + " " + kDrainage, {"Strip out", "Drainage"}},
        {"the page text has more",
         lineAt(700, kStripOut + " " + kDrainage),
         kStripOut + "\n" + kDrainage + "\n" + kSteelwork, {"Strip out", "Drainage", "Steelwork"}},
        {"a tie",
         lineAt(700, kStripOut),
         kDrainage, {"Strip out"}},
    };
    for (const auto& c : cases) {
        reader->setPages({scriptedPage(c.fragments, c.text)});
        EXPECT_EQ(namesOf(extract()), c.names) << c.label;
    }
    // One open and one close for each of the three cases: both readings of a page come from the
    // same opened document.
    EXPECT_EQ(reader->opens(), 3);
    EXPECT_EQ(reader->closes(), 3);
    EXPECT_GE(reader->initializations(), 1);
    EXPECT_EQ(reader->lastSourceName(), QStringLiteral("programme.pdf"));
    EXPECT_EQ(reader->lastBytes(), QByteArray("%PDF-1.7 scripted"));
}

TEST(ProgrammePdfImport, pagesAreReadInOrderAndPagesWithoutTextAddNothing) {
    corvane::testing::InstalledPdfTextReader restore;
    auto reader = FakePdfTextReader::install();
    reader->setPages({scriptedPage(lineAt(700, kStripOut)),
                      // Fragments on a page whose text is blank are not read.
                      scriptedPage(lineAt(700, kSteelwork), QStringLiteral(" \n ")), scriptedPage({}, QString()),
                      scriptedPage(lineAt(700, kDrainage))});
    const auto tasks = extract();
    EXPECT_EQ(namesOf(tasks), (QStringList{"Strip out", "Drainage"}));
    // Ids are numbered over the whole document by task, not by page: Drainage is on the fourth
    // page and still gets 2, because the two pages without text use up no number.
    EXPECT_EQ(tasks[1].id, QStringLiteral("pdf-import-2"));
}

TEST(ProgrammePdfImport, aFailingPageClosesTheDocumentAndItsErrorIsPassedOnUnchanged) {
    corvane::testing::InstalledPdfTextReader restore;
    auto reader = FakePdfTextReader::install();
    const auto failure = std::make_exception_ptr(PageFailure("page 2 is damaged"));
    reader->setPages({scriptedPage(lineAt(700, kStripOut)), failure, scriptedPage(lineAt(700, kDrainage))});
    try {
        extract();
        // Reached when nothing was thrown. An exception of another type passes the handler below
        // and fails the test too.
        ADD_FAILURE() << "the import succeeded";
    } catch (const PageFailure& error) {
        EXPECT_STREQ(error.what(), "page 2 is damaged");
    }
    EXPECT_EQ(reader->closes(), 1);

    // A document that cannot be opened fails with the reader's own error; there is nothing to close.
    reader->setOpenFailure(std::make_exception_ptr(PdfReadError("programme.pdf could not be read as a PDF.")));
    try {
        extract();
        ADD_FAILURE() << "the import succeeded";
    } catch (const PdfReadError& error) {
        EXPECT_STREQ(error.what(), "programme.pdf could not be read as a PDF.");
    }
    // Still 1, the close from the damaged page above: the failed open added none.
    EXPECT_EQ(reader->closes(), 1);
}

TEST(ProgrammePdfImport, aProgrammePrintedAsATableGivesItsActivities) {
    corvane::testing::InstalledPdfTextReader restore;
    PdfTextReader::install(std::make_shared<QtPdfTextReader>());
    const QByteArray pdf = corvane::testing::programmePdf(corvane::testing::sampleProgrammeRows(), 1);
    const auto tasks = extract(pdf);
    const auto expected = corvane::testing::sampleProgrammeActivities();
    // Fatal on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(tasks.size(), expected.size()) << namesOf(tasks).join(" | ").toStdString();

    // Task ids are made up during the import, so links between tasks are compared through the
    // names of the tasks they point to.
    QHash<QString, QString> nameById;
    for (const ProgrammeTask& task : tasks) {
        nameById.insert(task.id, task.taskName);
    }
    for (qsizetype index = 0; index < tasks.size(); ++index) {
        const ProgrammeTask& task = tasks[index];
        const corvane::testing::SampleActivity& activity = expected[index];
        const std::string label = activity.outline.toStdString();
        EXPECT_EQ(task.taskName, activity.name) << label;
        EXPECT_EQ(task.summarySection, activity.section) << label;
        EXPECT_EQ(task.trade, activity.trade) << label;
        EXPECT_EQ(task.taskType, activity.trade == QLatin1String("Milestone") ? "milestone" : "task") << label;
        EXPECT_EQ(task.startDate->date(), activity.start) << label;
        EXPECT_EQ(task.endDate->date(), activity.finish) << label;
        // The id of the dropped predecessor is kept although no task carries it, so code that
        // follows predecessorIds must expect ids that lead nowhere.
        if (activity.outline == QLatin1String("2.13")) {
            // Its predecessor's number was last printed on the repeated row, which was dropped.
            ASSERT_EQ(task.predecessorIds.size(), 1);
            EXPECT_FALSE(nameById.contains(task.predecessorIds[0]));
            continue;
        }
        if (activity.predecessor.isEmpty()) {
            EXPECT_TRUE(task.dependencies.isEmpty()) << label;
            continue;
        }
        ASSERT_EQ(task.dependencies.size(), 1) << label;
        EXPECT_EQ(nameById.value(task.dependencies[0].predecessorId), activity.predecessor) << label;
        // Activity 2.1 is the one sample row expected to carry a lag, of 2 days; the other links
        // must come out with 0.
        EXPECT_EQ(task.dependencies[0].lagDays, activity.outline == QLatin1String("2.1") ? 2 : 0) << label;
    }
}

// Pages without a text layer are a valid, empty result, not an error: the import returns no tasks
// and does not throw.
TEST(ProgrammePdfImport, aPdfOfScannedPagesGivesNoActivities) {
    corvane::testing::InstalledPdfTextReader restore;
    PdfTextReader::install(std::make_shared<QtPdfTextReader>());
    EXPECT_TRUE(extract(corvane::testing::imageOnlyPdf(3)).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
