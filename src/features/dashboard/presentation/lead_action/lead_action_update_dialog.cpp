/*
 * Shows the dialog in which a member records a lead's new action, and turns its fields into a
 * LeadActionUpdate. askForLeadActionUpdate opens it, waits for it to finish and reads update() if
 * it was accepted. While it is open, edits to the action text, the contact checkbox and the
 * follow-up date all end in refresh(), which works out the buttons and the contact block from the
 * current state. The journal is displayed as it was handed in, and nothing is stored from here.
 */
#include "features/dashboard/presentation/lead_action/lead_action_update_dialog.h"

#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/time/clock.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/light_dialog_parts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace corvane::dashboard {

namespace {

// "Sep", as every other date; en_GB writes "Sept".
const QLocale leadActionLocale = QLocale::c();

QLabel* leadActionLabel(const QString& text, const QString& role, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("corvaneRole", role);
    label->setWordWrap(true);
    return label;
}

// A plain HLine is drawn in the foreground colour, which is why the style sheet sets `color` and
// not a background.
QFrame* leadActionDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("leadActionDivider"));
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #E4E7EC;"));
    return line;
}

QWidget* leadJournalLine(const preconstruction::LeadActionJournalEntry& entry, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("leadActionJournalLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    auto* icon = new QLabel(line);
    icon->setPixmap(glyphIcon(QStringLiteral("⟲"), QColor(0x0E, 0x93, 0x84)).pixmap(18, 18));
    // Aligned to the top so that the icon stays beside the first line when the summary wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* summary = new QLabel(entry.summary, line);
    summary->setObjectName(QStringLiteral("leadJournalSummary"));
    summary->setWordWrap(true);
    summary->setStyleSheet(QStringLiteral("color: #101828; font-weight: 600;"));
    texts->addWidget(summary);
    auto* detail = new QLabel(leadJournalLineDetail(entry), line);
    detail->setObjectName(QStringLiteral("leadJournalDetail"));
    detail->setWordWrap(true);
    detail->setStyleSheet(QStringLiteral("color: #667085; font-size: 12px;"));
    texts->addWidget(detail);
    // The stretch gives the texts all the width the icon leaves, which is what long summaries wrap
    // to.
    row->addLayout(texts, 1);
    return line;
}

} // namespace

// An entry recorded on 3 September 2025 at 14:05 local time, with contact " Site office " and a
// follow-up on the 26th, reads "3 Sep 2025 · 14:05 · Contact Site office · Follow up 26 Sep 2025".
// A contact of blanks alone counts as none.
QString leadJournalLineDetail(const preconstruction::LeadActionJournalEntry& entry) {
    QString text = leadActionLocale.toString(entry.recordedAt.toLocal().toQDateTime(),
                                             QStringLiteral("d MMM yyyy · HH:mm"));
    const QString contact = entry.contactName.value_or(QString()).trimmed();
    if (!contact.isEmpty()) {
        text += QStringLiteral(" · Contact ") + contact;
    }
    if (entry.nextFollowUpAt) {
        // Turned to local time before the date is taken, because the day can differ: 23:30 UTC on
        // the 25th is already the 26th one hour further east.
        text += QStringLiteral(" · Follow up ") +
                leadActionLocale.toString(entry.nextFollowUpAt->toLocal().toQDateTime().date(),
                                          QStringLiteral("d MMM yyyy"));
    }
    return text;
}

