// The progress meeting minutes and the photo log built from a small set of records and read back
// as a reader and a person would: structure, text in order, page count, pictures, page images.
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/photo_log_pdf.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/progress_meeting_pdf.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_image_bytes.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_photo_queue.h"

#include "core/input/photos/preparation/test_pictures.h"
#include "record_pdf_checks.h"
#include "support/zone_scope.h"

#include <QDir>
#include <QPdfDocument>
#include <QRegularExpression>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Where the pages are kept without CORVANE_SCREENSHOT_DIR.
const QString kPageFolder = QStringLiteral("corvane-shared-record-pdfs");

// Builds a record with the fields the two documents print. The reference is the id in capitals, so
// "new" prints as "Ref NEW", and the title follows the id as well. An omitted note stays unset
// rather than empty.
ProjectActionItem photoRecord(const QString& id, const QString& createdAt, QStringList photos, std::optional<QString> note = {}) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("p1");
    item.reference = id.toUpper();
    item.category = QStringLiteral("Site Observation");
    item.title = QStringLiteral("Title of ") + id;
    // The parse result is dereferenced unchecked, so a caller must pass a valid time. The callers
    // give UTC times ending in Z, which print in the fixture's London time.
    item.createdAt = *DateTime::parse(createdAt);
    // Raised and created are the same moment, so the day and order a record gets on the page don't
    // depend on which of the two is read.
    item.raisedAt = item.createdAt;
    item.photoUrls = std::move(photos);
    item.evidenceNote = std::move(note);
    return item;
}

// The seed tells one picture from another. At 400 x 300 the photo is placed at its own size, which
// the header test relies on when it looks for an image of exactly that size.
QString landscape(quint32 seed) { return dataUrl(encoded(blockPicture(400, 300, seed, 40), "PNG")); }
// The same picture turned upright. A portrait photo changes how many photos share a photo log
// page, so the tests choose between the two on purpose.
QString portrait(quint32 seed) { return dataUrl(encoded(blockPicture(300, 400, seed, 40), "PNG")); }
// A "photo" small enough to be kept as it is, but no picture.
QString textDataUrl() { return QStringLiteral("data:text/plain;base64,") + QString::fromLatin1(QByteArray(300, 'x').toBase64()); }

// The client name here is the fallback: the minutes print it when no report record names a client,
// while a report's owner company replaces it.
projects::Project sampleProject() {
    projects::Project project;
    project.projectName = QStringLiteral("Mill Lane Depot");
    project.clientName = QStringLiteral("Acme Homes");
    project.clientAddress = QStringLiteral("1 Client Road");
    return project;
}

// With `logo` false the logo field stays empty and the header falls back to the company name.
// Tests that look for the name in the header depend on that.
programme::ProgrammeTitleDefaults defaultsWithLogo(bool logo) {
    programme::ProgrammeTitleDefaults defaults;
    defaults.companyName = QStringLiteral("Northwall Builders");
    if (logo) {
        // The logo is bare Base64 without a data URL prefix, unlike the photos above. Its 300 x
        // 108 pixels are looked up again among the images of the finished PDF.
        defaults.companyLogoBase64 = QString::fromLatin1(encoded(blockPicture(300, 108, 7, 12), "PNG").toBase64());
    }
    return defaults;
}

