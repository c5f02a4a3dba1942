// A document of record cards, every kind of card once, read back as a reader and a person would.
#include "features/actions/presentation/pdf/action_pdf_plan_inset.h"
#include "features/actions/presentation/pdf/action_pdf_report_card.h"
#include "features/actions/presentation/pdf/action_pdf_snag_photo_panels.h"

#include "core/pdf/pdf_theme.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/media/snag_plan_inset.h"
#include "record_card_fixtures.h"
#include "support/zone_scope.h"

#include <QDir>
#include <algorithm>
#include <QPdfDocument>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A fixed day keeps the lateness texts stable: an action due on 1 May counts as nine days late on
// 10 May.
const QDate kRecordCardToday(2026, 5, 10);

// Quotes and escapes a text as a JSON string, so the record templates write a bare %1 where the
// value goes. Quotes around the placeholder as well would break the JSON.
QString jsonText(const QString& text) { return json::dump(json::fromText(text)); }

struct RecordCardSample {
    QString name;
    actions::ProjectActionItem record;
    // The first text also finds the page, by a search from the front, so it has to be one that no
    // earlier page contains; the samples use the record's reference.
    QStringList texts; // all on the page of the card's first text
};

// The finished document together with the records it was made from. The full snag stays out of the
// card list because it is taller than a page, and the one-page test walks that list.
struct RecordCardDocument {
    QByteArray bytes;
    QList<RecordCardSample> cards;
    actions::ProjectActionItem fullSnag;
    QString tallTitle;
    QString tallEnd;
};

