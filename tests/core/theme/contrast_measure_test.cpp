// The measure of what a text reads on goes by where its lines are drawn: a label laid out taller
// than its text, at a scroll area's edge, may show only the empty part above its centred line.
#include "support/contrast.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::unreadableTexts;
using testing::unreadableTextsIn;
using namespace Qt::StringLiterals;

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

// Every day of a calendar's grid is read in its own ink, whichever column it falls in: Qt draws
// Saturdays and Sundays red (4.0:1 on white, 3.7:1 on the day names' grey) unless told otherwise,
// and a date's own format can give any one day a faint ink.
TEST(ContrastMeasure, everyDayOfACalendarIsReadInItsOwnInk) {
    QTextCharFormat black;
    black.setForeground(Qt::black);
    QTextCharFormat grey;
    grey.setForeground(QColor(0x99, 0x99, 0x99));
    const struct {
        const char* name;
        bool blackWeekends;
        QDate greyDay;
        QStringList found;
    } cases[] = {
        {"Qt's red weekends", false, {}, {u"Sat: 3.73"_s, u"Sun: 3.73"_s, u"1: 4.00"_s, u"7: 4.00"_s, u"8: 4.00"_s,
                                          u"14: 4.00"_s, u"15: 4.00"_s, u"21: 4.00"_s, u"22: 4.00"_s, u"28: 4.00"_s,
                                          u"29: 4.00"_s}},
        {"black weekends", true, {}, {}},
        {"a grey Wednesday", true, QDate(2026, 3, 18), {u"18: 2.85"_s}},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(420, 320);
        auto* calendar = new QCalendarWidget(&window);
        calendar->setStyleSheet(QStringLiteral("QAbstractItemView { background: #FFFFFF; color: #000000; }"));
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setGridVisible(false);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setGeometry(0, 0, 420, 320);
        calendar->setSelectedDate(QDate(2026, 4, 20));
        calendar->setCurrentPage(2026, 3);
        if (c.blackWeekends) {
            calendar->setWeekdayTextFormat(Qt::Saturday, black);
            calendar->setWeekdayTextFormat(Qt::Sunday, black);
        }
        if (c.greyDay.isValid()) {
            calendar->setDateTextFormat(c.greyDay, grey);
        }
        window.show();
        QApplication::processEvents();
        const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QStringList found;
        for (const testing::UnreadableText& text : unreadableTextsIn(calendar, picture)) {
            found.append(text.text + QStringLiteral(": ") + QString::number(text.contrast, 'f', 2));
        }
        EXPECT_EQ(found.join(u"; "_s).toStdString(), c.found.join(u"; "_s).toStdString()) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
