/*
 * Shows the saved filing deadlines in the admin console and lets the user add, edit, complete and
 * reopen them. The panel watches adminFilingDeadlinesProvider, and its list handler turns each new
 * state into a progress bar, a retry button, an empty note or rows that are reused by deadline id.
 * The rows and the editor dialog write through the repository and then invalidate that provider,
 * so a change reaches the screen through the reloaded list and not by patching widgets. The writes
 * are coroutines during which the widget or the container may go away, so after a wait they check
 * a guard before touching either.
 */
#include "features/admin/presentation/admin_filing_deadlines_panel.h"

#include "core/async/resume_guard.h"
#include "features/admin/presentation/admin_console_widgets.h"
#include "features/auth/data/auth_providers.h"

#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "core/time/clock.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/light_dialog_parts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <memory>

namespace corvane::admin {
namespace {

const QString kDeadlineErrorColour = QStringLiteral("#B3261E");
const QString kDoneGlyph = QStringLiteral("\u2714");
const QString kCalendarGlyph = QStringLiteral("\U0001F4C5");
// The date picker offers dates between these two bounds. Save itself only asks that a date is set.
const QDate kFirstDueDate(2000, 1, 1);
const QDate kLastDueDate(2100, 12, 31);
// Shared by save(), which shows it, and chooseDueDate(), which compares the shown text with it to
// know whether the complaint is about the date. Both must use the same string.
const QString kChooseDueDate = QStringLiteral("Choose a due date.");

// Plain text is forced because some of these labels show stored titles. With Qt's automatic
// detection, a title holding markup such as "<b>VAT</b>" would be rendered instead of shown as
// typed.
QLabel* deadlineLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// HexArgb keeps the alpha channel, so a translucent theme colour stays translucent in the style
// sheet. Opaque black, for instance, becomes "#ff000000".
void colourLabel(QLabel* label, const QColor& colour) {
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
}

QString saveLabel(bool saving) {
    return saving ? QStringLiteral("Saving\u2026") : QStringLiteral("Save deadline");
}

} // namespace

// ---- Editor

FilingDeadlineEditor::FilingDeadlineEditor(ProviderContainer& container,
                                           std::optional<FilingDeadline> deadline, QWidget* parent)
    : QDialog(parent)
    , m_container(container)
    , m_deadline(std::move(deadline)) {
    QVBoxLayout* column = addLightDialogHead(this, QStringLiteral("filingDeadlineEditor"),
                                             isNew() ? QStringLiteral("Add filing deadline")
                                                     : QStringLiteral("Edit filing deadline"),
                                             QStringLiteral("filingDeadlineEditorTitle"));
    // addLightDialogHead creates the title label, so it is fetched back by object name. The name
    // here must match the one passed above.
    m_title = findChild<QLabel*>(QStringLiteral("filingDeadlineEditorTitle"));
    setFixedWidth(kWidth);

    column->addWidget(
        deadlineLabel(QStringLiteral("Filing type"), QStringLiteral("filingDeadlineKindLabel"), this));
    m_kindBox = new QComboBox(this);
    m_kindBox->setObjectName(QStringLiteral("filingDeadlineKind"));
    m_kindBox->setAccessibleName(QStringLiteral("Filing type"));
    for (const FilingDeadlineKind& kind : filingDeadlineKinds()) {
        m_kindBox->addItem(kind.label, kind.key);
    }
    m_kind = m_deadline ? m_deadline->kind : QStringLiteral("vat_return");
    // findData returns -1 for a kind that is not in the list, and qMax turns that into 0, the
    // first entry.
    m_kindBox->setCurrentIndex(qMax(0, m_kindBox->findData(m_kind)));
    // The key is read back from the box so that m_kind agrees with what is shown. A stored kind
    // the list does not know is thereby replaced by the first entry's key, and that is what a save
    // would send.
    m_kind = m_kindBox->currentData().toString();
    column->addWidget(m_kindBox);

    m_nameLabel = deadlineLabel(QString(), QStringLiteral("filingDeadlineNameLabel"), this);
    column->addWidget(m_nameLabel);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("filingDeadlineName"));
    m_name->setMaxLength(kTitleLength);
    m_name->setText(m_deadline ? m_deadline->title.left(kTitleLength) : QString());
    m_nameLabel->setBuddy(m_name);
    column->addWidget(m_name);
    m_nameError = deadlineLabel(QString(), QStringLiteral("filingDeadlineNameError"), this);
    m_nameError->setStyleSheet(QStringLiteral("color: ") + kDeadlineErrorColour +
                               QStringLiteral("; font-size: 12px;"));
    m_nameError->hide();
    column->addWidget(m_nameError);

