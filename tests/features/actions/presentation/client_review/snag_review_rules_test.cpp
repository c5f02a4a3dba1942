// How snag sign-off and trade completion reviews number, colour, order, group and filter their
// snags, and where the snag panels switch layout and place markers.
#include "features/actions/presentation/client_review/snag_review_geometry.h"
#include "features/actions/presentation/client_review/snag_review_rules.h"
#include "features/actions/presentation/client_review/trade_review_rules.h"

#include "core/json/json.h"
#include "features/actions/domain/action_pdf_colours.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// A fixed day keeps the overdue and due-later cases from changing with the clock.
const QDate kReviewToday(2026, 5, 11);

// Returns a std::string so the URL can go straight into Json values. Tests that need a QString
// convert it.
std::string reviewPngUrl() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + bytes.toBase64().toStdString();
}

// The identifying keys are set last and override the caller's. Everything else, such as owner,
// dates and journal, passes through fromJson, so the tests cover records as they are read from
// JSON.
ProjectActionItem reviewSnag(const QString& reference, Json fields = Json::object()) {
    fields["id"] = ("id-" + reference).toStdString();
    fields["project_id"] = "p1";
    fields["reference"] = reference.toStdString();
    fields["category"] = "Snag";
    return ProjectActionItem::fromJson(fields);
}

// Completion photos, drawing links and locations reach a snag through a journal entry of this
// type, not through top-level fields.
Json snagMetaEntry(Json fields) {
    fields["type"] = "snag-meta";
    return fields;
}

// Keeps the list order, so comparing the result checks both which records are present and how they
// are sorted.
QStringList referencesOf(const QList<ProjectActionItem>& records) {
    QStringList references;
    for (const ProjectActionItem& record : records) {
        references << record.displayReference();
    }
    return references;
}

TEST(SnagReviewRules, numbersTheSnagsOfTheLinkBySnagNumberWhateverTheirOrderOnThePage) {
    const QList<ProjectActionItem> scope{reviewSnag("SG-010", {{"owner_name", "Electrical"}}), reviewSnag("SG-002", {{"owner_name", "Joinery"}}),
                                         reviewSnag("SG-007", {{"owner_name", "Electrical"}})};
    // The numbers are ranks by the digits in the reference: 2, 7 and 10 become 1, 2 and 3. The map
    // must be built from the whole scope before filtering, or a filtered view would number its
    // snags afresh.
    const ActionPdfReportNumberMap numbers = clientSnagNumberMap(scope);
    EXPECT_EQ(actionPdfReportNumber(scope[0], numbers), 3);
    EXPECT_EQ(actionPdfReportNumber(scope[1], numbers), 1);
    EXPECT_EQ(actionPdfReportNumber(scope[2], numbers), 2);
    // Filtering keeps the incoming order, so SG-010 stays ahead of SG-007 and index 1 below is
    // SG-007.
    const QList<ProjectActionItem> electrical = tradeFilteredItems(scope, QStringLiteral("Electrical"));
    EXPECT_EQ(referencesOf(electrical), (QStringList{"SG-010", "SG-007"}));
    EXPECT_EQ(actionPdfReportNumber(electrical[1], numbers), 2) << "a filter keeps the numbers of the whole link";
}

TEST(SnagReviewRules, coloursASnagOnScreenInTheShadesOfTheStatesThePdfGivesIt) {
    const Json photos = Json::array({reviewPngUrl()});
    // Each case pairs a state with its screen shade and its PDF shade, so the two colour functions
    // must agree on the state while using different values. The first case also shows that
    // client_status is matched without regard to case or outer spaces, and that being signed off
    // outranks a due date ten days past.
    const struct {
        const char* name;
        ProjectActionItem snag;
        quint32 screen;
        quint32 pdf;
    } cases[] = {
        {"signed off, overdue", reviewSnag("SG-001", {{"client_status", " Signed OFF "}, {"due_at", "2026-05-01T09:00:00"}}), 0xFF16A34A,
         kActionPdfGreen},
        {"closed with photos", reviewSnag("SG-002", {{"status", "Closed"}, {"client_journal", Json::array({snagMetaEntry({{"completion_photos", photos}})})}}),
         0xFF1D4ED8, kActionPdfBlue},
        {"open past due", reviewSnag("SG-003", {{"due_at", "2026-05-04T09:00:00"}}), 0xFFDC2626, kActionPdfRed},
        {"open, due later", reviewSnag("SG-004", {{"due_at", "2026-06-04T09:00:00"}}), 0xFFF59E0B, kActionPdfAmber},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientSnagStatusColour(c.snag, kReviewToday), c.screen) << c.name;
        EXPECT_EQ(actionPdfSnagMarkerColour(c.snag, kReviewToday), c.pdf) << c.name;
    }
}

