/*
 * Draws a date in a rounded box and runs the date picker as a coroutine. A left release inside an
 * enabled box goes through openPicker, which raises m_asking and starts ask; ask lowers the flag
 * once the picker answers and emits dateChosen if a day was picked. The chosen day is not stored
 * here: the shown date changes only when setDate is called.
 */
#include "features/programme/presentation/planner_chart/date_input.h"

#include "features/programme/domain/planner_date_formats.h"
#include "features/programme/presentation/planner_chart/programme_row_rules.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace corvane::programme {

namespace {

constexpr int kBoxHeight = 34;
constexpr int kCalendarMarkSide = 14;

QFont dateInputFont() {
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

QCoro::Task<void> DateInput::ask(QPointer<DateInput> input, QDate initial) {
    CorvaneDatePickerOptions options;
    options.initialDate = initial;
    options.firstDate = datePickerFirstDate(initial);
    options.lastDate = datePickerLastDate(initial);
    options.helpText = QStringLiteral("Select programme date");
    auto picking = showCorvaneDatePicker(input, options);
    const std::optional<QDate> chosen = co_await picking;
    if (!input) {
        co_return;
    }
    // Lowered before the signal goes out, and on a cancelled picker too, so a slot already sees
    // isAsking() as false and the next click can open again.
    input->m_asking = false;
    if (chosen) {
        emit input->dateChosen(QDate(chosen->year(), chosen->month(), chosen->day()));
    }
}

DateInput::DateInput(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-date-input"));
    setFixedHeight(kBoxHeight);
    setCursor(Qt::PointingHandCursor);
}

void DateInput::setDate(const QDate& date, bool enabled) {
    m_date = date;
    m_enabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QString DateInput::shownText() const {
    return plannerDateText(m_date);
}

void DateInput::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half pixels put the 1 px border on whole pixels. A widget 100 px wide gets a box from
    // 6.5 to 93.5, 87 px wide.
    const QRectF box = QRectF(rect()).adjusted(6.5, 0.5, -6.5, -0.5);
    painter.setPen(QPen(QColor::fromRgba(m_enabled ? 0xFFDDE3EE : 0xFFEFF3F8), 1));
    painter.setBrush(QColor::fromRgba(m_enabled ? 0xFFFFFFFF : 0xFFF7F9FC));
    painter.drawRoundedRect(box, 7, 7);

    QFont font = dateInputFont();
    const QString text = shownText();
    const double markRoom = m_enabled ? 5 + kCalendarMarkSide : 0;
    const double room = box.width() - 12 - markRoom;
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    // Scaled down to fit, never up.
    if (natural > room && room > 0) {
        // An enabled box 79 px wide leaves 79 - 12 - 19 = 48 px; text 60 px wide then gets int(12
        // × 48 / 60) = 9 px. Truncation errs towards the smaller size, and below 6 px the text
        // stops shrinking.
        font.setPixelSize(std::max(6, int(12 * room / natural)));
    }
    painter.setFont(font);
    // Measured again because the font may have shrunk; text and mark are then centred as one
    // group.
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    const double left = box.center().x() - (textWidth + markRoom) / 2;
    painter.setPen(QColor::fromRgba(m_enabled ? 0xFF111827 : 0xFF667085));
    painter.drawText(QRectF(left, box.top(), textWidth + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    if (m_enabled) {
        painter.drawPixmap(QPointF(left + textWidth + 5, box.center().y() - kCalendarMarkSide / 2.0),
                           rowToolPixmap(RowToolIcon::calendar, QColor::fromRgba(0xFF98A2B3), kCalendarMarkSide));
    }
}

void DateInput::mousePressEvent(QMouseEvent* event) {
    // Taken so that a press on the date never selects the row; a disabled date lets it through.
    event->setAccepted(m_enabled);
}

void DateInput::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_enabled || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        event->setAccepted(m_enabled);
        return;
    }
    openPicker();
}

void DateInput::openPicker() {
    if (m_asking || !m_date.isValid()) {
        return;
    }
    // Raised before the call because ask runs straight away up to its first wait; raised
    // afterwards, it could overwrite the reset of a picker that had already answered.
    m_asking = true;
    ask(QPointer<DateInput>(this), m_date);
}

} // namespace corvane::programme
