/*
 * Lets a user set the status of one workflow step from a button's menu, with a note typed in a
 * dialog. The button labels itself from the watched workflow map; a menu choice reads that map,
 * then opens the dialog with the step's stored note and a save function bound to the tender, step
 * and chosen status. The dialog knows nothing of the backend: it awaits that function and treats
 * an exception as failure. A successful save invalidates the map's provider, which is also what
 * the button listens to.
 */
#include "features/design/presentation/workflow_step_status_button.h"

#include "features/design/data/tender_workflow_providers.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/state/async_value.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <stdexcept>

namespace corvane::design {
namespace {

// Limit handed to the status call. The dialog's controls stay disabled until the save ends, so
// this also bounds how long the user waits there.
constexpr std::chrono::seconds kStepSaveLimit{20};

// The one text for every failed save: runSave() catches all exceptions alike, so the messages
// thrown in stepSave() do not reach the user.
const QString kStepSaveFailure = QStringLiteral("Could not save. Check your access and connection, then retry.");

// Pairs the menu wording with the status value sent to the backend. Both are read as Latin-1, so
// other characters would come out wrong.
struct StatusChoice {
    const char* menuText;
    const char* stored;
};
// The order here is the menu order. `stored` also passes through workflowStatusLabel() for the
// dialog title, so a new entry needs a value known there as well as to the backend.
constexpr StatusChoice kStatusChoices[] = {
    {"Mark completed", "completed"},
    {"Not applicable (N/A)", "na"},
    {"Reopen", "open"},
};

// The save of one step's status and note, then the reload of the tender's map for every view of it.
// Holds the container only through its life, so a save that outlives it is dropped.
WorkflowStepStatusDialog::Save stepSave(ProviderContainer& container, QString tenderId, QString stepKey, QString status) {
    std::weak_ptr<ProviderContainer*> life = container.life();
    // The captures live in this closure, not in the coroutine's frame, so whoever calls it must
    // keep the closure alive until the task ends. runSave() does so with a local copy.
    return [life, tenderId, stepKey, status](QString note) -> QCoro::Task<void> {
        const auto held = life.lock();
        if (!held) {
            throw std::runtime_error("The page has closed.");
        }
        backend::SupabaseClient* client = (*held)->read(backend::supabaseProvider);
        if (!client) {
            throw std::runtime_error("The backend is not initialised.");
        }
        // The note is sent even when empty, as an empty string rather than null.
        const Json arguments{{"p_tender_id", tenderId.toStdString()},
                             {"p_step", stepKey.toStdString()},
                             {"p_status", status.toStdString()},
                             {"p_note", note.toStdString()}};
        backend::TableQuery call = client->rpc(QStringLiteral("set_tender_workflow_step"), arguments);
        call.timeout(kStepSaveLimit);
        auto saving = call.execute();
        // The reply itself is not read: finishing without an exception is what counts as saved.
        co_await std::move(saving);
        // Reached only when the call did not throw, so a failed save leaves the loaded map as it
        // was.
        if (const auto after = life.lock()) {
            (*after)->invalidate(tenderWorkflowProvider(tenderId));
        }
    };
}

} // namespace

WorkflowStepStatusDialog::WorkflowStepStatusDialog(const QString& title, const QString& initialNote, Save save,
                                                   QWidget* parent)
    : QDialog(parent)
    , m_save(std::move(save)) {
    setObjectName(QStringLiteral("workflowStepStatusDialog"));
    setModal(true);
    setWindowTitle(title);
    CorvaneTheme::apply(this, CorvaneTheme::dark());

    auto* layout = new QVBoxLayout(this);
    // Grows with the error line instead of squeezing the field.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("workflowStepStatusTitle"));
    // The title contains the step's label. Without this, QLabel would guess the format and could
    // render markup-like text as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 800;"));
    layout->addWidget(m_title);

    auto* content = new QWidget(this);
    // The layout pins the dialog to its size hint, so this width is what keeps the wrapped texts
    // steady: 520 plus two margins of 24 makes 568, and only the height changes.
    content->setFixedWidth(520);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* explanation = new QLabel(QStringLiteral("You can use your own spreadsheet or process. This updates the checklist "
                                                  "without changing the records, approvals, tender submission or award."),
                                   content);
    explanation->setObjectName(QStringLiteral("workflowStepStatusExplanation"));
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    column->addSpacing(4);

    auto* fieldLabel = new QLabel(QStringLiteral("Note or supporting document link (optional)"), content);
    fieldLabel->setObjectName(QStringLiteral("workflowStepStatusNoteLabel"));
    fieldLabel->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 600;"));
    column->addWidget(fieldLabel);
    m_note = new QPlainTextEdit(content);
    m_note->setObjectName(QStringLiteral("workflowStepStatusNote"));
    // Tab moves on to the buttons instead of typing a tab character into the note.
    m_note->setTabChangesFocus(true);
    // The limit counts UTF-16 units: a stored note of 4,200 opens as its first 4,000.
    m_note->setPlainText(initialNote.left(kNoteLimit));
    const int lines = m_note->fontMetrics().lineSpacing() * 3;
    // Room for three lines, the document margin above and below, and 8 more. With a line spacing
    // of 16 and a margin of 4 that is 48 + 8 + 8 = 64.
    m_note->setFixedHeight(lines + 2 * int(m_note->document()->documentMargin()) + 8);
    fieldLabel->setBuddy(m_note);
    column->addWidget(m_note);
    m_counter = new QLabel(content);
    m_counter->setObjectName(QStringLiteral("workflowStepStatusCounter"));
    m_counter->setAlignment(Qt::AlignRight);
    m_counter->setStyleSheet(QStringLiteral("font-size: 11px; color: #9CA3AF;"));
    column->addWidget(m_counter);
    m_error = new QLabel(content);
    m_error->setObjectName(QStringLiteral("workflowStepStatusError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #F87171; font-weight: 600;"));
    m_error->hide();
    column->addWidget(m_error);
    layout->addWidget(content);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("workflowStepStatusCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    // Buttons in a QDialog are auto-default unless told otherwise, which would let Enter press
    // one. Both are switched off, so Enter does not save or cancel.
    m_cancel->setAutoDefault(false);
    m_confirm = new QPushButton(QStringLiteral("Save status"), this);
    m_confirm->setObjectName(QStringLiteral("workflowStepStatusSave"));
    m_confirm->setProperty("buttonKind", QStringLiteral("filled"));
    m_confirm->setAutoDefault(false);
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    layout->addLayout(actions);

    connect(m_note, &QPlainTextEdit::textChanged, this, &WorkflowStepStatusDialog::keepNoteWithinLimit);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { fireAndForget(runSave()); });
    // The initial note was set before textChanged was connected, so this call is what first fills
    // the counter.
    keepNoteWithinLimit();
    m_note->setFocus();
}

QString WorkflowStepStatusDialog::title() const {
    return m_title->text();
}

// isHidden() tells whether the label itself was hidden. isVisible() would also be false while the
// dialog is not on screen, and would lose the text.
QString WorkflowStepStatusDialog::errorText() const {
    return m_error->isHidden() ? QString() : m_error->text();
}

void WorkflowStepStatusDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is the dialog's dismissal, except while a save runs: its outcome still has to land.
    if (event->key() == Qt::Key_Escape && m_saving) {
        // Accepting the event stops it here; QDialog's handler would turn Escape into reject().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WorkflowStepStatusDialog::keepNoteWithinLimit() {
    const QString text = m_note->toPlainText();
    if (text.size() > kNoteLimit) {
        // setPlainText() emits textChanged, which would call this method again from within itself.
        const QSignalBlocker blocker(m_note);
        m_note->setPlainText(text.left(kNoteLimit));
        // setPlainText() puts the cursor back at the start, so it is moved to the end, where the
        // user can go on typing.
        QTextCursor end = m_note->textCursor();
        end.movePosition(QTextCursor::End);
        m_note->setTextCursor(end);
    }
    // `text` is still the text before the cut, hence the min: after a paste that makes 4,005 units
    // the field holds 4,000 and the counter reads 4000/4000.
    m_counter->setText(QStringLiteral("%1/%2").arg(std::min<qsizetype>(text.size(), kNoteLimit)).arg(kNoteLimit));
}

// The flag does more than mirror the disabled controls: runSave() uses it to refuse a second run
// and keyPressEvent() to hold back Escape.
void WorkflowStepStatusDialog::setSaving(bool saving) {
    m_saving = saving;
    m_confirm->setText(saving ? QStringLiteral("Saving\u2026") : QStringLiteral("Save status"));
    m_confirm->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    m_note->setEnabled(!saving);
}

void WorkflowStepStatusDialog::setError(const QString& error) {
    m_error->setText(error);
    // An empty error hides the label, so the fixed-size layout gives its space back.
    m_error->setVisible(!error.isEmpty());
}

QCoro::Task<void> WorkflowStepStatusDialog::runSave() {
    if (m_saving) {
        co_return;
    }
    // Becomes null if the dialog is destroyed while the save is awaited. After the await no member
    // may be touched before it is checked.
    QPointer<WorkflowStepStatusDialog> self(this);
    setSaving(true);
    setError({});
    // This copy lives in the coroutine's frame. m_save would die with the dialog, and with it the
    // captures that the running save still reads.
    const Save save = m_save;
    // Only the sent copy is trimmed; the field keeps the text as typed for a retry.
    const QString note = m_note->toPlainText().trimmed();
    bool saved = false;
    try {
        auto saving = save(note);
        co_await std::move(saving);
        saved = true;
    } catch (...) {
    }
    if (!self) {
        co_return;
    }
    if (saved) {
        // Emits finished(), on which edit() has the dialog deleted.
        accept();
        co_return;
    }
    setSaving(false);
    setError(kStepSaveFailure);
}

WorkflowStepStatusButton::WorkflowStepStatusButton(ProviderContainer& container, QString tenderId, QString stepKey,
                                                   QString stepLabel, bool compact, QWidget* parent)
    : QToolButton(parent)
    , m_container(&container)
    , m_tenderId(std::move(tenderId))
    , m_stepKey(std::move(stepKey))
    , m_stepLabel(std::move(stepLabel))
    , m_compact(compact) {
    setObjectName(QStringLiteral("workflowStepStatusButton"));
    setToolTip(m_stepLabel + QStringLiteral(" status"));
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setIcon(glyphIcon(QStringLiteral("\u22EF"), QColor(QStringLiteral("#A5B4FC"))));
    setToolButtonStyle(m_compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    setLayoutDirection(Qt::RightToLeft); // the status text stands before the "more" icon
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    connect(this, &QToolButton::clicked, this, &WorkflowStepStatusButton::showMenu);

    showMap({});
    // The callback captures `this`, so the subscription is kept as a member and ends with the
    // button.
    m_watch = container.listen(
        tenderWorkflowProvider(m_tenderId),
        [this](const AsyncValue<Json>& value) {
            const Json* held = value.valueIfAny();
            // With no value held, an empty map is shown, so the label falls back to the one for an
            // unknown step.
            showMap(held ? workflowMapFromJson(*held) : TenderWorkflowMap());
        },
        true);
}

// The rule names the button's object name because the menu is its child: an unscoped colour would
// be inherited by it.
void WorkflowStepStatusButton::showEvent(QShowEvent* event) {
    // The text takes the colour of the theme around it, which is known once the button is placed.
    setStyleSheet(QStringLiteral("QToolButton#workflowStepStatusButton { color: %1; }").arg(PortalTheme::titleText(this).name()));
    QToolButton::showEvent(event);
}

void WorkflowStepStatusButton::showMap(const TenderWorkflowMap& map) {
    // Kept up to date in compact form too, where the button shows no text but statusText() is
    // still asked.
    m_statusText = workflowStatusLabel(workflowStatus(map, m_stepKey));
    setText(m_compact ? QString() : m_statusText);
}

void WorkflowStepStatusButton::showMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("workflowStepStatusMenu"));
    // A new menu is made on every click; without this each one would stay a child of the button
    // until the button itself goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A popup is a window of its own: it takes its page's colours only when given them.
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; padding: 4px; } "
                                       "QMenu::item { padding: 7px 18px; border-radius: 6px; } "
                                       "QMenu::item:selected { background: %4; }")
                            .arg(PortalTheme::panelBackground(this).name(), PortalTheme::titleText(this).name(),
                                 PortalTheme::divider(this).name(), PortalTheme::hoverSurface(this).name()));
    for (const StatusChoice& choice : kStatusChoices) {
        QAction* action = menu->addAction(QString::fromLatin1(choice.menuText));
        const QString stored = QString::fromLatin1(choice.stored);
        connect(action, &QAction::triggered, this, [this, stored] { fireAndForget(edit(stored)); });
    }
    // Right-aligned under the button, which usually ends its row.
    const QPoint under = mapToGlobal(QPoint(width() - menu->sizeHint().width(), height()));
    // For a button 90 wide and a menu 200 wide the offset is 90 - 200 = -110, which brings their
    // right edges together. popup() returns at once, so the menu has to live on the heap.
    menu->popup(under);
}

