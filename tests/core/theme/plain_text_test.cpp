// Text from users and from the backend is data: labels, snack bars and tooltips show it as it is
// written, even when it looks like markup.
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"

#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::shownText;
using testing::snackBarText;
using testing::waitFor;

// Each string opens with a tag, so a label left to guess the format by itself would take it for
// rich text and drop the tags.
const char* const kMarkup[] = {
    "<b>x</b>",
    "<img src=\"file:///etc/hostname\">",
    "<a href=\"https://example.com\">Open</a> the <i>report</i>",
    "<table><tr><td>Row</td></tr></table>",
};

// Qt shows a tooltip in a private QLabel subclass that is a window of its own, so it is found by
// class name among the top-level widgets. A hidden one is passed over, and null means that none is
// on screen yet, which lets a caller poll.
QLabel* shownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return qobject_cast<QLabel*>(widget);
        }
    }
    return nullptr;
}

TEST(PlainText, labelsSnackBarsAndTooltipsShowTextThatLooksLikeMarkupAsWritten) {
    for (const char* markup : kMarkup) {
        const QString text = QString::fromUtf8(markup);
        QWidget page;
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        auto* column = new QVBoxLayout(&page);
        // The text is given before the label has a parent or a theme, so whatever keeps it plain
        // has to take hold later, when the label joins the page.
        auto* before = new QLabel(text);
        column->addWidget(before);
        auto* after = new QLabel();
        column->addWidget(after);
        page.resize(480, 320);
        page.show();
        // Given before the label is shown, and to a label on screen.
        after->setText(text);
        EXPECT_EQ(shownText(before), text);
        EXPECT_EQ(shownText(after), text);
        auto* later = new QLabel(text, &page);
        later->show();
        EXPECT_EQ(shownText(later), text) << "a label added to a shown page";

        showCorvaneSnackBar(&page, text);
        // An empty text means no bar can be read yet. Waiting for any text first keeps a late bar
        // apart from one that shows the wrong text.
        EXPECT_TRUE(waitFor([&] { return !snackBarText(&page).isEmpty(); }));
        EXPECT_EQ(snackBarText(&page), text);

        // The tip is asked for directly, so no hover or wake-up delay is involved.
        QToolTip::showText(page.mapToGlobal(QPoint(10, 10)), text, &page);
        QLabel* tip = nullptr;
        // The condition also stores the tip it finds. After a timeout it stays null and the test
        // goes on, hence the check before it is read.
        EXPECT_TRUE(waitFor([&] { return (tip = shownToolTip()) != nullptr; }));
        if (tip) {
            EXPECT_EQ(shownText(tip), text);
        }
        // The tip has to go before the next pass shows its own text.
        QToolTip::hideText();
    }
}

TEST(PlainText, aLabelSetToRichTextShowsTheMarkupTheApplicationComposed) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::light());
    auto* column = new QVBoxLayout(&page);
    auto* composed = new QLabel();
    composed->setTextFormat(Qt::RichText);
    // Only the name is escaped, not the bold tags round it. "<i>Sam</i>" goes in as
    // "&lt;i&gt;Sam&lt;/i&gt;", so the label draws the name's tags as characters and uses up its
    // own, which gives the text expected below.
    composed->setText(QStringLiteral("<b>%1</b> joined").arg(QStringLiteral("<i>Sam</i>").toHtmlEscaped()));
    column->addWidget(composed);
    page.show();
    EXPECT_EQ(shownText(composed), QStringLiteral("<i>Sam</i> joined"));
}

// What a control draws, at a size of the test's choosing.
QImage drawnAt(QWidget* control, const QSize& size) {
    // Both controls of a pair are forced to one size, as their size hints could differ with the
    // extra "&" and images of unequal size never compare equal.
    control->setFixedSize(size);
    return control->grab().toImage();
}

TEST(PlainText, buttonsTabsAndCheckBoxesShowAnAmpersandAsWrittenAndTakeNoShortcutFromIt) {
    // The three names put a space, an S and a D after the "&". Qt would normally take such a
    // character for a mnemonic and leave the "&" out of the drawing.
    for (const char* name : {"Smith & Co", "Add H&S", "R&D"}) {
        SCOPED_TRACE(name);
        const QString text = QString::fromUtf8(name);
        // The escaped form has always drawn a plain "&": the data's own text must draw the same.
        const QString escaped = QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
        QWidget page;
        CorvaneTheme::apply(&page, CorvaneTheme::light());
        auto* column = new QVBoxLayout(&page);
        auto* button = new QPushButton(text);
        auto* reference = new QPushButton(escaped);
        auto* box = new QCheckBox(text);
        auto* referenceBox = new QCheckBox(escaped);
        auto* tabs = new QTabBar;
        tabs->addTab(text);
        auto* referenceTabs = new QTabBar;
        referenceTabs->addTab(escaped);
        for (QWidget* control : {static_cast<QWidget*>(button), static_cast<QWidget*>(reference), static_cast<QWidget*>(box),
                                 static_cast<QWidget*>(referenceBox), static_cast<QWidget*>(tabs),
                                 static_cast<QWidget*>(referenceTabs)}) {
            column->addWidget(control);
        }
        page.resize(480, 320);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        const QSize buttonSize(220, 40);
        EXPECT_EQ(drawnAt(button, buttonSize), drawnAt(reference, buttonSize));
        EXPECT_EQ(drawnAt(box, buttonSize), drawnAt(referenceBox, buttonSize));
        // The height comes from the plain tab bar and is used for its reference too.
        const QSize tabSize(220, tabs->sizeHint().height());
        EXPECT_EQ(drawnAt(tabs, tabSize), drawnAt(referenceTabs, tabSize));

        // The letter after the "&" is no keyboard shortcut for the control.
        QSignalSpy clicked(button, &QPushButton::clicked);
        // Qt's key codes for Latin letters equal their upper-case characters, so "R&D" gives
        // Key_D. In "Smith & Co" the character is a space, which is Key_Space.
        const int letter = text.at(text.indexOf(QLatin1Char('&')) + 1).toUpper().unicode();
        QTest::keyClick(&page, Qt::Key(letter), Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicked.count(), 0);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
