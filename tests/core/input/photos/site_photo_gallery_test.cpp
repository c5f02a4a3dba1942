/*
 * Opens the photo gallery over a real window, pages through it by its buttons and reads its
 * labels; a second group checks which image sources load. The gallery is a task that stays
 * unfinished while its dialog shows, so the fixture keeps that task and finds the dialog by its
 * object name. Each opened gallery has to be closed, its task run to the end and the stored task
 * cleared before the next one opens. TearDown does the closing and running, and tests that open
 * several galleries call it themselves.
 */
#include "core/input/photos/site_photo_gallery.h"
#include "core/input/photos/site_photo_image.h"

#include "core/async/run_to_completion.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// A data URL holds the picture itself, so these photos need no file or network.
QString pngDataUrl(QColor colour) {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

class SitePhotoGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(900, 700);
        window.show();
    }

    // Opens the gallery and hands back the dialog while it is showing.
    QDialog* open(QStringList photos, int initialIndex) {
        // The task runs up to its first suspension as soon as it is called, so the dialog can be
        // looked up on the next line. Keeping the task in pending leaves it alive while the test
        // works with the dialog.
        pending.emplace(showSitePhotoGallery(&window, std::move(photos), initialIndex));
        return window.findChild<QDialog*>(QStringLiteral("sitePhotoGallery"));
    }
    QString heading(QDialog* gallery) { return gallery->findChild<QLabel*>(QStringLiteral("galleryHeading"))->text(); }

    // The order matters: the click closes the dialog, which lets the task finish, and only then is
    // the task waited for. Waiting with the dialog still open would not return.
    void TearDown() override {
        if (auto* gallery = window.findChild<QDialog*>(QStringLiteral("sitePhotoGallery"))) {
            QTest::mouseClick(gallery->findChild<QToolButton*>(QStringLiteral("closePhotosButton")), Qt::LeftButton);
        }
        if (pending) {
            // Moving out of the optional doesn't empty it. A test that finishes the task itself
            // must call pending.reset(), or this line would run a moved-from task.
            async::runToCompletion(std::move(*pending));
        }
        // Dialogs set for deferred deletion are destroyed now, so the next lookup by name can't
        // find the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget window;
    std::optional<QCoro::Task<void>> pending;
    QStringList three{pngDataUrl(Qt::red), pngDataUrl(Qt::green), pngDataUrl(Qt::blue)};
};

TEST_F(SitePhotoGalleryTest, theStartingPageIsClampedToTheList) {
    struct Case {
        int initialIndex;
        QString heading;
    };
    // Index 9 in a list of three opens the last photo and -1 opens the first.
    for (const auto& c : {Case{9, QStringLiteral("Photos 3 of 3")}, Case{-1, QStringLiteral("Photos 1 of 3")}}) {
        QDialog* gallery = open(three, c.initialIndex);
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(heading(gallery), c.heading);
        TearDown();
        pending.reset();
    }
}

TEST_F(SitePhotoGalleryTest, theFooterPagesThroughThePhotosAndCloses) {
    QDialog* gallery = open(three, 0);
    ASSERT_NE(gallery, nullptr);
    auto* previous = gallery->findChild<QToolButton*>(QStringLiteral("previousPhotoButton"));
    auto* next = gallery->findChild<QToolButton*>(QStringLiteral("nextPhotoButton"));
    auto* position = gallery->findChild<QLabel*>(QStringLiteral("galleryPosition"));
    EXPECT_FALSE(previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(position->text(), QStringLiteral("3 / 3"));
    EXPECT_EQ(heading(gallery), QStringLiteral("Photos 3 of 3"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_EQ(gallery->findChild<QLabel*>(QStringLiteral("galleryHint"))->text(),
              QStringLiteral("Swipe for more photos. Pinch to zoom."));
    QTest::mouseClick(gallery->findChild<QToolButton*>(QStringLiteral("closePhotosButton")), Qt::LeftButton);
    // Finishing the task proves that the close button ends the gallery. The reset keeps TearDown
    // from running it a second time.
    async::runToCompletion(std::move(*pending));
    pending.reset();
}

TEST_F(SitePhotoGalleryTest, onePhotoHasNoFooterAndAnEmptyListOpensNothing) {
    QDialog* gallery = open({three.front()}, 0);
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->findChild<QToolButton*>(QStringLiteral("nextPhotoButton")), nullptr);
    EXPECT_EQ(heading(gallery), QStringLiteral("Photos 1 of 1"));
    TearDown();
    pending.reset();
    // Runs to the end with no click, so an empty list must finish by itself; a dialog opened here
    // would leave the call waiting.
    async::runToCompletion(showSitePhotoGallery(&window, {}));
    EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("sitePhotoGallery")), nullptr);
}

TEST(SitePhotoImageTest, onlyImageDataAndHttpsAddressesAreShown) {
    struct Case {
        const char* name;
        QString source;
        bool broken;
    };
    // An address is broken if its scheme isn't accepted or if loading it fails; the damaged data
    // and the unreachable https address pass the scheme check and fail later.
    const Case cases[] = {
        {"image data", pngDataUrl(Qt::red), false},
        {"damaged image data", QStringLiteral("data:image/png;base64,AAAA"), true},
        {"storage reference", QStringLiteral("storage://project-media/a.jpg"), true},
        {"ftp address", QStringLiteral("ftp://example.com/a.jpg"), true},
        {"plain http address", QStringLiteral("http://example.com/a.jpg"), true},
        {"unreachable https address", QStringLiteral("https://127.0.0.1:1/a.jpg"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SitePhotoImage image(c.source);
        // The spy is attached after construction, and wait() counts only signals sent while it
        // waits. Sources refused outright must therefore also report from the event loop, not from
        // the constructor.
        QSignalSpy settled(&image, &SitePhotoImage::settled);
        ASSERT_TRUE(settled.wait(10000));
        EXPECT_EQ(image.isBroken(), c.broken);
        // The two must agree: a broken image holds no picture, and one that isn't broken holds
        // one.
        EXPECT_EQ(image.image().isNull(), c.broken);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