// The message of the build's unresolved-media error, "" when it built; awaited inside a task so
// the error reaches the test rather than the event loop.
QCoro::Task<QString> failureOf(QCoro::Task<QByteArray> build) {
    // Nothing but ActionStateError is turned into text. Another exception passes through the task
    // to the caller, so it can't be taken for the expected refusal.
    try {
        // The task is a by-value parameter, so this coroutine's frame owns the build for as long
        // as it is awaited.
        const QByteArray bytes = co_await build;
        Q_UNUSED(bytes);
    } catch (const ActionStateError& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// One word of the first page as pdftotext places it, in points from the page's top left.
struct PlacedWord {
    QString text;
    QRectF box;
};

// Runs pdftotext in its bounding box mode on page one and picks each word element out with a
// regular expression. Words keep the order of the tool's output, and their text is taken as the
// HTML writes it, entities included.
QList<PlacedWord> firstPageWords(const QByteArray& pdf) {
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PlacedWord> words;
    const QString html = popplerOutput(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1")},
                                       pdf);
    // The four numbers are the left, top, right and bottom edges in that order, so the first pair
    // makes the top left corner and the second the bottom right. The fifth capture is the word
    // itself.
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QPointF topLeft(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF bottomRight(found.captured(3).toDouble(), found.captured(4).toDouble());
        words << PlacedWord{found.captured(5), QRectF(topLeft, bottomRight)};
    }
    return words;
}

// The words lying wholly inside `area`, and the rectangle they take together.
QStringList wordsWithin(const QList<PlacedWord>& words, const QRectF& area, QRectF* taken = nullptr) {
    // A word that crosses the edge of the area is left out of both results, so text running out of
    // a box shows up as a missing word.
    QStringList inside;
    QRectF together;
    for (const PlacedWord& placed : words) {
        if (area.contains(placed.box)) {
            inside << placed.text;
            // Uniting with a null rectangle gives the other one unchanged, so the first word found
            // starts the union without a special case.
            together |= placed.box;
        }
    }
    // Callers that need just the words leave `taken` null. When no word lies inside, it receives a
    // null rectangle.
    if (taken) {
        *taken = together;
    }
    return inside;
}

// Holds the zone at Europe/London for the length of each test, because the pages print local
// times. In May London is an hour ahead of UTC, so a record of 09:00Z is expected as "10:00".
class SharedRecordPdfs : public ::testing::Test {
protected:
    corvane::testing::ZoneScope london{"Europe/London"};
};

// ---- image loading ----

TEST_F(SharedRecordPdfs, loadsPhotosOrGivesNoneForWhatIsNoPicture) {
    // This picture is small enough to be kept as it is, so the result is compared byte for byte. A
    // picture that had been encoded again would fail even if it looked the same.
    const QByteArray smallPng = encoded(blockPicture(200, 100, 1, 20), "PNG");
    const QString large = dataUrl(encoded(blockPicture(1800, 1200, 2, 1), "PNG"));
    EXPECT_EQ(recordPdfImageBytes(dataUrl(smallPng)), smallPng);
    EXPECT_EQ(recordPdfImageBytes(QString::fromLatin1(smallPng.toBase64())), smallPng);
    // In turn: nothing, blanks, a data URL without its comma, valid Base64 of plain text, a
    // storage reference that holds no bytes, and text outside the Base64 alphabet. Each has to
    // give no value instead of empty bytes.
    for (const QString& bad : {QString(), QStringLiteral("  "), QStringLiteral("data:image/png;base64"), textDataUrl(),
                               QStringLiteral("storage://project-media/p1/photo.jpg"), QStringLiteral("not base64 at all!")}) {
        EXPECT_FALSE(recordPdfImageBytes(bad).has_value()) << bad.left(40).toStdString();
    }
    const struct {
        bool compact;
        int longerSide;
    } modes[] = {{false, 1100}, {true, 900}};
    // The 1800 x 1200 source is scaled so that its longer side meets the limit of the mode: 1100 x
    // 733 normally and 900 x 600 when compact.
    for (const auto& mode : modes) {
        const std::optional<QByteArray> scaled = recordPdfImageBytes(large, mode.compact);
        ASSERT_TRUE(scaled.has_value());
        QImage picture;
        // Naming the format makes this a check that the scaled copy is a JPEG although the source
        // was a PNG.
        ASSERT_TRUE(picture.loadFromData(*scaled, "JPEG"));
        EXPECT_EQ(std::max(picture.width(), picture.height()), mode.longerSide);
        // Checks the 3:2 shape without dividing. Rounding to whole pixels needs the slack: 1100 x
        // 733 gives 2200 against 2199.
        EXPECT_NEAR(picture.width() * 2, picture.height() * 3, 3);
    }
    EXPECT_TRUE(isPortraitPhoto(recordPdfImageBytes(portrait(3))));
    EXPECT_FALSE(isPortraitPhoto(recordPdfImageBytes(landscape(3))));
    // A photo that could not be loaded counts as not portrait, so callers can pass the loader's
    // result on without testing it first.
    EXPECT_FALSE(isPortraitPhoto(std::nullopt));
}

// A JPEG with comment blocks of 130 KB before its frame header, as some cameras write their notes.
QByteArray withLongHeader(const QByteArray& jpeg) {
    // A JPEG comment segment is its marker, a two-byte length that counts itself, and then the
    // text. 0xFDE8 is 65000, which leaves 64998 bytes of filler.
    QByteArray comment("\xFF\xFE", 2);
    comment.append(char(0xFD)).append(char(0xE8)); // 65000 bytes with the two of the length
    comment.append(QByteArray(65000 - 2, 'x'));
    // The first two bytes are the start-of-image marker and have to stay in front. Two segments
    // are used because a 16-bit length can't describe 130 KB in one.
    return jpeg.left(2) + comment + comment + jpeg.mid(2);
}

// A large photo's size is read from the head of its text, which is the size its preparation gives;
// the rest of the text is still checked, and a photo whose head states no size is read whole.
TEST_F(SharedRecordPdfs, aLargePhotosSizeIsTheSizeItsPreparedPictureHas) {
    // Landscape and portrait sources are both used, so a size read with width and height exchanged
    // would not go unnoticed.
    const QByteArray jpeg = encoded(blockPicture(1800, 1200, 9, 1), "JPEG", 92);
    const QByteArray portraitJpeg = encoded(blockPicture(1200, 1800, 10, 1), "JPEG", 92);
    const struct {
        const char* name;
        QString photo;
    } photos[] = {
        {"a camera JPEG", dataUrl(jpeg, "jpeg")},
        {"a portrait one as bare Base64", QString::fromLatin1(portraitJpeg.toBase64())},
        {"its frame header past the head", dataUrl(withLongHeader(jpeg), "jpeg")},
        {"a large PNG", dataUrl(encoded(blockPicture(1800, 1200, 11, 1), "PNG"))},
    };
    // Each photo is prepared for real and the picture's measured size is the expected value, so
    // the quick size and the actual one can't drift apart. For the 1800 x 1200 sources that is
    // 1100 x 733, or 900 x 600 when compact.
    for (const auto& photo : photos) {
        for (const bool compact : {false, true}) {
            const std::optional<QByteArray> prepared = recordPdfImageBytes(photo.photo, compact);
            // An assertion is needed because the prepared bytes are dereferenced on the next line.
            ASSERT_TRUE(prepared.has_value()) << photo.name;
            EXPECT_EQ(recordPdfImageSize(photo.photo, compact), std::optional<QSize>(QImage::fromData(*prepared).size()))
                << photo.name << (compact ? ", compact" : "");
        }
    }
    QString broken = dataUrl(jpeg, "jpeg");
    // Overwrites four characters near the end with ones outside the Base64 alphabet. The length
    // stays the same and the head still states a good size, so the damage can be noticed only by
    // checking the rest of the text.
    broken.replace(broken.size() - 8, 4, QStringLiteral("*!*!"));
    EXPECT_EQ(recordPdfImageSize(broken), std::nullopt);
    EXPECT_EQ(recordPdfImageBytes(broken), std::nullopt);
}

// Photos prepared ahead of the page writer are the ones prepared alone, whatever order the pages
// ask for them in, again or never; what is no picture has none.
TEST_F(SharedRecordPdfs, photosPreparedAheadAreThePhotosPreparedAloneInAnyOrder) {
    // Photos that have to be scaled are mixed with small ones, and the text entry at index 2 sits
    // in the middle to show that it doesn't shift the photos after it.
    const QStringList photos{dataUrl(encoded(blockPicture(1800, 1200, 5, 1), "PNG")), landscape(6), textDataUrl(),
                             dataUrl(encoded(blockPicture(1200, 1800, 7, 1), "PNG")), portrait(8)};
    // Forward, jumbled, with repeats, and one photo alone while the others are never asked for.
    // Index 2 is absent because it has no picture to ask for.
    const QList<QList<qsizetype>> orders{{0, 1, 3, 4}, {3, 0, 4, 1}, {1, 1, 0, 4, 4}, {4}};
    for (const bool compact : {false, true}) {
        for (const QList<qsizetype>& order : orders) {
            // The queue returned by create is a temporary, gone at the end of this statement. The
            // pictures must therefore go on working without the caller holding the queue.
            const QList<pdf::EncodedPicturePtr> pictures = RecordPdfPhotoQueue::create(compact)->add(photos);
            // One entry comes back for each photo, in the same places. The lines below index by
            // photo, so a different count has to stop the test here.
            ASSERT_EQ(pictures.size(), photos.size());
            EXPECT_FALSE(pictures[2]) << "no picture";
            for (const qsizetype at : order) {
                ASSERT_TRUE(pictures[at]) << at;
                const std::optional<QByteArray> alone = recordPdfImageBytes(photos[at], compact);
                ASSERT_TRUE(alone.has_value()) << at;
                // The size is asked for before the pixels, as a page writer needs it for the
                // layout first. Both must agree with the photo prepared on its own.
                EXPECT_EQ(pictures[at]->size(), QImage::fromData(*alone).size()) << at;
                EXPECT_EQ(pictures[at]->decoded(), QImage::fromData(*alone)) << "photo " << at << (compact ? ", compact" : "");
            }
        }
    }
}

// ---- progress meeting ----

QList<ProjectActionItem> meetingRecords() {
    // The report record gives the minutes their heading: the week from its title, the client from
    // its owner company and the "Carried out by" name from who raised it. Its id "rep" is what the
    // other records' tags point to.
    ProjectActionItem report = photoRecord(QStringLiteral("rep"), QStringLiteral("2026-05-10T09:00:00Z"), {});
    report.title = QStringLiteral("Week 12 site meeting");
    report.tags = {QStringLiteral("site-report")};
    report.ownerCompany = QStringLiteral("Acme Homes Ltd");
    report.raisedBy = QStringLiteral("Sam Site");

    // Without a "site-report:rep" tag this earlier action doesn't belong to the meeting. It is
    // expected in the action list as carried forward, and nowhere else.
    ProjectActionItem carried = photoRecord(QStringLiteral("act-1"), QStringLiteral("2026-05-01T09:00:00Z"), {});
    carried.category = QStringLiteral("Action");
    carried.title = QStringLiteral("Fix the hoarding gate");
    carried.ownerName = QStringLiteral("Zed");
    carried.dueAt = *DateTime::parse(QStringLiteral("2026-05-03T09:00:00Z"));

    // The tag ties this record to the meeting, so its title is expected twice: in the action list
    // and again as a card under its category. It has a company but no owner name, so it is listed
    // under the company.
    ProjectActionItem current = photoRecord(QStringLiteral("act-2"), QStringLiteral("2026-05-10T10:00:00Z"), {});
    current.category = QStringLiteral("RFI");
    current.title = QStringLiteral("Agree the roof colour");
    current.ownerCompany = QStringLiteral("Steel Frame Ltd");
    current.tags = {QStringLiteral("site-report:rep")};
    current.costImpact = 1250.5;

    // Of the five entries the blank one takes no number and the other four do, the text entry
    // included. That entry becomes Photo 3 and shows "Image unavailable", which leaves the
    // portrait as Photo 4.
    ProjectActionItem notes = photoRecord(QStringLiteral("obs-1"), QStringLiteral("2026-05-10T11:00:00Z"),
                                          {landscape(1), QStringLiteral(" "), landscape(2), textDataUrl(), portrait(4)},
                                          QStringLiteral("Scaffold tie checked"));
    notes.title = QStringLiteral("Scaffold inspection");
    notes.tags = {QStringLiteral("site-report:rep")};
    return {report, carried, current, notes};
}

TEST_F(SharedRecordPdfs, meetingMinutesReadBackInOrder) {
    const QList<ProjectActionItem> records = meetingRecords();
    // waitFor runs the event loop until the build is done, and an exception from the build fails
    // the test here.
    const QByteArray pdf = QCoro::waitFor(buildSharedProgressMeetingPdf(records, defaultsWithLogo(true), sampleProject(), {}));
    const QStringList lines = pdfTextLines(pdf);
    // Each text is looked for after the one before, so repeated entries stand for separate places
    // on the pages. A note without a "Photo N:" prefix belongs to the whole record and is
    // therefore repeated for each of its four photos.
    expectTextsInOrder(lines, {"Progress meeting", "Week 12 - 10/05/2026", "Mill Lane Depot", "1 Client Road",
                          "Client: Acme Homes Ltd | Carried out by: Sam Site | Prepared by Northwall Builders",
                          "Action list by owner", "Includes current meeting actions and unresolved items carried forward",
                          "Steel Frame Ltd", "1 item", "Agree the roof colour",
                          "Zed", "Fix the hoarding gate", "Carried forward",
                          "RFI", "Agree the roof colour",
                          "Site Observation", "Scaffold inspection", "Attached photos (4)", "Photo 1 - OBS-1", "Photo 2 - OBS-1",
                          "Image unavailable", "Photo 3 - OBS-1", "Photo 4 - OBS-1", "Complete photo notes",
                          "Photo 1: Scaffold tie checked", "Photo 2: Scaffold tie checked", "Photo 3: Scaffold tie checked",
                          "Photo 4: Scaffold tie checked"});
    // A fifth number would mean that the blank entry had been counted.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Photo 5")));
    // The carried item is not itself a card of this meeting.
    EXPECT_EQ(lines.join(u'\n').count(QStringLiteral("Fix the hoarding gate")), 1);
    // The number of pages is read from the PDF instead of being fixed here, so the footers are
    // checked against the length the document really has.
    const int pages = pdfPageCount(pdf);
    expectPageNumbers(lines, pages);
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("progress-meeting"), kPageFolder);
}

TEST_F(SharedRecordPdfs, meetingWithoutRecordsSaysSoUnderTheCompanyName) {
    // Without a report record the client comes from the project, and the "Carried out by" part is
    // dropped from the line instead of being left blank.
    const QByteArray pdf = QCoro::waitFor(buildSharedProgressMeetingPdf({}, defaultsWithLogo(false), sampleProject(), {}));
    const QStringList lines = pdfTextLines(pdf);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Northwall Builders")));
    expectTextsInOrder(lines, {"Progress meeting", "Client: Acme Homes | Prepared by Northwall Builders",
                          "No site records have been captured for this visit.", "Page 1 of 1"});
    EXPECT_EQ(pdfPageCount(pdf), 1);
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("progress-meeting-empty"), kPageFolder);
}