// Builds the document at the first call and hands the same one to each later caller. The object is
// never deleted, so references into it stay valid until the process ends.
const RecordCardDocument& recordCardDocument() {
    static const RecordCardDocument* built = [] {
        // London is an hour ahead of UTC in May, so the upload stamped 08:30Z must print as 09:30.
        // The scope ends with this lambda, so the PDF has to be made in here as well.
        const corvane::testing::ZoneScope london("Europe/London");
        auto* sample = new RecordCardDocument;
        const QString storedPhoto = QStringLiteral("storage://project-media/p1/a1/door.jpg");
        const QString drawing = patternPicture(2000, 1000, 21);
        const QList<ProjectActionItem> context{recordCardRecord(
            QStringLiteral(R"({"id":"d1","reference":"DRG-002","category":"Snag drawing","tags":["snag-drawing"],
                "title":"Level 2 drawing","photo_urls":[%1]})")
                .arg(jsonText(drawing)))};

        // Several samples hold a value whose printed form is worked out: a cost of -1234.5 becomes
        // -GBP 1,234.50, a score of 87.46 becomes 87.5%, and SN-007 gives Marker 7. The second RFI
        // file has no name and an unreadable upload time, so its entry falls back to "RFI
        // evidence" and leaves the date out. The order matters, because the plan inset further
        // down takes its record from index 3.
        sample->cards = {
            {"action with every chip and note",
             recordCardRecord(QStringLiteral(
                 R"({"reference":"ACT-001","category":"Variation","title":"Move the riser door","details":"Door to swing outwards.",
                     "evidence_note":"Photos taken at the handover walk.","owner_name":"Dana Shaw","owner_type":"Client",
                     "owner_company":"Acme Homes","raised_by":"Sam","due_at":"2026-05-20","status":"Open","priority":"red",
                     "risk_allocation":"Client risk","linked_commercial_reference":"VO-3","linked_programme_activity":"Level 2 risers",
                     "source":"Site walk","delay_days_claimed":2,"delay_days_agreed":1,"cost_impact":-1234.5,
                     "requires_client_response":true,"client_status":"Approved","client_comment":"Go ahead","client_responder":"Cara",
                     "photo_urls":[%1,%2]})")
                                  .arg(jsonText(patternPicture(640, 480, 3)), jsonText(storedPhoto))),
             {"ACT-001", "Move the riser door", "09:15 / Variation by Sam", "Red", "Dana Shaw", "Owner type", "Owner company", "Acme Homes",
              "20.05.26", "Client risk", "Commercial ref", "VO-3", "Level 2 risers", "Site walk", "Claimed 2 / agreed 1",
              "-GBP 1,234.50", "Required", "Client status", "Approved", "Action note", "Door to swing outwards.", "Evidence note",
              "Client / contractor response journal", "Go ahead", "Photo evidence", "Photo 1", "1. " + storedPhoto}},
            {"health and safety",
             recordCardRecord(QStringLiteral(
                 R"({"reference":"HS-004","category":"H&S","title":"Scaffold tie missing","details":"Tie replaced the same day.",
                     "owner_name":"Owen","owner_company":"Acme Homes",
                     "client_journal":[{"type":"health-safety-meta","assessor_or_reporter":"Ann Lee","score":87.46}]})")),
             {"HS-004", "Scaffold tie missing", "Assessor / incident reporter", "Ann Lee", "H&S score", "87.5%", "H&S note",
              "Tie replaced the same day."}},
            {"RFI with evidence files and a client journal",
             recordCardRecord(QStringLiteral(
                 R"({"reference":"RFI-002","category":"RFI","title":"Which lintel goes over the rear door?","client_status":"Answered",
                     "client_journal":[{"type":"rfi-evidence","file_name":"lintel-schedule.pdf","uploaded_at":"2026-05-05T08:30:00Z","responder":"Ann"},
                                       {"type":"rfi-evidence","uploaded_at":"soon","responder":"Bob"},
                                       {"type":"client","status":"Answered","comment":"Use the steel lintel","responder":"Cara"}]})")),
             {"RFI-002", "Which lintel goes over the rear door?", "Client response evidence",
              "lintel-schedule.pdf | uploaded 05.05.2026 09:30 | by Ann, RFI evidence | by Bob", "Use the steel lintel"}},
            {"snag with its stored plan picture",
             recordCardRecord(QStringLiteral(
                 R"({"reference":"SN-007","category":"Snag","tags":["snag-list"],"title":"Paint chip on the door frame",
                     "client_journal":[{"type":"snag-meta","plan_image":%1,"plan_marker_x":0.3,"plan_marker_y":0.6,"drawing_title":"Level 1 plan"}]})")
                                  .arg(jsonText(patternPicture(1200, 600, 5)))),
             {"SN-007", "Paint chip on the door frame", "Zoomed plan location", "Level 1 plan", "Marker 7"}},
            {"overdue", recordCardRecord(QStringLiteral(R"({"reference":"ACT-003","title":"Send the door schedule","due_at":"2026-05-01"})")),
             {"ACT-003", "Send the door schedule", "01.05.26 (9d late)"}},
            {"closed", recordCardRecord(QStringLiteral(R"({"reference":"ACT-004","title":"Clear the skip bay","status":"Closed"})")),
             {"ACT-004", "Clear the skip bay", "Closed"}},
            {"3000 characters of details",
             recordCardRecord(QStringLiteral(R"({"reference":"ACT-005","title":"Record the long handover note","details":%1})")
                                  .arg(jsonText(QStringLiteral("Handover note text runs on. ").repeated(105) + QStringLiteral("End of the long note.")))),
             {"ACT-005", "Record the long handover note", "End of the long note."}},
        };
        // A snag with its plan inset, photos before and after with thumbnails and a sketch is
        // taller than a landscape page by itself.
        sample->fullSnag = recordCardRecord(QStringLiteral(
                 R"({"reference":"SN-012","category":"Snag","tags":["snag-list"],"title":"Skirting loose in the hall",
                     "linked_commercial_reference":"DRG-002","photo_urls":[%1,%2,%3],
                     "client_journal":[{"type":"snag-meta","location":{"x":0.5,"y":0.5},"completion_photos":[%4],"sketch_image":%5}]})")
                                  .arg(jsonText(patternPicture(4000, 3000, 6)), jsonText(patternPicture(1000, 800, 7)),
                                       jsonText(patternPicture(640, 480, 8)), jsonText(patternPicture(800, 600, 9)),
                                       jsonText(patternPicture(700, 500, 10))));
        sample->tallTitle = QStringLiteral("Keep the whole site diary note");
        sample->tallEnd = QStringLiteral("End of the tall card.");
        // The details alone run to about 12,000 characters (420 times 29), more than a page holds.
        // The closing text ends the evidence note, so finding it on a later page shows that the
        // card was carried on.
        const ProjectActionItem tall = recordCardRecord(
            QStringLiteral(R"({"reference":"ACT-006","title":%1,"details":%2,"evidence_note":%3})")
                .arg(jsonText(sample->tallTitle), jsonText(QStringLiteral("Diary line that keeps going. ").repeated(420)),
                     jsonText(QStringLiteral("Evidence line. ").repeated(200) + sample->tallEnd)));

        pdf::Nodes body;
        for (const RecordCardSample& card : sample->cards) {
            body.push_back(actionPdfReportCard(card.record, context, kRecordCardToday));
            // The full snag goes in behind SN-007, with ordinary cards on both sides: four before
            // it and three after. They show that a card spread over pages leaves its neighbours
            // whole.
            if (card.record.displayReference() == QStringLiteral("SN-007")) {
                body.push_back(actionPdfReportCard(sample->fullSnag, context, kRecordCardToday));
            }
        }
        body.push_back(actionPdfReportCard(tall, context, kRecordCardToday));
        const ProjectActionItem& snag = sample->fullSnag;
        // This record carries its own plan picture in its snag journal entry, so it needs no
        // drawing from a context.
        const std::optional<SnagPlanInset> inset = snagPlanInsetFor(sample->cards[3].record, {});
        body.push_back(pdf::row({{actionPdfPlanPortraitInset(*inset, QColor(0xF5, 0x7C, 0x00)), pdf::Sizing::fixed(240)},
                                 {actionPdfSnagStackedPhotoPanel(snagCompletionPhotos(snag), snag.photoUrls), pdf::Sizing::fixed(260)}},
                                10));
        sample->bytes = recordPdfOf(std::move(body), 0);
        return sample;
    }();
    return *built;
}