TEST(SnagReviewRules, ordersSnagsReadyForSignOffFirstThenByDueDateWithUndatedLast) {
    const Json photos = Json::array({reviewPngUrl()});
    const Json withPhotos = Json::array({snagMetaEntry({{"completion_photos", photos}})});
    // SG-003 comes first because it has completion photos, despite the latest due date. SG-004 (12
    // May) and SG-002 (20 May) follow by date, and the undated SG-001 and SG-005 close the list.
    // The photos on SG-005 do not lift it, since it is already signed off.
    const QList<ProjectActionItem> snags{
        reviewSnag("SG-001"),
        reviewSnag("SG-002", {{"due_at", "2026-05-20T09:00:00"}}),
        reviewSnag("SG-003", {{"due_at", "2026-06-30T09:00:00"}, {"status", "Open"}, {"client_journal", withPhotos}}),
        reviewSnag("SG-004", {{"due_at", "2026-05-12T09:00:00"}}),
        reviewSnag("SG-005", {{"client_status", "Signed off"}, {"client_journal", withPhotos}}),
    };
    EXPECT_TRUE(snagReadyForClientSignOff(snags[2])) << "the status is not read";
    EXPECT_FALSE(snagReadyForClientSignOff(snags[4]));
    const QList<ClientSnagAreaGroup> areas = snagAreaGroups(snags);
    // None of the snags names an area, so they share one group and the order inside it can be
    // checked alone.
    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(referencesOf(areas[0].records), (QStringList{"SG-003", "SG-004", "SG-002", "SG-001", "SG-005"}));
}

TEST(SnagReviewRules, ordersAreasByTheirSmallestSnagNumberThenByName) {
    // The area comes from the words after "Room" in the title, or else from the linked programme
    // activity. Kitchen holds 9 and 1, so it sorts by 1 and comes before Bedroom at 2 and the
    // fit-out at 4. Inside Kitchen, where neither snag is dated or ready, SG-001 moves ahead of
    // SG-009.
    const QList<ProjectActionItem> snags{
        reviewSnag("SG-009", {{"title", "Scuffed skirting in Room Kitchen"}}),
        reviewSnag("SG-004", {{"title", "Door closer"}, {"linked_programme_activity", "Level 2 fit-out"}}),
        reviewSnag("SG-002", {{"title", "Paint touch-up Room Bedroom"}}),
        reviewSnag("SG-001", {{"title", "Cracked tile Room Kitchen"}}),
        reviewSnag("SNAG", {{"title", "Loose handle"}, {"linked_programme_activity", "Atrium"}}),
    };
    QStringList names;
    for (const ClientSnagAreaGroup& area : snagAreaGroups(snags)) {
        names << area.name + ":" + referencesOf(area.records).join(",");
    }
    // "SNAG" has no digits, so it counts as 1, ties with SG-001 and goes first by name.
    EXPECT_EQ(names, (QStringList{"Atrium:SNAG", "Kitchen:SG-001,SG-009", "Bedroom:SG-002", "Level 2 fit-out:SG-004"}));
}