TEST_F(SharedRecordPdfs, unresolvedPhotosStopEitherDocument) {
    // The storage reference is a photo whose bytes have not arrived. It is passed in the last list
    // with the first one empty, so that list has to be checked as well.
    const ProjectActionItem stored = photoRecord(QStringLiteral("s1"), QStringLiteral("2026-05-10T09:00:00Z"),
                                                 {QStringLiteral("storage://project-media/p1/a.jpg")});
    // failureOf gives an empty text when the document builds, so a build that wrongly succeeds
    // fails the comparison too.
    EXPECT_EQ(QCoro::waitFor(failureOf(buildSharedProgressMeetingPdf({}, defaultsWithLogo(false), sampleProject(), {stored}))),
              QStringLiteral("Some photos are still loading. Retry photos before exporting this report."));
    EXPECT_EQ(QCoro::waitFor(failureOf(buildSharedPhotoLogPdf({}, defaultsWithLogo(false), sampleProject(), {stored}))),
              QStringLiteral("Some photos are still loading. Retry photos before exporting this report."));
}

// ---- photo log ----

TEST_F(SharedRecordPdfs, photoLogPagesDaysNewestFirstWithRunningNumbers) {
    // Older day: six landscape photos (4 + 2, continued). Newer day: four photos, the third
    // portrait (2 + 2); a blank entry keeps note numbers 1 and 3 on one record.
    const ProjectActionItem older = photoRecord(QStringLiteral("old"), QStringLiteral("2026-05-04T09:00:00Z"),
                                                {landscape(1), landscape(2), landscape(3), landscape(4), landscape(5), landscape(6)},
                                                QStringLiteral("Photo 6: last of the six"));
    // Numbers in a note count the stored entries, blanks included, while printed numbers count the
    // photos shown. "Photo 3" in this note is therefore the photo printed as 002.
    const ProjectActionItem newer = photoRecord(QStringLiteral("new"), QStringLiteral("2026-05-06T09:00:00Z"),
                                                {landscape(7), QString(), landscape(8)},
                                                QStringLiteral("Photo 1: opening note\nPhoto 3: third note"));
    // An hour earlier than the other record of its day and so printed after it: NEW takes 001 and
    // 002, NEWP takes 003 and 004.
    const ProjectActionItem newerPortrait = photoRecord(QStringLiteral("newp"), QStringLiteral("2026-05-06T08:00:00Z"),
                                                        {portrait(9), textDataUrl()});
    // A diary photo is part of the log and brings the older day to seven photos, 005 to 011, on
    // pages of four and three.
    ProjectActionItem diary = photoRecord(QStringLiteral("dia"), QStringLiteral("2026-05-04T08:00:00Z"), {landscape(10)});
    diary.tags = {QStringLiteral("daily-site-diary")};
    // A project drawing is no site photo. It is the newest record here, so if it were counted it
    // would open the log with a day of its own and make the total 12.
    ProjectActionItem drawing = photoRecord(QStringLiteral("drw"), QStringLiteral("2026-05-07T08:00:00Z"), {landscape(11)});
    drawing.category = QStringLiteral("Project drawing");
    ProjectActionItem report = photoRecord(QStringLiteral("rep"), QStringLiteral("2026-05-06T07:00:00Z"), {});
    report.title = QStringLiteral("Week 3 visit");
    report.tags = {QStringLiteral("site-report")};

    // The report goes in the first list and gives just the subtitle; the photos come from the last
    // list. The total of 11 is six, two, two and one.
    const QByteArray pdf = QCoro::waitFor(
        buildSharedPhotoLogPdf({report}, defaultsWithLogo(true), sampleProject(), {older, newer, newerPortrait, diary, drawing}));
    const QStringList lines = pdfTextLines(pdf);
    // Days run newest first and so do records within a day, but the photos of one record keep
    // their stored order. Photo 010 is the older record's sixth, which is the one its note names.
    expectTextsInOrder(lines, {
        "Photo Log Report", "Week 3 - Site meeting notes - 06/05/2026 | 11 photos | Prepared by Northwall Builders",
        "PHOTOS", "11",
        "Wednesday 06.05.2026", "2 photos on this page", "Photo 001", "Ref NEW", "Photo 002", "Wed 06.05.2026 10:00", "opening note",
        "third note", "Page 1 of 5",
        "Wednesday 06.05.2026 - continued", "2 photos on this page", "Ref NEWP", "Page 2 of 5",
        "Monday 04.05.2026", "4 photos on this page", "Photo 005", "Photo 008", "Page 3 of 5",
        "Monday 04.05.2026 - continued", "3 photos on this page", "Photo 009", "last of the six", "Photo 011", "Page 4 of 5",
        "Photo Log Notes", "Complete saved notes for 3 photos", "Photo evidence notes",
        "Photo 001 - Title of new", "opening note", "Photo 002 - Title of new", "third note", "Photo 010 - Title of old",
        "last of the six", "Page 5 of 5"});
    const QString all = lines.join(u'\n');
    EXPECT_FALSE(all.contains(QStringLiteral("Photo 012")));
    for (const char* shown : {"Photo 003 Ref NEWP", "Photo 004 Ref NEWP", "Image unavailable"}) {
        EXPECT_TRUE(all.contains(QString::fromUtf8(shown))) << shown;
    }
    // The diary photo without a note has no note box: "No notes recorded." is only on the three
    // other photos without notes (003, 004 and five of the old record's six).
    EXPECT_EQ(all.count(QStringLiteral("No notes recorded.")), 7);
    // Two pages for each of the two days, and one for the notes.
    EXPECT_EQ(pdfPageCount(pdf), 5);
    for (const QSize& size : pdfImageSizes(pdf)) {
        EXPECT_LE(std::max(size.width(), size.height()), 900);
    }
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("photo-log"), kPageFolder);
}

