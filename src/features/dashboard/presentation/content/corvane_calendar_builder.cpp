/*
 * Restyles a date picker dialog in place, with fixed colours instead of the theme's. One style
 * sheet on the dialog covers what its selectors reach; text formats and the palette then set the
 * weekend and out-of-range days of each calendar inside, and a delegate on the calendar's inner
 * view draws the ring round today. The delegate keeps no date: at every paint it asks the clock
 * for today, the calendar for the shown month and the view's model for the day numbers.
 */
#include "features/dashboard/presentation/content/corvane_calendar_builder.h"

#include "core/time/clock.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextCharFormat>

namespace corvane::dashboard {

namespace {

const QColor kCalendarAccent(0x6C, 0x63, 0xFF);

// Rings today's cell: the calendar's own formats can colour a date but not outline it.
class CalendarTodayRingDelegate final : public QStyledItemDelegate {
public:
    CalendarTodayRingDelegate(QCalendarWidget* calendar, QObject* parent)
        : QStyledItemDelegate(parent), m_calendar(calendar) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The cell is painted first, so that the ring lies over its background and number.
        QStyledItemDelegate::paint(painter, option, index);
        if (!isToday(index)) {
            return;
        }
        // The same painter goes on to other cells, which must not inherit this pen and render
        // hint.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(kCalendarAccent, 1.5));
        painter->setBrush(Qt::NoBrush);
        // The shorter side less 4 keeps the ring round and inside the cell: 40 by 30 pixels gives
        // a ring 26 across, 7 clear at the left and right and 2 above and below.
        const qreal side = qMin(option.rect.width(), option.rect.height()) - 4;
        QRectF ring(0, 0, side, side);
        ring.moveCenter(QRectF(option.rect).center());
        painter->drawEllipse(ring);
        painter->restore();
    }

private:
    // The shown month's days run from the first cell reading 1 to the cell before the next 1.
    bool isToday(const QModelIndex& index) const {
        const QDate today = Clock::instance().today();
        // With another month on view, today may still show among the leading or trailing days; it
        // gets no ring there.
        if (!m_calendar || m_calendar->yearShown() != today.year() || m_calendar->monthShown() != today.month()) {
            return false;
        }
        const QAbstractItemModel* model = index.model();
        // Visible headers take row 0 and column 0 of the model. They must be skipped, or week
        // number 1 would be read as the first of the month.
        const int firstRow = m_calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
        const int firstColumn = m_calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
        bool inShownMonth = false;
        for (int row = firstRow; row < model->rowCount(); ++row) {
            for (int column = firstColumn; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const int day = cell.data(Qt::DisplayRole).toInt();
                // With cells 29, 30, 1, 2 and so on, a today of 30 is refused at the leading 30,
                // before the month has begun, and accepted at the later one. A second 1 means the
                // cell lies in the next month.
                if (day == 1) {
                    if (inShownMonth) {
                        return false;
                    }
                    inShownMonth = true;
                }
                if (cell == index) {
                    return inShownMonth && day == today.day();
                }
            }
        }
        return false;
    }

    // Not owned; the view that owns the delegate sits inside this calendar.
    QCalendarWidget* m_calendar;
};

} // namespace

void corvaneCalendarBuilder(QDialog& picker) {
    picker.setStyleSheet(QStringLiteral(
        "QDialog { background: #FFFFFF; border: 1px solid #D7DEE9; border-radius: 12px; }"
        "QDialog QLabel { color: #000000; }"
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background: #111832; }"
        "QCalendarWidget QToolButton { color: #FFFFFF; font-weight: 900; background: transparent; }"
        "QCalendarWidget QSpinBox { color: #FFFFFF; font-weight: 900; background: #111832; }"
        // Days in a heavier weight: a thin one-stroke digit ("1") in white on the selection
        // never reaches full white, and reads fainter than the colours promise.
        "QCalendarWidget QAbstractItemView { background: #FFFFFF; font-weight: 700;"
        " selection-background-color: #5E55F7; selection-color: #FFFFFF; }"
        "QPushButton#datePickerCancel { color: #000000; font-weight: 700; }"
        "QPushButton#datePickerConfirm { color: #6C63FF; font-weight: 700; }"));
    // Only calendars already in the dialog are found, so the picker must be built before this
    // runs.
    for (QCalendarWidget* calendar : picker.findChildren<QCalendarWidget*>()) {
        // Weekend days read black like every other day.
        QTextCharFormat plain;
        plain.setForeground(Qt::black);
        calendar->setWeekdayTextFormat(Qt::Saturday, plain);
        calendar->setWeekdayTextFormat(Qt::Sunday, plain);
        QPalette palette = calendar->palette();
        palette.setColor(QPalette::Text, Qt::black);
        // Dates outside the bounds are drawn in the disabled text colour: black at 38 %.
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0, 97));
        calendar->setPalette(palette);
        // This is the name Qt gives its inner view; if no such view is found, the calendar simply
        // goes without a ring.
        if (auto* view = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"))) {
            // setItemDelegate() takes no ownership, so the view is made the parent and deletes the
            // delegate.
            view->setItemDelegate(new CalendarTodayRingDelegate(calendar, view));
        }
    }
}

} // namespace corvane::dashboard