    m_dueButton = new QPushButton(QStringLiteral("Choose due date"), this);
    m_dueButton->setObjectName(QStringLiteral("filingDeadlineDueDate"));
    m_dueButton->setProperty("buttonKind", QStringLiteral("outlined"));
    m_dueButton->setIcon(glyphIcon(kCalendarGlyph, kAdminViolet));
    column->addWidget(m_dueButton, 0, Qt::AlignLeft);
    m_reminder = deadlineLabel(QString(), QStringLiteral("filingDeadlineReminder"), this);
    m_reminder->hide();
    column->addWidget(m_reminder);

    m_error = deadlineLabel(QString(), QStringLiteral("filingDeadlineError"), this);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: ") + kDeadlineErrorColour +
                           QStringLiteral("; font-weight: 600;"));
    m_error->hide();
    column->addWidget(m_error);

    auto* actions = new QHBoxLayout();
    actions->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("filingDeadlineCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    m_save = new QPushButton(saveLabel(false), this);
    m_save->setObjectName(QStringLiteral("filingDeadlineSave"));
    m_save->setProperty("buttonKind", QStringLiteral("filled"));
    // Makes Enter in the name field press Save.
    m_save->setDefault(true);
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);
    column->addLayout(actions);

    // An invalid stored date is not taken over, so m_dueOn stays empty and save() asks for a date
    // as it does for a new deadline.
    if (m_deadline && m_deadline->dueOn.isValid()) {
        setDueOn(m_deadline->dueOn);
    }
    // Called by hand once, because the box got its index before the signal below was connected. It
    // fills the name label, which was created empty.
    takeKind();
    connect(m_kindBox, &QComboBox::currentIndexChanged, this, [this] {
        // A name that only repeated the previous kind's label goes with it; a typed one stays.
        if (m_name->text() == filingDeadlineKindLabel(m_kind)) {
            m_name->clear();
        }
        // Must come after the comparison above, which needs m_kind to hold the previous kind.
        // takeKind() in turn needs the new one.
        m_kind = m_kindBox->currentData().toString();
        takeKind();
    });
    // The name refusal goes as soon as it no longer applies, not at the next Save.
    connect(m_name, &QLineEdit::textChanged, this, [this] { clearStaleNameError(); });
    connect(m_dueButton, &QPushButton::clicked, this, [this] { chooseDueDate(); });
    connect(m_cancel, &QPushButton::clicked, this, &FilingDeadlineEditor::reject);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
}

