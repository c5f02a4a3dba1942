// The site survey report built from survey records on their drawings and read back as a reader
// and a person would: report groups and numbers, drawing groups, plan keys, evidence panels.
#include "features/actions/presentation/pdf/action_register_pdf.h"
#include "features/actions/presentation/pdf/site_survey_pdf_card.h"
#include "features/actions/presentation/pdf/site_survey_report_pdf.h"

#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/domain/site_survey_drawing_groups.h"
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

// Passed to the report as today's date, so that the printed issue date, 02.06.2026, is the same
// whenever the tests run.
const QDate kSurveyToday(2026, 6, 2);

// A survey record: the fields given, tagged as a survey, with a survey metadata entry of `meta`.
ProjectActionItem surveyRecord(const QString& id, const QString& fields, const QString& meta = {}) {
    // Both `fields` and `meta` are the inside of a JSON object without braces or a leading comma,
    // which is added here when there is something to add. A `meta` of "drawing_id":"SSD-001" ends
    // up beside the entry's type in client_journal.
    const QString journal = QStringLiteral(R"("client_journal":[{"type":"site-survey-meta"%1}])")
                                .arg(meta.isEmpty() ? QString() : QStringLiteral(",") + meta);
    // The three texts go in through one arg call, which replaces the places together. With chained
    // calls a percent sign and digit inside an inserted text could be taken for a place to fill.
    return recordCardRecord(QStringLiteral(R"({"id":"%1","category":"Site survey","tags":["site-survey"],%2%3})")
                                .arg(id, journal, fields.isEmpty() ? QString() : QStringLiteral(",") + fields));
}

// A drawing is a record too, marked by its own category and tag, with its plan as its one photo.
// The values are set on a JSON object and not pasted into text, so quotes or spaces in a title
// need no escaping by the caller.
ProjectActionItem surveyDrawing(const QString& id, const QString& reference, const QString& title, const QString& picture) {
    Json fields = json::parse(QStringLiteral(R"({"category":"Site survey drawing","tags":["site-survey-drawing"],"status":"Closed"})"));
    fields["id"] = id.toStdString();
    fields["reference"] = reference.toStdString();
    fields["title"] = title.toStdString();
    fields["photo_urls"] = Json::array({picture.toStdString()});
    return recordCardRecord(QString::fromStdString(fields.dump()));
}

projects::Project surveyProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Quay Street Offices");
    project.jobNumber = QStringLiteral("J-310");
    project.clientName = QStringLiteral("Harbour Estates");
    project.siteAddress = QStringLiteral("3 Quay Street, Hull");
    return project;
}

// Builds the report through the action register's entry point, with survey records and drawings in
// separate lists, and waits for the bytes. A failure of the build is thrown again from here, so it
// reaches the calling test as an ordinary exception.
QByteArray surveyReportPdf(const QList<ProjectActionItem>& records, const QList<ProjectActionItem>& context,
                           const QString& title = QStringLiteral("Site Survey Report")) {
    std::optional<QByteArray> bytes;
    std::exception_ptr failure;
    // The lambda is kept in a variable because the coroutine reaches its captures through the
    // lambda object. Calling a temporary would leave those references dangling after the first
    // suspension.
    auto run = [&]() -> QCoro::Task<void> {
        try {
            QCoro::Task<QByteArray> task = buildActionRegisterPdf({}, context, records, surveyProject(), title, false, kSurveyToday);
            bytes = co_await std::move(task);
        } catch (...) {
            // The exception is carried out by pointer so that the wait below can end on a failure
            // as well as on a result.
            failure = std::current_exception();
        }
    };
    QCoro::Task<void> running = run();
    // Either outcome ends the wait. If neither comes the check fails and the function returns
    // empty bytes, so later checks on the text fail too.
    EXPECT_TRUE(waitFor([&] { return bytes.has_value() || failure != nullptr; }));
    if (failure) {
        std::rethrow_exception(failure);
    }
    return bytes.value_or(QByteArray());
}

QString surveyLayoutText(const QByteArray& bytes) {
    // The layout mode keeps what stands side by side on the page on one line of text. The check of
    // the tile values needs this, as it expects four numbers in one row.
    return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout")}, bytes);
}

