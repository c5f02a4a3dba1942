/*
 * Edits a list of shutdown periods in a dialog, working on its own copy until the dialog is
 * accepted or rejected. Adding one is a chain of three awaited questions, for the first day, the
 * final day and the reason, and the period enters m_periods only once all three are answered.
 * After an add or a removal showPeriods() rebuilds the rows from m_periods, so the list and not
 * the widgets holds the truth. A guarded pointer and m_closed together stop a chain whose dialog
 * has been deleted or has finished. The reason is asked in a second small dialog, which accepts
 * only text that is not blank.
 */
#include "features/programme/presentation/non_working_periods_dialog.h"

#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace corvane::programme {

namespace {

// The first day is picked between these two dates. For the final day the lower bound is replaced
// by the chosen first day, while the upper one stays.
const QDate kFirstShutdownDate(2000, 1, 1);
const QDate kLastShutdownDate(2100, 1, 1);

QString shutdownDayText(const QDate& date) {
    // The C locale keeps English month names whatever the user's settings: 2025-12-24 reads "24
    // Dec 2025".
    return QLocale::c().toString(date, QStringLiteral("d MMM yyyy"));
}

// Builds one row. The index serves only the object name; what the button removes is decided by the
// callback, which knows its period.
QWidget* shutdownEntry(const NonWorkingPeriod& period, int index, const std::function<void()>& remove) {
    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("shutdownPeriod%1").arg(index));
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    auto* icon = new QLabel(entry);
    icon->setPixmap(rowToolPixmap(RowToolIcon::calendar, QColor::fromRgba(0xFF881337), 22));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* reason = new QLabel(period.reason, entry);
    reason->setObjectName(QStringLiteral("shutdownReason"));
    reason->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    reason->setWordWrap(true);
    auto* span = new QLabel(shutdownDayText(period.startDate) + QStringLiteral(" \u2013 ") + shutdownDayText(period.endDate),
                            entry);
    span->setObjectName(QStringLiteral("shutdownDates"));
    texts->addWidget(reason);
    texts->addWidget(span);
    row->addLayout(texts, 1);
    auto* removeButton = new QToolButton(entry);
    removeButton->setObjectName(QStringLiteral("removeShutdownPeriod"));
    removeButton->setToolTip(QStringLiteral("Remove shutdown period"));
    removeButton->setAccessibleName(QStringLiteral("Remove shutdown period"));
    removeButton->setIcon(rowToolIcon(RowToolIcon::deleteBin, Qt::black, 20));
    removeButton->setAutoRaise(true);
    // With the entry as context the connection ends with the row, so a deleted row cannot call
    // back.
    QObject::connect(removeButton, &QToolButton::clicked, entry, remove);
    row->addWidget(removeButton, 0, Qt::AlignVCenter);
    return entry;
}

QFrame* shutdownDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #E1E5EE; border: none;"));
    return line;
}

// Asks for one day from first up to the fixed last date, opening on initial. An empty answer makes
// addPeriod() stop.
QCoro::Task<std::optional<QDate>> pickShutdownDay(QWidget* parent, QDate first, QDate initial, QString help) {
    CorvaneDatePickerOptions options;
    options.firstDate = first;
    options.initialDate = initial;
    options.lastDate = kLastShutdownDate;
    options.helpText = std::move(help);
    QCoro::Task<std::optional<QDate>> picking = showCorvaneDatePicker(parent, std::move(options));
    co_return co_await std::move(picking);
}

} // namespace

NonWorkingPeriodsDialog::NonWorkingPeriodsDialog(QList<NonWorkingPeriod> periods, QDate startOnSiteDate, QWidget* parent)
    : ProgrammeCalendarDialog(QStringLiteral("No working days"), new QWidget,
                              {actionButton(QStringLiteral("Cancel"), QStringLiteral("shutdownCancel"), QStringLiteral("text")),
                               actionButton(QStringLiteral("Save calendar"), QStringLiteral("shutdownSave"), QStringLiteral("filled"))},
                              parent)
    , m_periods(std::move(periods))
    , m_startOnSiteDate(startOnSiteDate) {
    setObjectName(QStringLiteral("nonWorkingPeriodsDialog"));
    content()->setMinimumWidth(480);
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* intro = new QLabel(QStringLiteral("Add an inclusive date range and the reason it is closed. These dates will be "
                                            "excluded from programme calculations."),
                             content());
    intro->setObjectName(QStringLiteral("shutdownIntro"));
    intro->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    intro->setWordWrap(true);
    column->addWidget(intro);
    // The rows get a holder of their own, so clearing the list leaves the introduction and the add
    // button in place.
    auto* listHolder = new QWidget(content());
    m_list = new QVBoxLayout(listHolder);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    column->addWidget(listHolder);
    QPushButton* add =
        actionButton(QStringLiteral("Add no-working period"), QStringLiteral("addShutdownPeriod"), QStringLiteral("outlined"));
    add->setParent(content());
    column->addWidget(add, 0, Qt::AlignLeft);
    column->addStretch(1);

    connect(add, &QPushButton::clicked, this, [this] { addPeriod(); });
    // These two buttons were made in the base class's argument list, so they are looked up by the
    // names given there.
    connect(findChild<QPushButton*>(QStringLiteral("shutdownCancel")), &QPushButton::clicked, this, &QDialog::reject);
    connect(findChild<QPushButton*>(QStringLiteral("shutdownSave")), &QPushButton::clicked, this, &QDialog::accept);
    // A finished dialog can still exist for a while, so a guarded pointer alone would not tell
    // addPeriod() to stop.
    connect(this, &QDialog::finished, this, [this] { m_closed = true; });
    showPeriods();
}