// Settles the id on first use and keeps it for the life of the dialog. A new deadline gets a
// random UUID once, so pressing Save again after a failure sends the same id and not a second one.
QString FilingDeadlineEditor::deadlineId() {
    if (m_id.isEmpty()) {
        m_id = m_deadline ? m_deadline->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    return m_id;
}

// Adapts the name field to m_kind. For "other" a name is required and there is no placeholder. For
// the remaining kinds it is optional, and the placeholder shows the label that save() uses as the
// title when the field is left blank.
void FilingDeadlineEditor::takeKind() {
    const bool other = m_kind == QLatin1String("other");
    m_nameLabel->setText(other ? QStringLiteral("Deadline name")
                               : QStringLiteral("Name or period (optional)"));
    m_name->setAccessibleName(m_nameLabel->text());
    m_name->setPlaceholderText(other ? QString() : filingDeadlineKindLabel(m_kind));
    clearStaleNameError();
}

// Only ever takes the name refusal away; showing it is left to save(), so that nobody is told off
// while still typing. Spaces alone count as no name, as they do in save().
void FilingDeadlineEditor::clearStaleNameError() {
    if (m_kind != QLatin1String("other") || !m_name->text().trimmed().isEmpty()) {
        m_nameError->clear();
        m_nameError->hide();
    }
}

// Sets the date together with the two texts that depend on it, the button and the reminder line.
// Going through here keeps them in step with m_dueOn.
void FilingDeadlineEditor::setDueOn(const QDate& date) {
    m_dueOn = date;
    m_dueButton->setText(filingDateLabel(date));
    m_reminder->setText(QStringLiteral("Reminder date ") + filingDateLabel(filingReminderDate(date)));
    m_reminder->show();
}

// The flag matters beyond the disabled controls: reject(), chooseDueDate() and save() each test
// it, since they can be reached without a click on one of these buttons.
void FilingDeadlineEditor::setSaving(bool saving) {
    m_saving = saving;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_kindBox, m_name, m_dueButton, m_cancel, m_save}) {
        control->setEnabled(!saving);
    }
    m_save->setText(saveLabel(saving));
}

