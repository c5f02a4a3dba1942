// The page's three tender dialogs and the date button they share. Entries are checked only once
// a dialog has closed; a refusal is a snack bar and nothing is written.
#include "features/preconstruction/presentation/master_programme/master_programme_date_button.h"
#include "features/preconstruction/presentation/master_programme/preconstruction_master_programme_page.h"

#include "features/preconstruction/data/preconstruction_programme_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_dialog_form.h"

#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

namespace corvane::preconstruction {

// The starting value goes straight into m_value and is drawn by redraw(), not setValue(), so
// building the button reports no change. Both child widgets must exist before that last call,
// because redraw() writes to them.
ProgrammeDateButton::ProgrammeDateButton(QString label, std::optional<QDate> value, QString icon, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_icon(std::move(icon)), m_value(value) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_button = new QPushButton(this);
    m_button->setProperty("buttonKind", QStringLiteral("outlined"));
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter in a text
    // field would then press it and open the picker.
    m_button->setAutoDefault(false);
    m_button->setObjectName(QStringLiteral("programmeDateButton"));
    m_clear = new QToolButton(this);
    m_clear->setText(QStringLiteral("×"));
    m_clear->setObjectName(QStringLiteral("programmeDateClear"));
    // Built from m_label because the label parameter was moved from in the initialiser list and
    // can no longer be read.
    m_clear->setToolTip(QStringLiteral("Clear ") + m_label);
    m_clear->setAutoRaise(true);
    row->addWidget(m_button, 1);
    row->addWidget(m_clear);
    // Clearing goes through setValue(), so onChange hears of it just as it hears of a picked day.
    connect(m_clear, &QToolButton::clicked, this, [this] { setValue(std::nullopt); });
    // The returned task is dropped on purpose: the coroutine carries on by itself once the picker
    // answers, which is why pick() has to guard against the button having gone.
    connect(m_button, &QPushButton::clicked, this, [this] { pick(); });
    redraw();
}

// Single way in for a change after construction: it stores, redraws, then reports. There is no
// comparison with the old value, so setting the same day again still calls onChange. The callback
// runs last and sees the new text and value.
void ProgrammeDateButton::setValue(std::optional<QDate> value) {
    m_value = value;
    redraw();
    if (onChange) {
        onChange(m_value);
    }
}

// Reads back what redraw() last drew, so the result includes the icon and the "Not set" wording,
// not just the date.
QString ProgrammeDateButton::text() const {
    return m_button->text();
}

void ProgrammeDateButton::redraw() {
    m_button->setText(m_icon + QStringLiteral("  ") + m_label + QStringLiteral(" · ")
                      + (m_value ? programmeFormatDate(*m_value, QStringLiteral("d MMM yyyy")) : QStringLiteral("Not set")));
    m_clear->setVisible(m_value.has_value());
}

// The opening day is clamped because a stored date can lie outside the range on offer: with first
// at 1 January 2020, an initial day in June 2019 opens on 1 January 2020. std::clamp needs first
// to be no later than the last day, 1 January 2100.
QCoro::Task<std::optional<QDate>> pickProgrammeDate(QWidget* context, QDate first, QDate initial, QString help) {
    CorvaneDatePickerOptions options;
    options.firstDate = first;
    options.lastDate = QDate(2100, 1, 1);
    options.initialDate = std::clamp(initial, options.firstDate, options.lastDate);
    options.helpText = help;
    return showCorvaneDatePicker(context, options);
}

// Opens on the current value, or on today when none is set. A dismissed picker gives no day and
// leaves the value as it was; removing a date is the clear button's job.
QCoro::Task<void> ProgrammeDateButton::pick() {
    QPointer<ProgrammeDateButton> self(this);
    auto picking = pickProgrammeDate(this, QDate(2020, 1, 1), m_value.value_or(Clock::instance().today()), m_label);
    const std::optional<QDate> picked = co_await std::move(picking);
    // The button may be destroyed while the picker is open, for instance with its dialog, so after
    // the await members are reached through the guarded pointer and not through this.
    if (self && picked) {
        self->setValue(picked);
    }
}

namespace {

// Plain text is forced because QLabel otherwise guesses the format, and a tender name holding
// something like <b> would be drawn as markup. An empty name leaves the label without an object
// name.
QLabel* dialogLine(const QString& text, const QString& style, QWidget* parent, const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

QLabel* boldName(const QString& name, QWidget* parent) {
    return dialogLine(name, QStringLiteral("color: #111827; font-size: 16px; font-weight: 800;"), parent, QStringLiteral("programmeDialogName"));
}

// Adds both buttons to the dialog's action row and ties them to reject() and accept(), so the
// result tells the caller which was pressed. Accepting does not look at the entries. The confirm
// button is returned so that a caller can restyle it, as the archive dialog does.
QPushButton* confirmAndCancel(PreconstructionDialog* dialog, const QString& confirmText, const QString& confirmName) {
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog->panel());
    cancel->setObjectName(QStringLiteral("programmeDialogCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    // With auto-default off on this button and on the confirm button, Enter in a line edit does
    // not press either of them.
    cancel->setAutoDefault(false);
    auto* confirm = new QPushButton(confirmText, dialog->panel());
    confirm->setObjectName(confirmName);
    confirm->setProperty("buttonKind", QStringLiteral("filled"));
    confirm->setAutoDefault(false);
    dialog->actions()->addWidget(cancel);
    dialog->actions()->addWidget(confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    return confirm;
}

// Moves the field into a new row between its optional prefix and suffix and returns that row,
// which is what the caller lays out. The field itself is still the widget to read the text from.
// An empty affix adds no label and so no stray spacing.
QWidget* withAffix(QLineEdit* field, const QString& prefix, const QString& suffix, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QString style = QStringLiteral("color: #374151; font-weight: 700;");
    if (!prefix.isEmpty()) {
        row->addWidget(dialogLine(prefix, style, box));
    }
    field->setParent(box);
    row->addWidget(field, 1);
    if (!suffix.isEmpty()) {
        row->addWidget(dialogLine(suffix, style, box));
    }
    return box;
}

// Owns a dialog for the length of a coroutine, so that every early co_return and any exception
// still deletes it. The guarded pointer turns null when the dialog is destroyed some other way,
// including by the explicit deletes in the page's methods, and deleting null does nothing, so
// there is no double delete.
struct ProgrammeDialogHandle {
    QPointer<PreconstructionDialog> dialog;
    ~ProgrammeDialogHandle() { delete dialog.data(); }
};

// Compares the whole text without regard to case: "TBC" counts as a placeholder, "TBC by client"
// does not. Surrounding spaces are not removed here, so the caller trims first.
bool placeholderScope(const QString& scope) {
    const QString lower = scope.toLower();
    return lower == QLatin1String("scope summary to be confirmed") || lower == QLatin1String("scope to be confirmed")
        || lower == QLatin1String("tbc") || lower == QLatin1String("to be confirmed");
}

// An unset date becomes an explicit JSON null, so its key is still sent with the update instead of
// being left out.
Json databaseDateOrNull(const std::optional<QDate>& date) {
    const auto text = programmeDatabaseDate(date);
    return text ? Json(text->toStdString()) : Json();
}

// The tender return day a dialog edits: the first day its picker offers (read on each press), the
// day now, how a picked day is taken, and the day as the button shows it.
struct TenderReturnDay {
    std::function<QDate()> first;
    std::function<QDate()> current;
    std::function<void(QDate)> take;
    std::function<QString()> label;
};

// "▦  Tender return · <label>", outlined, opening the date picker up to 2100 on a press.
QPushButton* tenderReturnButton(QWidget* parent, const QString& name, const TenderReturnDay& day) {
    auto* returnButton = new QPushButton(parent);
    returnButton->setObjectName(name);
    returnButton->setProperty("buttonKind", QStringLiteral("outlined"));
    returnButton->setAutoDefault(false);
    // Captures a copy of day, not the reference parameter, because presses come long after the
    // caller's own TenderReturnDay has gone out of scope. The same function draws the first text
    // and every later one.
    auto drawReturn = [returnButton, day] { returnButton->setText(QStringLiteral("▦  Tender return · ") + day.label()); };
    drawReturn();
    // The lambda is itself a coroutine, and its captures live in the connection, not in the
    // coroutine frame. The connection goes when the button is destroyed, so after the await day
    // and drawReturn may be touched only once the local guard, which does sit in the frame, has
    // shown the button to be alive.
    QObject::connect(returnButton, &QPushButton::clicked, returnButton, [returnButton, day, drawReturn]() -> QCoro::Task<void> {
        QPointer<QPushButton> button(returnButton);
        auto picking = pickProgrammeDate(returnButton, day.first(), day.current(), QStringLiteral("Tender return date"));
        const std::optional<QDate> picked = co_await std::move(picking);
        if (button && picked) {
            // The day is stored before redrawing because the label is computed from the stored
            // day.
            day.take(*picked);
            drawReturn();
        }
    });
    return returnButton;
}

// Invalidates the workspace's rows and tender summaries and waits for the rows to load again.
QCoro::Task<void> reloadProgramme(ProviderContainer* container, QString workspaceId) {
    // Both invalidations come before the future is requested, so that the wait is for rows loaded
    // after the write. The rows are kept per workspace; the tender summaries provider takes no
    // workspace id.
    container->invalidate(preconstructionMasterProgrammeProvider(workspaceId));
    container->invalidate(workspacePreconstructionTendersProvider);
    auto loading = container->future(preconstructionMasterProgrammeProvider(workspaceId));
    co_await std::move(loading);
}

// Where a programme write lands and who hears how it went; the page may close meanwhile.
struct ProgrammeWriteContext {
    ProviderContainer* container = nullptr;
    // Tells whether container may still be used: the raw pointer beside it must not be followed
    // once this has expired.
    std::weak_ptr<ProviderContainer*> life;
    QString workspaceId;
    // Called after awaits, so the function has to check for itself that the page still exists; the
    // three callers wrap a guarded page pointer.
    std::function<void(const QString&)> say;
};

// Runs `write`, then reloads the programme while the container lives, and says `done`, or
// `failure` followed by the error.
QCoro::Task<void> writeThenReload(ProgrammeWriteContext context, std::function<QCoro::Task<void>()> write, QString failure,
                                  QString done) {
    try {
        auto writing = write();
        co_await std::move(writing);
        // The write has gone through, but with the container gone there is nothing to reload, so
        // the coroutine ends without a message.
        if (context.life.expired()) {
            co_return;
        }
        auto reloading = reloadProgramme(context.container, context.workspaceId);
        co_await std::move(reloading);
    } catch (const std::exception& error) {
        context.say(failure + QString::fromUtf8(error.what()));
        co_return;
    }
    context.say(done);
}

} // namespace

// Parses the trimmed text, then clamps: "12" gives 12, "0" gives 1 and "40" gives 26. Empty text
// and "6.5" are not whole numbers and give 4. So does a number too large for an int, since the
// parse fails before the clamp could bring it down to 26.
int programmeDurationFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return std::clamp(ok ? value : 4, 1, 26);
}

// Builds one sentence in a fixed order. Without an estimator it reads "Estimator unallocated"; the
// two optional dates are passed on as they are, leaving programmeEventDate to word a missing one.
QString programmeEditSummary(const std::optional<QString>& estimator, const QDate& returnDate, int duration,
                             const std::optional<QDate>& start, const std::optional<QDate>& handover) {
    return QStringLiteral("Pre-construction programme updated. ") + estimator.value_or(QStringLiteral("Estimator unallocated"))
        + QStringLiteral("; tender return ") + programmeFormatDate(returnDate, QStringLiteral("d MMM yyyy")) + QStringLiteral("; duration ")
        + QString::number(duration) + QStringLiteral(" weeks; proposed SOS ") + programmeEventDate(start) + QStringLiteral("; proposed H/O ")
        + programmeEventDate(handover) + QStringLiteral(".");
}

// Shows the dialog, copies the entries out, deletes the dialog, checks the copies and then writes.
// A refused entry therefore ends the attempt: the dialog is already gone and has to be opened
// again.
QCoro::Task<void> PreconstructionMasterProgrammePage::addTender(QString workspaceId) {
    QPointer<PreconstructionMasterProgrammePage> self(this);
    // Taken before the first await, while the page is certain to exist. Afterwards this may be
    // dangling, so the rest works from these locals and the guarded page pointer.
    ProviderContainer* container = &m_container;
    std::weak_ptr<ProviderContainer*> life = m_container.life();
    ProgrammeDialogHandle handle{new PreconstructionDialog(this, QSize(580, 640), QStringLiteral("Add tender to pre-construction"), {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("addProgrammeTenderDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(dialogLine(QStringLiteral("Add a newly received tender directly to the live pre-construction programme."),
                                         QStringLiteral("color: #4B5563; font-size: 12px;"), content));
    auto* name = new QLineEdit(content);
    name->setObjectName(QStringLiteral("programmeTenderName"));
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Tender / project name"), name));
    auto* client = new QLineEdit(content);
    client->setObjectName(QStringLiteral("programmeTenderClient"));
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Client"), client));
    auto* value = new QLineEdit(content);
    value->setObjectName(QStringLiteral("programmeTenderValue"));
    value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Tender value"), withAffix(value, QStringLiteral("£ "), {}, content)));
    // Shared because the button's callbacks change the day while this coroutine reads it after the
    // dialog closes. It starts four weeks ahead: opened on the 1st of a month, it proposes the
    // 29th.
    auto returnDate = std::make_shared<QDate>(Clock::instance().today().addDays(28));
    // Today is a function, not a stored day, so a dialog left open past midnight offers the right
    // first day at the next press.
    const TenderReturnDay tenderReturn{[] { return Clock::instance().today(); }, [returnDate] { return *returnDate; },
                                    [returnDate](QDate picked) { *returnDate = picked; },
                                    [returnDate] { return programmeFormatDate(*returnDate, QStringLiteral("d MMM yyyy")); }};
    QPushButton* returnButton = tenderReturnButton(content, QStringLiteral("programmeTenderReturn"), tenderReturn);
    dialog->body()->addWidget(returnButton);
    auto* start = new ProgrammeDateButton(QStringLiteral("Anticipated SOS"), std::nullopt, QStringLiteral("▶"), content);
    start->setObjectName(QStringLiteral("programmeTenderSos"));
    auto* handover = new ProgrammeDateButton(QStringLiteral("Anticipated H/O"), std::nullopt, QStringLiteral("⚑"), content);
    handover->setObjectName(QStringLiteral("programmeTenderHo"));
    dialog->body()->addWidget(tenderDialogSideBySide(start, handover, content));
    dialog->body()->addStretch(1);
    confirmAndCancel(dialog, QStringLiteral("+  Add to programme"), QStringLiteral("programmeAddConfirm"));

    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    // Cancelling, or losing the dialog, the page or the container during the await, ends here with
    // nothing written. The dialog is tested because the input widgets read below live inside it.
    if (!handle.dialog || !self || life.expired() || result != QDialog::Accepted) {
        co_return;
    }
    const QString nameText = name->text().trimmed();
    const QString clientText = client->text().trimmed();
    QString valueText = value->text();
    valueText.remove(QLatin1Char(',')).remove(QStringLiteral("£"));
    bool ok = false;
    const double amount = valueText.trimmed().toDouble(&ok);
    const std::optional<QDate> sos = start->value();
    const std::optional<QDate> ho = handover->value();
    const QDate returnDay = *returnDate;
    // Everything needed has been copied by now; the field pointers above dangle from this line on.
    // The return day was copied from shared storage that does not belong to the dialog.
    delete handle.dialog.data();
    if (nameText.isEmpty() || clientText.isEmpty() || !ok || !std::isfinite(amount) || amount <= 0) {
        self->say(QStringLiteral("Enter a project name, client and valid tender value."));
        co_return;
    }
    // Compared only when both days are set; starting and handing over on the same day is allowed.
    if (sos && ho && *ho < *sos) {
        self->say(QStringLiteral("Anticipated H/O cannot be before anticipated SOS."));
        co_return;
    }
    ExternalTenderRequest request;
    request.clientName = clientText;
    request.tenderName = nameText;
    if (ho) {
        request.proposedHandoverDate = DateTime::fromDate(*ho);
    }
    if (sos) {
        request.proposedStartDate = DateTime::fromDate(*sos);
    }
    // The picker yields a day without a time, so the return is put at 12:00 local time. The edit
    // dialog shows that time and keeps it when the day is moved.
    request.returnAt = DateTime::fromQDateTime(QDateTime(returnDay, QTime(12, 0)));
    request.progress = 0.12;
    request.value = amount;
    request.status = QStringLiteral("received");
    request.workspaceId = workspaceId;
    const ProgrammeWriteContext context{container, life, workspaceId, [self](const QString& text) {
                                            if (self) {
                                                self->say(text);
                                            }
                                        }};
    // The raw container pointer is good here because QCoro tasks start at once: this read runs
    // before any further suspension, so the life check made after the dialog closed still holds.
    auto write = [container, request]() -> QCoro::Task<void> {
        const std::shared_ptr<PreconstructionRepository> repository = container->read(preconstructionRepositoryProvider);
        auto creating = repository->createExternalTender(request);
        co_await std::move(creating);
    };
    auto saving = writeThenReload(context, write, QStringLiteral("The tender could not be added. "),
                                  nameText + QStringLiteral(" added to the tender programme."));
    co_await std::move(saving);
}

// Unlike the add and archive dialogs, this one does not stop when the page or container has gone:
// the repository is held by shared pointer, messages are guarded, and writeThenReload skips the
// reload if the container has expired.
QCoro::Task<void> PreconstructionMasterProgrammePage::editRow(QList<permissions::WorkspaceMember> members, PreconstructionProgrammeRow row,
                                                              QString workspaceId) {
    QPointer<PreconstructionMasterProgrammePage> self(this);
    ProviderContainer* container = &m_container;
    std::weak_ptr<ProviderContainer*> life = m_container.life();
    // Taken now: the edit writes even when the page closes while the dialog is open.
    const std::shared_ptr<PreconstructionRepository> repository = m_container.read(preconstructionRepositoryProvider);
    QList<permissions::WorkspaceMember> choices;
    for (const auto& member : members) {
        if (member.isEstimator()) {
            choices << member;
        }
    }
    ProgrammeDialogHandle handle{new PreconstructionDialog(this, QSize(620, 720), QStringLiteral("Edit tender programme"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("editProgrammeDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(boldName(row.tenderName, content));
    QString scopeText = row.workflow.value(QStringLiteral("preconstruction_programme_scope")).trimmed();
    // A stored placeholder is shown as an empty box with hint text. Saving it untouched then
    // removes the scope entry: "TBC" comes up blank, and a save erases the key.
    if (placeholderScope(scopeText)) {
        scopeText.clear();
    }
    auto* scope = new QPlainTextEdit(scopeText, content);
    scope->setObjectName(QStringLiteral("programmeEditScope"));
    scope->setPlaceholderText(QStringLiteral("Scope summary to be confirmed"));
    scope->setTabChangesFocus(true);
    // Between two and four lines of text plus 24 pixels: with a line spacing of 17 the box may be
    // 58 to 92 pixels high.
    scope->setMinimumHeight(2 * scope->fontMetrics().lineSpacing() + 24);
    scope->setMaximumHeight(4 * scope->fontMetrics().lineSpacing() + 24);
    dialog->body()->addWidget(scope);
    auto* estimator = new QComboBox(content);
    estimator->setObjectName(QStringLiteral("programmeEditEstimator"));
    // Takes index 0 with an empty id, which shifts the members by one: choices[i] sits at index i
    // + 1 in the box.
    estimator->addItem(QStringLiteral("Unallocated"), QString());
    estimator->setMaxVisibleItems(10);
    const QString storedId = row.workflow.value(QStringLiteral("lead_estimator_member_id"));
    int selected = 0;
    for (int i = 0; i < choices.size(); ++i) {
        estimator->addItem(choices[i].displayName(), choices[i].id);
        if (!storedId.isEmpty() && choices[i].id == storedId) {
            selected = i + 1;
        }
    }
    // Falls back to the stored name when no estimator has the stored id, taking the first member
    // whose display name is identical. If nothing matches, "Unallocated" stays selected. Saving
    // writes the selected member's id as well as the name.
    if (selected == 0 && row.leadEstimator) {
        for (int i = 0; i < choices.size(); ++i) {
            if (choices[i].displayName() == *row.leadEstimator) {
                selected = i + 1;
                break;
            }
        }
    }
    estimator->setCurrentIndex(selected);
    auto* duration = new QLineEdit(QString::number(row.durationWeeks), content);
    duration->setObjectName(QStringLiteral("programmeEditDuration"));
    duration->setInputMethodHints(Qt::ImhDigitsOnly);
    auto* durationBox = new QWidget(content);
    durationBox->setFixedWidth(170);
    auto* durationColumn = new QVBoxLayout(durationBox);
    durationColumn->setContentsMargins(0, 0, 0, 0);
    durationColumn->addWidget(withAffix(duration, {}, QStringLiteral("weeks"), durationBox));
    durationColumn->addWidget(dialogLine(row.hasManualDuration ? QStringLiteral("Manual override") : QStringLiteral("Calculated from tender receipt to return"),
                                         QStringLiteral("color: #667085; font-size: 11px;"), durationBox, QStringLiteral("programmeEditDurationNote")));
    auto* pair = new QWidget(content);
    auto* pairRow = new QHBoxLayout(pair);
    pairRow->setContentsMargins(0, 0, 0, 0);
    pairRow->setSpacing(12);
    pairRow->addWidget(dialog->labelledField(QStringLiteral("Lead estimator"), estimator), 1, Qt::AlignTop);
    pairRow->addWidget(dialog->labelledField(QStringLiteral("Tender duration"), durationBox), 0, Qt::AlignTop);
    dialog->body()->addWidget(pair);
    auto returnAt = std::make_shared<QDateTime>(row.tenderReturnAt);
    // The range starts in 2020 and not today because an existing return day may already have
    // passed; a later first day would make the picker open on that day instead of the stored one.
    // Picking changes the day and keeps the time: 14:30 on the 3rd becomes 14:30 on the 10th.
    const TenderReturnDay editedReturn{[] { return QDate(2020, 1, 1); }, [returnAt] { return returnAt->date(); },
                                       [returnAt](QDate picked) { *returnAt = QDateTime(picked, returnAt->time()); },
                                       [returnAt] {
                                           return programmeFormatDate(returnAt->date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" · ") +
                                                  returnAt->time().toString(QStringLiteral("HH:mm"));
                                       }};
    QPushButton* returnButton = tenderReturnButton(content, QStringLiteral("programmeEditReturn"), editedReturn);
    dialog->body()->addWidget(returnButton);
    auto* start = new ProgrammeDateButton(QStringLiteral("Proposed SOS"), row.proposedStartDate, QStringLiteral("▶"), content);
    start->setObjectName(QStringLiteral("programmeEditSos"));
    auto* handover = new ProgrammeDateButton(QStringLiteral("Proposed H/O"), row.proposedHandoverDate, QStringLiteral("⚑"), content);
    handover->setObjectName(QStringLiteral("programmeEditHo"));
    dialog->body()->addWidget(tenderDialogSideBySide(start, handover, content));
    if (choices.isEmpty()) {
        dialog->body()->addWidget(dialogLine(QStringLiteral("Add or edit a person in Team Access and select Estimator under Project functions to allocate them here."),
                                             QStringLiteral("color: #4B5563; font-size: 12px;"), content, QStringLiteral("programmeEditNoEstimators")));
    }
    dialog->body()->addStretch(1);
    confirmAndCancel(dialog, QStringLiteral("💾  Save programme"), QStringLiteral("programmeEditConfirm"));

    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    if (!handle.dialog || result != QDialog::Accepted) {
        co_return;
    }
    const int weeks = programmeDurationFromText(duration->text());
    const QString chosenId = estimator->currentData().toString();
    std::optional<permissions::WorkspaceMember> chosen;
    for (const auto& member : choices) {
        // "Unallocated" carries an empty id, so the empty check keeps it from matching a member
        // and chosen stays unset.
        if (!chosenId.isEmpty() && member.id == chosenId) {
            chosen = member;
        }
    }
    const QString scopeValue = scope->toPlainText().trimmed();
    const std::optional<QDate> sos = start->value();
    const std::optional<QDate> ho = handover->value();
    const QDateTime newReturn = *returnAt;
    // The widgets go here, so the lambda below captures copied values and no dialog pointers.
    delete handle.dialog.data();
    if (sos && ho && *ho < *sos) {
        if (self) {
            self->say(QStringLiteral("Proposed handover cannot be before Start on Site."));
        }
        co_return;
    }
    const std::optional<QString> chosenName = chosen ? std::optional<QString>(chosen->displayName()) : std::nullopt;
    const ProgrammeWriteContext context{container, life, workspaceId, [self](const QString& text) {
                                            if (self) {
                                                self->say(text);
                                            }
                                        }};
    const QString rowId = row.id;
    auto write = [repository, rowId, weeks, scopeValue, chosen, chosenName, newReturn, sos, ho]() -> QCoro::Task<void> {
        // Read afresh so entries written since the page loaded (step statuses, pack entries) stay.
        auto reading = repository->readWorkflowExceptions(rowId);
        Json workflow = co_await std::move(reading);
        // The keyed writes and erases below need an object, so a row with nothing stored, or with
        // some other kind of JSON, starts from an empty one.
        if (!workflow.is_object()) {
            workflow = Json::object();
        }
        // Stored as text: eight weeks is written as the string "8".
        workflow["preconstruction_programme_duration_weeks"] = std::to_string(weeks);
        if (scopeValue.isEmpty()) {
            workflow.erase("preconstruction_programme_scope");
        } else {
            workflow["preconstruction_programme_scope"] = scopeValue.toStdString();
        }
        // The member id in the workflow and the lead_estimator_name column further down come from
        // the same choice. With "Unallocated" the id is erased and the name set to null, so the
        // two stay in step.
        if (chosen) {
            workflow["lead_estimator_member_id"] = chosen->id.toStdString();
        } else {
            workflow.erase("lead_estimator_member_id");
        }
        Json values = Json::object();
        // Converted to UTC before formatting, so the text ends in Z and does not depend on this
        // machine's time zone; the summary below uses the day as the dialog showed it.
        values["tender_return_at"] = newReturn.toUTC().toString(Qt::ISODateWithMs).toStdString();
        values["lead_estimator_name"] = chosenName ? Json(chosenName->toStdString()) : Json();
        values["proposed_start_date"] = databaseDateOrNull(sos);
        values["proposed_handover_date"] = databaseDateOrNull(ho);
        // The whole workflow object is sent, which is why it was read first and altered key by
        // key: entries this dialog does not know go back unchanged.
        values["workflow_exceptions"] = workflow;
        const QString summary = programmeEditSummary(chosenName, newReturn.date(), weeks, sos, ho);
        auto updating = repository->updateTender(rowId, values, QStringLiteral("preconstruction_programme_updated"), summary);
        co_await std::move(updating);
    };
    auto saving = writeThenReload(context, write, QStringLiteral("The programme could not be updated. "),
                                  QStringLiteral("Programme and tender return date updated across Pre-construction."));
    co_await std::move(saving);
}

// Follows the same course as addTender(), but has no entry to refuse: the outcome comes from a
// fixed list and a blank note is filled in.
QCoro::Task<void> PreconstructionMasterProgrammePage::archiveTender(PreconstructionProgrammeRow row, QString workspaceId) {
    QPointer<PreconstructionMasterProgrammePage> self(this);
    ProviderContainer* container = &m_container;
    std::weak_ptr<ProviderContainer*> life = m_container.life();
    ProgrammeDialogHandle handle{new PreconstructionDialog(this, QSize(600, 480), QStringLiteral("Archive tender"))};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("archiveProgrammeTenderDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(boldName(row.tenderName, content));
    auto* outcome = new QComboBox(content);
    outcome->setObjectName(QStringLiteral("programmeArchiveOutcome"));
    // The second argument is the value handed to the repository; the first is display text and can
    // be reworded without changing what is stored.
    outcome->addItem(QStringLiteral("Tender lost"), QStringLiteral("lost"));
    outcome->addItem(QStringLiteral("Withdrawn / no longer proceeding"), QStringLiteral("withdrawn"));
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Outcome"), outcome));
    auto* note = new QPlainTextEdit(content);
    note->setObjectName(QStringLiteral("programmeArchiveNote"));
    note->setPlaceholderText(QStringLiteral("Client awarded to another contractor"));
    note->setTabChangesFocus(true);
    note->setMinimumHeight(2 * note->fontMetrics().lineSpacing() + 24);
    note->setMaximumHeight(4 * note->fontMetrics().lineSpacing() + 24);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Reason / outcome note"), note));
    dialog->body()->addWidget(dialogLine(
        QStringLiteral("This removes the tender from every live programme and pre-construction view while retaining its reporting and audit history."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), content));
    dialog->body()->addStretch(1);
    QPushButton* confirm = confirmAndCancel(dialog, QStringLiteral("🗃  Archive tender"), QStringLiteral("programmeArchiveConfirm"));
    confirm->setStyleSheet(QStringLiteral("background: #B42318; color: #FFFFFF; border-radius: 8px; padding: 8px 16px; font-weight: 700;"));

    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    if (!handle.dialog || !self || life.expired() || result != QDialog::Accepted) {
        co_return;
    }
    const QString outcomeValue = outcome->currentData().toString();
    QString noteText = note->toPlainText().trimmed();
    // The outcome and note are already copied, so the dialog can go before the write starts.
    delete handle.dialog.data();
    // The hint in the note box is not text and is not returned by toPlainText(), so a blank or
    // all-space note gets a sentence chosen by outcome: "withdrawn" gives "Tender withdrawn.",
    // otherwise the tender is recorded as lost.
    if (noteText.isEmpty()) {
        noteText = outcomeValue == QLatin1String("withdrawn") ? QStringLiteral("Tender withdrawn.") : QStringLiteral("Tender recorded as lost.");
    }
    const ProgrammeWriteContext context{container, life, workspaceId, [self](const QString& text) {
                                            if (self) {
                                                self->say(text);
                                            }
                                        }};
    const QString rowId = row.id;
    auto write = [container, outcomeValue, noteText, rowId]() -> QCoro::Task<void> {
        const std::shared_ptr<PreconstructionRepository> repository = container->read(preconstructionRepositoryProvider);
        auto archiving = repository->archiveTender(outcomeValue, noteText, rowId);
        co_await std::move(archiving);
    };
    auto saving = writeThenReload(context, write, QStringLiteral("The tender could not be archived. "),
                                  row.tenderName + QStringLiteral(" removed from all live tender views and retained in reporting."));
    co_await std::move(saving);
}

} // namespace corvane::preconstruction