TEST(RecordCardPdf, showsEveryOrdinaryCardWholeOnOnePage) {
    const RecordCardDocument& document = recordCardDocument();
    QPdfDocument reader;
    QBuffer buffer;
    buffer.setData(document.bytes);
    buffer.open(QIODevice::ReadOnly);
    reader.load(&buffer);
    QStringList pages;
    for (int page = 0; page < reader.pageCount(); ++page) {
        // Collapsing the white space joins texts that were wrapped over several lines, so a long
        // title can be found as one string.
        pages << pdfPageText(document.bytes, page).simplified();
    }
    for (const RecordCardSample& card : document.cards) {
        SCOPED_TRACE(card.name.toStdString());
        // Gives the index of the first page with the card's reference, or the page count when no
        // page has it. The assertion below then stops the test before that index is used.
        const qsizetype page = std::find_if(pages.begin(), pages.end(), [&](const QString& text) { return text.contains(card.texts.first()); }) -
                               pages.begin();
        ASSERT_LT(page, pages.size());
        for (const QString& text : card.texts) {
            EXPECT_TRUE(pages[page].contains(text)) << text.toStdString() << " not on page " << page + 1;
        }
    }
    // Eight cards and the tall one name their owner type; the health-and-safety card does not.
    EXPECT_EQ(pages.join(u' ').count(QStringLiteral("Owner type")), 8);
}

TEST(RecordCardPdf, continuesACardTallerThanAPageOnTheNextPage) {
    const RecordCardDocument& document = recordCardDocument();
    const QList<PdfWord> words = pdfWords(document.bytes);
    // Words match whole and by case: "diary" is in the title, while the repeated lines say "Diary"
    // with a capital.
    const PdfWord title = pdfWord(words, QStringLiteral("diary"));
    const PdfWord end = pdfWord(words, QStringLiteral("tall"));
    ASSERT_FALSE(title.text.isEmpty());
    ASSERT_FALSE(end.text.isEmpty());
    EXPECT_GT(end.page, title.page);
    // The page margin of 22 pt plus 30 pt of room: a title that starts within 52 pt of the top
    // edge is at the head of its page.
    EXPECT_LT(title.box.top(), 22 + 30) << "it starts a fresh page";
    EXPECT_EQ(pdfReadingText(document.bytes).simplified().count(QStringLiteral("Diary line that keeps going.")), 420) << "nothing lost";
}