TEST(SnagReviewRules, groupsSnagsByDrawingInPlainTitleOrderWithTheUnplacedLast) {
    const QString picture = QString::fromStdString(reviewPngUrl());
    // Builds a record that counts as a drawing, with category, tag and a decodable picture. Snags
    // can point to it by id or by reference, so both are parameters.
    const auto drawing = [&](const char* id, const char* reference, const char* title) {
        return ProjectActionItem::fromJson(Json{{"id", id}, {"project_id", "p1"}, {"reference", reference}, {"title", title},
                                                {"category", "Project drawing"}, {"tags", Json::array({"project-drawing"})},
                                                {"photo_urls", Json::array({picture.toStdString()})}});
    };
    // Covers the ways a snag can relate to a drawing: a reference that matches nothing, a matching
    // reference, a matching drawing_id, an unknown id that brings its own plan image and title,
    // and no link at all. The first and last end up together in the unplaced group.
    const QList<ProjectActionItem> snags{
        reviewSnag("SG-001", {{"linked_commercial_reference", "nowhere"}}),
        reviewSnag("SG-002", {{"linked_commercial_reference", "DRG-B"}}),
        reviewSnag("SG-003", {{"client_journal", Json::array({snagMetaEntry({{"drawing_id", "drawing-a"}, {"location_x", 0.5}, {"location_y", 0.25}})})}}),
        reviewSnag("SG-004", {{"client_journal", Json::array({snagMetaEntry({{"drawing_id", "snapshot-key"}, {"plan_full_image", picture.toStdString()}, {"drawing_title", "Annex plan"}})})}}),
        reviewSnag("SG-005"),
    };
    QList<ProjectActionItem> all = snags;
    // Drawings are looked up in the second list, which mixes them with the snags themselves. Only
    // records from the first list are grouped.
    all << drawing("drawing-a", "DRG-A", "ground floor") << drawing("drawing-b", "DRG-B", "First floor");
    QStringList groups;
    QList<ClientSnagDrawingGroup> found = clientSnagDrawingGroups(snags, all);
    for (const ClientSnagDrawingGroup& group : found) {
        // The plan shows only for the group of SG-003, the one snag with a location. Having a
        // drawing picture is not enough, as SG-002 and SG-004 show.
        groups << group.title + ":" + referencesOf(group.records).join(",") + (clientSnagGroupShowsPlan(group) ? " plan" : "");
    }
    EXPECT_EQ(groups, (QStringList{"Annex plan:SG-004", "First floor:SG-002", "ground floor:SG-003 plan", "No drawing selected:SG-001,SG-005"}));
}

TEST(SnagReviewRules, headsADrawingGroupWithItsCounts) {
    const Json photos = Json::array({reviewPngUrl()});
    // One snag takes the singular wording. In the second case SG-001 has photos and is ready,
    // SG-002 is signed off, and SG-003 is neither, so it adds to the total alone and the other
    // counts need not sum to it.
    const struct {
        QList<ProjectActionItem> snags;
        const char* headline;
    } cases[] = {
        {{reviewSnag("SG-001")}, "1 snag | 0 ready | 0 signed off"},
        {{reviewSnag("SG-001", {{"client_journal", Json::array({snagMetaEntry({{"completion_photos", photos}})})}}),
          reviewSnag("SG-002", {{"client_status", "signed off"}}), reviewSnag("SG-003")},
         "3 snags | 1 ready | 1 signed off"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientSnagGroupHeadline(c.snags), QString::fromUtf8(c.headline));
    }
}

TEST(TradeReviewRules, offersEachTradeOnceByItsLowerCasedName) {
    // A blank owner_name falls back to owner_type with its outer spaces removed, which makes
    // SG-002 Electrical. The two plumbing snags give one option, and the all-trades value stands
    // ahead of the sorted names.
    const QList<ProjectActionItem> scope{
        reviewSnag("SG-001", {{"owner_name", "plumbing"}}),
        reviewSnag("SG-002", {{"owner_name", "  "}, {"owner_type", " Electrical "}}),
        reviewSnag("SG-003", {{"owner_name", "Decorating"}}),
        reviewSnag("SG-004", {{"owner_name", "plumbing"}}),
    };
    EXPECT_EQ(tradeFilterOptions(scope), (QStringList{"__all_trades__", "Decorating", "Electrical", "plumbing"}));
    // The filter resolves the trade the same way as the options do. If it read owner_name alone,
    // choosing Electrical would find nothing.
    EXPECT_EQ(referencesOf(tradeFilteredItems(scope, QStringLiteral("Electrical"))), (QStringList{"SG-002"}));
    EXPECT_EQ(tradeFilteredItems(scope, kAllTradesFilter).size(), 4);
    EXPECT_TRUE(tradeFilteredItems(scope, QStringLiteral("electrical")).isEmpty()) << "trade names compare exactly";
}