TEST_F(SharedRecordPdfs, photoLogOfNothingIsOnePageAndOnePhotoIsSingular) {
    // This drawing keeps the ordinary observation category and is marked by its tag alone, whereas
    // the test above marks one by category. Either mark has to keep it out of the log.
    ProjectActionItem drawing = photoRecord(QStringLiteral("drw"), QStringLiteral("2026-05-07T08:00:00Z"), {landscape(11)});
    drawing.tags = {QStringLiteral("snag-drawing")};
    const QByteArray empty = QCoro::waitFor(buildSharedPhotoLogPdf({}, defaultsWithLogo(false), sampleProject(), {drawing}));
    const QStringList emptyLines = pdfTextLines(empty);
    expectTextsInOrder(emptyLines, {"Photo Log Report", "Project photo record | 0 photos | Prepared by Northwall Builders",
                               "PHOTOS", "0", "No photos are available for this report.", "Page 1 of 1"});
    // The notes page is left out altogether when there is nothing to put on it, which keeps the
    // empty log to one page.
    EXPECT_FALSE(emptyLines.join(u'\n').contains(QStringLiteral("Photo Log Notes")));
    EXPECT_EQ(pdfPageCount(empty), 1);
    expectCleanPdfAndKeepPages(empty, QStringLiteral("photo-log-empty"), kPageFolder);

    // One photo with a note gives two pages, the photo page and the notes page. With no report
    // given, the subtitle is the general one.
    const ProjectActionItem one = photoRecord(QStringLiteral("one"), QStringLiteral("2026-05-07T08:00:00Z"), {landscape(1)},
                                              QStringLiteral("Only note"));
    const QStringList oneLines = pdfTextLines(QCoro::waitFor(buildSharedPhotoLogPdf({}, defaultsWithLogo(false), sampleProject(), {one})));
    expectTextsInOrder(oneLines, {"Project photo record | 1 photo | Prepared by", "1 photo on this page", "Photo 001", "Only note",
                             "Complete saved notes for 1 photo", "Photo 001 - Title of one", "Only note", "Page 2 of 2"});
}