void NonWorkingPeriodsDialog::showPeriods() {
    // A layout item does not own its widget, so both are deleted. The widgets go immediately,
    // which is why this must not run inside a click from one of the rows.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_periods.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No shutdown periods have been added."));
        none->setObjectName(QStringLiteral("noShutdownPeriods"));
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(0, 12, 0, 12);
        m_list->addWidget(none);
    }
    for (int index = 0; index < m_periods.size(); ++index) {
        // Dividers stand between rows only: three periods get two.
        if (index > 0) {
            m_list->addWidget(shutdownDivider());
        }
        const NonWorkingPeriod shown = m_periods.at(index);
        // By value: a second click before the list is rebuilt must not remove by a stale place.
        m_list->addWidget(shutdownEntry(shown, index, [this, shown] {
            // Takes out the first period equal to the shown one and does nothing if none is left.
            // Of two identical periods, one click removes one.
            m_periods.removeOne(shown);
            // Rebuilt after the click that removed the entry has been handled.
            QMetaObject::invokeMethod(this, [this] { showPeriods(); }, Qt::QueuedConnection);
        }));
    }
    // The number of rows may have changed, so the dialog is fitted to its content again.
    fitContent();
}

// Runs the three questions in order. Leaving one of them unanswered ends the chain with m_periods
// as it was.
QCoro::Task<void> NonWorkingPeriodsDialog::addPeriod() {
    const QPointer<NonWorkingPeriodsDialog> self(this);
    QCoro::Task<std::optional<QDate>> pickingFirst =
        pickShutdownDay(this, kFirstShutdownDate, m_startOnSiteDate, QStringLiteral("Select first no-working day"));
    const std::optional<QDate> first = co_await std::move(pickingFirst);
    // self is tested first, since m_closed can only be read while the dialog exists. The same test
    // follows each wait, because the dialog can close during any of them.
    if (!self || self->m_closed || !first) {
        co_return;
    }
    // The final day starts where the first one is and cannot go before it.
    QCoro::Task<std::optional<QDate>> pickingFinal =
        pickShutdownDay(this, *first, *first, QStringLiteral("Select final no-working day"));
    const std::optional<QDate> last = co_await std::move(pickingFinal);
    if (!self || self->m_closed || !last) {
        co_return;
    }
    QCoro::Task<std::optional<QString>> asking = askShutdownReason(this);
    const std::optional<QString> reason = co_await std::move(asking);
    if (!self || self->m_closed || !reason) {
        co_return;
    }
    // Both days belong to the period, so picking 24 Dec twice makes a shutdown of one day.
    // Overlapping periods are kept as separate entries.
    self->m_periods.append({*first, *last, *reason});
    // With periods starting 1 May and 24 Dec, one from 10 Jul lands between them. The sort is
    // stable, so a new period goes after those already there with the same start date.
    std::stable_sort(self->m_periods.begin(), self->m_periods.end(),
                     [](const NonWorkingPeriod& a, const NonWorkingPeriod& b) { return a.startDate < b.startDate; });
    self->showPeriods();
}

ShutdownReasonDialog::ShutdownReasonDialog(QWidget* parent)
    : ProgrammeCalendarDialog(QStringLiteral("Reason for no working"), new QWidget,
                              {actionButton(QStringLiteral("Cancel"), QStringLiteral("shutdownReasonCancel"), QStringLiteral("text")),
                               actionButton(QStringLiteral("Add period"), QStringLiteral("shutdownReasonAdd"), QStringLiteral("filled"))},
                              parent)
    , m_field(new QLineEdit) {
    setObjectName(QStringLiteral("shutdownReasonDialog"));
    content()->setMinimumWidth(360);
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* label = new QLabel(QStringLiteral("Reason"), content());
    label->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    label->setBuddy(m_field);
    column->addWidget(label);
    m_field->setParent(content());
    m_field->setObjectName(QStringLiteral("shutdownReasonField"));
    m_field->setPlaceholderText(QStringLiteral("Example: Christmas Break"));
    m_field->setAccessibleName(QStringLiteral("Reason"));
    column->addWidget(m_field);
    fitContent();
    m_field->setFocus();

    // Enter and the add button share one check, so neither can accept a blank reason.
    connect(m_field, &QLineEdit::returnPressed, this, &ShutdownReasonDialog::addWhenGiven);
    connect(findChild<QPushButton*>(QStringLiteral("shutdownReasonAdd")), &QPushButton::clicked, this,
            &ShutdownReasonDialog::addWhenGiven);
    connect(findChild<QPushButton*>(QStringLiteral("shutdownReasonCancel")), &QPushButton::clicked, this, &QDialog::reject);
}

QString ShutdownReasonDialog::reason() const {
    // "  Christmas Break " gives "Christmas Break", and text made only of spaces counts as empty.
    return m_field->text().trimmed();
}

void ShutdownReasonDialog::addWhenGiven() {
    // One press of Enter may arrive twice, from the field and through a default button. Accepting
    // hides the dialog, so the visibility test lets only the first through.
    if (!reason().isEmpty() && isVisible()) {
        accept();
    }
}

// Opens a new dialog for each question and reads the trimmed reason from it as the answer.
// addPeriod() takes an empty optional as a cancelled add.
QCoro::Task<std::optional<QString>> askShutdownReason(QWidget* parent) {
    QCoro::Task<std::optional<QString>> asking = answerOfDialog<QString>(
        new ShutdownReasonDialog(parent), [](const ShutdownReasonDialog& dialog) { return dialog.reason(); });
    co_return co_await std::move(asking);
}

} // namespace corvane::programme