TEST(TradeReviewRules, removesOnlyAPhotoInsideTheListAndShowsOnlyDecodablePictures) {
    const QStringList three{"a", "b", "c"};
    EXPECT_EQ(withoutTradeCompletionPhoto(three, 1), (QStringList{"a", "c"}));
    // Index 3 equals the size of the list and is already outside it. Such an index, like a
    // negative one, returns the list unchanged.
    EXPECT_EQ(withoutTradeCompletionPhoto(three, 3), three);
    EXPECT_EQ(withoutTradeCompletionPhoto(three, -1), three);
    const QString photo = QString::fromStdString(reviewPngUrl());
    // The same picture appears twice on purpose: both copies are kept, because entries are told
    // apart by position and not by content.
    const QStringList entries{"project-media/snags/photo.jpg", photo, "data:image/png;base64,bm90IGEgcGljdHVyZQ==", photo};
    QList<qsizetype> shown;
    for (const DisplayableCompletionPhoto& entry : displayableCompletionPhotos(entries)) {
        // entryIndex is the position in the full list, hidden entries included. That is the index
        // withoutTradeCompletionPhoto expects; the position among the visible pictures (0 and 1
        // here) would remove the wrong entry.
        shown << entry.entryIndex;
    }
    EXPECT_EQ(shown, (QList<qsizetype>{1, 3}));
}

TEST(SnagReviewGeometry, switchesLayoutsAtTheirWidths) {
    // Each threshold belongs to the row layout. The widths are fractional, so 979.9 must not be
    // rounded up to 980.
    EXPECT_TRUE(clientSnagEvidenceGridIsRow(980));
    EXPECT_FALSE(clientSnagEvidenceGridIsRow(979.9));
    EXPECT_TRUE(clientSnagFullPlanIsRow(900));
    EXPECT_FALSE(clientSnagFullPlanIsRow(899.9));
    EXPECT_TRUE(tradeSnagFilterIsRow(720));
    EXPECT_FALSE(tradeSnagFilterIsRow(719.9));
    // At 700 the height is 34 percent of the width, 238. The same share would give 136 at 400 and
    // 408 at 1200, where the expected heights are 190 and 330 instead, so the inset stays usable
    // on narrow screens and moderate on wide ones.
    const struct {
        double width;
        double height;
    } insets[] = {{400, 190}, {700, 238}, {1200, 330}};
    for (const auto& inset : insets) {
        EXPECT_DOUBLE_EQ(clientSnagPlanInsetHeight(inset.width), inset.height) << inset.width;
    }
}

TEST(SnagReviewGeometry, fitsAPlanInsideItsCanvasAndPlacesMarkersOnThePicture) {
    // An aspect of 2 in a canvas of 600 by 260 is limited by height: 260 * 2 = 520 wide, with the
    // remaining 80 split into 40 on each side.
    const QRectF wide = clientSnagCanvasPictureRect(clientSnagPictureAspect(QSize(1000, 500)), QSizeF(600, 260));
    EXPECT_EQ(wide, QRectF(40, 0, 520, 260));
    // Fractions are measured on the picture, not the canvas: 40 + 0.5 * 520 = 300 and 0.5 * 260 =
    // 130. Taking 12 from each gives the top-left corner (288, 118).
    EXPECT_EQ(clientSnagCanvasMarkerTopLeft(QPointF(0.5, 0.5), wide), QPointF(288, 118));
    // A tall picture of aspect 1/3 fills the height of 300, is 100 wide, and starts at (600 - 100)
    // / 2 = 250.
    const QRectF tall = clientSnagCanvasPictureRect(clientSnagPictureAspect(QSize(300, 900)), QSizeF(600, 300));
    EXPECT_EQ(tall, QRectF(250, 0, 100, 300));
    // With no size, or with a height of zero that could not be divided by, the aspect falls back
    // to 16:9, so layout still gets a usable ratio.
    EXPECT_DOUBLE_EQ(clientSnagPictureAspect(std::nullopt), 16.0 / 9.0);
    EXPECT_DOUBLE_EQ(clientSnagPictureAspect(QSize(400, 0)), 16.0 / 9.0);
    // On the inset the fractions apply to the whole area and the offset is 15, not 12: 0.25 * 400
    // - 15 = 85 and 1 * 190 - 15 = 175. A snag on the lower edge keeps its marker centred there
    // and is not pushed inwards.
    EXPECT_EQ(clientSnagInsetMarkerTopLeft(QPointF(0.25, 1), QSizeF(400, 190)), QPointF(85, 175));
}

} // namespace CORVANE_UNIT_ID
} // namespace

