/*
 * Edits one design record, new or existing, in a modal dialog. The controller holds the field
 * values, status, error and saving flag; the dialog's inputs write into it as the user types or
 * picks, and its changed signal makes refresh redraw the controls. On Save the controller
 * assembles a record from the fields, validates it and awaits the saver, and the dialog is
 * accepted only when that succeeds. While a save runs, the inputs are disabled and Escape and
 * closing are held back. editDesignRecord opens the dialog, waits for its end and answers whether
 * something was saved.
 */
#include "features/design/presentation/design_record_editor.h"

#include "core/async/resume_guard.h"
#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"
#include "features/design/domain/design_vocabulary.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace corvane::design {

namespace {

constexpr int kEditorWidth = 650;
// Item data of the two picker entries that stand for no team record. Neither may equal a record
// id, as the picker's handler looks ids up by this value.
const QString kNoResponsibility = QStringLiteral("none");
const QString kRemovedResponsibility = QStringLiteral("removed");


// The statuses offered only with canApprove. They are also the ones an edit resets: opening such a
// record for editing starts it again at Open.
bool reviewStatus(DesignRecordStatus status) {
    return status == DesignRecordStatus::Approved || status == DesignRecordStatus::Issued
        || status == DesignRecordStatus::Withdrawn;
}

QLabel* editorLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QLabel* editorHint(const QString& text, const QString& name, QWidget* parent) {
    QLabel* hint = editorLabel(text, name, parent);
    hint->setStyleSheet(QStringLiteral("color: #98A2B3; font-size: 12px;"));
    return hint;
}

} // namespace

