/*
 * Edits a set of single worked dates, shown as a row of removable chips. The constructor copies
 * the given dates into m_dates and builds the body once; after that showDates rebuilds the chips
 * from the set whenever it changes. Removals come from a chip's button and additions from addDate,
 * a coroutine that waits for the date picker. Both touch only the dialog's own set, so the
 * caller's list stays as it was until it reads dates().
 */
#include "features/programme/presentation/extra_working_dates_dialog.h"

#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace corvane::programme {

namespace {

QString workedDateText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yy"));
}

// The chip starts without a parent and gets one when showDates adds it to the chip layout.
// `remove` is connected with the chip as its context, so the connection ends when the chip is
// deleted.
QWidget* workedDateChip(const QDate& date, const std::function<void()>& remove) {
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("workedDateChip"));
    chip->setStyleSheet(QStringLiteral("QFrame#workedDateChip { background-color: #EDEBFF; border: 1px solid #6C63FF; "
                                       "border-radius: 12px; }"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(12, 4, 6, 4);
    row->setSpacing(4);
    auto* text = new QLabel(workedDateText(date), chip);
    text->setObjectName(QStringLiteral("workedDateText"));
    text->setStyleSheet(QStringLiteral("font-weight: 700;"));
    row->addWidget(text);
    auto* removeButton = new QToolButton(chip);
    removeButton->setObjectName(QStringLiteral("removeWorkedDate"));
    removeButton->setText(QStringLiteral("\u2715"));
    removeButton->setToolTip(QStringLiteral("Remove ") + workedDateText(date));
    removeButton->setAccessibleName(QStringLiteral("Remove ") + workedDateText(date));
    removeButton->setAutoRaise(true);
    removeButton->setStyleSheet(QStringLiteral("color: #000000; border: none; font-weight: 800;"));
    QObject::connect(removeButton, &QToolButton::clicked, chip, remove);
    row->addWidget(removeButton);
    return chip;
}

} // namespace

ExtraWorkingDatesDialog::ExtraWorkingDatesDialog(const QList<QDate>& dates, QDate startOnSiteDate, QWidget* parent)
    : ProgrammeCalendarDialog(QStringLiteral("Individual working dates"), new QWidget,
                              {actionButton(QStringLiteral("Cancel"), QStringLiteral("workedDatesCancel"), QStringLiteral("text")),
                               actionButton(QStringLiteral("Save working dates"), QStringLiteral("workedDatesSave"),
                                            QStringLiteral("filled"))},
                              parent)
    , m_startOnSiteDate(startOnSiteDate) {
    setObjectName(QStringLiteral("extraWorkingDatesDialog"));
    for (const QDate& date : dates) {
        // A date listed twice in the input is kept once, because m_dates is a set.
        m_dates.insert(date);
    }
    content()->setMinimumWidth(460);
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* intro = new QLabel(QStringLiteral("Keep the normal working week, then add only the weekend or bank-holiday dates "
                                            "that will be worked."),
                             content());
    intro->setObjectName(QStringLiteral("workedDatesIntro"));
    intro->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    intro->setWordWrap(true);
    column->addWidget(intro);
    QPushButton* add = actionButton(QStringLiteral("Add working date"), QStringLiteral("addWorkedDate"), QStringLiteral("outlined"));
    add->setParent(content());
    column->addWidget(add, 0, Qt::AlignLeft);
    m_none = new QLabel(QStringLiteral("No individual weekend or holiday dates are enabled."), content());
    m_none->setObjectName(QStringLiteral("noWorkedDates"));
    column->addWidget(m_none);
    m_chips = new QWidget(content());
    m_chipLayout = new FlowLayout(m_chips, 8);
    column->addWidget(m_chips);
    column->addStretch(1);

    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle, so addDate must check for itself that the dialog is still there.
    connect(add, &QPushButton::clicked, this, [this] { addDate(); });
    // Both buttons were made in the base class call, so they are looked up by object name. The
    // names here must match those given to actionButton above; otherwise findChild returns null
    // and the button does nothing.
    connect(findChild<QPushButton*>(QStringLiteral("workedDatesCancel")), &QPushButton::clicked, this, &QDialog::reject);
    connect(findChild<QPushButton*>(QStringLiteral("workedDatesSave")), &QPushButton::clicked, this, &QDialog::accept);
    // Closing hides the dialog but need not delete it, so addDate needs this flag as well as its
    // guarded pointer.
    connect(this, &QDialog::finished, this, [this] { m_closed = true; });
    showDates();
}

void ExtraWorkingDatesDialog::showDates() {
    // takeAt hands the layout item to the caller, so both the chip and its item are deleted here.
    while (QLayoutItem* item = m_chipLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Only this copy is sorted. With 12 June added before 5 June, the chips read 05/06, 12/06
    // while dates() still gives 12 June first.
    QList<QDate> sorted = m_dates.values();
    std::sort(sorted.begin(), sorted.end());
    for (const QDate& date : sorted) {
        m_chipLayout->addWidget(workedDateChip(date, [this, date] {
            m_dates.remove(date);
            // The rebuild is queued because showDates deletes the chip whose button is still
            // emitting clicked; running it directly would destroy the sender inside its own
            // signal.
            QMetaObject::invokeMethod(this, [this] { showDates(); }, Qt::QueuedConnection);
        }));
    }
    m_none->setVisible(m_dates.isEmpty());
    m_chips->setVisible(!m_dates.isEmpty());
    fitContent();
}

QCoro::Task<void> ExtraWorkingDatesDialog::addDate() {
    const QPointer<ExtraWorkingDatesDialog> self(this);
    CorvaneDatePickerOptions options;
    options.firstDate = QDate(2020, 1, 1);
    options.lastDate = QDate(2100, 1, 1);
    // The picker opens on the latest listed date, not the last one added.
    options.initialDate =
        m_dates.isEmpty() ? m_startOnSiteDate : *std::max_element(m_dates.values().begin(), m_dates.values().end());
    options.helpText = QStringLiteral("Choose an individual working date");
    QCoro::Task<std::optional<QDate>> picking = showCorvaneDatePicker(this, std::move(options));
    const std::optional<QDate> picked = co_await std::move(picking);
    // `self` is tested first because m_closed may only be read while the dialog exists. A date
    // picked after closing is dropped, so the accepted list cannot change later.
    if (!self || self->m_closed || !picked) {
        co_return;
    }
    if (self->m_dates.insert(*picked)) {
        self->showDates();
    }
}

} // namespace corvane::programme