// Returns the index of the first text that can't be found after the ones before it, or -1 when
// they are all there in order. The callers use the index to name the missing text.
int firstMissingInOrder(const QString& text, const QStringList& inOrder) {
    qsizetype from = 0;
    for (int index = 0; index < inOrder.size(); ++index) {
        const qsizetype at = text.indexOf(inOrder[index], from);
        if (at < 0) {
            return index;
        }
        // The search goes on behind the match, so a text listed twice must also appear twice. In
        // "A B A" the list A, A, B fails at index 2, because no B follows the second A.
        from = at + inOrder[index].size();
    }
    return -1;
}

// Writes each group as its drawing's title and record ids, for example "Roof:s1,s6", with "none"
// for records without a drawing. One comparison then covers the groups, their order and their
// members.
QStringList drawingTitlesOf(const QList<SiteSurveyDrawingGroup>& groups) {
    QStringList titles;
    for (const SiteSurveyDrawingGroup& group : groups) {
        QStringList ids;
        for (const ProjectActionItem& record : group.records) {
            ids << record.id;
        }
        titles << (group.drawing ? group.drawing->title : QStringLiteral("none")) + QStringLiteral(":") + ids.join(u',');
    }
    return titles;
}

TEST(SiteSurveyReportPdf, groupsRecordsByTheDrawingTheirKeyNames) {
    const QString picture = plainPicture(40, 20, Qt::gray);
    // The padded reference of the second drawing shows that spaces around a key don't count on
    // either side: s1 names it with spaces and s6 without, and both land in Roof.
    const QList<ProjectActionItem> drawings{surveyDrawing(QStringLiteral("d1"), QStringLiteral("SSD-001"), QStringLiteral("Ground"), picture),
                                            surveyDrawing(QStringLiteral("d2"), QStringLiteral(" SSD-002 "), QStringLiteral("Roof"), picture),
                                            // Its reference is the other drawing's id: the reference wins.
                                            surveyDrawing(QStringLiteral("d3"), QStringLiteral("d1"), QStringLiteral("Basement"), picture)};
    const QList<ProjectActionItem> records{
        surveyRecord(QStringLiteral("s1"), QStringLiteral(R"("linked_commercial_reference":" SSD-002 ")")),
        surveyRecord(QStringLiteral("s2"), {}, QStringLiteral(R"("drawing_id":"SSD-001")")),
        surveyRecord(QStringLiteral("s3"), QStringLiteral(R"("linked_commercial_reference":"gone")"), QStringLiteral(R"("drawing_id":"SSD-001")")),
        surveyRecord(QStringLiteral("s4"), {}),
        surveyRecord(QStringLiteral("s5"), QStringLiteral(R"("linked_commercial_reference":"d1")")),
        surveyRecord(QStringLiteral("s6"), QStringLiteral(R"("linked_commercial_reference":"SSD-002")")),
    };
    // Groups stand in the order of their first records: Roof from s1, Ground from s2, none from
    // s3, Basement from s5. The linked reference of s3 matches nothing and its drawing_id is not
    // tried instead, while s2 has no linked reference and so uses its drawing_id.
    EXPECT_EQ(drawingTitlesOf(siteSurveyByDrawing(records, drawings)),
              QStringList({"Roof:s1,s6", "Ground:s2", "none:s3,s4", "Basement:s5"}));
    // Takes s4 alone and gives no drawings: the record still gets a group and isn't lost.
    EXPECT_EQ(drawingTitlesOf(siteSurveyByDrawing(records.mid(3, 1), {})), QStringList({"none:s4"}));
}