QCoro::Task<void> WorkflowStepStatusButton::edit(QString status) {
    QPointer<WorkflowStepStatusButton> self(this);
    std::weak_ptr<ProviderContainer*> life = m_container->life();
    const QString tenderId = m_tenderId;
    Json stored;
    bool loaded = false;
    try {
        auto reading = m_container->future(tenderWorkflowProvider(tenderId));
        stored = co_await std::move(reading);
        loaded = true;
    } catch (...) {
    }
    // Both are needed below: the button for its members, the container for stepSave(). Either may
    // have gone while the map was read.
    if (!self || !life.lock()) {
        co_return;
    }
    if (!loaded) {
        if (isVisible()) {
            showCorvaneSnackBar(this, QStringLiteral("Could not load the current status. Please retry."), std::chrono::seconds(4));
        }
        co_return;
    }
    // The page may have been left during the read; a dialog should not open over another one.
    if (!isVisible()) {
        co_return;
    }
    const TenderWorkflowMap map = workflowMapFromJson(stored);
    // The title names the status being chosen, not the one the step has now.
    const QString title = workflowStatusLabel(status) + QStringLiteral(" \u2014 ") + m_stepLabel;
    // The parent is the window, so the dialog survives a button that is rebuilt while it is open.
    // The save function owns copies of its values and does not need the button either.
    auto* dialog = new WorkflowStepStatusDialog(title, workflowStepNote(map, m_stepKey),
                                                stepSave(*m_container, tenderId, m_stepKey, status), window());
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

} // namespace corvane::design