TEST(RecordCardPdf, keepsEachBlockOfATallSnagCardWholeOnItsPage) {
    const RecordCardDocument& document = recordCardDocument();
    const pdf::LayoutContext layout(corvanePdfTheme(), nullptr);
    // Landscape A4 is 841.89 × 595.28 pt. Less 22 pt at both edges, 551.28 pt are left for content
    // in height and 797.89 pt in width.
    const double pageBody = 595.28 - 2 * 22;
    // The rest of the test means something only for a card that cannot fit on one page. The
    // context is empty here: the card is already too tall without a drawing to look up.
    ASSERT_GT(actionPdfReportCard(document.fullSnag, {}, kRecordCardToday)->heightFor(layout, 841.89 - 44), pageBody);

    const QList<PdfWord> words = pdfWords(document.bytes);
    const PdfWord reference = pdfWord(words, QStringLiteral("SN-012"));
    EXPECT_LT(reference.box.top(), 22 + 30) << "it starts a fresh page";
    // The page is found by the "12" of "Marker 12"; "SN-012" is one word and does not match.
    // Heading, drawing title and marker must share that page, so a split inset would fail.
    const QString inset = pdfPageText(document.bytes, pdfWord(words, QStringLiteral("12")).page).simplified();
    for (const char* text : {"Zoomed plan location", "Level 2 drawing", "Marker 12"}) {
        EXPECT_TRUE(inset.contains(QString::fromUtf8(text))) << text;
    }
    // The thumbnails count as part of the comparison: Original 2 and Original 3 have to be on the
    // page that holds its heading.
    const int comparisonPage = pdfWord(words, QStringLiteral("comparison")).page;
    const QString comparison = pdfPageText(document.bytes, comparisonPage).simplified();
    for (const char* text : {"Snag evidence comparison", "Original snag photo", "Completion photo", "Original 2", "Original 3"}) {
        EXPECT_TRUE(comparison.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_GE(pdfWord(words, QStringLiteral("Snagging")).page, comparisonPage);
    EXPECT_GT(pdfWord(words, QStringLiteral("Snagging")).page, reference.page);
}

TEST(RecordCardPdf, embedsThePicturesAtTheirPreparedSizes) {
    // Only presence is checked, so the document may hold further pictures and their order is free.
    // The sizes follow from the shapes: a 640 × 480 photo cut to a 132 × 78 tile keeps 640 × 78 /
    // 132 = 378 rows, and the two thumbnails have one shape, as 640 × 643 / 1000 gives 412.
    const QList<QSize> sizes = pdfImageSizes(recordCardDocument().bytes);
    for (const QSize& expected : {QSize(640, 378),   // the action's photo tile, cut to the tile
                                  QSize(900, 450),   // the stored plan picture, prepared at 900 × 900
                                  QSize(840, 420),   // 42 % of the 2000 × 1000 drawing around the snag
                                  QSize(1400, 1050), // the first original, whole
                                  QSize(800, 600),   // the completion photo, whole
                                  QSize(1000, 643),  // thumbnails: the part they show
                                  QSize(640, 412), QSize(700, 500)}) { // the sketch, whole
        EXPECT_TRUE(sizes.contains(expected)) << expected.width() << " x " << expected.height();
    }
}

TEST(RecordCardPdf, passesTheStructuralCheckAndIsRenderedForAPerson) {
    const QByteArray& bytes = recordCardDocument().bytes;
    // Starts at a value that is not success, so a tool that never ran cannot pass for a good
    // check.
    int exitCode = -1;
    const QString check = popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"))) << check.toStdString();

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    EXPECT_NEAR(document.pagePointSize(0).width(), 841.89, 0.5);
    // The environment variable chooses where the page pictures go; without it they land in a
    // folder under the system's temporary directory.
    const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                               : QDir::temp().filePath(QStringLiteral("corvane-record-cards"));
    // Saving a picture does not create folders, so the folder must exist first; it is no error if
    // it already does.
    QDir().mkpath(folder);
    for (int index = 0; index < document.pageCount(); ++index) {
        EXPECT_TRUE(renderedPdfPage(bytes, index, 1.5).save(QDir(folder).filePath(QStringLiteral("record-cards-page-%1.png").arg(index + 1))));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
