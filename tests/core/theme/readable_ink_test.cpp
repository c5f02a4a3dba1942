/*
 * Checks that an accent laid on a wash of itself comes out with enough contrast and nearly its own
 * hue, and that an ink which already reads comes back unchanged.
 */
#include "core/theme/readable_ink.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Accents of the pills and badges, each on its pale wash and on the dark strips some stand on.
TEST(ReadableInk, anAccentOnItsOwnTintIsDeepenedOrLightenedUntilItReadsAndKeepsItsHue) {
    const QColor accents[] = {QColor(0x22, 0xC5, 0x5E), QColor(0xF5, 0x9E, 0x0B), QColor(0xEF, 0x44, 0x44),
                              QColor(0x6C, 0x63, 0xFF), QColor(0x08, 0x91, 0xB2)};
    for (const QColor& accent : accents) {
        for (const QColor& ground : {QColor(Qt::white), QColor(0x1E, 0x29, 0x3B)}) {
            // The ink is judged against the wash it will stand on, not the bare ground.
            const QColor wash = tintOver(accent, 0.14, ground);
            const QColor ink = readableInk(accent, wash);
            EXPECT_GE(inkContrast(ink, wash), 4.5)
                << accent.name().toStdString() << " on " << wash.name().toStdString();
            EXPECT_NEAR(ink.hslHueF(), accent.hslHueF(), 0.05) << accent.name().toStdString();
        }
    }
}

TEST(ReadableInk, anInkThatAlreadyReadsIsLeftAsItIs) {
    EXPECT_EQ(readableInk(QColor(0x11, 0x18, 0x27), Qt::white), QColor(0x11, 0x18, 0x27));
    // This red has a contrast of about 3.76 on white: enough for the 3.0 asked here, short of 4.5.
    EXPECT_EQ(readableInk(QColor(0xEF, 0x44, 0x44), Qt::white, 3.0), QColor(0xEF, 0x44, 0x44));
    EXPECT_NEAR(inkContrast(Qt::black, Qt::white), 21.0, 0.01);
    // Half black over the default white ground is 127.5, rounded up.
    EXPECT_EQ(tintOver(QColor(0, 0, 0), 0.5), QColor(128, 128, 128));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
