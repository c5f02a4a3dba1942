// A snag's plan inset is made off the UI thread, and comes back as the inset made in place would.
#include "features/mobile/data/mobile_plan_snapshot_worker.h"

#include "core/async/completion.h"
#include "features/mobile/domain/mobile_plan_snapshot.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "support/wait_for.h"

#include <QBuffer>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Makes a snag's plan inset through the asynchronous path and compares it with the one made
// directly from the same snag, drawing and time. A hook records which thread did the work, and the
// test waits for the completion to settle before reading anything.
QString workerPlanPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

TEST(MobilePlanSnapshotWorker, theInsetIsMadeOnAWorkerThreadAndMatchesTheInPlaceOne) {
    actions::ProjectActionItem drawing;
    drawing.id = QStringLiteral("dwg-1");
    drawing.reference = QStringLiteral("DRG-001");
    drawing.title = QStringLiteral("Ground");
    drawing.category = QStringLiteral("Project drawing");
    drawing.photoUrls = {workerPlanPng(1600, 1131)};
    actions::ProjectActionItem snag;
    snag.id = QStringLiteral("s1");
    snag.category = QStringLiteral("Snag");
    // The snag points to its drawing by reference, not by id, so this must equal the drawing's
    // reference above.
    snag.linkedCommercialReference = QStringLiteral("DRG-001");
    snag.clientJournal = {
        Json{{"type", "snag-meta"}, {"list_title", "Level 1"}, {"location_x", 0.3}, {"location_y", 0.6}}};
    const DateTime now = DateTime::parse(QStringLiteral("2025-05-12T09:00:00Z")).value();

    // Atomic because the hook writes it on another thread. Null means the hook never ran, which is
    // checked before the thread ids are compared.
    std::atomic<Qt::HANDLE> insetThread{nullptr};
    setMobilePlanSnapshotThreadHook([&] { insetThread = QThread::currentThreadId(); });
    Completion<actions::ProjectActionItem> filled;
    detail::settleFrom(mobileSnagWithPlanSnapshotOffThread(snag, {drawing}, now), filled);
    ASSERT_TRUE(testing::waitFor([&] { return filled.isSettled(); }, 20000));
    setMobilePlanSnapshotThreadHook({});
    ASSERT_NE(insetThread.load(), nullptr);
    EXPECT_NE(insetThread.load(), QThread::currentThreadId());
    const MobileSnagMeta meta = snagMetaFor(filled.get());
    // Checked first, since two missing images would also compare equal.
    ASSERT_TRUE(meta.planImage);
    EXPECT_EQ(meta.planImage, snagMetaFor(mobileSnagWithPlanSnapshot(snag, {drawing}, now)).planImage);
    EXPECT_EQ(filled.get().updatedAt, now);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
