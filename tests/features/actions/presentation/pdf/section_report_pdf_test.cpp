// The section report built from a small set of site records and read back as a reader and a
// person would: its mode, the quick action list, the day groups and the completed section.
#include "features/actions/presentation/pdf/action_register_pdf.h"
#include "features/actions/presentation/pdf/action_register_pdf_body.h"

#include "features/actions/data/repository/project_action_items_repository.h"
#include "pdf_text_fit.h"
#include "record_card_fixtures.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QDir>

#include <exception>
#include <optional>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Builds section reports from small JSON records through the asynchronous builder, waits for the
// bytes, and reads them back with the PDF tools. Two tests call the mode choice and the quick list
// directly; the others go through sectionReportPdf and check text order, tile values, stored
// pictures or the error raised. The day of issue is fixed here and passed to the builder, so
// overdue and due-soon results do not change with the day the tests run.
const QDate kSectionReportToday(2026, 5, 10);

// `fields` is a run of JSON members without braces, and the reference doubles as the id. "ACT-001"
// with "title":"Fix the gate" becomes {"id":"ACT-001","reference":"ACT-001","title":"Fix the
// gate"}.
ProjectActionItem sectionRecord(const QString& reference, const QString& fields) {
    // The comma is added only when members follow, because JSON allows none before the closing
    // brace.
    const QString joined = fields.isEmpty() ? QString() : QStringLiteral(",") + fields;
    // Both values go into one arg call, which fills the places in a single pass, so a percent sign
    // inside the fields is not taken for a place.
    return recordCardRecord(QStringLiteral(R"({"id":"%1","reference":"%1"%2})").arg(reference, joined));
}

// The register fixture looks for these values in the heading, so a change here needs the same
// change in its expected texts.
projects::Project sectionProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Mill Lane Homes");
    project.jobNumber = QStringLiteral("J-204");
    project.clientName = QStringLiteral("Acme Homes");
    project.siteAddress = QStringLiteral("12 Mill Lane, Leeds");
    return project;
}

// Turns the asynchronous build into a plain call that returns the bytes or throws what the builder
// threw. `records` are the ones reported on; `context` holds further records the report may draw
// on, such as a drawing that a survey links to.
QByteArray sectionReportPdf(const QList<ProjectActionItem>& records, const QString& title, bool clientReview = false,
                            const programme::ProgrammeTitleDefaults& defaults = {}, const QList<ProjectActionItem>& context = {}) {
    // Both results are captured by reference, so they are declared before the coroutine that
    // writes them.
    std::optional<QByteArray> bytes;
    std::exception_ptr failure;
    // The lambda is kept in a named variable because a coroutine lambda's captures live in the
    // lambda object, not in the coroutine's frame. Calling a temporary would leave them dangling
    // after the first suspension.
    auto run = [&]() -> QCoro::Task<void> {
        try {
            QCoro::Task<QByteArray> task =
                buildActionRegisterPdf(defaults, context, records, sectionProject(), title, clientReview, kSectionReportToday);
            bytes = co_await std::move(task);
        } catch (...) {
            // The exception is stored rather than left in the task, so that the wait below ends at
            // once on a failure too.
            failure = std::current_exception();
        }
    };
    QCoro::Task<void> running = run();
    EXPECT_TRUE(waitFor([&] { return bytes.has_value() || failure != nullptr; }));
    if (failure) {
        // Rethrowing here gives the caller the original exception type, which the stored photo
        // test catches.
        std::rethrow_exception(failure);
    }
    // If neither bytes nor a failure arrived, the expectation above has already failed and the
    // caller gets an empty array.
    return bytes.value_or(QByteArray());
}