namespace {
namespace CORVANE_UNIT_ID {

TEST(TradeReviewRules, updatesEverySnagOnceAndSendsTheWholeJournalWithAnExplicitPhotoList) {
    const std::string photo = reviewPngUrl();
    const Json heldTrade{{"type", "trade"}, {"status", "Trade update"}, {"comment", "Parts on order"}, {"created_at", "2026-05-01T08:00:00Z"}};
    // SG-001 starts closed with one trade entry, and SG-002 already has a completion photo and
    // comment. Together they cover adding a photo and taking the last one away.
    const QList<ProjectActionItem> scope{
        reviewSnag("SG-001", {{"status", "Closed"}, {"client_journal", Json::array({heldTrade})}}),
        reviewSnag("SG-002", {{"client_journal", Json::array({snagMetaEntry({{"completion_photos", Json::array({photo})}, {"completion_comment", "Fitted"}})})}}),
    };
    QHash<QString, TradeCompletionInput> inputs;
    // Inputs are keyed by snag id. The first has a blank comment with a photo. The second has no
    // comment and an empty list, which means its existing photo was removed.
    inputs.insert(scope[0].id, {QStringLiteral("  "), QStringList{QString::fromStdString(photo)}});
    inputs.insert(scope[1].id, {QString(), QStringList()});
    const DateTime time = DateTime::parse(QStringLiteral("2026-05-11T10:30:00Z")).value();
    // Without the journal flag only the held trade entry remains, giving 1. With it the new update
    // joins, giving 2. Photos and status change in both modes.
    const struct {
        bool addJournal;
        int tradeEntries;
    } cases[] = {{false, 1}, {true, 2}};
    for (const auto& c : cases) {
        const QList<ProjectActionItem> updated = tradeUpdatedRecords(scope, inputs, time, QStringLiteral(" Sparks "), QStringLiteral("Sam"), c.addJournal);
        ASSERT_EQ(updated.size(), 2);
        // Entries without a type read as empty and are not counted, so the snag-meta entry does
        // not affect the total.
        const auto trades = std::count_if(updated[0].clientJournal.cbegin(), updated[0].clientJournal.cend(),
                                          [](const Json& entry) { return entry.value("type", "") == "trade"; });
        EXPECT_EQ(trades, c.tradeEntries) << "the PDF's copies add no trade entry";
        // A trade update reopens the closed snag, whichever way the journal flag is set.
        EXPECT_EQ(updated[0].status, QStringLiteral("Open"));
        // The single entry is the snag-meta one. Clearing photos without a comment changes that
        // entry but adds no trade entry, even when the flag is set.
        EXPECT_EQ(updated[1].clientJournal.size(), 1) << "nothing to report on the second snag";
    }
    // Starts again from the untouched scope, so the entries added in the loop above do not pile up
    // here.
    const QList<ProjectActionItem> updated = tradeUpdatedRecords(scope, inputs, time, QStringLiteral("Sparks"), QStringLiteral("Sam"), true);
    const Json rows = tradeUpdateRows(updated);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["status"], "Open");
    const Json& sent = rows[0]["client_journal"];
    // The three entries are the held trade entry, the new trade entry and the snag-meta entry that
    // carries the photos, in that order.
    ASSERT_EQ(sent.size(), 3u) << sent.dump();
    EXPECT_EQ(sent[0], heldTrade) << "the backend knows the held entry by its time and does not add it again";
    // A comment of spaces counts as empty. Since a photo came with it, a standard sentence takes
    // its place.
    EXPECT_EQ(sent[1]["comment"], "Completion photos uploaded.");
    // The time is written in UTC with milliseconds, although the parsed text had none.
    EXPECT_EQ(sent[1]["created_at"], "2026-05-11T10:30:00.000Z");
    EXPECT_EQ(sent[2]["completion_photos"], Json::array({photo}));
    // The snag-meta entry is the last and only one on this row. Its comment survives below because
    // an empty input comment does not overwrite the stored one.
    const Json& removed = rows[1]["client_journal"].back();
    EXPECT_EQ(removed["completion_photos"], Json::array()) << "an empty list tells the backend the photos went";
    EXPECT_EQ(removed["completion_comment"], "Fitted");
}

} // namespace CORVANE_UNIT_ID
} // namespace
