/*
 * Lets the user edit a tender's return as a date and a time, and a second kind of date that may be
 * empty. The return row holds the value: a typed time and a picked date both go through its
 * setValue, which refreshes the button, passes the value down to the time field and then signals.
 * The date button stores and signals in separate steps, so setting it from code stays quiet. Both
 * pickers run as detached coroutines that stop if their widget is destroyed meanwhile.
 */
#include "features/preconstruction/presentation/tender_dialogs/tender_date_fields.h"

#include "features/preconstruction/domain/tender_dialog_rules.h"

#include "core/async/tasks.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::preconstruction {
namespace {

// Seconds are dropped, so 14:30:10 and 14:30:50 count as the same time when setValue compares
// them.
QTime hourAndMinute(const DateTime& value) {
    const QTime time = value.toLocal().toQDateTime().time();
    return QTime(time.hour(), time.minute());
}

QString hhmm(const DateTime& value) {
    return hourAndMinute(value).toString(QStringLiteral("HH:mm"));
}

// Builds the moment from local calendar parts with the seconds at zero: 12 May and 14:30:45 give
// 12 May 14:30:00.
DateTime atLocal(const QDate& date, const QTime& time) {
    return DateTime::fromQDateTime(QDateTime(date, QTime(time.hour(), time.minute())));
}

QLabel* fieldCaption(const QString& text, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    caption->setStyleSheet(QStringLiteral("color: #111827; font-size: 12px; font-weight: 800;"));
    return caption;
}

} // namespace