// The layout option keeps text in its place on the page, so a table row reads from left to right
// as one line.
QString layoutText(const QByteArray& bytes) { return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout")}, bytes); }

// Where each text first appears after the one before it; -1 for the first missing one.
int firstOutOfOrder(const QString& text, const QStringList& inOrder) {
    qsizetype from = 0;
    for (int index = 0; index < inOrder.size(); ++index) {
        const qsizetype at = text.indexOf(inOrder[index], from);
        if (at < 0) {
            // The result is an index into `inOrder`, so the caller can name the text that was not
            // found.
            return index;
        }
        // Searching on from the end of the match means a text listed twice must appear twice, as
        // ACT-001 does in the quick list and again in its day group.
        from = at + inOrder[index].size();
    }
    // Every text was found in order; an empty list ends here too.
    return -1;
}

// Checks the structure with qpdf, takes the page count from pdfinfo, then checks the footer of
// each page and saves its picture. `name` becomes part of the file name, so callers need different
// names to keep their pictures apart.
void expectSoundPdfWithFooters(const QByteArray& bytes, const QString& name) {
    int exitCode = -1;
    const QString check = popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"))) << check.toStdString();
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {}, bytes);
    static const QRegularExpression pagesLine(QStringLiteral(R"(Pages:\s+(\d+))"));
    // When the line is missing, the capture is empty and converts to 0, which the assertion below
    // catches. Without that the page loop would run no checks and pass.
    const int pages = pagesLine.match(info).captured(1).toInt();
    ASSERT_GT(pages, 0);
    const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                               : QDir::temp().filePath(QStringLiteral("corvane-section-report"));
    QDir().mkpath(folder);
    for (int page = 0; page < pages; ++page) {
        // Pages are counted from 0 here and from 1 in the footer and file names: page 0 of 3 must
        // read "Page 1 of 3".
        const QString text = pdfPageText(bytes, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Produced with Corvane"))) << name.toStdString() << " page " << page + 1;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages))) << name.toStdString() << " page " << page + 1;
        EXPECT_TRUE(renderedPdfPage(bytes, page, 1.5).save(
            QDir(folder).filePath(QStringLiteral("section-report-%1-page-%2.png").arg(name).arg(page + 1))));
    }
}

TEST(SectionReportPdf, choosesItsBodyByTitleThenByWhatEveryRecordIs) {
    const ProjectActionItem action = sectionRecord(QStringLiteral("ACT-001"), QStringLiteral(R"("title":"Fix the gate")"));
    const ProjectActionItem snag = sectionRecord(QStringLiteral("SN-001"), QStringLiteral(R"("category":"Snag","tags":["snag-list"])"));
    const ProjectActionItem survey =
        sectionRecord(QStringLiteral("SS-001"), QStringLiteral(R"("category":"Site survey","tags":["site-survey"])"));
    // A title that names snags or a site survey decides whatever the records are, in any letter
    // case, and snag wins when both are named. Otherwise the records decide, and only when all are
    // of one kind. The empty list matters because "all are snags" is trivially true of no records,
    // yet it must give the plain register.
    const struct {
        const char* name;
        QString title;
        QList<ProjectActionItem> records;
        ActionRegisterPdfMode mode;
    } cases[] = {
        {"a snag title over actions", QStringLiteral("Snag walk"), {action}, ActionRegisterPdfMode::Snag},
        {"an untitled all-snag list", QString(), {snag, snag}, ActionRegisterPdfMode::Snag},
        {"a site survey title", QStringLiteral("Site Survey Report"), {action}, ActionRegisterPdfMode::SiteSurvey},
        {"an all-survey list", QStringLiteral("Records"), {survey}, ActionRegisterPdfMode::SiteSurvey},
        {"snag beats site survey", QStringLiteral("Site survey of the SNAGS"), {survey}, ActionRegisterPdfMode::Snag},
        {"a mixed list", QStringLiteral("Actions Register"), {snag, survey}, ActionRegisterPdfMode::Register},
        {"an empty list", QStringLiteral("Actions Register"), {}, ActionRegisterPdfMode::Register},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(actionRegisterPdfMode(testCase.title, testCase.records), testCase.mode) << testCase.name;
    }
}

TEST(SectionReportPdf, quickActionListTakesTheEightEarliestOpenDuesUndatedLast) {
    QList<ProjectActionItem> records;
    // Eleven open records: two undated first in the list, then dues from 20 May back to 12 May.
    records << sectionRecord(QStringLiteral("ACT-U1"), {}) << sectionRecord(QStringLiteral("ACT-U2"), {});
    // The dues run backwards so that list order cannot pass for due order. These nine dated
    // records are one more than the list takes, so ACT-20 and both undated ones fall off. Each day
    // has two digits, so the dates need no padding.
    for (int day = 20; day >= 12; --day) {
        records << sectionRecord(QStringLiteral("ACT-%1").arg(day), QStringLiteral(R"("due_at":"2026-05-%1")").arg(day));
    }
    // This has the earliest due of all, so it would head the list if closed records were let in.
    records << sectionRecord(QStringLiteral("ACT-C"), QStringLiteral(R"("due_at":"2026-05-01","status":"Closed")"));
    QStringList picked;
    for (const ProjectActionItem& item : quickActionRecords(records)) {
        picked << item.displayReference();
    }
    EXPECT_EQ(picked, QStringList({"ACT-12", "ACT-13", "ACT-14", "ACT-15", "ACT-16", "ACT-17", "ACT-18", "ACT-19"}));

    // With fewer than eight records nothing is cut off, which lets the place of the undated ones
    // be seen: the list goes in as U1, U2, 20 and comes out as 20, U1, U2.
    QList<ProjectActionItem> fewDated{records[0], records[1], records[2]};
    picked.clear();
    for (const ProjectActionItem& item : quickActionRecords(fewDated)) {
        picked << item.displayReference();
    }
    EXPECT_EQ(picked, QStringList({"ACT-20", "ACT-U1", "ACT-U2"})) << "undated last, in report order";
}

// The photo is still a storage reference and belongs to the context record, not to the reported
// one. The build must therefore look at context photos too, and stop rather than leave a picture
// out.
TEST(SectionReportPdf, aStoredPhotoStillToLoadInAContextRecordFailsTheBuild) {
    const ProjectActionItem drawing = sectionRecord(
        QStringLiteral("DRG-1"), QStringLiteral(R"("tags":["snag-drawing"],"photo_urls":["storage://project-media/p1/d1/plan.jpg"])"));
    try {
        // The returned bytes do not matter: coming back at all is the failure reported on the next
        // line.
        sectionReportPdf({sectionRecord(QStringLiteral("ACT-001"), {})}, QStringLiteral("Actions Register"), false, {}, {drawing});
        ADD_FAILURE() << "the build went on";
    } catch (const ActionStateError& error) {
        EXPECT_STREQ(error.what(), "Some photos are still loading. Retry photos before exporting this report.");
    }
}

// One report and what must be read in it. `inOrder` is searched from the top, each text after the
// one before, while `absent` may appear nowhere. `name` also goes into the saved pictures' file
// names, so it must be unique and fit for a file name.
struct RegisterFixture {
    const char* name;
    QList<ProjectActionItem> records;
    bool clientReview;
    bool withLogo;
    QStringList inOrder;
    QStringList absent;
};

TEST(SectionReportPdf, registerFixturesReadBackInOrderWithAFooterOnEveryPage) {
    // The raised times carry no offset, so the zone is pinned for the whole test to keep the day
    // headings the same on every machine.
    const corvane::testing::ZoneScope london("Europe/London");
    // Due on 8 May against an issue date of 10 May, so it is two days overdue and reads "08.05.26
    // (2d".
    const ProjectActionItem gate = sectionRecord(
        QStringLiteral("ACT-001"),
        QStringLiteral(R"("title":"Fix the site gate","raised_at":"2026-05-06T09:00:00","due_at":"2026-05-08","owner_name":"Dana")"));
    // Due four days after the issue date, so it falls within the next seven days. It shares its
    // raised day with the gate record, which gives that day "2 items".
    const ProjectActionItem rfi = sectionRecord(
        QStringLiteral("RFI-002"),
        QStringLiteral(R"("category":"RFI","title":"Check the lintel","raised_at":"2026-05-06T11:00:00","due_at":"2026-05-14","priority":"red")"));
    // It has no due date, so it comes last in the quick list and reads "No due date".
    const ProjectActionItem fence = sectionRecord(
        QStringLiteral("ACT-003"), QStringLiteral(R"("title":"Repair the fence","raised_at":"2026-05-04T10:00:00")"));
    const ProjectActionItem skip = sectionRecord(
        QStringLiteral("ACT-004"), QStringLiteral(R"("title":"Clear the skip bay","raised_at":"2026-05-03T10:00:00","status":"Closed")"));
    const ProjectActionItem closedRfi = sectionRecord(
        QStringLiteral("RFI-005"),
        QStringLiteral(R"("category":"RFI","title":"Answered roof query","raised_at":"2026-05-02T10:00:00","status":"Closed")"));

    // The records go in out of date order, while the report lists days newest first: 6 and 4 May
    // among the live ones, then 3 and 2 May under the completed heading. Client review leaves the
    // closed records out altogether. The only-closed and empty reports differ in their message:
    // one has no live actions at issue date, the other has nothing recorded at all.
    const QList<RegisterFixture> fixtures{
        {"register",
         {fence, skip, gate, rfi, closedRfi},
         false,
         true,
         {"Actions Register", "Issue date", "10.05.2026", "Mill Lane Homes", "Project status", "Job J-204", "Pre-start",
          "Client: Acme Homes", "12 Mill Lane, Leeds",
          "Open", "Overdue", "Due next 7 days", "RFIs", "Quick Action List", "Ref", "Action Required", "By Whom", "Due", "RAG",
          "ACT-001", "Fix the site gate", "Dana", "08.05.26 (2d", "RFI-002", "Check the lintel", "Red", "ACT-003",
          "No due date", "Wednesday 06.05.2026", "2 items", "ACT-001", "RFI-002", "Monday 04.05.2026", "1 item", "ACT-003",
          "Completed / closed records", "2 items", "Sunday 03.05.2026", "ACT-004", "Saturday 02.05.2026", "RFI-005"},
         {"No live actions at issue date."}},
        {"client-review",
         {fence, skip, gate, closedRfi},
         true,
         false,
         {"Actions Register", "Quick Action List", "Wednesday 06.05.2026", "1 item", "Monday 04.05.2026", "1 item"},
         {"Completed / closed records", "Clear the skip bay", "Answered roof query"}},
        {"only-closed",
         {skip, closedRfi},
         false,
         false,
         {"Quick Action List", "No open actions at issue date.", "No live actions at issue date.", "Completed / closed records",
          "2 items", "ACT-004", "RFI-005"},
         {}},
        {"empty",
         {},
         false,
         false,
         {"Open", "Overdue", "Due next 7 days", "RFIs", "No open actions at issue date.",
          "No actions, RFIs or site notes have been recorded."},
         {"Completed / closed records", "No live actions at issue date."}},
        // An action review holds no RFIs: its RFIs tile counts 0, beside the other three.
        {"action-review",
         {fence, skip, gate},
         false,
         false,
         {"Open", "Overdue", "Due next 7 days", "RFIs", "0", "Quick Action List", "ACT-001", "ACT-003"},
         {"RFI-"}},
    };
    programme::ProgrammeTitleDefaults withLogo;
    // This is the only picture in any of these reports, so its size alone tells whether the logo
    // was drawn.
    withLogo.companyLogoBase64 = QString::fromLatin1(encoded(blockPicture(300, 108, 7, 12), "PNG").toBase64());
    for (const RegisterFixture& fixture : fixtures) {
        const QByteArray bytes = sectionReportPdf(fixture.records, QStringLiteral("Actions Register"), fixture.clientReview,
                                                  fixture.withLogo ? withLogo : programme::ProgrammeTitleDefaults{});
        const QString text = layoutText(bytes);
        const int missing = firstOutOfOrder(text, fixture.inOrder);
        // An expectation rather than an assertion, so one failing fixture does not keep the others
        // from being checked and their pages from being saved.
        EXPECT_EQ(missing, -1) << fixture.name << ": " << (missing >= 0 ? fixture.inOrder[missing].toStdString() : "") << "\n"
                               << text.toStdString();
        for (const QString& absent : fixture.absent) {
            // The whole text is searched, so an absent text must not be part of a wanted one.
            // "RFI-" works for the action review because the tile label "RFIs" has no hyphen.
            EXPECT_FALSE(text.contains(absent)) << fixture.name << ": " << absent.toStdString();
        }
        // Comparing the two booleans checks both ways: the logo is there when given and missing
        // when not.
        EXPECT_EQ(pdfImageSizes(bytes).contains(QSize(300, 108)), fixture.withLogo) << fixture.name;
        expectSoundPdfWithFooters(bytes, QString::fromLatin1(fixture.name));
        // Each entry describes one fault, so the joined list in the message shows them all at
        // once.
        const QStringList faults = pdfTextFitFaults(bytes);
        EXPECT_TRUE(faults.isEmpty()) << fixture.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// One open and two closed records go in, and client review shows only the open one, so the "Open"
// tile must read 1. The value is found by its place on the page, since a bare "1" in the text
// could belong to anything.
TEST(SectionReportPdf, clientReviewCountsOnlyTheRecordsItShows) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QList<ProjectActionItem> records{
        sectionRecord(QStringLiteral("ACT-001"), QStringLiteral(R"("title":"Open one")")),
        sectionRecord(QStringLiteral("ACT-002"), QStringLiteral(R"("title":"Closed one","status":"Closed")")),
        sectionRecord(QStringLiteral("ACT-003"), QStringLiteral(R"("title":"Closed two","status":"Closed")")),
    };
    const QList<PdfWord> words = pdfWords(sectionReportPdf(records, QStringLiteral("Actions Register"), true));
    const PdfWord open = pdfWord(words, QStringLiteral("Open"));
    // Without the label there is no box to measure from, so the test stops here.
    ASSERT_FALSE(open.text.isEmpty());
    // The tile's value sits right below its label.
    bool valueBelow = false;
    for (const PdfWord& word : words) {
        // A value counts as the tile's own when it is on the same page, its left edge is within 2
        // of the label's, and its top lies less than 20 below the label's bottom. For a label
        // ending at 100 that means a top between 100 and 120.
        if (word.page == open.page && std::abs(word.box.left() - open.box.left()) < 2 && word.box.top() > open.box.bottom() &&
            word.box.top() < open.box.bottom() + 20) {
            EXPECT_EQ(word.text, QStringLiteral("1"));
            valueBelow = true;
        }
    }
    // If no word had matched, the loop would have compared nothing, so this keeps the test from
    // passing on an empty search.
    EXPECT_TRUE(valueBelow);
}

// A photo shown on many records, as several records of one visit share it, is decoded and stored
// once: the file holds one picture object per distinct picture (and the logo), however many
// times it is drawn. In each mode: photo tiles, snag evidence with thumbnails, survey evidence
// with its plan crop and drawing.
TEST(SectionReportPdf, storesEachSharedPictureOnceHoweverManyRecordsShowIt) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The three pictures differ in shape and in their last argument, so none can be merged with
    // another and the stored count equals the number of distinct pictures.
    const QString first = patternPicture(480, 360, 41);
    const QString second = patternPicture(360, 480, 42);
    const QString third = patternPicture(400, 400, 43);
    // Makes `count` records that all show the same pictures. Without pictures the same records are
    // built with the picture places left blank, which gives the baseline to compare with.
    const auto records = [&](const QString& fields, int count, bool withPictures) {
        QList<ProjectActionItem> list;
        for (int index = 0; index < count; ++index) {
            // The replacements work in place, so each record starts from a fresh copy of the
            // template.
            QString text = fields;
            text.replace(QStringLiteral("{first}"), withPictures ? first : QString());
            text.replace(QStringLiteral("{second}"), withPictures ? second : QString());
            text.replace(QStringLiteral("{third}"), withPictures ? third : QString());
            // The raised days repeat over 1, 2 and 3 May, so the sharing records are spread over
            // several days. For index 4 this gives REC-5, raised on 1 + 4 % 3 = 2 May.
            list << sectionRecord(QStringLiteral("REC-%1").arg(index + 1),
                                  QStringLiteral(R"("title":"Record %1","raised_at":"2026-05-0%2T09:00:00",)").arg(index + 1).arg(1 + index % 3) +
                                      text);
        }
        return list;
    };
    // Its reference is the one the survey records name as their linked reference, and it is passed
    // as context, not as a reported record. It shows the third picture.
    const auto drawing = [&](bool withPictures) {
        return sectionRecord(QStringLiteral("SSD-001"),
                             QStringLiteral(R"("title":"Ground floor plan","category":"Site survey drawing",)"
                                            R"("tags":["site-survey-drawing"],"status":"Closed","photo_urls":["%1"])")
                                 .arg(withPictures ? third : QString()));
    };
    // `pictures` counts the distinct pictures in a report, not those in `fields`. The survey case
    // names two there and gets its third from the drawing.
    const struct {
        const char* name;
        QString title;
        QString fields;
        bool withDrawing;
        int pictures;
    } cases[] = {
        {"photo tiles on actions", QStringLiteral("Actions Register"), QStringLiteral(R"("photo_urls":["{first}","{second}"])"), false, 2},
        {"snag evidence in the register", QStringLiteral("Actions Register"),
         QStringLiteral(R"("category":"Snag","tags":["snag-list"],"photo_urls":["{first}","{second}","{third}"])"), false, 3},
        {"the client snag list", QStringLiteral("Snag List"),
         QStringLiteral(R"("category":"Snag","tags":["snag-list"],"photo_urls":["{first}","{second}"])"), false, 2},
        {"survey evidence, plan crop and drawing", QStringLiteral("Site Survey Report"),
         QStringLiteral(R"("category":"Site survey","tags":["site-survey"],"linked_commercial_reference":"SSD-001",)"
                        R"("photo_urls":["{first}"],"client_journal":[{"type":"site-survey-meta","report_title":"Strip out",)"
                        R"("report_date":"2026-05-01","location_x":0.3,"location_y":0.4,"plan_image":"{second}",)"
                        R"("plan_marker_x":0.5,"plan_marker_y":0.5}])"),
         true, 3},
    };
    for (const auto& testCase : cases) {
        const QList<ProjectActionItem> context = testCase.withDrawing ? QList<ProjectActionItem>{drawing(true)} : QList<ProjectActionItem>{};
        const QList<ProjectActionItem> bare = testCase.withDrawing ? QList<ProjectActionItem>{drawing(false)} : QList<ProjectActionItem>{};
        // The same report without the record pictures shows how many the report draws and stores
        // by itself, so the checks below need not know that number.
        const PdfImageUses logoOnly = pdfImageUses(sectionReportPdf(records(testCase.fields, 6, false), testCase.title, false, {}, bare));
        const PdfImageUses uses = pdfImageUses(sectionReportPdf(records(testCase.fields, 6, true), testCase.title, false, {}, context));
        // More draws than distinct pictures proves that at least one is used again; with 2
        // pictures there must be 3 or more extra draws. Otherwise the stored count below would say
        // nothing about sharing.
        EXPECT_GT(uses.drawn - logoOnly.drawn, testCase.pictures) << testCase.name;
        // The count must match exactly. Two stored by the report itself and three distinct
        // pictures must give five, while a copy for each record would push it higher and a lost
        // picture lower.
        EXPECT_EQ(uses.stored, logoOnly.stored + testCase.pictures) << testCase.name << ": drawn " << uses.drawn;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
