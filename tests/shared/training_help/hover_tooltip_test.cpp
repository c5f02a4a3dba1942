// A widget's own hover tooltip, with the pointer resting on it and then moved off it by a scroll.
#include "shared/training_help/hover_tooltip.h"

#include "support/wait_for.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

struct ScrolledButton {
    QScrollArea area;
    QPushButton* button = nullptr;

    ScrolledButton() {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        button = new QPushButton(QStringLiteral("Meeting Notes"));
        button->setToolTip(QStringLiteral("Site meeting minutes and general project notes."));
        button->setFixedHeight(40);
        column->addWidget(button);
        column->addSpacing(800);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(300, 200);
        HoverToolTip::install(button, std::chrono::milliseconds(300));
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
    }

    // The pointer comes to rest on the button, as the platform tells it.
    void rest() const {
        QToolTip::hideText();
        // The tip goes a moment after it is told to.
        EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); }, 5000));
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        QTest::mouseMove(button);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
    }
};

TEST(HoverToolTip, showsAfterTheRestOnlyWhileThePointerIsStillOnTheWidget) {
    ScrolledButton shown;
    shown.rest();
    ASSERT_TRUE(waitFor([] { return QToolTip::isVisible(); }, 5000)) << "shown on a widget the pointer rests on";
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Site meeting minutes and general project notes."));

    // A wheel scroll before the delay ends moves the button away under the resting pointer.
    shown.rest();
    shown.area.verticalScrollBar()->setValue(300);
    QApplication::processEvents();
    ASSERT_TRUE(shown.button->underMouse()) << "the platform sent no Leave: the pointer did not move";
    EXPECT_FALSE(waitFor([] { return QToolTip::isVisible(); }, 1000))
        << "no tooltip over what the scroll brought under the pointer";
    QToolTip::hideText();
}

} // namespace CORVANE_UNIT_ID
} // namespace