TEST(SiteSurveyReportPdf, evidencePanelWidensForTwoPicturesAndCountsTheRest) {
    const QString photo = plainPicture(300, 200, QColor(0x40, 0x80, 0xC0));
    const QString sketch = plainPicture(200, 300, Qt::white);
    // The width depends on the number of usable pictures: none or one keeps the 176 of a single
    // picture, and two or more give 356. Six pictures are no wider than two.
    const struct {
        const char* name;
        QStringList photos;
        bool withSketch;
        QStringList captions;
        double width;
    } cases[] = {
        {"nothing", {}, false, {}, 176},
        {"a sketch only", {}, true, {"Survey sketch"}, 176},
        {"one photo, a blank and one that is no picture",
         {photo, QStringLiteral("  "), QStringLiteral("data:image/png;base64,bm90IGEgcGljdHVyZQ==")},
         false,
         {"Survey photo"},
         176},
        {"a photo and a sketch", {photo}, true, {"Survey photo", "Survey sketch"}, 356},
        {"five photos and a sketch",
         {photo, photo, photo, photo, photo},
         true,
         {"Survey photo", "Survey photo", "Survey photo", "Survey photo", "Survey photo", "Survey sketch"},
         356},
    };
    for (const auto& testCase : cases) {
        // Building the array as JSON also gives a valid empty list for the cases without photos.
        Json photos = Json::array();
        for (const QString& entry : testCase.photos) {
            photos.push_back(entry.toStdString());
        }
        const QString meta = testCase.withSketch ? QStringLiteral(R"("sketch_image":"%1")").arg(sketch) : QString();
        const ProjectActionItem record =
            surveyRecord(QStringLiteral("s1"), QStringLiteral(R"("photo_urls":%1)").arg(QString::fromStdString(photos.dump())), meta);
        // Blank entries and ones that are no picture are dropped here, before the width is chosen,
        // so three stored entries with one usable photo keep the narrow panel. The sketch comes
        // after the photos, and all pictures are returned, not just the two that are shown.
        const QList<SiteSurveyEvidenceImage> images = siteSurveyEvidenceImages(record);
        QStringList captions;
        for (const SiteSurveyEvidenceImage& image : images) {
            captions << image.caption;
        }
        EXPECT_EQ(captions, testCase.captions) << testCase.name;
        EXPECT_EQ(siteSurveyEvidencePanelWidth(images.size()), testCase.width) << testCase.name;
    }
}

// One report and what its text must hold: `inOrder` has to appear in that sequence, and `absent`
// must appear nowhere. `context` holds the drawings the report may refer to.
struct SurveyLayoutCase {
    const char* name;
    QList<ProjectActionItem> records;
    QList<ProjectActionItem> context;
    QStringList inOrder;
    QStringList absent;
};

// Makes records that share a drawing, a report date and a marked place, raised an hour apart so
// that their order is their number.
QList<ProjectActionItem> recordsOnOneDrawing(int count) {
    QList<ProjectActionItem> records;
    for (int index = 1; index <= count; ++index) {
        // The hour is the number plus six with a leading zero, so record 1 is raised at 07:00 and
        // record 12 at 18:00. A count above 17 would pass hour 23 and give no valid time.
        records << surveyRecord(QStringLiteral("s%1").arg(index),
                                QStringLiteral(R"("reference":"SS-%1","title":"Point %1","raised_at":"2026-06-01T%2:00:00",)"
                                               R"("linked_commercial_reference":"SSD-001")")
                                    .arg(index)
                                    .arg(index + 6, 2, 10, QLatin1Char('0')),
                                QStringLiteral(R"("report_date":"2026-06-01","location_x":0.5,"location_y":0.5)"));
    }
    return records;
}