// The fields are copied out of the record so that edits stay apart from m_inputs until assemble
// joins them. For a new record they keep their defaults.
DesignRecordEditorController::DesignRecordEditorController(DesignRecordEditorInputs inputs, Saver saver, QObject* parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_saver(std::move(saver)) {
    if (const std::optional<DesignRecord>& record = m_inputs.record) {
        titleText = record->title;
        package = record->package;
        owner = record->owner;
        reference = record->reference;
        revision = record->revision;
        notes = record->notes;
        evidence = record->evidence;
        dueDate = record->dueDate;
        stage = record->ribaStage;
        responsibilityId = record->responsibilityId;
        responsibilityTitle = record->responsibilityTitle;
        // An approved, issued or withdrawn record drops back to Open once it is edited and saved,
        // even if its status is never touched in the dialog; a record in review stays in review.
        m_status = reviewStatus(record->status) ? DesignRecordStatus::Open : record->status;
    }
}

// Looks at the stored record's status, not at m_status, which the constructor has already reset,
// so picking another status does not change the answer.
bool DesignRecordEditorController::needsFreshReview() const {
    return m_inputs.record && reviewStatus(m_inputs.record->status);
}

QString DesignRecordEditorController::title() const {
    return isNew() ? QStringLiteral("New ") + designRecordKindLabel(m_inputs.kind).toLower() : QStringLiteral("Edit design record");
}

QList<DesignRecordStatus> DesignRecordEditorController::statusChoices() const {
    QList<DesignRecordStatus> choices;
    for (DesignRecordStatus status : designStatusChoices(m_inputs.kind)) {
        if (m_inputs.canApprove || !reviewStatus(status)) {
            choices << status;
        }
    }
    return choices;
}

// Called with a team record to link, or with nothing to unlink. Linking fills a blank owner from
// the team record but never overwrites one already typed, and unlinking leaves the owner as it is.
void DesignRecordEditorController::linkResponsibility(const std::optional<DesignRecord>& team) {
    if (!team) {
        responsibilityId.reset();
        responsibilityTitle.clear();
    } else {
        responsibilityId = team->id;
        // The title is kept beside the id so the link can still be named after the linked record
        // has disappeared from the register.
        responsibilityTitle = team->title;
        if (owner.trimmed().isEmpty()) {
            owner = team->owner;
        }
    }
    emit changed();
}

// Starts from the stored record, so whatever this editor does not handle is carried through
// unchanged, the id included. newId is used only for a record that does not exist yet.
DesignRecord DesignRecordEditorController::assemble(const QString& newId) const {
    DesignRecord record;
    if (m_inputs.record) {
        record = *m_inputs.record;
    } else {
        record.id = newId;
    }
    record.projectId = m_inputs.projectId;
    record.kind = m_inputs.kind;
    record.title = titleText;
    record.package = package;
    record.owner = owner;
    record.reference = reference;
    record.revision = revision;
    record.notes = notes;
    record.evidence = evidence;
    record.ribaStage = stage;
    record.responsibilityId = responsibilityId;
    record.responsibilityTitle = responsibilityTitle;
    record.dueDate = dueDate;
    record.status = m_status;
    return record;
}

// Returns true only when the saver finished without an exception. A second call during a running
// save and a failed validation both return false, and only the latter sets an error.
QCoro::Task<bool> DesignRecordEditorController::save() {
    if (m_saving) {
        co_return false;
    }
    // Drawn at Save, so a retry of a refused new record keeps its id only within this press.
    const QString newId = isNew() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : QString();
    const DesignRecord record = assemble(newId);
    if (const std::optional<QString> problem = record.validate()) {
        m_error = *problem;
        emit changed();
        co_return false;
    }
    QPointer<DesignRecordEditorController> self(this);
    // The dialog's saver is a coroutine lambda, whose captures live in the callable and not in the
    // coroutine's frame. This copy keeps them valid for the whole wait even if the controller and
    // m_saver are destroyed.
    const Saver saver = m_saver;
    m_saving = true;
    m_error.reset();
    emit changed();
    std::optional<QString> failure;
    try {
        co_await saver(record);
    } catch (const DesignSaveError& refused) {
        failure = refused.text();
    } catch (const std::exception&) {
        failure = kDesignEditorSaveFailedText;
    }
    // The record may have been stored although the controller has gone, so the outcome is still
    // returned, without touching members.
    if (!self) {
        co_return !failure;
    }
    m_saving = false;
    m_error = failure;
    emit changed();
    co_return !failure;
}

// Builds the controls from the controller's starting values and wires them back to it. The
// container is kept by address for later reads of the project's records, so it must outlive the
// dialog.
DesignRecordEditor::DesignRecordEditor(ProviderContainer& container, DesignRecordEditorInputs inputs, QWidget* parent)
    : QDialog(parent), m_container(&container) {
    const std::shared_ptr<DesignRepository> repository = container.read(designRepositoryProvider);
    DesignRecordEditorController::Saver saver = [repository](DesignRecord record) -> QCoro::Task<void> {
        // Thrown only at Save: the editor still opens without a repository, and the user then sees
        // the general failure text.
        if (!repository) {
            throw std::runtime_error("The backend is not initialised.");
        }
        co_await repository->save(std::move(record));
    };
    m_controller = new DesignRecordEditorController(std::move(inputs), std::move(saver), this);
    const DesignRecordEditorController& state = *m_controller;
    const DesignRecordKind kind = state.inputs().kind;

    setObjectName(QStringLiteral("designRecordEditor"));
    setWindowTitle(state.title());
    setModal(true);
    CorvaneTheme::apply(this, CorvaneTheme::dark());
    setFixedWidth(kEditorWidth);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 22, 24, 18);
    outer->setSpacing(14);
    auto* heading = editorLabel(state.title(), QStringLiteral("designEditorTitle"), this);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    outer->addWidget(heading);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("designEditorScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The dialog's own dark ground shows through.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #designEditorBody { background: transparent; }")
                          + CorvaneTheme::scrollBarStyleSheet(ThemeBrightness::Dark));
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("designEditorBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 10, 0);
    column->setSpacing(6);

    if (state.needsFreshReview()) {
        QLabel* note = editorLabel(QStringLiteral("Changes require a fresh review. The previously approved revision stays in the history."),
                                   QStringLiteral("designEditorReviewNote"), body);
        note->setStyleSheet(QStringLiteral("color: #FDB022;"));
        column->addWidget(note);
        column->addSpacing(6);
    }

    // Adds a labelled line to the form. The name suffix is how the member textInput finds the line
    // later, and listing it in m_texts lets refresh disable it during a save.
    auto textInput = [&](const char* column_, const QString& label, const QString& value) {
        column->addWidget(editorLabel(label, QStringLiteral("designEditorLabel_") + QLatin1String(column_), body));
        auto* input = new QLineEdit(value, body);
        input->setObjectName(QStringLiteral("designEditorInput_") + QLatin1String(column_));
        column->addWidget(input);
        column->addSpacing(6);
        m_texts << input;
        return input;
    };
    QLineEdit* title = textInput("title", designRecordKindLabel(kind) + QStringLiteral(" \u2014 title"), state.titleText);
    // textEdited comes only from the user's typing, so text set by code, as refresh does for the
    // owner, is not written back.
    connect(title, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller->titleText = text; });

    column->addWidget(editorLabel(QStringLiteral("RIBA stage"), QStringLiteral("designEditorLabel_riba_stage"), body));
    m_stage = new QComboBox(body);
    m_stage->setObjectName(QStringLiteral("designEditorStage"));
    m_stage->addItem(QStringLiteral("Not assigned"));
    for (DesignStage stage : allDesignStages()) {
        m_stage->addItem(designStageLabel(stage));
    }
    // Entry 0 is Not assigned, which moves each stage up by one: the stage with value 2 sits at
    // index 3, and picking index 3 reads entry 2 of allDesignStages. This needs that list to
    // follow the enum's values from 0 without gaps.
    m_stage->setCurrentIndex(state.stage ? int(*state.stage) + 1 : 0);
    connect(m_stage, &QComboBox::activated, this, [this](int index) {
        m_controller->stage = index > 0 ? std::optional<DesignStage>(allDesignStages()[index - 1]) : std::nullopt;
    });
    column->addWidget(m_stage);
    column->addWidget(editorHint(QStringLiteral("Stage of the information, independent of tender status."),
                                 QStringLiteral("designEditorStageHint"), body));
    column->addSpacing(6);

    // Only deliverables can be linked to a responsibility here. For other kinds these controls are
    // never made, so refresh tests m_responsibility before using it.
    if (kind == DesignRecordKind::Deliverable) {
        m_loading = new QProgressBar(body);
        m_loading->setObjectName(QStringLiteral("designEditorResponsibilitiesLoading"));
        m_loading->setRange(0, 0);
        m_loading->setTextVisible(false);
        m_loading->setFixedHeight(3);
        column->addWidget(m_loading);
        m_responsibilityFailed = editorLabel(QStringLiteral("Responsibilities could not be loaded. Existing links will be kept."),
                                             QStringLiteral("designEditorResponsibilitiesFailed"), body);
        column->addWidget(m_responsibilityFailed);
        column->addWidget(editorLabel(QStringLiteral("Linked responsibility (optional)"),
                                      QStringLiteral("designEditorLabel_responsibility"), body));
        m_responsibility = new QComboBox(body);
        m_responsibility->setObjectName(QStringLiteral("designEditorResponsibility"));
        connect(m_responsibility, &QComboBox::activated, this, [this](int index) {
            const QString choice = m_responsibility->itemData(index).toString();
            // Picking the entry of a vanished responsibility keeps the link as it is.
            if (choice == kRemovedResponsibility) {
                return;
            }
            // The entry for no link carries "none", which matches no team record, so team stays
            // empty and the link is cleared.
            std::optional<DesignRecord> team;
            for (const DesignRecord& candidate : m_teams) {
                if (candidate.id == choice) {
                    team = candidate;
                }
            }
            m_controller->linkResponsibility(team);
        });
        column->addWidget(m_responsibility);
        column->addSpacing(6);
        // Hidden until showResponsibilities finds loaded records; refresh skips the picker while
        // it is explicitly hidden.
        m_responsibilityFailed->hide();
        m_responsibility->parentWidget()->findChild<QLabel*>(QStringLiteral("designEditorLabel_responsibility"))->hide();
        m_responsibility->hide();
    }

    QLineEdit* packageInput = textInput("package", QStringLiteral("Package / discipline"), state.package);
    connect(packageInput, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller->package = text; });
    QLineEdit* ownerInput = textInput("owner", QStringLiteral("Responsible person / consultant"), state.owner);
    connect(ownerInput, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller->owner = text; });
    QLineEdit* referenceInput = textInput("reference", QStringLiteral("Drawing, document or meeting reference"), state.reference);
    connect(referenceInput, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller->reference = text; });
    QLineEdit* revisionInput = textInput("revision", QStringLiteral("Revision / issue"), state.revision);
    connect(revisionInput, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller->revision = text; });

    column->addWidget(editorLabel(kind == DesignRecordKind::Meeting
                                      ? QStringLiteral("Minutes and decisions \u2014 track follow-up tasks in Project actions")
                                      : QStringLiteral("Scope, responsibilities, dependencies and notes"),
                                  QStringLiteral("designEditorLabel_notes"), body));
    m_notes = new QPlainTextEdit(state.notes, body);
    m_notes->setObjectName(QStringLiteral("designEditorInput_notes"));
    m_notes->setTabChangesFocus(true);
    // Four lines of the current font plus 20: a line spacing of 17 gives a height of 88.
    m_notes->setFixedHeight(4 * m_notes->fontMetrics().lineSpacing() + 20);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_controller->notes = m_notes->toPlainText(); });
    column->addWidget(m_notes);
    column->addSpacing(6);
    QLineEdit* evidenceInput = textInput("evidence", QStringLiteral("Evidence reference or document link"), state.evidence);
    connect(evidenceInput, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller->evidence = text; });

    auto* dateLine = new QHBoxLayout;
    m_date = editorLabel(QString(), QStringLiteral("designEditorDate"), body);
    m_clearDate = new QPushButton(QStringLiteral("Clear date"), body);
    m_clearDate->setObjectName(QStringLiteral("designEditorClearDate"));
    m_clearDate->setProperty("buttonKind", QStringLiteral("text"));
    m_chooseDate = new QPushButton(QStringLiteral("Choose date"), body);
    m_chooseDate->setObjectName(QStringLiteral("designEditorChooseDate"));
    m_chooseDate->setProperty("buttonKind", QStringLiteral("outlined"));
    dateLine->addWidget(m_date, 1);
    dateLine->addWidget(m_clearDate);
    dateLine->addWidget(m_chooseDate);
    column->addLayout(dateLine);
    column->addSpacing(6);
    connect(m_clearDate, &QPushButton::clicked, this, [this] {
        // Writing dueDate emits no signal, so the date line has to be refreshed by hand.
        m_controller->dueDate.reset();
        refresh();
    });
    connect(m_chooseDate, &QPushButton::clicked, this, [this] { fireAndForget(chooseDate()); });

    column->addWidget(editorLabel(QStringLiteral("Review status"), QStringLiteral("designEditorLabel_status"), body));
    m_status = new QComboBox(body);
    m_status->setObjectName(QStringLiteral("designEditorStatus"));
    const QList<DesignRecordStatus> choices = state.statusChoices();
    for (DesignRecordStatus status : choices) {
        m_status->addItem(designRecordStatusLabel(status), designRecordStatusName(status));
    }
    // A stored status outside the kind's choices shows nothing chosen and stays until one is picked.
    m_status->setCurrentIndex(int(choices.indexOf(state.status())));
    connect(m_status, &QComboBox::activated, this, [this, choices](int index) {
        if (index >= 0 && index < choices.size()) {
            m_controller->setStatus(choices[index]);
        }
    });
    column->addWidget(m_status);
    if (!state.inputs().canApprove) {
        column->addWidget(editorHint(QStringLiteral("Only an authorised reviewer can approve or issue information."),
                                     QStringLiteral("designEditorReviewerLine"), body));
    }
    m_error = editorLabel(QString(), QStringLiteral("designEditorError"), body);
    m_error->setStyleSheet(QStringLiteral("color: #F97066;"));
    column->addSpacing(6);
    column->addWidget(m_error);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("designEditorCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("designEditorSave"));
    m_save->setProperty("buttonKind", QStringLiteral("filled"));
    m_save->setDefault(true);
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);
    outer->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_controller->saving()) {
            reject();
        }
    });
    connect(m_save, &QPushButton::clicked, this, [this] { fireAndForget(saveRequested()); });
    connect(m_controller, &DesignRecordEditorController::changed, this, &DesignRecordEditor::refresh);

    // The form's natural height plus 160, capped at 760, beyond which the body scrolls: a hint of
    // 500 gives 660, one of 700 gives 760.
    const int tall = std::min(760, body->sizeHint().height() + 160);
    resize(kEditorWidth, tall);

    if (kind == DesignRecordKind::Deliverable) {
        // Set up after the controls, because showResponsibilities ends in refresh, which touches
        // nearly all of them. The direct call that follows shows the state the records are in at
        // opening.
        m_recordsWatch = container.listen(
            designRecordsProvider(state.inputs().projectId), [this](const AsyncValue<QList<DesignRecord>>&) { showResponsibilities(); },
            true);
        showResponsibilities();
    }
    refresh();
}

