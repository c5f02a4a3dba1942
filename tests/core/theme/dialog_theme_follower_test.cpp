// Dialogs and snack bars opened from a themed screen that sits, as the application does, inside
// a host window of no theme.
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"

#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// The host's plain main window around the application's dark frame.
struct HostedScreen {
    // The theme is applied to the screen alone; the host around it stays plain. setCentralWidget
    // gives the screen to the host, which then deletes it.
    QMainWindow host;
    QWidget* screen = new QWidget;

    explicit HostedScreen(ThemeBrightness brightness = ThemeBrightness::Dark, QSize size = QSize(960, 640)) {
        CorvaneTheme::apply(screen, brightness == ThemeBrightness::Dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        auto* layout = new QVBoxLayout(screen);
        layout->addWidget(new QLabel(QStringLiteral("Team Access"), screen));
        host.setCentralWidget(screen);
        host.resize(size);
        host.show();
        // ASSERT macros return from the function and cannot be used in a constructor, so a failure
        // here is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
};

// Mixes labels, a check box, a list and a button, so that the theme has to reach several kinds of
// widget. The dialog belongs to its parent.
QDialog* messageDialog(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("removeDialog"));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(QStringLiteral("Remove team member?"), dialog));
    layout->addWidget(new QLabel(QStringLiteral("Uma will be removed from this company workspace."), dialog));
    layout->addWidget(new QCheckBox(QStringLiteral("Also request deletion of the company workspace"), dialog));
    auto* list = new QListWidget(dialog);
    list->addItems({QStringLiteral("Company and team setup"), QStringLiteral("Creating your first project")});
    layout->addWidget(list);
    layout->addWidget(new QPushButton(QStringLiteral("Remove"), dialog));
    return dialog;
}

// In the third case the parent is the plain host window, so the theme cannot come down from the
// parent; the dialog must still turn out dark like the screen inside that window.
TEST(DialogTheme, aDialogTakesTheThemeOfTheScreenThatOpenedItAndItsTextsAreReadable) {
    struct Case {
        const char* name;
        ThemeBrightness screen;
        bool openedOnHostWindow;
        QColor background;
    };
    const Case cases[] = {
        {"from a dark screen", ThemeBrightness::Dark, false, QColor(0x20, 0x20, 0x2A)},
        {"from a light screen", ThemeBrightness::Light, false, QColor(Qt::white)},
        {"on the host's window", ThemeBrightness::Dark, true, QColor(0x20, 0x20, 0x2A)},
    };
    for (const Case& c : cases) {
        HostedScreen hosted(c.screen);
        QDialog* dialog = messageDialog(c.openedOnHostWindow ? static_cast<QWidget*>(&hosted.host) : hosted.screen);
        // open returns at once, where exec would block until the dialog closed.
        dialog->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(dialog->property(CorvaneTheme::kBrightnessProperty).toInt(), int(c.screen)) << c.name;
        // QFontInfo tells which family is really used, not just the one asked for, so a font that
        // failed to load is noticed.
        EXPECT_EQ(QFontInfo(dialog->font()).family(), CorvaneTheme::fontFamily()) << c.name;
        const QImage image = dialog->grab().toImage();
        EXPECT_EQ(testing::dominantColour(image, image.rect()), c.background) << c.name;
        // The case name becomes part of the picture's name with its spaces replaced, as in
        // "dialog-theme-from-a-dark-screen".
        EXPECT_EQ(testing::unreadableTexts(dialog, QStringLiteral("dialog-theme-") + QString::fromLatin1(c.name).replace(' ', '-')), "")
            << c.name;
        // Deleting the dialog takes it off its parent's list of children, so the parent does not
        // delete it again at the end of the round.
        delete dialog;
    }
}

TEST(DialogTheme, aDialogKeepsItsOwnThemeAndItsOwnSheet) {
    HostedScreen hosted;
    // The dialogs live on the stack but have parents, so hosted must be declared before them. They
    // are then destroyed first and detach themselves; in the other order the parent would try to
    // delete them.
    QDialog light(hosted.screen);
    // Applied before the first show; being opened from a dark screen must not replace it.
    CorvaneTheme::apply(&light, CorvaneTheme::light());
    light.show();
    EXPECT_EQ(light.property(CorvaneTheme::kBrightnessProperty).toInt(), int(ThemeBrightness::Light));

    QDialog own(&hosted.host);
    // The dialog's own sheet sets only a background. That colour must survive, while the label's
    // ink has to be readable against it.
    own.setStyleSheet(QStringLiteral("QDialog { background: #0B3B2E; }"));
    auto* label = new QLabel(QStringLiteral("Checking for updates\u2026"), &own);
    own.resize(300, 80);
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));
    const QImage image = own.grab().toImage();
    EXPECT_EQ(testing::dominantColour(image, image.rect()), QColor(0x0B, 0x3B, 0x2E));
    EXPECT_EQ(testing::unreadableTexts(label), "") << "its texts follow the theme, on its own background";
}

TEST(DialogTheme, aSnackBarOnTheHostWindowIsDrawnOnItsOwnDarkGround) {
    // Both a wide and a smaller window are tried, as the bar is placed in the host's space.
    for (const QSize size : {QSize(1280, 720), QSize(960, 640)}) {
        HostedScreen hosted(ThemeBrightness::Dark, size);
        showCorvaneSnackBar(hosted.screen, QStringLiteral("Company preference saved. Existing projects are unchanged."));
        // The bar is shown for the screen but looked up from the host, which finds it at any depth
        // below that window.
        auto* bar = hosted.host.findChild<QFrame*>(QStringLiteral("snackBar"));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        // The whole host is grabbed, not the bar alone, so the bar is judged as it appears over
        // what lies behind it. Its rectangle therefore has to be mapped into the host's
        // coordinates.
        const QImage image = hosted.host.grab().toImage();
        const QRect area(bar->mapTo(&hosted.host, QPoint(0, 0)), bar->size());
        EXPECT_EQ(testing::dominantColour(image, area), QColor(0x20, 0x28, 0x44));
        const QString name = QStringLiteral("snack-bar-%1x%2").arg(size.width()).arg(size.height());
        EXPECT_EQ(testing::unreadableTexts(bar, name), "") << name.toStdString();
        auto* text = bar->findChild<QLabel*>(QStringLiteral("snackBarText"));
        EXPECT_EQ(QFontInfo(text->font()).family(), CorvaneTheme::fontFamily());
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