TEST(SiteSurveyReportPdf, laysOutKeysNumbersAndGroupsAsTheRecordsAsk) {
    const corvane::testing::ZoneScope london("Europe/London");
    const ProjectActionItem ground =
        surveyDrawing(QStringLiteral("d1"), QStringLiteral("SSD-001"), QStringLiteral("Ground floor plan"), plainPicture(600, 300, Qt::gray));
    const QString photo = plainPicture(300, 200, QColor(0x40, 0x80, 0xC0));
    // The single arg call fills all five places with the same photo. With the sketch that makes
    // six pictures: two are shown, four are counted as "+ 4 more attached", and the sketch is last
    // and so never gets its caption printed.
    const ProjectActionItem manyPhotos = surveyRecord(
        QStringLiteral("m1"),
        QStringLiteral(R"("reference":"ss-040","title":"Boiler room","photo_urls":["%1","%1","%1","%1","%1"])").arg(photo),
        QStringLiteral(R"("sketch_image":"%1")").arg(photo));
    // Two reports: the records of each are ordered by raised time and print their stored references,
    // as the register shows them (the report once renumbered them from SS-001).
    const QList<ProjectActionItem> twoReports{
        surveyRecord(QStringLiteral("a2"), QStringLiteral(R"("reference":"ss-018","title":"Later in A","raised_at":"2026-05-20T11:00:00")"),
                     QStringLiteral(R"("report_title":"Strip out","report_date":"2026-05-20")")),
        surveyRecord(QStringLiteral("b1"), QStringLiteral(R"("reference":"ss-030","title":"Only in B","raised_at":"2026-05-27T09:00:00")"),
                     QStringLiteral(R"("report_title":"Roof","report_date":"2026-05-27")")),
        surveyRecord(QStringLiteral("a1"), QStringLiteral(R"("reference":"ss-017","title":"Earlier in A","raised_at":"2026-05-20T09:00:00")"),
                     QStringLiteral(R"("report_title":"Strip out","report_date":"2026-05-20")")),
    };
    // The plan key lists ten records, so twelve leave "+ 2 further survey records" and eleven
    // leave one, in the singular. The two reports run newest first, with their records by raised
    // time although they are given out of order. The drawing is supplied for the unknown key as
    // well, to show that it isn't used for a record that doesn't name it.
    const QList<SurveyLayoutCase> cases{
        {"numbers per report",
         twoReports,
         {},
         {"Roof - 27.05.2026", "No drawing selected", "1 survey item", "Only in B", "ss-030", "Strip out - 20.05.2026",
          "No drawing selected", "2 survey items", "Earlier in A", "ss-017", "Later in A", "ss-018"},
         {"SS-001", "SS-002", "SS-003"}},
        {"twelve on one drawing",
         recordsOnOneDrawing(12),
         {ground},
         {"Ground floor plan", "12 survey items", "Plan key", "Point 10", "+ 2 further survey records shown in full below", "Point 11",
          "Point 12"},
         {}},
        {"eleven on one drawing", recordsOnOneDrawing(11), {ground}, {"+ 1 further survey record shown in full below", "Point 11"}, {}},
        {"five photos and a sketch", {manyPhotos}, {}, {"Survey photo", "Survey photo", "Boiler room", "+ 4 more attached"}, {"Survey sketch"}},
        {"an unknown drawing key",
         {surveyRecord(QStringLiteral("u1"), QStringLiteral(R"("title":"Lost","linked_commercial_reference":"SSD-404")"))},
         {ground},
         {"No drawing selected", "1 survey item", "Lost", "No photo or sketch attached"},
         {"Ground floor plan", "Plan key"}},
        {"no records",
         {},
         {ground},
         {"Survey records", "Dimensions / quantities", "Plan locations", "Photos & sketches", "No site survey records have been captured."},
         {"Plan key", "Quick Action List"}},
    };
    // A case without records still has to build: the tile labels and a sentence are expected, but
    // no plan key for the unused drawing.
    for (const SurveyLayoutCase& testCase : cases) {
        const QString text = surveyLayoutText(surveyReportPdf(testCase.records, testCase.context));
        const int missing = firstMissingInOrder(text, testCase.inOrder);
        // The index is checked before it is used on the list, since -1 means that nothing is
        // missing. The whole text follows in the message, because the missing entry alone doesn't
        // show what was printed in its place.
        EXPECT_EQ(missing, -1) << testCase.name << ": " << (missing >= 0 ? testCase.inOrder[missing].toStdString() : "") << "\n"
                               << text.toStdString();
        for (const QString& absent : testCase.absent) {
            EXPECT_FALSE(text.contains(absent)) << testCase.name << ": " << absent.toStdString();
        }
    }
}

TEST(SiteSurveyReportPdf, aStoredPhotoStillToLoadStopsTheSurveyBeforeAnythingLoads) {
    // The unloaded picture belongs to the drawing and not to the survey record, so the check has
    // to cover the drawings too.
    const ProjectActionItem drawing = surveyDrawing(QStringLiteral("d1"), QStringLiteral("SSD-001"), QStringLiteral("Ground"),
                                                    QStringLiteral("storage://project-media/p1/d1/plan.jpg"));
    // Has three states: unset while the build runs, empty when it finished, and the message when
    // it was refused.
    std::optional<QString> error;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            QCoro::Task<QByteArray> task = buildProjectSiteSurveyPdf(nullptr, {drawing}, surveyProject(),
                                                                     {surveyRecord(QStringLiteral("s1"), {})}, QStringLiteral("Site Survey Report"));
            co_await std::move(task);
            // Set so that a build that wrongly succeeds ends the wait at once and then fails the
            // comparison.
            error = QString();
        } catch (const ActionStateError& failure) {
            // Another kind of exception isn't caught here. It leaves `error` unset, and the
            // assertion below fails instead of the comparison.
            error = QString::fromUtf8(failure.what());
        }
    };
    QCoro::Task<void> running = run();
    // Asserted because the value is dereferenced on the next line.
    ASSERT_TRUE(waitFor([&] { return error.has_value(); }));
    EXPECT_EQ(*error, QStringLiteral("Some photos are still loading. Retry photos before exporting this report."));
}