// An empty text hides the label, so it takes no room in the column.
void FilingDeadlineEditor::showError(const QString& text) {
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

// QDialog sends Escape and the window's close button here as well as Cancel. Ignoring them during
// a save keeps the dialog open until the outcome is known, so a failure can still be shown.
// accept() does not pass through here.
void FilingDeadlineEditor::reject() {
    if (m_saving) {
        return;
    }
    QDialog::reject();
}

QCoro::Task<void> FilingDeadlineEditor::chooseDueDate() {
    if (m_saving) {
        co_return;
    }
    ResumeGuard<FilingDeadlineEditor> self(this);
    CorvaneDatePickerOptions options;
    options.firstDate = kFirstDueDate;
    options.lastDate = kLastDueDate;
    // The picker opens on the date already chosen, or on today when there is none.
    options.initialDate = m_dueOn.value_or(Clock::instance().today());
    options.helpText = QStringLiteral("Filing due date");
    const std::optional<QDate> chosen = co_await showCorvaneDatePicker(this, options);
    // Three things may have happened while the picker was open: the editor was destroyed, the
    // picker was dismissed without a date, or a save began. The guard is tested first because
    // m_saving belongs to the editor.
    if (!self || !chosen || m_saving) {
        co_return;
    }
    setDueOn(*chosen);
    // Only the missing date complaint is answered by picking a date. A message about a failed save
    // stays until the next attempt.
    if (m_error->text() == kChooseDueDate) {
        showError(QString());
    }
}

// Checks the name, then the date, and stops at the first one missing, so one refusal is added at a
// time. Only then does it lock the dialog, write, and either close with accept() or unlock with an
// error and all entries kept.
QCoro::Task<void> FilingDeadlineEditor::save() {
    if (m_saving) {
        co_return;
    }
    const QString name = m_name->text().trimmed();
    const bool nameMissing = m_kind == QLatin1String("other") && name.isEmpty();
    m_nameError->setText(nameMissing ? QStringLiteral("Enter a name for this deadline.") : QString());
    m_nameError->setVisible(nameMissing);
    if (nameMissing) {
        co_return;
    }
    if (!m_dueOn) {
        showError(kChooseDueDate);
        co_return;
    }
    // Must precede the wait below, because the event loop runs during it and a second press of
    // Save would otherwise start a second write.
    setSaving(true);
    showError(QString());
    QPointer<FilingDeadlineEditor> self(this);
    // The container is held only weakly, through its life token, so that after the wait the code
    // can tell whether it still exists. The repository is held by shared pointer and so lasts
    // until the write ends.
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const std::shared_ptr<AdminFilingDeadlineRepository> repository =
        m_container.read(adminFilingDeadlineRepositoryProvider);
    // A blank name is stored as the kind's label. When such a deadline is edited later, its name
    // equals that label, which is why changing the kind clears it.
    const QString title = name.isEmpty() ? filingDeadlineKindLabel(m_kind) : name;
    bool failed = false;
    try {
        auto saving = repository->save(*m_dueOn, deadlineId(), isNew(), m_kind, title);
        co_await std::move(saving);
    } catch (...) {
        failed = true;
    }
    // Nothing of the editor may be used before this test, including m_saving and m_container. The
    // flag for failure is a local for that reason.
    if (!self) {
        co_return;
    }
    setSaving(false);
    if (failed) {
        showError(QStringLiteral("Could not save this deadline. Try again."));
        co_return;
    }
    // Marks the list as out of date before the dialog closes, which makes the watching panel load
    // the saved deadline.
    if (const std::shared_ptr<ProviderContainer*> alive = life.lock()) {
        (*alive)->invalidate(adminFilingDeadlinesProvider);
    }
    accept();
}

// ---- Row

FilingDeadlineRow::FilingDeadlineRow(ProviderContainer& container, const FilingDeadline& deadline,
                                     QWidget* parent)
    : QFrame(parent)
    , m_container(container)
    , m_deadline(deadline) {
    setObjectName(QStringLiteral("filingDeadlineRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    m_icon = deadlineLabel(QString(), QStringLiteral("filingDeadlineIcon"), this);
    m_icon->setFixedSize(28, 28);
    m_icon->setAlignment(Qt::AlignCenter);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = deadlineLabel(QString(), QStringLiteral("filingDeadlineTitle"), this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setWordWrap(true);
    m_due = deadlineLabel(QString(), QStringLiteral("filingDeadlineDue"), this);
    texts->addWidget(m_title);
    texts->addWidget(m_due);
    row->addLayout(texts, 1);
    m_actions = new QToolButton(this);
    m_actions->setObjectName(QStringLiteral("filingDeadlineActions"));
    m_actions->setIconSize(QSize(20, 20));
    m_actions->setToolTip(QStringLiteral("Deadline actions"));
    m_actions->setAutoRaise(true);
    m_actions->setCursor(Qt::PointingHandCursor);
    // The button owns the menu, so both go together with the row.
    m_menu = new QMenu(m_actions);
    m_menu->setObjectName(QStringLiteral("filingDeadlineMenu"));
    m_edit = m_menu->addAction(QStringLiteral("Edit deadline"));
    // Left without text here, since showDeadline() words it by the deadline's state.
    m_toggle = m_menu->addAction(QString());
    row->addWidget(m_actions, 0, Qt::AlignVCenter);
    connect(m_actions, &QToolButton::clicked, this,
            [this] { m_menu->popup(m_actions->mapToGlobal(QPoint(0, m_actions->height()))); });
    // Reads m_deadline at the moment of the click, so a row that was updated by setDeadline()
    // sends its current values to the editor.
    connect(m_edit, &QAction::triggered, this, [this] { emit editRequested(m_deadline); });
    connect(m_toggle, &QAction::triggered, this, [this] { toggleComplete(); });
    showDeadline();
}

// Lets the panel give an existing row fresh data after a reload instead of building a new widget,
// which also leaves a running toggleComplete() its row.
void FilingDeadlineRow::setDeadline(const FilingDeadline& deadline) {
    m_deadline = deadline;
    showDeadline();
}

// Redraws all that depends on the deadline or the theme. It is safe to repeat, and runs on
// construction, on new data and each time the row is shown.
void FilingDeadlineRow::showDeadline() {
    const QColor iconColour = m_deadline.isComplete ? kAdminGreen : kAdminViolet;
    m_icon->setPixmap(glyphPixmap(m_deadline.isComplete ? kDoneGlyph : kCalendarGlyph, iconColour, 22));
    m_icon->setProperty("complete", m_deadline.isComplete);
    m_title->setText(m_deadline.title);
    m_due->setText(filingDeadlineDueLine(m_deadline));
    // Red is kept for open deadlines whose day has passed. One due on 10 June is still muted on 10
    // June and turns red on 11 June; a completed one stays muted however old it is. The comparison
    // is made when the row is drawn, not on a timer.
    colourLabel(m_due, m_deadline.isComplete || m_deadline.dueOn >= Clock::instance().today()
                           ? PortalTheme::mutedText(this)
                           : kAdminRed);
    m_toggle->setText(m_deadline.isComplete ? QStringLiteral("Reopen deadline")
                                            : QStringLiteral("Mark complete"));
    m_actions->setIcon(glyphIcon(QStringLiteral("\u22EE"), PortalTheme::titleText(this)));
}

void FilingDeadlineRow::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The theme's colours are known only once the row stands in the console.
    showDeadline();
}

// Disabling the button keeps the menu from being opened, while m_busy stops a toggle that arrives
// some other way.
void FilingDeadlineRow::setBusy(bool busy) {
    m_busy = busy;
    m_actions->setEnabled(!busy);
}

// Flips the completed state in the backend, then waits for the reloaded list. The row's own
// m_deadline is not changed here; the new state arrives through setDeadline() from the panel.
QCoro::Task<void> FilingDeadlineRow::toggleComplete() {
    if (m_busy) {
        co_return;
    }
    QPointer<FilingDeadlineRow> self(this);
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const std::shared_ptr<AdminFilingDeadlineRepository> repository =
        m_container.read(adminFilingDeadlineRepositoryProvider);
    const QString id = m_deadline.id;
    // The target state is fixed from what the row shows now: an open deadline is sent true, a
    // completed one false.
    const bool complete = !m_deadline.isComplete;
    setBusy(true);
    bool failed = false;
    try {
        auto changing = repository->setComplete(id, complete);
        co_await std::move(changing);
        const std::shared_ptr<ProviderContainer*> alive = life.lock();
        if (self && alive) {
            (*alive)->invalidate(adminFilingDeadlinesProvider);
            // Waiting for the reload keeps the row busy until it ends. If the menu came back right
            // after the write, a second click could still be working from the old isComplete.
            auto reloading = (*alive)->future(adminFilingDeadlinesProvider);
            co_await std::move(reloading);
        }
    } catch (...) {
        failed = true;
    }
    // Covers both waits above. The reload can itself remove this row, when the deadline is no
    // longer in the list.
    if (!self) {
        co_return;
    }
    // The message is shown only while the row is on screen, for example not after the user has
    // moved to another page. The row is released either way.
    if (failed && isVisible()) {
        showCorvaneSnackBar(this, QStringLiteral("Could not update the deadline. Try again."));
    }
    setBusy(false);
}

// ---- Panel

AdminFilingDeadlinesPanel::AdminFilingDeadlinesPanel(ProviderContainer& container, QWidget* parent)
    : QFrame(parent)
    , m_container(container) {
    setObjectName(QStringLiteral("filingDeadlinesPanel"));
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* heading = new QHBoxLayout;
    auto* title =
        deadlineLabel(QStringLiteral("Filing deadlines"), QStringLiteral("filingDeadlinesTitle"), inner);
    QFont heavy = title->font();
    heavy.setPointSize(17);
    heavy.setWeight(QFont::Black);
    title->setFont(heavy);
    heading->addWidget(title, 1);
    m_add = new QPushButton(QStringLiteral("Add deadline"), inner);
    m_add->setObjectName(QStringLiteral("addFilingDeadline"));
    m_add->setProperty("buttonKind", QStringLiteral("outlined"));
    m_add->setIcon(glyphIcon(QStringLiteral("+"), kAdminViolet));
    m_add->setCursor(Qt::PointingHandCursor);
    heading->addWidget(m_add, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(heading);

    m_about = deadlineLabel(QStringLiteral("Save your due dates for VAT, Corporation Tax, Companies House "
                                           "and other obligations. Corvane sends a "
                                           "reminder to this account 14 days before each deadline, or on the "
                                           "next daytime check if you add it "
                                           "closer to the due date."),
                            QStringLiteral("filingDeadlinesAbout"), inner);
    m_about->setWordWrap(true);
    column->addWidget(m_about);
    m_operatorLine = deadlineLabel(QString(), QStringLiteral("filingDeadlinesOperatorLine"), inner);
    m_operatorLine->hide();
    column->addWidget(m_operatorLine);

    m_progress = new QProgressBar(inner);
    m_progress->setObjectName(QStringLiteral("filingDeadlinesProgress"));
    // Equal minimum and maximum make Qt draw a moving busy bar, as there is no known amount of
    // work.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    column->addWidget(m_progress);
    m_retry = new QPushButton(QStringLiteral("Deadlines could not load. Retry"), inner);
    m_retry->setObjectName(QStringLiteral("filingDeadlinesRetry"));
    m_retry->setProperty("buttonKind", QStringLiteral("text"));
    m_retry->setIcon(glyphIcon(QStringLiteral("\u21BB"), kAdminViolet));
    column->addWidget(m_retry, 0, Qt::AlignLeft);
    m_empty = deadlineLabel(QStringLiteral("No filing deadlines saved yet."),
                            QStringLiteral("filingDeadlinesEmpty"), inner);
    column->addWidget(m_empty);
    m_list = new QWidget(inner);
    m_list->setObjectName(QStringLiteral("filingDeadlinesList"));
    m_rowsLayout = new QVBoxLayout(m_list);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(4);
    column->addWidget(m_list);
    // Gives a defined state before the first value from the provider, so the retry button and the
    // empty note do not show during the first load.
    showOnly(m_progress);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PortalPanel(inner, QMargins(20, 20, 20, 20), false, this));

    connect(m_add, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    // Retry only invalidates the provider. The watch below reports the new loading state and its
    // outcome to showList().
    connect(m_retry, &QPushButton::clicked, this,
            [this] { m_container.invalidate(adminFilingDeadlinesProvider); });
    // Set up last, because showList() uses the widgets and the rows layout created above.
    watchWith(this, m_container, adminFilingDeadlinesProvider,
              [this](const AsyncValue<QList<FilingDeadline>>& list) { showList(list); });
}

// Read from the layout and not from m_rows, because the map is sorted by id while the layout has
// the order on screen. Rows waiting for deletion are already out of the layout and so are not
// returned.
QList<FilingDeadlineRow*> AdminFilingDeadlinesPanel::rows() const {
    QList<FilingDeadlineRow*> shown;
    for (int i = 0; i < m_rowsLayout->count(); ++i) {
        if (auto* row = qobject_cast<FilingDeadlineRow*>(m_rowsLayout->itemAt(i)->widget())) {
            shown.append(row);
        }
    }
    return shown;
}

// The muted colour comes from the theme as seen from this widget, so it is applied on showing and
// not in the constructor.
void AdminFilingDeadlinesPanel::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    for (QLabel* muted : {m_about, m_operatorLine, m_empty}) {
        colourLabel(muted, PortalTheme::mutedText(this));
    }
}

// The four parts share one place, and each is visible only if it is the one passed. This keeps the
// progress bar, retry button, empty note and list from appearing together.
void AdminFilingDeadlinesPanel::showOnly(QWidget* shown) {
    for (QWidget* part : std::initializer_list<QWidget*>{m_progress, m_retry, m_empty, m_list}) {
        part->setVisible(part == shown);
    }
}

// Names the reminder address only when the signed-in user is the configured operator. With no
// client or no user the line is hidden. It is worked out again for each list state, so a change of
// user shows at the next update.
void AdminFilingDeadlinesPanel::showOperatorLine() {
    const QString operatorEmail = appConfig().operatorEmail.trimmed();
    backend::SupabaseClient* client = m_container.read(auth::supabaseProvider);
    const std::optional<backend::AuthUser> user = client ? client->auth().currentUser() : std::nullopt;
    const bool isOperator = user && isOperatorEmail(user->email, operatorEmail);
    m_operatorLine->setText(
        isOperator ? QStringLiteral("Email reminders go to ") + operatorEmail + QLatin1Char('.') : QString());
    m_operatorLine->setVisible(isOperator);
}

void AdminFilingDeadlinesPanel::showList(const AsyncValue<QList<FilingDeadline>>& list) {
    showOperatorLine();
    if (!list.hasData()) {
        // Retry appears only for an error with nothing running. An error that is being reloaded
        // shows the progress bar, so pressing Retry is visibly answered.
        showOnly(list.hasError() && !list.isBusy() ? static_cast<QWidget*>(m_retry) : m_progress);
        return;
    }
    const QList<FilingDeadline>& deadlines = *list.valueIfAny();
    // Rows still in use move from m_rows to this map, so whatever remains in m_rows at the end has
    // left the list. With rows A, B and C and a new list C, A: C is reused at position 0, A at
    // position 1, and B is left over and removed.
    std::map<QString, FilingDeadlineRow*> kept;
    for (qsizetype index = 0; index < deadlines.size(); ++index) {
        const FilingDeadline& deadline = deadlines[index];
        FilingDeadlineRow* row = nullptr;
        if (const auto found = m_rows.find(deadline.id); found != m_rows.end()) {
            row = found->second;
            m_rows.erase(found);
            row->setDeadline(deadline);
        } else {
            row = new FilingDeadlineRow(m_container, deadline, m_list);
            connect(row, &FilingDeadlineRow::editRequested, this,
                    [this](const FilingDeadline& edited) { openEditor(edited); });
        }
        // Taking the row out and inserting it again moves it to its new place. Positions below
        // index are already final at this point, so the insertion index is right; for a new row
        // the removal does nothing.
        m_rowsLayout->removeWidget(row);
        m_rowsLayout->insertWidget(int(index), row);
        kept.emplace(deadline.id, row);
    }
    for (const auto& [id, gone] : m_rows) {
        m_rowsLayout->removeWidget(gone);
        // Hidden at once but deleted later, because this can run while one of the row's own
        // handlers is still on the stack.
        gone->hide();
        gone->deleteLater();
    }
    m_rows = std::move(kept);
    showOnly(deadlines.isEmpty() ? static_cast<QWidget*>(m_empty) : m_list);
}

// Opens a fresh editor, empty for a new deadline or filled from the given one, and waits until it
// ends. The editor saves and invalidates the list itself, so the result is not looked at here and
// only the cleanup remains.
QCoro::Task<void> AdminFilingDeadlinesPanel::openEditor(std::optional<FilingDeadline> deadline) {
    QPointer<FilingDeadlineEditor> editor = new FilingDeadlineEditor(m_container, std::move(deadline), this);
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // editor is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    Completion<bool> closed;
    // Reports both endings, saved and cancelled.
    QObject::connect(editor, &QDialog::finished, editor,
                     [closed](int result) { closed.setValue(result == QDialog::Accepted); });
    // Also wakes the wait when the editor is destroyed without finishing, for instance as a child
    // of a panel that is being torn down. The lambda captures shared state by value and not the
    // panel, which may itself be going.
    QObject::connect(editor, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue(false);
    });
    // open() returns at once, unlike exec(), so no nested event loop runs.
    editor->open();
    co_await closed;
    // After the wait nothing of the panel is used, only locals, since the panel may no longer
    // exist. An editor that was closed normally is deleted here; one already being destroyed is
    // left alone.
    if (!*gone && editor) {
        editor->deleteLater();
    }
}

// Has the shape of the dashboard page's SlotPanel. The summary is left unnamed because the panel
// loads its own list, and the parent owns the returned widget.
QWidget* buildFilingDeadlinesPanel(ProviderContainer& container, const AdminDashboardSummary&,
                                   QWidget* parent) {
    return new AdminFilingDeadlinesPanel(container, parent);
}

} // namespace corvane::admin