TEST_F(SharedRecordPdfs, photoLogHeaderShowsTheLogoOrElseTheCompanyNameCentredInItsBox) {
    // The header's logo box: 128 x 58 pt at the page's 36 pt and 34 pt margins.
    const QRectF logoBox(36, 34, 128, 58);
    // One landscape photo without a note keeps the first page simple: its image is the only one
    // expected besides the logo.
    const ProjectActionItem photo =
        photoRecord(QStringLiteral("ph"), QStringLiteral("2026-05-07T08:00:00Z"), {landscape(3)});
    const struct Case {
        const char* name;
        bool logo;
        const char* companyName;
        QStringList boxWords;
    } cases[] = {
        {"logo", true, "Northwall Builders", {}},
        {"no logo", false, "Northwall Builders", {"Northwall", "Builders"}},
        {"no logo, a name of two lines",
         false,
         "Northwall Builders and Civil Engineering",
         {"Northwall", "Builders", "and", "Civil", "Engineering"}},
    };
    // Filled by the logo case, which has to stay first in the list: the cases without a logo
    // compare their title with it and skip that when it is empty.
    std::optional<QRectF> titleWithLogo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        programme::ProgrammeTitleDefaults defaults = defaultsWithLogo(c.logo);
        defaults.companyName = QString::fromUtf8(c.companyName);
        const QByteArray pdf = QCoro::waitFor(buildSharedPhotoLogPdf({}, defaults, sampleProject(), {photo}));
        const QList<PlacedWord> words = firstPageWords(pdf);
        QRectF name;
        // With a logo the box must hold no words at all. Without one it must hold the whole name
        // in reading order, with no word crossing the edge.
        EXPECT_EQ(wordsWithin(words, logoBox, &name), c.boxWords);
        if (!c.boxWords.isEmpty()) {
            // The box runs from 36 to 164 pt across and from 34 to 92 pt down, so its centre is at
            // 100, 63. The slack allows for word boxes that don't fit the letters exactly.
            EXPECT_NEAR(name.center().x(), logoBox.center().x(), 3.0) << "centred across the box";
            EXPECT_NEAR(name.center().y(), logoBox.center().y(), 4.0) << "centred down the box";
        }
        // The title stands right of the box, where it stands beside a logo.
        const auto title =
            std::find_if(words.cbegin(), words.cend(), [](const PlacedWord& w) { return w.text == u"Log"; });
        // Asserted because the iterator is dereferenced below. "Log" is used because it is a word
        // of the title "Photo Log Report".
        ASSERT_NE(title, words.cend());
        // The box ends at 164 pt, so the title may not start before 176 pt.
        EXPECT_GE(title->box.left(), logoBox.right() + 12);
        if (c.logo) {
            titleWithLogo = title->box;
        } else if (titleWithLogo) {
            EXPECT_NEAR(title->box.left(), titleWithLogo->left(), 0.5);
            EXPECT_NEAR(title->box.top(), titleWithLogo->top(), 0.5);
        }
        // Pictures: the logo first when there is one, then the photo; no stand-in image.
        const QList<QSize> images = pdfImageSizes(pdf);
        // The list is compared whole, so an additional image, a missing one or a changed order
        // fails.
        EXPECT_EQ(images,
                  c.logo ? (QList<QSize>{QSize(300, 108), QSize(400, 300)}) : QList<QSize>{QSize(400, 300)});
        // Drawn in the box: the logo, or only the name's letters (no frame, no empty picture).
        const double scale = 2.0;
        // Two pixels per point, so the box starts at pixel 72, 68 of the page image.
        const QImage page = renderedPdfPage(pdf, 0, scale);
        const QRect boxPixels(QPointF(logoBox.topLeft() * scale).toPoint(),
                              QPointF(logoBox.bottomRight() * scale).toPoint());
        const QImage drawnInBox = page.copy(boxPixels);
        // Pixels lighter than the threshold count as paper, so faint smoothing at the edges of
        // letters doesn't widen the bounds. The result is relative to the copied box, not to the
        // page.
        const QRect ink = pixelBounds(drawnInBox, [](QRgb pixel) { return qGray(pixel) < 235; });
        if (c.logo) {
            EXPECT_GT(ink.width(), 100) << "the logo is drawn";
        } else {
            // Moves the name from page points to pixels of the copied box: a word starting at 60
            // pt lands at (60 - 36) * 2 = 48.
            const QRectF nameInBox((name.topLeft() - logoBox.topLeft()) * scale, name.size() * scale);
            // The three pixels allowed on each side are 1.5 pt, enough for letters that reach
            // slightly past their word box but not for a frame around the whole logo box.
            EXPECT_TRUE(nameInBox.adjusted(-3, -3, 3, 3).contains(QRectF(ink)))
                << "nothing but the name is drawn in the box";
        }
        // The case name becomes part of the file name with hyphens for spaces and without commas,
        // so each case keeps its own pages.
        expectCleanPdfAndKeepPages(pdf,
                                   QStringLiteral("photo-log-header-") +
                                       QString::fromUtf8(c.name).replace(u' ', u'-').remove(u','),
                                   kPageFolder);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