TEST(SiteSurveyReportPdf, surveyOfTwoReportsOnTwoDrawingsReadsBackInOrder) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The first plan is larger than the report's limit for drawings and the second is within it,
    // so both scaling and leaving alone are covered.
    const QList<ProjectActionItem> drawings{
        surveyDrawing(QStringLiteral("d1"), QStringLiteral("SSD-001"), QStringLiteral("Ground floor plan"),
                      patternPicture(3600, 1800, 11)),
        surveyDrawing(QStringLiteral("d2"), QStringLiteral("SSD-002"), QStringLiteral("First floor plan"), patternPicture(1200, 900, 12)),
    };
    // The photo and the plan crop exceed different limits, and every picture has its own final
    // size, so each can be recognised among the images of the PDF.
    const QString photo = patternPicture(2200, 1800, 13);
    const QString crop = patternPicture(1900, 1000, 14);
    // Four records for the different cards: s1 has every part filled in, s2 shares its drawing but
    // has no place marked, s3 has no drawing, and s4 belongs to a later report on the other
    // drawing. s4 is given last but printed first, because the newer report leads.
    const QList<ProjectActionItem> records{
        surveyRecord(QStringLiteral("s1"),
                     QStringLiteral(R"("reference":"SS-001","title":"Riser cupboard","raised_at":"2026-05-28T09:00:00",)"
                                    R"("linked_programme_activity":"Core A","linked_commercial_reference":"SSD-001",)"
                                    R"("details":"Existing riser to be stripped.","evidence_note":"Photo from the door.","photo_urls":["%1"])")
                         .arg(photo),
                     QStringLiteral(R"("report_title":"Strip out","report_date":"2026-05-28","location_x":0.25,"location_y":0.4,)"
                                    R"("dimensions":"1200 x 600 opening","drawing_title":"Ground floor plan","plan_image":"%1",)"
                                    R"("plan_marker_x":0.5,"plan_marker_y":0.5)")
                         .arg(crop)),
        surveyRecord(QStringLiteral("s2"),
                     QStringLiteral(R"("reference":"SS-002","title":"Corridor ceiling","raised_at":"2026-05-28T10:00:00",)"
                                    R"("linked_commercial_reference":"SSD-001")"),
                     QStringLiteral(R"("report_title":"Strip out","report_date":"2026-05-28")")),
        surveyRecord(QStringLiteral("s3"),
                     QStringLiteral(R"("reference":"SS-003","title":"Loose paving","raised_at":"2026-05-28T11:00:00")"),
                     QStringLiteral(R"("report_title":"Strip out","report_date":"2026-05-28")")),
        surveyRecord(QStringLiteral("s4"),
                     QStringLiteral(R"("reference":"SS-004","title":"Stair core","raised_at":"2026-06-01T09:00:00",)"
                                    R"("linked_commercial_reference":"SSD-002")"),
                     QStringLiteral(R"("report_title":"Fit out","report_date":"2026-06-01","location_x":0.7,"location_y":0.3)")),
    };
    const QByteArray bytes = surveyReportPdf(records, drawings);
    const QString text = surveyLayoutText(bytes);
    // Each group prints its plan key before its cards, so "Riser cupboard" and "Corridor ceiling"
    // are expected twice. The times have no zone in the records and print as written. s3 comes
    // last because records without a drawing make a group of their own within their report.
    const QStringList inOrder{"Site Survey Report", "Issue date", "02.06.2026", "Quay Street Offices", "Survey records",
                              "Dimensions / quantities", "Plan locations", "Photos & sketches", "Fit out - 01.06.2026", "First floor plan", "1 survey item", "Plan key", "Stair core", "Location marked",
                              "SS-004", "01.06.2026 09:00", "No photo or sketch attached",
                              "Strip out - 28.05.2026", "Ground floor plan", "2 survey items", "Plan key", "Riser cupboard", "Core A",
                              "1200 x 600 opening", "Corridor ceiling", "Location not marked", "Survey photo", "Plan location",
                              "Riser cupboard", "SS-001 | 28.05.2026 09:00 | Core A", "Dimensions / quantities", "Survey notes",
                              "Existing riser to be stripped.", "Evidence note", "Photo from the door.", "Corridor ceiling", "SS-002",
                              "No drawing selected", "1 survey item", "Loose paving", "SS-003"};
    const int missing = firstMissingInOrder(text, inOrder);
    EXPECT_EQ(missing, -1) << (missing >= 0 ? inOrder[missing].toStdString() : "") << "\n" << text.toStdString();
    // The tiles' values under their labels: four records, one with dimensions, two located, one photo.
    static const QRegularExpression tileValues(QStringLiteral(R"(Photos & sketches\s*\n\s*4\s+1\s+2\s+1\s*\n)"));
    // The four values have to stand in one row directly below the row of labels. s1 and s4 are the
    // two located records, and the plan crop isn't counted as a photo.
    EXPECT_TRUE(tileValues.match(text).hasMatch()) << text.toStdString();

    // Starts at a value that is no success, so the check also fails if the tool never runs and no
    // exit code is stored.
    int exitCode = -1;
    const QString check = popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    // Warnings are looked for in the output as well, so a file that can be read but draws a
    // warning isn't accepted.
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"))) << check.toStdString();
    // Drawings at 1800 × 1200 at most, the photo at 1100 × 900, the plan crop at 950 × 950.
    const QList<QSize> sizes = pdfImageSizes(bytes);
    // 3600 x 1800 is halved to fit the width of 1800. The second drawing keeps its 1200 x 900.
    EXPECT_TRUE(sizes.contains(QSize(1800, 900))) << sizes.size();
    EXPECT_TRUE(sizes.contains(QSize(1200, 900)));
    // The photo is halved from 2200 x 1800, which meets both of its limits at once. The crop goes
    // from 1900 x 1000 to 950 x 500, held by its width.
    EXPECT_TRUE(sizes.contains(QSize(1100, 900)));
    EXPECT_TRUE(sizes.contains(QSize(950, 500)));

    static const QRegularExpression pagesLine(QStringLiteral(R"(Pages:\s+(\d+))"));
    // If pdfinfo prints no page count the capture is empty and converts to 0, which the assertion
    // below turns into a failure.
    const int pages = pagesLine.match(popplerOutput(QStringLiteral("pdfinfo"), {}, bytes)).captured(1).toInt();
    ASSERT_GT(pages, 1);
    // The folder for the page images can be set from outside, for someone who wants to look at
    // them. Otherwise they go to the system's temporary folder.
    const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                               : QDir::temp().filePath(QStringLiteral("corvane-site-survey-report"));
    // Saving an image doesn't create missing folders, so without this line the saves below would
    // fail on a fresh machine.
    QDir().mkpath(folder);
    for (int page = 0; page < pages; ++page) {
        // The loop counts pages from 0 for the reading helpers, while the footer and the file
        // names count from 1.
        EXPECT_TRUE(pdfPageText(bytes, page).contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages))) << page + 1;
        // save returns false for an empty image too, so this also fails when a page could not be
        // rendered.
        EXPECT_TRUE(renderedPdfPage(bytes, page, 1.5).save(QDir(folder).filePath(QStringLiteral("site-survey-page-%1.png").arg(page + 1))));
    }
}