// The fields and the journal go into a scrolling body, while Cancel and Save sit outside it and
// stay in view. The height is settled once all parts exist, because it is computed from their size
// hints. Signals are connected after the fields have their first values, so refresh() is called by
// hand at the end.
LeadActionUpdateDialog::LeadActionUpdateDialog(const preconstruction::PotentialLeadSummary& lead,
                                               QList<preconstruction::LeadActionJournalEntry> journal,
                                               QWidget* parent)
    : QDialog(parent) {
    QVBoxLayout* outer =
        addLightDialogHead(this, QStringLiteral("leadActionUpdateDialog"),
                           QStringLiteral("Update lead action"), QStringLiteral("leadActionTitle"));
    setFixedWidth(680);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("leadActionScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scoped by object name: a bare background rule would also reach the widgets inside the scroll
    // area.
    scroll->setStyleSheet(QStringLiteral("QScrollArea#leadActionScroll { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("leadActionBody"));
    body->setStyleSheet(QStringLiteral("QWidget#leadActionBody { background: transparent; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* name = new QLabel(lead.name, body);
    name->setObjectName(QStringLiteral("leadActionLeadName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("color: #101828; font-size: 20px; font-weight: 800;"));
    column->addWidget(name);

    column->addWidget(leadActionLabel(QStringLiteral("Current action / client position"),
                                      QStringLiteral("fieldLabel"), body));
    m_action = new QPlainTextEdit(body);
    m_action->setObjectName(QStringLiteral("leadActionField"));
    m_action->setPlaceholderText(
        QStringLiteral("For example: Spoke to the client; tender documents are expected on 26 September."));
    // Tab moves on to the next field instead of typing a tab character into the action.
    m_action->setTabChangesFocus(true);
    const int lineHeight = m_action->fontMetrics().lineSpacing();
    // Three to six lines inside the field's padding.
    m_action->setMinimumHeight(lineHeight * 3 + 24);
    // With a line spacing of 16 the field may be 72 to 120 high; longer text scrolls inside it.
    m_action->setMaximumHeight(lineHeight * 6 + 24);
    column->addWidget(m_action);

    m_contacted = new QCheckBox(QStringLiteral("This update records client contact"), body);
    m_contacted->setObjectName(QStringLiteral("leadContactedCheck"));
    // Matches the default of LeadActionUpdate::contacted, so the person field is there from the
    // start.
    m_contacted->setChecked(true);
    column->addWidget(m_contacted);

    // Label and field share one widget so that refresh() can hide both together.
    m_contactBlock = new QWidget(body);
    auto* contactColumn = new QVBoxLayout(m_contactBlock);
    contactColumn->setContentsMargins(0, 0, 0, 0);
    contactColumn->setSpacing(4);
    contactColumn->addWidget(
        leadActionLabel(QStringLiteral("Person contacted"), QStringLiteral("fieldLabel"), m_contactBlock));
    // Starts with the contact of the latest action. The text survives hiding the block, so ticking
    // the box again brings it back.
    m_contactName = new QLineEdit(lead.latestActionContactName.value_or(QString()), m_contactBlock);
    m_contactName->setObjectName(QStringLiteral("leadContactField"));
    m_contactName->setPlaceholderText(QStringLiteral("Enter the client contact name"));
    contactColumn->addWidget(m_contactName);
    column->addWidget(m_contactBlock);

    m_followUp = new QPushButton(body);
    m_followUp->setObjectName(QStringLiteral("leadFollowUpButton"));
    m_followUp->setProperty("buttonKind", QStringLiteral("outlined"));
    m_followUp->setIcon(glyphIcon(QStringLiteral("↻"), QColor(0x6C, 0x63, 0xFF)));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the contact
    // field could then press this one. Cancel and Save are set the same way.
    m_followUp->setAutoDefault(false);
    column->addWidget(m_followUp, 0, Qt::AlignLeft);

    if (!journal.isEmpty()) {
        auto* section = new QWidget(body);
        section->setObjectName(QStringLiteral("leadActionJournal"));
        auto* lines = new QVBoxLayout(section);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        lines->addWidget(leadActionDivider(section));
        auto* caption = new QLabel(QStringLiteral("ACTION JOURNAL"), section);
        caption->setObjectName(QStringLiteral("leadActionJournalCaption"));
        caption->setStyleSheet(
            QStringLiteral("color: #667085; font-size: 11px; font-weight: 800; padding-top: 8px;"));
        lines->addWidget(caption);
        // Walks from the back, so the last entry in the list is shown on top: a, b, c appear as c,
        // b, a, with a divider after c and after b but none after a. The index is signed, which
        // lets it drop to -1 and end the loop.
        for (qsizetype index = journal.size() - 1; index >= 0; --index) {
            lines->addWidget(leadJournalLine(journal.at(index), section));
            if (index > 0) {
                lines->addWidget(leadActionDivider(section));
            }
        }
        column->addWidget(section);
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("leadActionCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    m_save = new QPushButton(glyphIcon(QStringLiteral("✓"), Qt::white), QStringLiteral("Save action"), this);
    m_save->setObjectName(QStringLiteral("leadActionSave"));
    m_save->setProperty("buttonKind", QStringLiteral("filled"));
    m_save->setAutoDefault(false);
    actions->addWidget(cancel);
    actions->addWidget(m_save);
    outer->addLayout(actions);

    // The whole content when the window has room; else the body scrolls.
    const int wanted = sizeHint().height() - scroll->sizeHint().height() + body->sizeHint().height() + 2;
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen to measure, the wanted height itself is the limit, so nothing is cut.
    int room = screen ? screen->availableGeometry().height() - 48 : wanted;
    // The height of a window that isn't on show says little about the space there is, so then just
    // the screen limits the dialog.
    if (parent && parent->window()->isVisible()) {
        room = std::min(room, parent->window()->height() - 48);
    }
    // In a visible window 700 high on a larger screen the room is 652: content of 900 gets 652 and
    // scrolls, content of 500 gets 500. The floor of 320 wins over both, even when the room is
    // smaller.
    resize(680, std::max(320, std::min(wanted, room)));

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // Tested at the press as well as in refresh(), so accepting through this button needs an
        // action that isn't blank.
        if (!m_action->toPlainText().trimmed().isEmpty()) {
            accept();
        }
    });
    connect(m_action, &QPlainTextEdit::textChanged, this, &LeadActionUpdateDialog::refresh);
    connect(m_contacted, &QCheckBox::toggled, this, &LeadActionUpdateDialog::refresh);
    // A slot can't wait for a coroutine, so the picker runs on its own and reports back through
    // refresh().
    connect(m_followUp, &QPushButton::clicked, this, [this] { fireAndForget(pickFollowUpDate()); });
    // The connections above don't fire for values set earlier; this call gives Save, the contact
    // block and the date button their first state.
    refresh();
    m_action->setFocus();
}

// Works everything out anew from the fields and m_followUpDate, so callers need not say what
// changed. It must not edit the action text or the checkbox, whose signals lead back here.
void LeadActionUpdateDialog::refresh() {
    m_save->setEnabled(!m_action->toPlainText().trimmed().isEmpty());
    m_contactBlock->setVisible(m_contacted->isChecked());
    m_followUp->setText(m_followUpDate
                            ? QStringLiteral("Next follow-up · ") +
                                  leadActionLocale.toString(*m_followUpDate, QStringLiteral("d MMM yyyy"))
                            : QStringLiteral("Set next follow-up date"));
}

// Reads the fields as they stand, so it has to be called while the dialog exists. With the box
// unticked the contact is left out even if the hidden field still holds a name, and a blank name
// is left out even when the box is ticked.
LeadActionUpdate LeadActionUpdateDialog::update() const {
    LeadActionUpdate update;
    update.summary = m_action->toPlainText().trimmed();
    if (m_followUpDate) {
        update.nextFollowUpAt = DateTime::fromDate(*m_followUpDate);
    }
    update.contacted = m_contacted->isChecked();
    const QString contact = m_contactName->text().trimmed();
    if (update.contacted && !contact.isEmpty()) {
        update.contactName = contact;
    }
    return update;
}

// The dialog can be gone by the time the picker answers, so `self` is tested before any member is
// touched after the wait.
QCoro::Task<void> LeadActionUpdateDialog::pickFollowUpDate() {
    ResumeGuard<LeadActionUpdateDialog> self(this);
    const QDate today = Clock::instance().now().toLocal().toQDateTime().date();
    CorvaneDatePickerOptions options;
    options.firstDate = today;
    options.initialDate = m_followUpDate.value_or(today);
    // The range ends on the first of January five years on, not after five full years: opened on
    // 10 September 2025 it ends on 1 January 2030.
    options.lastDate = QDate(today.year() + 5, 1, 1);
    options.initialEntryMode = DatePickerEntryMode::Calendar;
    const std::optional<QDate> chosen = co_await showCorvaneDatePicker(this, std::move(options));
    // A picker closed without a choice leaves an earlier follow-up date as it was.
    if (!self || !chosen) {
        co_return;
    }
    m_followUpDate = *chosen;
    refresh();
}

QCoro::Task<std::optional<LeadActionUpdate>>
askForLeadActionUpdate(QWidget* parent, preconstruction::PotentialLeadSummary lead,
                       QList<preconstruction::LeadActionJournalEntry> journal) {
    QPointer<LeadActionUpdateDialog> dialog(new LeadActionUpdateDialog(lead, std::move(journal), parent));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog is a child of `parent` and may have been deleted with it; that counts as no
    // answer.
    if (!dialog) {
        co_return std::nullopt;
    }
    std::optional<LeadActionUpdate> answer;
    // Cancel, Escape and closing the window all finish with another result and leave the answer
    // empty.
    if (dialog->result() == QDialog::Accepted) {
        answer = dialog->update();
    }
    // Comes after update() has copied the fields out. Finishing merely hides the dialog, so
    // without this it would stay behind as a hidden child of `parent`.
    delete dialog.data();
    co_return answer;
}

} // namespace corvane::dashboard