TenderReturnTimeField::TenderReturnTimeField(const DateTime& value, const QString& timeLabel, QWidget* parent)
    : QWidget(parent)
    , m_value(value) {
    setObjectName(QStringLiteral("tenderReturnTimeField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = fieldCaption(timeLabel, this);
    caption->setObjectName(QStringLiteral("tenderReturnTimeLabel"));
    layout->addWidget(caption);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    auto* clock = new QLabel(QStringLiteral("\u23F0"), this);
    clock->setStyleSheet(QStringLiteral("color: #4B5563; font-size: 14px;"));
    line->addWidget(clock);
    m_edit = new QLineEdit(hhmm(value), this);
    m_edit->setObjectName(QStringLiteral("tenderReturnTime"));
    m_edit->setPlaceholderText(QStringLiteral("HH:mm"));
    m_edit->setInputMethodHints(Qt::ImhTime);
    caption->setBuddy(m_edit);
    line->addWidget(m_edit, 1);
    layout->addLayout(line);
    auto* note = new QLabel(QStringLiteral("24-hour time"), this);
    note->setObjectName(QStringLiteral("tenderReturnTimeNote"));
    note->setStyleSheet(QStringLiteral("color: #4B5563; font-size: 11px;"));
    layout->addWidget(note);
    // textEdited fires for typing but not for setText, so the rewrite in setValue does not come
    // back as another edit.
    connect(m_edit, &QLineEdit::textEdited, this, &TenderReturnTimeField::updateTime);
}

void TenderReturnTimeField::updateTime(const QString& text) {
    const std::optional<QTime> time = parseTenderReturnTime(text);
    if (!time) {
        return;
    }
    // The owner feeds the new value back through setValue, which then rewrites the text.
    emit changed(atLocal(m_value.toLocal().toQDateTime().date(), *time));
}

// Sends no signal, which ends the round trip: a typed 10:45 goes out through changed, and the row
// stores it and calls this. The text already reads 10:45 and is left alone, so the cursor stays
// put. When only the date moved, a half-typed time stays too.
void TenderReturnTimeField::setValue(const DateTime& value) {
    // Worked out before m_value is overwritten, or old and new would be equal and the text would
    // not follow.
    const bool timeChanged = hourAndMinute(value) != hourAndMinute(m_value);
    m_value = value;
    if (timeChanged && m_edit->text() != hhmm(value)) {
        m_edit->setText(hhmm(value));
    }
}

TenderReturnDateTimeRow::TenderReturnDateTimeRow(const DateTime& value, QDate firstDate, QDate lastDate, QWidget* parent,
                                                 const QString& dateLabel, const QString& timeLabel)
    : QWidget(parent)
    , m_value(value)
    , m_first(firstDate)
    , m_last(lastDate)
    , m_dateLabel(dateLabel) {
    setObjectName(QStringLiteral("tenderReturnRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_dateButton = new QPushButton(this);
    m_dateButton->setObjectName(QStringLiteral("tenderReturnDate"));
    m_dateButton->setProperty("buttonKind", QStringLiteral("outlined"));
    m_dateButton->setAutoDefault(false);
    row->addWidget(m_dateButton, 1, Qt::AlignTop);
    m_time = new TenderReturnTimeField(value, timeLabel, this);
    row->addWidget(m_time, 1);
    connect(m_dateButton, &QPushButton::clicked, this, &TenderReturnDateTimeRow::pickDate);
    connect(m_time, &TenderReturnTimeField::changed, this, [this](const DateTime& changed) { setValue(changed); });
    // Fills in the button text and needs both children built. No caller can be connected yet, so
    // the signal it sends reaches nobody outside.
    setValue(value);
}

void TenderReturnDateTimeRow::setValue(const DateTime& value) {
    m_value = value;
    m_dateButton->setText(QStringLiteral("\U0001F4C5  ") + m_dateLabel + QStringLiteral(" \u00b7 ") +
                          text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy")));
    m_time->setValue(value);
    emit changed(value);
}

void TenderReturnDateTimeRow::pickDate() {
    QPointer<TenderReturnDateTimeRow> self(this);
    CorvaneDatePickerOptions options;
    options.firstDate = m_first;
    options.lastDate = m_last;
    // The picker opens inside its range: with a first date of 10 March, a value of 3 March opens
    // it on 10 March. std::clamp requires m_first not to be later than m_last.
    options.initialDate = std::clamp(m_value.toLocal().toQDateTime().date(), m_first, m_last);
    // The data goes in as parameters because these are copied into the coroutine frame; captures
    // would live in the lambda object, which is gone after this statement while the picker may
    // still be open.
    fireAndForget([](QPointer<TenderReturnDateTimeRow> row, CorvaneDatePickerOptions chosen) -> QCoro::Task<void> {
        auto picking = showCorvaneDatePicker(row, chosen);
        const std::optional<QDate> picked = co_await std::move(picking);
        if (!row || !picked) {
            co_return;
        }
        // Reads m_value after the wait, so the time kept is the current one, not the one from when
        // the picker opened.
        row->setValue(atLocal(*picked, hourAndMinute(row->m_value)));
    }(self, options));
}

OptionalTenderDateButton::OptionalTenderDateButton(const QString& label, std::optional<QDate> date, const QString& icon,
                                                   const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_icon(icon) {
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_button = new QPushButton(this);
    m_button->setObjectName(name + QStringLiteral("Button"));
    m_button->setProperty("buttonKind", QStringLiteral("outlined"));
    m_button->setAutoDefault(false);
    // Ignored lets the layout squeeze the button below its text width, so a long label is cut in
    // fitText instead of widening the dialog.
    m_button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_button->installEventFilter(this);
    row->addWidget(m_button, 1);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(name + QStringLiteral("Clear"));
    m_clear->setText(QStringLiteral("\u2715"));
    m_clear->setAutoRaise(true);
    m_clear->setToolTip(QStringLiteral("Clear ") + label);
    row->addWidget(m_clear);
    connect(m_button, &QPushButton::clicked, this, &OptionalTenderDateButton::pick);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        setDate(std::nullopt);
        emit changed(m_date);
    });
    setDate(date);
}

// The whole text is kept in m_text because the button may show a cut version, which could not grow
// back when there is more room.
void OptionalTenderDateButton::setDate(std::optional<QDate> date) {
    m_date = date;
    m_text = m_icon + QStringLiteral("  ") + optionalTenderDateText(m_label, date);
    m_button->setToolTip(optionalTenderDateText(m_label, date));
    fitText();
    m_clear->setVisible(date.has_value());
}

void OptionalTenderDateButton::fitText() {
    // Cut with an ellipsis once laid out narrower than its text.
    const int room = m_button->width() - 32;
    // Until the button is shown its width means little, so the full text is set and the Show event
    // brings another pass. At width 200 the text gets 168 pixels; at 52 exactly 20 are left, which
    // fails the test and sets the full text.
    const bool laidOut = m_button->isVisible() && room > 20;
    m_button->setText(laidOut ? m_button->fontMetrics().elidedText(m_text, Qt::ElideRight, room) : m_text);
}

bool OptionalTenderDateButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_button && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        fitText();
    }
    return QWidget::eventFilter(watched, event);
}

void OptionalTenderDateButton::pick() {
    QPointer<OptionalTenderDateButton> self(this);
    const QDate today = Clock::instance().today();
    CorvaneDatePickerOptions options;
    options.firstDate = QDate(2020, 1, 1);
    options.lastDate = optionalTenderDateLastDate(today);
    options.initialDate = m_date.value_or(today);
    fireAndForget([](QPointer<OptionalTenderDateButton> button, CorvaneDatePickerOptions chosen) -> QCoro::Task<void> {
        auto picking = showCorvaneDatePicker(button, chosen);
        const std::optional<QDate> picked = co_await std::move(picking);
        if (!button || !picked) {
            co_return;
        }
        // Stored before the signal, so a listener that asks date() gets the picked day.
        button->setDate(*picked);
        emit button->changed(button->m_date);
    }(self, options));
}

} // namespace corvane::preconstruction
