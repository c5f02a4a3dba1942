// Changing one photo of a record: where a marked-up copy goes and how the other photos' notes
// follow a deleted photo.
#include "features/mobile/domain/mobile_photo_detail.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

TEST(MobilePhotoDetail, replacementGoesToTheFirstEqualPhotoElseTheNumber) {
    const QStringList photos{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")};
    struct Case {
        const char* photo;
        int number;
        std::optional<int> position;
    };
    const Case cases[] = {
        {"b", 2, 1},
        {"a", 3, 0},          // the same photo twice: the first place that holds it
        {"gone", 3, 2},       // no longer in the list: by its number
        {"gone", 1, 0},
        {"gone", 4, std::nullopt},
        {"gone", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobilePhotoReplacementPosition(photos, QString::fromLatin1(c.photo), c.number), c.position)
            << c.photo << " " << c.number;
    }
    EXPECT_EQ(mobilePhotoReplacementPosition({}, QStringLiteral("a"), 1), std::nullopt);
}

TEST(MobilePhotoDetail, laterNotesMoveDownWithTheirPhotosAfterADelete) {
    struct Case {
        const char* notes;
        int number;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"Photo 1: crack\nPhoto 2: lintel\nPhoto 3: sill", 2, 3, "Photo 1: crack\nPhoto 2: sill"},
        {"Photo 1: crack\nPhoto 2: lintel\nPhoto 3: sill", 1, 3, "Photo 1: lintel\nPhoto 2: sill"},
        {"Photo 1: crack\nPhoto 2: lintel\nPhoto 3: sill", 3, 3, "Photo 1: crack\nPhoto 2: lintel"},
        {"Photo 1: crack\nPhoto 3: sill", 2, 3, "Photo 1: crack\nPhoto 2: sill"},
        {"Seen from the scaffold\nPhoto 2: lintel", 1, 2, "Seen from the scaffold\nPhoto 1: lintel"},
        {"Only free text", 1, 2, "Only free text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobilePhotoNotesAfterDelete(QString::fromLatin1(c.notes), c.number, c.count), QString::fromLatin1(c.expected))
            << c.notes;
    }
    EXPECT_EQ(mobilePhotoNotesAfterDelete(std::nullopt, 1, 1), QString());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
