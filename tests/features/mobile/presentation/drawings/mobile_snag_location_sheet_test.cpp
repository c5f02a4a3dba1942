// Marking a snag's place on a plan: the plan prepared off the UI thread, a tap placing the pin
// at fractions of the image, and a plan that cannot be read.
#include "features/mobile/presentation/drawings/mobile_snag_location_sheet.h"

#include "core/async/completion.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QBuffer>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;

// The address goes in as the record's single photo, so the same helper serves an inline data URL
// and a path that yields no image.
MobileSnagDrawing locationDrawing(const QString& image) {
    actions::ProjectActionItem record;
    record.id = QStringLiteral("dwg-1");
    record.title = QStringLiteral("Ground");
    record.photoUrls = {image};
    return MobileSnagDrawing{record};
}

// Encodes a plain PNG in memory and returns it as a data URL, so the plan needs no file or
// network. The width and height matter to the caller, because their ratio decides the height
// expected of the plan area.
QString planUrl(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF6, 0xFA));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

class LocationSheet : public ::testing::Test {
protected:
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Completion<std::optional<QPointF>> chosen;

    // Shows the window, forwards the sheet's eventual answer into chosen, then polls until the
    // sheet exists under the window. Returns null if it never appears, so callers assert the
    // result before using it.
    MobileSnagLocationSheet* open(const QString& image, std::optional<QPointF> at = std::nullopt) {
        window->resize(420, 820);
        window->show();
        detail::settleFrom(showMobileSnagLocationSheet(window.get(), locationDrawing(image), at), chosen);
        MobileSnagLocationSheet* sheet = nullptr;
        waitFor([&] { return (sheet = window->window()->findChild<MobileSnagLocationSheet*>()) != nullptr; });
        return sheet;
    }
    // The hook set by a test captures that test's locals by reference, so it must be emptied
    // before the next test prepares a plan.
    void TearDown() override { setMobileLocationPlanThreadHook({}); }
};

TEST_F(LocationSheet, aTapPlacesThePinAtFractionsOfThePlanAndUseLocationReturnsIt) {
    // Atomic because the hook writes it on the preparing thread while the test reads it on the UI
    // thread.
    std::atomic<Qt::HANDLE> preparedOn{nullptr};
    setMobileLocationPlanThreadHook([&] { preparedOn = QThread::currentThreadId(); });
    MobileSnagLocationSheet* sheet = open(planUrl(1600, 1000));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->useButton()->isEnabled());
    // A quick preparation may already have replaced the loading state, so the picture is taken if
    // it is still there and its absence is no failure.
    if (sheet->findChild<QWidget*>(QStringLiteral("mobileLocationPlanLoading"))) {
        corvane::testing::saveScreenshot(sheet->window(), QStringLiteral("mobile-location-loading"));
    }
    MobileSnagPlanArea* area = nullptr;
    // Waits for the plan's final layout. 1600 by 1000 gives the ratio 1.6: a width of 400 asks for
    // a height of 250, while 320 would ask for 200 and is raised to 220. One pixel is allowed for
    // rounding to whole pixels.
    ASSERT_TRUE(waitFor([&] {
        area = sheet->findChild<MobileSnagPlanArea*>();
        return area && area->isVisible() && area->width() > 0 &&
               std::abs(area->height() - std::clamp(area->width() / 1.6, 220.0, 560.0)) <= 1.0;
    }));
    EXPECT_NE(preparedOn.load(), nullptr);
    EXPECT_NE(preparedOn.load(), QThread::currentThreadId());
    EXPECT_GE(area->height(), 220);
    EXPECT_LE(area->height(), 560);
    EXPECT_NEAR(area->height(), std::clamp(area->width() / 1.6, 220.0, 560.0), 1.0);

    QTest::qWait(100); // the sheet is placed again for the plan
    // Different fractions on the two axes, so swapped coordinates would fail. Integer division
    // cuts the position, for example 390 / 4 gives 97, which is why the expected fraction is
    // computed from the tap and not taken as 0.25.
    const QPoint tap(area->width() / 4, area->height() * 3 / 4);
    QTest::mouseClick(area, Qt::LeftButton, {}, tap);
    ASSERT_TRUE(area->location());
    EXPECT_NEAR(area->location()->x(), double(tap.x()) / area->width(), 1e-9);
    EXPECT_NEAR(area->location()->y(), double(tap.y()) / area->height(), 1e-9);
    EXPECT_TRUE(sheet->useButton()->isEnabled());
    auto* marker = area->findChild<QWidget*>(QStringLiteral("snagMarker"));
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_LE((marker->geometry().center() - tap).manhattanLength(), 2) << "the pin is centred on the tap";
    QTest::qWait(100);
    corvane::testing::saveScreenshot(sheet->window(), QStringLiteral("mobile-location-marked"));

    // Copied before the click, so that the comparison does not depend on the plan area outliving
    // the sheet's closing.
    const QPointF placed = *area->location();
    QTest::mouseClick(sheet->useButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return chosen.isSettled(); }));
    ASSERT_TRUE(chosen.get());
    EXPECT_EQ(*chosen.get(), placed);
}

TEST_F(LocationSheet, aPlanThatGivesNoBytesShowsABrokenImageAndAnExistingPlaceEnablesUse) {
    MobileSnagLocationSheet* sheet = open(QStringLiteral("project-photos/unknown.png"), QPointF(0.4, 0.6));
    ASSERT_NE(sheet, nullptr);
    // Checked before the image has been waited for: the button depends on there being a place, not
    // on a readable plan.
    EXPECT_TRUE(sheet->useButton()->isEnabled()) << "an existing place can be kept";
    QWidget* broken = nullptr;
    ASSERT_TRUE(waitFor([&] { return (broken = sheet->findChild<QWidget*>(QStringLiteral("mobileLocationPlanBroken"))) != nullptr; }));
    EXPECT_EQ(broken->height(), 240);
    QTest::qWait(100);
    corvane::testing::saveScreenshot(sheet->window(), QStringLiteral("mobile-location-broken"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::mobile
