// The capture editors' photo rows with none, one and three photos, and their text fields.
#include "features/mobile/presentation/markup/mobile_snag_photo_row.h"

#include "core/input/photos/preparation/test_pictures.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Puts the content in a shown window of phone width. The layout makes the host the content's
// parent, so the caller owns only the returned host and must not delete the content itself.
QWidget* framed(QWidget* content) {
    auto* host = new QWidget();
    host->setObjectName(QStringLiteral("rowHost"));
    host->setStyleSheet(QStringLiteral("QWidget#rowHost { background: #0B1228; }"));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(content);
    // The extra 32 is the top and bottom margin of 16 each, which leaves the content its preferred
    // height and a width of 358.
    host->resize(390, content->sizeHint().height() + 32);
    host->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host));
    QApplication::processEvents();
    return host;
}

TEST(MobileSnagPhotoRowTest, rowsNameTheirPhotosAndOfferTheirActions) {
    QStringList photos;
    for (int n = 0; n < 3; ++n) {
        // Widths of 200, 240 and 280 make the three pictures differ from one another.
        photos << corvane::testing::dataUrl(corvane::testing::markedJpeg(200 + 40 * n, 150), "jpeg");
    }
    struct Case {
        const char* name;
        QStringList images;
        bool sketch;
        const char* header;
        const char* button;
    };
    // The header gains a count only when photos are attached, and the button's word changes from
    // Add to Edit or More with the row's content.
    const Case cases[] = {
        {"mobile-photo-row-empty", {}, false, "Snag photo", "Add"},
        {"mobile-photo-row-one", photos.mid(0, 1), true, "Snagging sketch - 1 attached", "Edit"},
        {"mobile-photo-row-three", photos, false, "Snag photo - 3 attached", "More"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int added = 0;
        QList<int> removed;
        QList<int> markedUp;
        // The callbacks write to locals by reference. Those are declared before the host, so they
        // are destroyed after the row that holds the callbacks.
        MobileSnagPhotoRow::Actions actions{[&] { ++added; }, [&](int index) { removed << index; },
                                            [&](int index) { markedUp << index; }};
        const QString label = c.sketch ? QStringLiteral("Snagging sketch") : QStringLiteral("Snag photo");
        // A plain pointer, because framed hands the row over to the host on the next line.
        auto* row = new MobileSnagPhotoRow(label, c.images, actions, c.sketch);
        std::unique_ptr<QWidget> host(framed(row));
        EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("photoRowHeader"))->text(), QString::fromLatin1(c.header));
        auto* add = row->findChild<QToolButton*>(QStringLiteral("photoRowAdd"));
        // Only the ending is compared, so text in front of the word doesn't matter.
        EXPECT_TRUE(add->text().endsWith(QString::fromLatin1(c.button)));
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(added, 1);
        // Object names and tooltips count from 1 while the callbacks report indexes from 0:
        // clicking photoRowRemove-1 must append 0.
        for (int n = 1; n <= c.images.size(); ++n) {
            auto* remove = row->findChild<QToolButton*>(QStringLiteral("photoRowRemove-%1").arg(n));
            auto* markUp = row->findChild<QToolButton*>(QStringLiteral("photoRowMarkUp-%1").arg(n));
            ASSERT_TRUE(remove && markUp);
            EXPECT_EQ(remove->toolTip(), QStringLiteral("Remove %1 %2").arg(label).arg(n));
            EXPECT_EQ(markUp->toolTip(), QStringLiteral("Mark up %1 %2").arg(label).arg(n));
            EXPECT_EQ(row->findChild<QWidget*>(QStringLiteral("photoRowThumbnail-%1").arg(n))->size(), QSize(84, 84));
            // Removing only reports the index and the row keeps its thumbnails, so the mark-up
            // button found above can still be clicked and later numbers don't shift.
            QTest::mouseClick(remove, Qt::LeftButton);
            QTest::mouseClick(markUp, Qt::LeftButton);
        }
        // With three photos this is 0, 1, 2 in click order; with none it is empty, which also
        // proves that no callback fired on its own.
        QList<int> expected;
        for (int n = 0; n < c.images.size(); ++n) {
            expected << n;
        }
        EXPECT_EQ(removed, expected);
        EXPECT_EQ(markedUp, expected);
        corvane::testing::saveScreenshot(host.get(), QString::fromLatin1(c.name));
    }
}

// Built with just a label, the field is a single line edit with the text keyboard. Passing line
// counts switches it to a text edit with the multiline keyboard.
TEST(MobileSnagPhotoRowTest, textFieldsHintTheirLabelAndGrowWhenAllowedMoreLines) {
    MobileSnagTextField single(QStringLiteral("Snag title"));
    ASSERT_TRUE(single.lineEdit());
    EXPECT_EQ(single.lineEdit()->placeholderText(), QStringLiteral("Snag title"));
    EXPECT_EQ(single.keyboard(), MobileTextField::Keyboard::Text);
    MobileSnagTextField multi(QStringLiteral("Description"), 4, 2);
    EXPECT_EQ(multi.keyboard(), MobileTextField::Keyboard::Multiline);
    EXPECT_TRUE(multi.textEdit());
    EXPECT_TRUE(single.findChild<QToolButton*>()) << "a voice input button";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