// The backend keeps a record's raised date without a time: the card prints the date alone, while
// a record with a time keeps it.
TEST(SiteSurveyReportPdf, aRecordRaisedOnADateAlonePrintsNoTime) {
    // The two records differ in whether raised_at carries a time, and share one report so that
    // both cards come out of the same build.
    const QList<ProjectActionItem> records{
        surveyRecord(QStringLiteral("s1"), QStringLiteral(R"("reference":"SS-001","title":"Gate post","raised_at":"2026-05-28")"),
                     QStringLiteral(R"("report_title":"Strip out","report_date":"2026-05-28")")),
        surveyRecord(QStringLiteral("s2"),
                     QStringLiteral(R"("reference":"SS-002","title":"Kerb line","raised_at":"2026-05-28T14:05:00")"),
                     QStringLiteral(R"("report_title":"Strip out","report_date":"2026-05-28")")),
    };
    const QString text = surveyLayoutText(surveyReportPdf(records, {}));
    EXPECT_TRUE(text.contains(QStringLiteral("SS-001 | 28.05.2026"))) << text.toStdString();
    // A date without a time is easily read as midnight, which would print as "00:00". The second
    // record's 14:05 doesn't contain that text, so the whole report can be searched for it.
    EXPECT_FALSE(text.contains(QStringLiteral("00:00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SS-002 | 28.05.2026 14:05"))) << text.toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
