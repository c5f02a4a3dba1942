// The suggested name of a new visit, the label a capture names its visit by, and the closing
// message of a batch.
#include "features/mobile/domain/mobile_photo_log_capture.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {

using actions::ProjectActionItem;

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
    struct Case {
        QList<ProjectActionItem> records;
        const char* name;
    };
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
    EXPECT_EQ(mobilePhotoLogVisitLabel(titled("Week 3 - Site visit - 12/05/2025", "Site meeting report")), QStringLiteral("Week 3"));
    EXPECT_EQ(mobilePhotoLogVisitLabel(titled("Roof check - Site visit - 12/05/2025", "Site meeting report")),
              QStringLiteral("Roof check - Site visit - 12/05/2025"));
    struct Case {
        int saved, total;
        const char* text;
    };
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

} // namespace
} // namespace corvane::mobile
