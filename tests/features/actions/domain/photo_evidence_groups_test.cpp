/*
 * Builds records from JSON text, gathers their photos into one group per day for the gallery, and
 * turns a group back into records as an export would. The day is the local date of created_at, so
 * the main test fixes the time zone before it reads any record. Only inline images count, and
 * drawings are left out.
 */
#include "features/actions/domain/photo_evidence_groups.h"

#include "qt_printers.h"
#include "support/zone_scope.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// extra is spliced in just before the closing brace, so it must be empty or start with a comma.
// raised_at is fixed on 2 January, which would show up as a wrong group date if grouping ever used
// it.
ProjectActionItem photoRecord(const char* id, const char* createdAt, const QStringList& photos, const char* extra = "") {
    Json fields = json::parse(QStringLiteral(R"({"id":"%1","created_at":"%2","raised_at":"2026-01-02"%3})")
                                  .arg(QLatin1String(id), QLatin1String(createdAt), QLatin1String(extra)));
    Json list = Json::array();
    for (const QString& photo : photos) {
        list.push_back(json::fromText(photo));
    }
    fields["photo_urls"] = list;
    return testRecord(json::dump(fields).toUtf8().constData());
}

const QString kPhotoA = QStringLiteral("data:image/png;base64,QQ==");
const QString kPhotoB = QStringLiteral("data:image/png;base64,Qg==");

TEST(PhotoEvidenceGroups, groupByLocalCreationDayNewestFirst) {
    // Must be in place before grouping: 23:30 UTC on 31 May is 00:30 on 1 June in London, and
    // another zone could give another day.
    const corvane::testing::ZoneScope zone("Europe/London");
    const QList<ProjectActionItem> records = {
        // Raised on 2 January, created on 10 March: shown under 10 March.
        photoRecord("late", "2026-03-10T18:00:00Z", {kPhotoB, QStringLiteral("media://stored"), QStringLiteral("  ") + kPhotoA}),
        photoRecord("early", "2026-03-10T07:00:00Z", {kPhotoA}),
        // After midnight in London (summer time) though still 31 May in UTC.
        photoRecord("summer", "2026-05-31T23:30:00Z", {kPhotoA}),
        photoRecord("drawing", "2026-03-10T09:00:00Z", {kPhotoA}, R"(,"category":"Project drawing")"),
        photoRecord("survey-drawing", "2026-03-10T09:00:00Z", {kPhotoA}, R"(,"tags":["site-survey-drawing"])"),
        photoRecord("stored", "2026-04-01T09:00:00Z", {QStringLiteral("media://only")}),
    };
    const QList<PhotoEvidenceGroup> groups = photoEvidenceGroups(records);
    // Stops the test here on a wrong count, since groups[0] and groups[1] are indexed below.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].date, QDate(2026, 6, 1));
    EXPECT_EQ(groups[1].date, QDate(2026, 3, 10));
    QStringList order;
    for (const PhotoEvidenceItem& photo : groups[1].items) {
        // position is the index in the record's own photo list, with skipped entries counted:
        // "late" gives 0 and 2 because its stored reference holds 1. Within the day, 07:00 comes
        // before 18:00 although "late" is listed first.
        order << photo.item.id + QLatin1Char('#') + QString::number(photo.position);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("early#0"), QStringLiteral("late#0"), QStringLiteral("late#2")}));
    // Leading blanks are trimmed for the gallery.
    EXPECT_EQ(groups[1].items[2].photo, kPhotoA);

    QStringList exported;
    // "late" has two photos in this group but is exported once.
    for (const ProjectActionItem& record : photoEvidenceGroupRecords(groups[1])) {
        exported << record.id;
    }
    EXPECT_EQ(exported, (QStringList{QStringLiteral("early"), QStringLiteral("late")}));
    EXPECT_EQ(photoEvidenceCountText(1), QStringLiteral("1 photo"));
    EXPECT_EQ(photoEvidenceCountText(3), QStringLiteral("3 photos"));
}

TEST(PhotoEvidenceGroups, storedReferencesAloneGiveNoDays) {
    EXPECT_TRUE(photoEvidenceGroups({photoRecord("r", "2026-03-10T09:00:00Z", {QStringLiteral("media://a"), QStringLiteral("x")})}).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
