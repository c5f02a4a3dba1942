/*
 * Shows a form for following up a submitted tender and hands back the edited entry. The dialog
 * works on its own copy, m_entry: the date buttons change the copy at once, while typed text stays
 * in the fields until entry() merges the two. Each date button starts a coroutine that opens a
 * picker, waits for a day, stores it and calls showDates to refresh the button texts. Saving and
 * cancelling only close the dialog with a result, so the caller checks that result and then reads
 * entry().
 */
#include "features/dashboard/presentation/rows/tender_follow_up_dialog.h"

#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/light_dialog_parts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

QLabel* followUpFieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    return label;
}

QLabel* followUpFieldHint(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("corvaneRole", QStringLiteral("fieldHint"));
    return label;
}

QPushButton* followUpDateButton(const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    return button;
}

// Takes the local day, since a moment close to midnight can fall on another day in UTC.
QString followUpDay(const DateTime& value) {
    return date(std::optional<QDate>(value.toLocal().date()));
}

// Carries the limits over unchanged; the range functions called by the pick methods decide which
// days are offered.
CorvaneDatePickerOptions followUpPicker(const TenderPickerRange& range) {
    CorvaneDatePickerOptions options;
    options.firstDate = range.first;
    options.lastDate = range.last;
    options.initialDate = range.initial;
    return options;
}

} // namespace

