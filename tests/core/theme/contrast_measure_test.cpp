// The measure of what a text reads on goes by where its lines are drawn: a label laid out taller
// than its text, at a scroll area's edge, may show only the empty part above its centred line.
#include "support/contrast.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::unreadableTexts;

// A navy window whose scroll area shows 100 px of its content; the label, 80 px tall with its
// line centred, starts 70 px down, so unscrolled only its empty top 30 px are in view.
struct TallLabelAtTheEdge {
    QWidget window;
    QScrollArea* area = new QScrollArea(&window);
    QLabel* label = nullptr;

    explicit TallLabelAtTheEdge(const char* ink) {
        window.setStyleSheet(QStringLiteral("background: #0E1430;"));
        window.resize(300, 100);
        area->setFrameShape(QFrame::NoFrame);
        area->setGeometry(0, 0, 300, 100);
        auto* content = new QWidget;
        content->setFixedSize(280, 300);
        label = new QLabel(QStringLiteral("Actions"), content);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(ink)));
        label->setGeometry(0, 70, 280, 80);
        area->setWidget(content);
        window.show();
        QApplication::processEvents();
    }
};

TEST(ContrastMeasure, aTallLabelIsReadOnlyWhereItsLineIsInView) {
    const struct {
        const char* ink;
        int scrolledTo;
        std::string found;
    } cases[] = {
        {"#FFFFFF", 0, ""},             // only the empty band above the line in view: nothing to read
        {"#FFFFFF", 60, ""},            // the line in view, white on navy
        {"#1E2750", 60, "Actions: 1.26"}, // the line in view, navy on navy
    };
    for (const auto& c : cases) {
        TallLabelAtTheEdge page(c.ink);
        page.area->verticalScrollBar()->setValue(c.scrolledTo);
        QApplication::processEvents();
        EXPECT_EQ(unreadableTexts(page.label), c.found) << c.ink << " scrolled to " << c.scrolledTo;
    }
}

// An icon drawn as a character, monochrome in its label's ink where no colour emoji face is
// installed, is a graphic on its tile: it needs 3:1, a word beside it 4.5:1.
TEST(ContrastMeasure, aLabelShowingOnlyAnIconNeedsTheContrastOfAGraphic) {
    const struct {
        QString text;
        const char* ink;
        std::string found;
    } cases[] = {
        {QStringLiteral("\u2692"), "#888888", ""},                 // 3.54: an icon reads
        {QStringLiteral("\U0001F4A1"), "#888888", ""},             // an emoji, the same
        {QStringLiteral("Tools"), "#888888", "Tools: 3.54"},       // words want more
        {QStringLiteral("\u2692"), "#BBBBBB", "\u2692: 1.92"},     // too faint even for an icon
    };
    for (const auto& c : cases) {
        QWidget window;
        window.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
        window.resize(200, 60);
        auto* label = new QLabel(c.text, &window);
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 24px;").arg(QString::fromLatin1(c.ink)));
        label->setGeometry(10, 10, 180, 40);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(unreadableTexts(label), c.found) << c.text.toStdString() << " in " << c.ink;
    }
}

// A list's row with no text (a calendar's corner beside its week numbers) has nothing to read.
TEST(ContrastMeasure, aRowWithNoTextIsNotRead) {
    QWidget window;
    window.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    window.resize(200, 120);
    auto* list = new QListWidget(&window);
    list->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFFF; color: #111827; border: none; }"));
    list->addItems({QString(), QStringLiteral("Week 49")});
    list->setGeometry(0, 0, 200, 120);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(unreadableTexts(list), "");
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