DesignRecordEditor::~DesignRecordEditor() = default;

// Null for a name with no line of its own; the notes are a QPlainTextEdit, so they are not found
// here either.
QLineEdit* DesignRecordEditor::textInput(const QString& column) const {
    return findChild<QLineEdit*>(QStringLiteral("designEditorInput_") + column);
}

// Shows one of three states: the loading bar with neither data nor error, the failure line with an
// error and no data, or the picker once there is data. An error that comes while older data is
// still held leaves the picker in place.
void DesignRecordEditor::showResponsibilities() {
    const AsyncValue<QList<DesignRecord>> records = m_container->read(designRecordsProvider(m_controller->inputs().projectId));
    auto* label = findChild<QLabel*>(QStringLiteral("designEditorLabel_responsibility"));
    const bool loaded = records.hasData();
    m_loading->setVisible(!loaded && !records.hasError());
    m_responsibilityFailed->setVisible(!loaded && records.hasError());
    label->setVisible(loaded);
    m_responsibility->setVisible(loaded);
    if (!loaded) {
        return;
    }
    m_teams.clear();
    for (const DesignRecord& record : records.value()) {
        if (record.kind == DesignRecordKind::Team) {
            m_teams << record;
        }
    }
    refresh();
}

// Brings the controls in line with the controller. Of the text lines only the owner is rewritten,
// and stage, status and notes are merely enabled or disabled, so code that changes those fields
// must update their controls itself.
void DesignRecordEditor::refresh() {
    const DesignRecordEditorController& state = *m_controller;
    const bool idle = !state.saving();
    for (QLineEdit* input : m_texts) {
        input->setEnabled(idle);
    }
    // The owner may have been filled from a linked responsibility.
    if (QLineEdit* owner = textInput(QStringLiteral("owner")); owner && owner->text() != state.owner) {
        owner->setText(state.owner);
    }
    m_notes->setEnabled(idle);
    m_stage->setEnabled(idle);
    m_status->setEnabled(idle);
    m_clearDate->setEnabled(idle);
    m_chooseDate->setEnabled(idle);
    m_cancel->setEnabled(idle);
    m_save->setEnabled(idle);
    m_save->setText(idle ? QStringLiteral("Save") : QStringLiteral("Saving\u2026"));
    m_date->setText(state.dueDate ? designDateText(*state.dueDate) : QStringLiteral("Required date / meeting date"));
    m_error->setText(state.error().value_or(QString()));
    m_error->setVisible(state.error().has_value());

    // Hidden, not merely unshown: the dialog may not be open yet when the records are already known.
    if (m_responsibility && !m_responsibility->isHidden()) {
        m_responsibility->setEnabled(idle);
        const QSignalBlocker quiet(m_responsibility);
        m_responsibility->clear();
        m_responsibility->addItem(QStringLiteral("No linked responsibility"), kNoResponsibility);
        const std::optional<QString>& link = state.responsibilityId;
        const bool known = link && std::any_of(m_teams.begin(), m_teams.end(), [&](const DesignRecord& team) { return team.id == *link; });
        if (link && !known) {
            // A link to a record no longer among the teams gets an entry of its own, so the user
            // sees that it is lost, and saving without a new choice keeps it.
            m_responsibility->addItem(QStringLiteral("Removed: ") + state.responsibilityTitle, kRemovedResponsibility);
        }
        for (const DesignRecord& team : m_teams) {
            m_responsibility->addItem(team.title, team.id);
        }
        // Index 1 is the Removed entry, present only for an unknown link. With two teams and a
        // lost link the entries are no link, Removed and the two teams, and index 1 is chosen.
        m_responsibility->setCurrentIndex(!link ? 0 : known ? m_responsibility->findData(*link) : 1);
    }
}

