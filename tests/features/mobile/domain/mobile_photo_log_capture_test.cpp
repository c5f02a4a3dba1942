// The suggested name of a new visit, the label a capture names its visit by, and the closing
// message of a batch.
#include "features/mobile/domain/mobile_photo_log_capture.h"
#include "support/record_ids.h"

#include <QSet>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// Checks the texts and records of a photo log visit: the suggested name of the next visit, the
// short label taken from a report title, the message after a batch, and the record built for each
// photo. The batch test works as a caller has to, adding each new record to the list before it
// builds the next, because references are numbered from that list. The records of a batch share
// one session tag and one visit tag but have their own ids and times.
ProjectActionItem titled(const char* title, const char* category, QStringList tags = {}) {
    ProjectActionItem item;
    item.title = QString::fromLatin1(title);
    item.category = QString::fromLatin1(category);
    item.tags = tags;
    return item;
}

TEST(MobilePhotoLogCapture, suggestedNameFollowsTheHighestWeek) {
    const QStringList report{QStringLiteral("site-report")};
    const QStringList photoLog{QStringLiteral("mobile"), QStringLiteral("photo-log")};
    // The name is both the expected suggestion and the label printed when a case fails.
    struct Case {
        QList<ProjectActionItem> records;
        const char* name;
    };
    // The suggestion is the highest week found plus one, so week 7 gives Week 8 even when a report
    // without a week stands beside it. Site meeting reports count whatever the case of their
    // category, and so do photo log records. If no week is found the count starts at 1.
    const Case cases[] = {
        {{}, "Week 1"},
        {{titled("Week 2 - Site visit - 01/05/2025", "Site meeting report", report)}, "Week 3"},
        {{titled("Week 7 - Progress", "SITE MEETING REPORT"), titled("Roof check", "Site meeting report", report)}, "Week 8"},
        {{titled("Week 9 photos", "Photo evidence", photoLog)}, "Week 10"},
        {{titled("Week 12 snag", "Snag")}, "Week 1"},  // other records do not count
        {{titled("Roof check", "Site meeting report", report)}, "Week 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(suggestMobilePhotoLogName(c.records), QString::fromLatin1(c.name)) << c.name;
    }
}

TEST(MobilePhotoLogCapture, visitLabelAndResultTexts) {
    // A title that begins with a week is cut down to that week. Any other title is kept whole,
    // including its date.
    EXPECT_EQ(mobilePhotoLogVisitLabel(titled("Week 3 - Site visit - 12/05/2025", "Site meeting report")), QStringLiteral("Week 3"));
    EXPECT_EQ(mobilePhotoLogVisitLabel(titled("Roof check - Site visit - 12/05/2025", "Site meeting report")),
              QStringLiteral("Roof check - Site visit - 12/05/2025"));
    struct Case {
        int saved, total;
        const char* text;
    };
    // The short form is used only when every photo was saved. Otherwise the second sentence gives
    // the difference, for example 3 - 2 = 1, and that form also covers a batch in which nothing
    // was saved.
    const Case cases[] = {
        {1, 1, "1 photo saved to Week 4."},
        {3, 3, "3 photos saved to Week 4."},
        {2, 3, "2 of 3 photos saved to Week 4. 1 could not be uploaded; please try those again."},
        {0, 2, "0 of 2 photos saved to Week 4. 2 could not be uploaded; please try those again."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobilePhotoLogResultText(c.saved, c.total, QStringLiteral("Week 4")), QString::fromLatin1(c.text));
    }
}

TEST(MobilePhotoLogCapture, threeRecordsForWeekFourAfterPhSeven) {
    // The site manager is left unset on purpose, so that owner and company have to come from the
    // project manager.
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.workspaceId = QStringLiteral("w1");
    project.projectManagerName = QStringLiteral("Pat Manager");
    QList<ProjectActionItem> numbered;
    for (int n = 1; n <= 7; ++n) {
        ProjectActionItem photo = titled("Week 1", "Photo evidence");
        // Pads the number to three digits with zeros, so the list holds PH-001 to PH-007.
        photo.reference = QStringLiteral("PH-%1").arg(n, 3, 10, QLatin1Char('0'));
        numbered << photo;
    }
    // The fraction is given in microseconds because the records of a batch are only one
    // microsecond apart.
    const DateTime capture = DateTime::parse(QStringLiteral("2025-05-12T10:20:30.000100")).value();
    // One note for each photo: one to be trimmed, one of spaces only and one that is null.
    const QStringList notes{QStringLiteral(" lintel "), QStringLiteral("   "), QString()};
    QList<ProjectActionItem> saved;
    for (int k = 0; k < 3; ++k) {
        const ProjectActionItem record = buildMobilePhotoLogRecord(project, numbered, QStringLiteral("Week 4"),
                                                                   QStringLiteral("data:image/jpeg;base64,AA%1").arg(k), notes[k], k,
                                                                   3, capture, QStringLiteral("visit-9"));
        // Needed before the next round: without it, each photo would be numbered from the same
        // seven records and all three would get PH-008.
        numbered << record;
        saved << record;
    }
    // The tag uses the capture time itself, not the shifted time of each record, so it is the same
    // for the whole batch and ties the photos together.
    const QString session = QStringLiteral("photo-session:") + QString::number(capture.microsecondsSinceEpoch());
    for (int k = 0; k < 3; ++k) {
        const ProjectActionItem& record = saved[k];
        EXPECT_EQ(record.reference, QStringLiteral("PH-%1").arg(8 + k, 3, 10, QLatin1Char('0')));
        EXPECT_TRUE(corvane::testing::isPrefixedUuid(record.id, QStringLiteral("mobile-photo-log-"))) << record.id.toStdString();
        // The index is added as microseconds, which keeps the photos in the order they were taken:
        // .000100, .000101, .000102.
        EXPECT_EQ(record.createdAt.microsecondsSinceEpoch(), capture.microsecondsSinceEpoch() + k);
        EXPECT_EQ(record.raisedAt, record.createdAt);
        EXPECT_EQ(record.details, QStringLiteral("Site photo %1 of 3 logged.").arg(k + 1));
        EXPECT_EQ(record.tags, (QStringList{QStringLiteral("mobile"), QStringLiteral("photo-log"), session, QStringLiteral("site-report:visit-9")}));
        EXPECT_EQ(record.title, QStringLiteral("Week 4"));
        EXPECT_EQ(record.status, QStringLiteral("Closed"));
        EXPECT_EQ(record.source, QStringLiteral("Mobile photo log"));
        EXPECT_EQ(record.ownerName, QStringLiteral("Pat Manager")) << "no site manager: the project manager";
        EXPECT_EQ(record.ownerCompany, QStringLiteral("Pat Manager"));
        EXPECT_EQ(record.photoUrls.size(), 1);
        EXPECT_TRUE(record.clientJournal.isEmpty());
    }
    // Each photo, and a second batch logged at the same moment, is a record of its own.
    const ProjectActionItem sameMoment = buildMobilePhotoLogRecord(project, numbered, QStringLiteral("Week 4"), QStringLiteral("y"),
                                                                   {}, 0, 3, capture, QStringLiteral("visit-9"));
    // A set drops equal values, so a size of 4 proves that all four ids differ, even though the
    // last record has the same index and capture time as the first.
    EXPECT_EQ((QSet<QString>{saved[0].id, saved[1].id, saved[2].id, sameMoment.id}.size()), 4);
    EXPECT_EQ(saved[0].evidenceNote, QStringLiteral("Photo 1: lintel"));
    EXPECT_EQ(saved[1].evidenceNote, std::nullopt) << "a whitespace note is no note";
    EXPECT_EQ(saved[2].evidenceNote, std::nullopt);
    // For a batch of one the details leave out the "1 of 1" count, and an empty list starts the
    // numbering at PH-001.
    const ProjectActionItem single = buildMobilePhotoLogRecord(project, {}, QStringLiteral("Week 4"), QStringLiteral("x"), {}, 0, 1,
                                                               capture, QStringLiteral("visit-9"));
    EXPECT_EQ(single.details, QStringLiteral("Site photo logged."));
    EXPECT_EQ(single.reference, QStringLiteral("PH-001"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
