/*
 * Outlines today's date in a QCalendarWidget by wrapping the item delegate of its inner view. The
 * wrapper lets the wrapped delegate paint the cell first and then adds a circle if the cell is
 * today's.
 */
#include "shared/widgets/calendar_today_ring.h"

#include "core/time/clock.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QPainter>
#include <QPointer>

namespace corvane {

namespace {

const QColor kRingAccent(0x6C, 0x63, 0xFF);

// Draws each day as the calendar's own delegate does (its chosen day filled whole in the
// selection's colour), then the ring.
class CalendarTodayRingDelegate final : public QAbstractItemDelegate {
public:
    CalendarTodayRingDelegate(QCalendarWidget* calendar, QAbstractItemDelegate* days, QObject* parent)
        : QAbstractItemDelegate(parent), m_calendar(calendar), m_days(days) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return m_days ? m_days->sizeHint(option, index) : QSize();
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (m_days) {
            m_days->paint(painter, option, index);
        }
        if (!isToday(index)) {
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(kRingAccent, 1.5));
        painter->setBrush(Qt::NoBrush);
        // The circle fits the shorter side less 4 px: a cell of 40 by 30 gets one 26 px across,
        // centred.
        const qreal side = qMin(option.rect.width(), option.rect.height()) - 4;
        QRectF ring(0, 0, side, side);
        ring.moveCenter(QRectF(option.rect).center());
        painter->drawEllipse(ring);
        painter->restore();
    }

private:
    // The shown month's days run from the first cell reading 1 to the cell before the next 1.
    bool isToday(const QModelIndex& index) const {
        // A cell holds only a day number, and the grid also shows days of the neighbouring months,
        // so position decides. In a grid reading 30, 31, 1, 2 … 30, 1, 2 with today the 30th, the
        // leading 30 comes before the first 1 and is refused, while the later one is ringed.
        const QDate today = Clock::instance().today();
        if (!m_calendar || m_calendar->yearShown() != today.year() || m_calendar->monthShown() != today.month()) {
            return false;
        }
        const QAbstractItemModel* model = index.model();
        // A visible header takes up row 0 or column 0 of the model. Both are skipped, as a week
        // number 1 would otherwise pass for the first of the month.
        const int firstRow = m_calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
        const int firstColumn = m_calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
        bool inShownMonth = false;
        for (int row = firstRow; row < model->rowCount(); ++row) {
            for (int column = firstColumn; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const int day = cell.data(Qt::DisplayRole).toInt();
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

    QPointer<QCalendarWidget> m_calendar;
    QPointer<QAbstractItemDelegate> m_days;
};

} // namespace

void ringTodayIn(QCalendarWidget* calendar) {
    // The view is found by the object name Qt gives it; if there is none, the calendar stays as it
    // was. The current delegate is fetched before it is replaced, and the wrapper belongs to the
    // view.
    if (auto* view = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"))) {
        view->setItemDelegate(new CalendarTodayRingDelegate(calendar, view->itemDelegate(), view));
    }
}

} // namespace corvane