// The tender is read only while the dialog is built, and no reference to it is kept. The entry
// supplies the starting value of each field, and now is stored so that every picker range is
// worked out from the same moment, however long the dialog stays open.
TenderFollowUpDialog::TenderFollowUpDialog(const preconstruction::PreconstructionTenderSummary& tender,
                                           TenderFollowUpEntry entry, DateTime now, QWidget* parent)
    : QDialog(parent)
    , m_entry(std::move(entry))
    , m_now(now) {
    // The head sets up the title and returns the column that everything below is added to, so the
    // order of the addWidget and addLayout calls is the order on screen.
    QVBoxLayout* column = addLightDialogHead(this, QStringLiteral("tenderFollowUpDialog"),
                                             QStringLiteral("Update submitted tender"),
                                             QStringLiteral("tenderFollowUpTitle"));
    setFixedWidth(560);

    auto* name = new QLabel(tender.name, this);
    name->setObjectName(QStringLiteral("tenderFollowUpName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-weight: 800;"));
    column->addWidget(name);
    // A status that is missing or only blanks gets no line at all. The trimming is just for this
    // test; the text is shown as it was recorded.
    if (const QString latest = tender.followUpStatus.value_or(QString()); !latest.trimmed().isEmpty()) {
        column->addWidget(lightDialogText(QStringLiteral("Latest recorded status: ") + latest,
                                          QStringLiteral("tenderFollowUpLatest"), this));
    }

    auto* returnLine = new QHBoxLayout;
    returnLine->setSpacing(12);
    m_returnDateButton = followUpDateButton(QStringLiteral("tenderReturnDateButton"), this);
    m_returnDateButton->setIcon(glyphIcon(QStringLiteral("▦"), QColor(0x6C, 0x63, 0xFF)));
    // Aligned to the bottom because the column beside it is taller, with a label above its field
    // and a hint below.
    returnLine->addWidget(m_returnDateButton, 0, Qt::AlignBottom);
    auto* timeColumn = new QVBoxLayout;
    timeColumn->setSpacing(4);
    timeColumn->addWidget(followUpFieldLabel(QStringLiteral("Tender return time *"), this));
    m_returnTime = new QLineEdit(m_entry.returnTimeText, this);
    m_returnTime->setObjectName(QStringLiteral("tenderReturnTimeField"));
    m_returnTime->setPlaceholderText(QStringLiteral("HH:mm"));
    // An input method hint only suggests a keyboard and checks nothing, so entry() can return any
    // text typed here.
    m_returnTime->setInputMethodHints(Qt::ImhTime);
    m_returnTime->addAction(glyphIcon(QStringLiteral("◷"), QColor(0x66, 0x70, 0x85)), QLineEdit::LeadingPosition);
    timeColumn->addWidget(m_returnTime);
    timeColumn->addWidget(followUpFieldHint(QStringLiteral("24-hour time"), this));
    returnLine->addLayout(timeColumn, 1);
    column->addLayout(returnLine);

    column->addWidget(followUpFieldLabel(QStringLiteral("Write a new status update"), this));
    m_status = new QPlainTextEdit(m_entry.statusText, this);
    m_status->setObjectName(QStringLiteral("tenderStatusField"));
    m_status->setPlaceholderText(QStringLiteral("For example: Chased client for an update · awaiting response"));
    // The limits follow the field's own font: with a line spacing of 16 the height runs from 72 (2
    // * 16 + 40) to 104 (4 * 16 + 40). Longer text scrolls.
    const int lineHeight = m_status->fontMetrics().lineSpacing();
    // Two to four lines inside the field's padding.
    m_status->setMinimumHeight(lineHeight * 2 + 40);
    m_status->setMaximumHeight(lineHeight * 4 + 40);
    // Tab moves on to the next field instead of putting a tab character into the status.
    m_status->setTabChangesFocus(true);
    column->addWidget(m_status);

    column->addWidget(followUpFieldLabel(QStringLiteral("Likelihood of securing"), this));
    auto* likelihoodLine = new QHBoxLayout;
    m_likelihood = new QLineEdit(m_entry.likelihoodText, this);
    m_likelihood->setObjectName(QStringLiteral("tenderLikelihoodField"));
    m_likelihood->setPlaceholderText(QStringLiteral("Enter a percentage"));
    m_likelihood->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    likelihoodLine->addWidget(m_likelihood, 1);
    likelihoodLine->addWidget(new QLabel(QStringLiteral("%"), this));
    column->addLayout(likelihoodLine);

    m_contactedButton = followUpDateButton(QStringLiteral("tenderContactedButton"), this);
    m_contactedButton->setIcon(glyphIcon(QStringLiteral("⟲"), QColor(0x6C, 0x63, 0xFF)));
    m_nextFollowUpButton = followUpDateButton(QStringLiteral("tenderNextFollowUpButton"), this);
    m_nextFollowUpButton->setIcon(glyphIcon(QStringLiteral("+"), QColor(0x6C, 0x63, 0xFF)));
    column->addWidget(m_contactedButton, 0, Qt::AlignLeft);
    column->addWidget(m_nextFollowUpButton, 0, Qt::AlignLeft);
    // Needs all three date buttons to exist, as it writes to each of them, and gives them their
    // first texts before the column's height is measured below.
    showDates();

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("tenderFollowUpCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* save = new QPushButton(QStringLiteral("Save status"), this);
    save->setObjectName(QStringLiteral("tenderFollowUpSave"));
    save->setProperty("buttonKind", QStringLiteral("filled"));
    // With autoDefault off, Enter pressed in one of the line edits does not press Save or Cancel.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    actions->addWidget(cancel);
    actions->addWidget(save);
    column->addLayout(actions);

    // Never squeezed below what its fields need, however short the screen.
    setMinimumHeight(column->totalMinimumSize().height());

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    // The pick methods are coroutines, so each click starts one and returns without waiting for
    // the picker to close.
    connect(m_returnDateButton, &QPushButton::clicked, this, [this] { fireAndForget(pickReturnDate()); });
    connect(m_contactedButton, &QPushButton::clicked, this, [this] { fireAndForget(pickContacted()); });
    connect(m_nextFollowUpButton, &QPushButton::clicked, this, [this] { fireAndForget(pickNextFollowUp()); });
}

// Starts from the copy, which holds the picked dates, and lays the current field texts over it.
// Nothing is parsed or trimmed, and m_entry keeps its starting texts, so this can be called
// repeatedly and reflects the fields each time.
TenderFollowUpEntry TenderFollowUpDialog::entry() const {
    TenderFollowUpEntry entry = m_entry;
    entry.statusText = m_status->toPlainText();
    entry.likelihoodText = m_likelihood->text();
    entry.returnTimeText = m_returnTime->text();
    return entry;
}

// Rewrites all three texts from m_entry, so call it after any change to a date. Only the next
// follow-up can be absent, and its button then invites the user to set one.
void TenderFollowUpDialog::showDates() {
    m_returnDateButton->setText(QStringLiteral("Return date · ") + followUpDay(m_entry.returnAt));
    m_contactedButton->setText(QStringLiteral("Contacted · ") + followUpDay(m_entry.contactedAt));
    m_nextFollowUpButton->setText(m_entry.nextFollowUpAt
                                      ? QStringLiteral("Next follow-up · ") + followUpDay(*m_entry.nextFollowUpAt)
                                      : QStringLiteral("Set next follow-up"));
}

QCoro::Task<void> TenderFollowUpDialog::pickReturnDate() {
    // The guard is made before the wait because the dialog may be destroyed while the picker is
    // open.
    ResumeGuard<TenderFollowUpDialog> self(this);
    // The range is worked out on each click from m_entry as it stands, so dates picked earlier in
    // this dialog are taken into account.
    CorvaneDatePickerOptions options = followUpPicker(tenderReturnDatePickerRange(m_entry, m_now));
    const std::optional<QDate> chosen = co_await showCorvaneDatePicker(this, std::move(options));
    // The guard is tested first: once the dialog is gone, no member may be touched. A picker
    // closed without a day leaves the entry as it was.
    if (!self || !chosen) {
        co_return;
    }
    // The day changes; the hour and minute the dialog started from stay.
    const QTime time = m_entry.returnAt.toLocal().toQDateTime().time();
    // With a return at 14 May 16:30, choosing 20 May gives 20 May 16:30 local time. Text typed in
    // the time field is not read here; entry() passes it on separately as returnTimeText.
    m_entry.returnAt = DateTime::fromQDateTime(QDateTime(*chosen, time, Qt::LocalTime));
    showDates();
}

QCoro::Task<void> TenderFollowUpDialog::pickContacted() {
    ResumeGuard<TenderFollowUpDialog> self(this);
    CorvaneDatePickerOptions options = followUpPicker(tenderContactedPickerRange(m_entry, m_now));
    const std::optional<QDate> chosen = co_await showCorvaneDatePicker(this, std::move(options));
    if (!self || !chosen) {
        co_return;
    }
    // Built from the day alone: unlike the return date, no earlier time of day is carried over.
    m_entry.contactedAt = DateTime::fromDate(*chosen);
    showDates();
}

QCoro::Task<void> TenderFollowUpDialog::pickNextFollowUp() {
    ResumeGuard<TenderFollowUpDialog> self(this);
    CorvaneDatePickerOptions options = followUpPicker(tenderNextFollowUpPickerRange(m_entry, m_now));
    const std::optional<QDate> chosen = co_await showCorvaneDatePicker(this, std::move(options));
    // As in the other pick methods, this test must come between the wait and the first use of
    // m_entry.
    if (!self || !chosen) {
        co_return;
    }
    // The first day chosen fills the empty optional, and showDates then replaces "Set next
    // follow-up" with the date. Choosing again overwrites it.
    m_entry.nextFollowUpAt = DateTime::fromDate(*chosen);
    showDates();
}

} // namespace corvane::dashboard
