/*
 * Lets the user pick a start and an end date by pressing days in a calendar or by typing them.
 * Calendar presses and typed dates all change one shared DateRangeChoice, and showChoice then
 * redraws the calendar's tint, both fields and the summary from it. Closing the dialog hands the
 * choice to the waiting coroutine through a Completion, as a range when accepted and as none
 * otherwise.
 */
#include "shared/widgets/corvane_date_range_picker.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "shared/widgets/picker_dialog_parts.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane {

namespace {

// What the calendar and the typed dates have chosen so far; the press after a start picks the end.
struct DateRangeChoice {
    // From valid dates, press and the typed fields' handlers keep start <= end; a single day has
    // both equal.
    QDate start;
    QDate end;
    bool awaitingEnd = false;

    // Pressing the 10th gives 10 to 10 and waits for an end; the 15th then makes it 10 to 15. A
    // further press on the 12th starts anew at 12 to 12, and the 8th after that moves the start,
    // as it lies before it. Pressing the same day twice completes a range of one day.
    void press(const QDate& date) {
        if (!awaitingEnd || date < start) {
            start = date;
            end = date;
            awaitingEnd = true;
        } else {
            end = date;
            awaitingEnd = false;
        }
    }
};

// An invalid limit is ignored. With limits 5 and 20, the 25th becomes the 20th and the 2nd the
// 5th.
QDate clampedDate(const QDate& date, const QDate& first, const QDate& last) {
    QDate clamped = date;
    if (first.isValid() && clamped < first) {
        clamped = first;
    }
    if (last.isValid() && clamped > last) {
        clamped = last;
    }
    return clamped;
}

QDateEdit* rangeDateEdit(const char* name, const QLocale& locale, const CorvaneDateRangePickerOptions& options, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setLocale(locale);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    if (options.firstDate.isValid()) {
        edit->setMinimumDate(options.firstDate);
    }
    if (options.lastDate.isValid()) {
        edit->setMaximumDate(options.lastDate);
    }
    return edit;
}

} // namespace

QCoro::Task<std::optional<CorvaneDateRange>> showCorvaneDateRangePicker(QWidget* parent, CorvaneDateRangePickerOptions options) {
    const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    QPointer<QDialog> dialog = newPickerDialog(parent, QStringLiteral("corvaneDateRangePicker"), locale);
    dialog->setMinimumWidth(380);

    auto* layout = new QVBoxLayout(dialog);
    auto* help = new QLabel(options.helpText.isEmpty() ? QStringLiteral("Select range") : options.helpText, dialog);
    help->setObjectName(QStringLiteral("dateRangeHelp"));
    help->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    layout->addWidget(help);
    auto* summary = new QLabel(dialog);
    summary->setObjectName(QStringLiteral("dateRangeSummary"));
    summary->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    layout->addWidget(summary);

    auto* calendar = pickerCalendar(dialog, QStringLiteral("dateRangeCalendar"), locale, options.firstDate, options.lastDate);
    layout->addWidget(calendar);

    auto* typed = new QFormLayout();
    auto* startEdit = rangeDateEdit("dateRangeStart", locale, options, dialog);
    auto* endEdit = rangeDateEdit("dateRangeEnd", locale, options, dialog);
    typed->addRow(QStringLiteral("Start date"), startEdit);
    typed->addRow(QStringLiteral("End date"), endEdit);
    layout->addLayout(typed);

    // The handlers below capture by value, so the choice is shared through a pointer; plain copies
    // would each change their own.
    auto choice = std::make_shared<DateRangeChoice>();
    const QDate today = clampedDate(QDate::currentDate(), options.firstDate, options.lastDate);
    if (options.initialRange) {
        choice->start = clampedDate(options.initialRange->start, options.firstDate, options.lastDate);
        // A range given backwards, from the 12th to the 8th, becomes the single day 12.
        choice->end = std::max(choice->start, clampedDate(options.initialRange->end, options.firstDate, options.lastDate));
    } else {
        choice->start = today;
        choice->end = today;
    }

    QTextCharFormat inRange;
    inRange.setBackground(QColor(0xE4, 0xE2, 0xFF));
    QTextCharFormat rangeEnd;
    // The selection's colour: white on the accent itself reads only 4.3:1.
    rangeEnd.setBackground(CorvaneTheme::light().palette.color(QPalette::Highlight));
    rangeEnd.setForeground(Qt::white);
    // Shows the choice everywhere at once; the typed dates do not echo back into the choice.
    const auto showChoice = [=]() {
        // A null date clears the formats of all days; without this, days of the previous range
        // would stay tinted.
        calendar->setDateTextFormat(QDate(), QTextCharFormat());
        // For the 3rd to the 6th, days 3 and 6 get the end format and 4 and 5 the lighter one.
        for (QDate day = choice->start; day.isValid() && day <= choice->end; day = day.addDays(1)) {
            calendar->setDateTextFormat(day, day == choice->start || day == choice->end ? rangeEnd : inRange);
        }
        // Unblocked, moving the start field would run its handler, which clears awaitingEnd: after
        // a press on the 10th, the 15th would then begin a new range instead of ending this one.
        const QSignalBlocker blockStart(startEdit);
        const QSignalBlocker blockEnd(endEdit);
        startEdit->setDate(choice->start);
        endEdit->setDate(choice->end);
        const QString format = QStringLiteral("dd MMM yyyy");
        // The C locale keeps the month names English whatever the system's language.
        summary->setText(QLocale::c().toString(choice->start, format) + QStringLiteral(" – ") +
                         QLocale::c().toString(choice->end, format));
    };
    // clicked comes only from the mouse, so the setSelectedDate calls of the typed dates do not
    // count as presses.
    QObject::connect(calendar, &QCalendarWidget::clicked, dialog, [=](QDate date) {
        choice->press(date);
        showChoice();
    });
    QObject::connect(startEdit, &QDateEdit::dateChanged, dialog, [=](QDate date) {
        choice->start = date;
        // A start typed past the end takes the end along: 10 to 15 with a start of 20 becomes 20
        // to 20.
        choice->end = std::max(choice->end, date);
        choice->awaitingEnd = false;
        calendar->setSelectedDate(date);
        showChoice();
    });
    QObject::connect(endEdit, &QDateEdit::dateChanged, dialog, [=](QDate date) {
        choice->end = date;
        // The mirror case: an end of 5 typed into 10 to 15 gives 5 to 5.
        choice->start = std::min(choice->start, date);
        choice->awaitingEnd = false;
        calendar->setSelectedDate(date);
        showChoice();
    });
    calendar->setSelectedDate(choice->start);
    showChoice();

    addPickerButtons(dialog, layout, options.cancelText, options.confirmText, QStringLiteral("Save"), QStringLiteral("dateRangeCancel"),
                     QStringLiteral("dateRangeConfirm"));

    Completion<std::optional<CorvaneDateRange>> chosen;
    // The handler reads the shared choice and not the widgets, so the range is the one last shown.
    QObject::connect(dialog, &QDialog::finished, dialog, [chosen, choice](int result) {
        chosen.setValue(result == QDialog::Accepted ? std::optional<CorvaneDateRange>(CorvaneDateRange{choice->start, choice->end})
                                                    : std::nullopt);
    });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(dialog, &QObject::destroyed, [chosen, gone]() {
        *gone = true;
        chosen.setValue(std::nullopt);
    });
    openPickerDialog(dialog);
    const std::optional<CorvaneDateRange> range = co_await chosen.taken();
    // deleteLater, since this may have resumed inside the dialog's finished signal, where deleting
    // it at once would pull it from under its own code.
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return range;
}

} // namespace corvane