// Opens the picker at the present due date, or at today when there is none. A picker closed
// without a choice leaves the date alone.
QCoro::Task<void> DesignRecordEditor::chooseDate() {
    ResumeGuard<DesignRecordEditor> self(this);
    CorvaneDatePickerOptions picker;
    picker.initialDate = m_controller->dueDate.value_or(QDate::currentDate());
    picker.firstDate = QDate(2000, 1, 1);
    picker.lastDate = QDate(2100, 1, 1);
    const std::optional<QDate> chosen = co_await showCorvaneDatePicker(this, std::move(picker));
    if (!self || !chosen) {
        co_return;
    }
    m_controller->dueDate = *chosen;
    refresh();
}

// A failed save returns false and leaves the dialog open, where refresh has already shown the
// error text. The dialog may be gone when save returns, hence the check before accept.
QCoro::Task<void> DesignRecordEditor::saveRequested() {
    QPointer<DesignRecordEditor> self(this);
    const bool saved = co_await m_controller->save();
    if (self && saved) {
        accept();
    }
}

void DesignRecordEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_controller->saving()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The window's own close button arrives here and not at the Cancel button, so it needs its own
// guard during a save.
void DesignRecordEditor::closeEvent(QCloseEvent* event) {
    if (m_controller->saving()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Completes when the dialog is finished. The answer is true only if the record was saved and the
// page is still there; a save whose page has closed meanwhile answers false.
QCoro::Task<bool> editDesignRecord(ProviderContainer& container, DesignRecordEditorInputs inputs, QWidget* page) {
    QPointer<QWidget> alive(page);
    QPointer<DesignRecordEditor> dialog = new DesignRecordEditor(container, std::move(inputs), page);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) {
        co_return false;
    }
    const bool saved = dialog->result() == QDialog::Accepted;
    dialog->deleteLater();
    co_return saved && alive;
}

} // namespace corvane::design
