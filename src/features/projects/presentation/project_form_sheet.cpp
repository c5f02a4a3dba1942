/*
 * Shows the project form as a frameless modal dialog laid over its parent window, with the form on
 * a card and a painted barrier around it. User input goes to the controller, whose signals write
 * changed texts back into the boxes and run `refresh()`, which sets the other widgets from the
 * controller's state. Date picking, order prompts, saving and the discard question are coroutines
 * that keep a guard on the sheet, since it may be deleted while they wait. Closing depends on two
 * things: a running save blocks it, and user edits bring up a question first. The free function at
 * the end opens the sheet, waits for its end and deletes it.
 */
#include "features/projects/presentation/project_form_sheet.h"

#include "features/projects/presentation/known_client_suggestions.h"
#include "features/projects/presentation/order_value_prompt.h"

#include "features/design/presentation/procurement_route_fields.h"
#include "features/projects/domain/project_client_suggestions.h"
#include "features/projects/domain/project_form_dates.h"
#include "features/projects/domain/project_form_parsers.h"
#include "features/projects/domain/project_order_received.h"

#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/input/voice/voice_input_button.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "shared/training_help/training_video_help.h"
#include "shared/widgets/confirmation_dialog.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/typed_field_message.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::projects {

namespace {

// Caps the card on the desktop only; on mobile the card takes the window's width less its margins.
constexpr int kFormMaxWidth = 980;

} // namespace

// The order matters: the `build...` calls create the widgets and fill the maps, then the signals
// are connected, then the first `refresh()` reads all of them. Moving a connection or the refresh
// up would meet missing boxes.
ProjectFormSheet::ProjectFormSheet(ProviderContainer& container, ProjectFormOptions options,
                                   ProjectFormSaver saver, QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog)
    , m_container(container)
    , m_controller(new ProjectFormController(container, std::move(options), this))
    , m_saver(std::move(saver)) {
    setObjectName(QStringLiteral("projectFormSheet"));
    setModal(true);
    // Keeps Qt from filling the window itself, so what shows around the card is the ground drawn
    // in `paintEvent`.
    setAttribute(Qt::WA_TranslucentBackground);

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("projectFormCard"));
    m_card->setFrameShape(QFrame::StyledPanel);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(16, 16, 16, 16);
    cardLayout->addWidget(buildHeader());

    m_scroll = new QScrollArea(m_card);
    m_scroll->setObjectName(QStringLiteral("projectFormScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(m_scroll);
    body->setObjectName(QStringLiteral("projectFormBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 8, 0);
    bodyLayout->setSpacing(12);
    if (m_controller->isMobile() && !m_controller->isEditing()) {
        bodyLayout->addWidget(buildBanner());
    }
    const bool mobile = m_controller->isMobile();
    bodyLayout->addWidget(
        section(mobile ? QStringLiteral("Project Details & Dates") : QStringLiteral("Project Identity"),
                QStyle::SP_FileDialogInfoView, true, buildIdentity()));
    bodyLayout->addWidget(
        section(QStringLiteral("Client Details"), QStyle::SP_DirHomeIcon, true, buildClient()));
    m_backgroundSection = section(QStringLiteral("Project Background (Optional)"),
                                  QStyle::SP_FileDialogDetailedView, false, buildBackground());
    bodyLayout->addWidget(m_backgroundSection);
    bodyLayout->addWidget(
        section(QStringLiteral("Commercial Baseline"), QStyle::SP_DriveHDIcon, false, buildCommercial()));
    m_weatherSection = section(QStringLiteral("Contract Weather Settings"), QStyle::SP_MessageBoxInformation,
                               false, buildWeather());
    bodyLayout->addWidget(m_weatherSection);
    bodyLayout->addStretch();
    m_scroll->setWidget(body);
    // The stretch of 1 gives the scroll area all spare height, so header and footer stay in view
    // while the body scrolls.
    cardLayout->addWidget(m_scroll, 1);
    cardLayout->addWidget(buildFooter());

    m_suggestions = new KnownClientSuggestions(m_fields.at(ProjectFormField::ClientName), this);
    connect(m_suggestions, &KnownClientSuggestions::chosen, this,
            [this](const ProjectClientProfile& profile) {
                // The controller sends the filled texts back through `textChanged`. The cursor is
                // then put after the last character, so the user can type on from there.
                m_controller->applyKnownClient(profile);
                QLineEdit* name = m_fields.at(ProjectFormField::ClientName);
                name->setCursorPosition(int(name->text().size()));
            });

    connect(m_controller, &ProjectFormController::textChanged, this,
            [this](ProjectFormField which, const QString& text) {
                if (which == ProjectFormField::Notes) {
                    // Setting even the same text would reset the cursor and the undo history, so a
                    // box that already shows the text, such as the one being typed in, is left
                    // alone.
                    if (m_notes->toPlainText() != text) {
                        m_notes->setPlainText(text);
                    }
                    return;
                }
                QLineEdit* box = m_fields.at(which);
                if (box->text() != text) {
                    box->setText(text);
                }
            });
    // Enter in a box must not press a button of the sheet (a date button, Close or Save).
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Inside a QDialog push buttons have autoDefault on from the start, so it is switched off
        // one by one. The loop reaches only buttons that exist by now.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_controller, &ProjectFormController::stateChanged, this, &ProjectFormSheet::refresh);
    watchUserEdits();
    refresh();
    // Started last, so that whatever the reads change finds the signals connected and the widgets
    // in place.
    m_controller->startReads();
}

ProjectFormSheet::~ProjectFormSheet() = default;

// Gives null when the form has no line edit for `which`, unlike the `at()` used inside the class,
// which throws.
QLineEdit* ProjectFormSheet::field(ProjectFormField which) const {
    const auto found = m_fields.find(which);
    return found == m_fields.end() ? nullptr : found->second;
}

QPushButton* ProjectFormSheet::dateButton(ProjectFormDate which) const {
    const auto found = m_dateButtons.find(which);
    return found == m_dateButtons.end() ? nullptr : found->second;
}

// Runs on every `stateChanged` and sets the widgets from the controller alone, so it can be
// repeated at will. A widget value the controller has not taken over is put back here.
void ProjectFormSheet::refresh() {
    ProjectFormController& form = *m_controller;
    const bool saving = form.isSaving();
    const bool mobile = form.isMobile();

    for (const auto& [which, button] : m_dateButtons) {
        button->setText(form.dateButtonText(which));
    }
    for (ProjectFormDate which :
         {ProjectFormDate::Tender, ProjectFormDate::FollowUp, ProjectFormDate::LastContact}) {
        m_dateButtons.at(which)->setEnabled(!saving);
    }
    {
        // Without the blocker `setChecked` would emit `toggled` for a value that came from the
        // controller. It ends with these braces, so later widgets signal as usual.
        const QSignalBlocker blocker(m_fromDuration);
        m_fromDuration->setChecked(form.calculateHandoverFromDuration());
    }
    m_durationRow->setVisible(form.calculateHandoverFromDuration());
    m_weeks->setChecked(form.durationInWeeks());
    m_calendarDays->setChecked(!form.durationInWeeks());

    const bool authorised = form.contractValueAuthorised();
    m_authorisedNote->setVisible(authorised);
    QLineEdit* contract = m_fields.at(ProjectFormField::ContractValue);
    contract->setReadOnly(authorised);
    contract->setStyleSheet(
        authorised ? QStringLiteral("QLineEdit { background: rgba(128, 128, 128, 0.25); }") : QString());
    if (!mobile) {
        contract->setPlaceholderText(form.contractValueLabel());
    }
    m_fieldLabels.at(ProjectFormField::ContractValue)->setText(form.contractValueLabel());
    // A read-only box still accepts text set by code, so the voice button beside it is hidden as
    // well while the value is a sum.
    if (auto* voice = contract->parentWidget()->findChild<VoiceInputButton*>()) {
        voice->setVisible(!authorised);
    }

    const QString hint = form.knownClientHint();
    m_clientHint->setText(hint);
    m_clientHint->setVisible(!hint.isEmpty());
    if (m_clientArrow) {
        m_clientArrow->setVisible(!form.knownClients().isEmpty());
    }

    m_backgroundSection->setVisible(form.showsBackground());

    const bool pipeline = form.isPipeline();
    // A status missing from the list gives index -1, which is raised to 0, so the first entry
    // shows; a status at index 2 stays at 2.
    m_orderReceived->setCurrentIndex(
        std::max<qsizetype>(0, orderReceivedStatuses().indexOf(form.orderReceivedStatus())));
    m_orderReceived->update();
    m_procurementProgress->setVisible(form.loadingProcurementDefault());
    m_procurementRetry->setVisible(form.procurementDefaultError().has_value());
    m_procurementRetry->setText(form.procurementDefaultError().value_or(QString()));
    m_routeFields->setValues(form.procurementRoute(), form.contractorDesign());
    m_status->setCurrentIndex(m_status->findData(int(form.status())));
    m_status->update();
    // Looks the row up by its stored value, not its position: a choice of 12 selects the row whose
    // data is 12.
    m_defectsPeriod->setCurrentIndex(m_defectsPeriod->findData(form.defectsPeriodChoice()));
    m_defectsPeriod->update();
    m_customPeriod->setVisible(!pipeline && form.customDefectsPeriodSelected());

    const auto months = parsePositiveInt(form.text(ProjectFormField::DefectsLiabilityMonths));
    // Only an edited project with a stored forecast has this date; a new project passes none.
    const std::optional<QDate> forecast =
        form.isEditing() && form.options().project->forecastHandoverDate
            ? std::optional<QDate>(form.options().project->forecastHandoverDate->date())
            : std::nullopt;
    const auto basis = defectsReleaseBasisDate(form.date(ProjectFormDate::DefectsStart), forecast,
                                               form.date(ProjectFormDate::Handover));
    const RetentionReleasePreviewText preview =
        retentionReleasePreview(basis, form.date(ProjectFormDate::DefectsEnd),
                                form.date(ProjectFormDate::DefectsStart).has_value(), months.has_value());
    m_previewMain->setText(preview.mainLine);
    m_previewCaption->setText(preview.caption);

    const bool inDefects = form.status() == ProjectStatus::DefectsPeriod;
    m_defectsPanel->setVisible(inDefects);
    // The summary is built only while its panel shows; in other statuses the old text stays
    // hidden.
    if (inDefects) {
        const QStringList parts{
            QStringLiteral("Defects start: ") +
                defectsSummaryDateText(form.date(ProjectFormDate::DefectsStart)),
            QStringLiteral("End date: ") + defectsSummaryDateText(form.date(ProjectFormDate::DefectsEnd)),
            QStringLiteral("Inspection: ") +
                defectsSummaryDateText(form.date(ProjectFormDate::DefectsInspection)),
            QStringLiteral("Retention: ") +
                retentionSummaryText(parsePercentage(form.text(ProjectFormField::RetentionPercentage))),
        };
        m_summary->setText(parts.join(QStringLiteral("    ")));
    }

    // Close and Cancel may be absent from a layout, so each is tested, while Save must exist.
    if (m_close) {
        m_close->setEnabled(!saving);
    }
    if (m_cancel) {
        m_cancel->setEnabled(!saving);
    }
    m_save->setEnabled(!saving);
    m_save->setText(saving ? (mobile ? QStringLiteral("Saving\u2026") : QStringLiteral("Saving..."))
                           : QStringLiteral("Save Project"));
    m_saveSpinner->setVisible(saving && !mobile);
}

// With `all` the typed name is left out and an empty text is matched; otherwise the name typed so
// far narrows the list.
void ProjectFormSheet::offerSuggestions(bool all) {
    const ProjectFormController& form = *m_controller;
    if (form.knownClients().isEmpty()) {
        m_suggestions->hide();
        return;
    }
    const QString typed = all ? QString() : form.text(ProjectFormField::ClientName);
    m_suggestions->offer(suggestedClients(form.knownClients(), typed));
}

QCoro::Task<void> ProjectFormSheet::pickDate(ProjectFormDate which) {
    QPointer<ProjectFormSheet> self(this);
    CorvaneDatePickerOptions options;
    options.initialDate = m_controller->pickerOpeningDate(which);
    options.firstDate = m_controller->pickerFirstDate(which);
    options.lastDate = m_controller->pickerLastDate(which);
    auto picking = showCorvaneDatePicker(this, options);
    const std::optional<QDate> picked = co_await std::move(picking);
    // The guard is tested first because members may be read only while the sheet exists. A
    // cancelled picker changes nothing, so the form does not count as edited.
    if (!self || !picked) {
        co_return;
    }
    // Set by hand, since date buttons are not among the widgets that `watchUserEdits` listens to.
    m_edited = true;
    m_controller->pickDate(which, *picked);
}

QCoro::Task<void> ProjectFormSheet::chooseOrderReceived(int index) {
    QPointer<ProjectFormSheet> self(this);
    const QString status = orderReceivedStatuses().value(index);
    // The dropdown shows the status held until a prompt is saved.
    refresh();
    OrderValueRequester requester =
        [self](OrderValuePrompt prompt) -> QCoro::Task<std::optional<ProjectNumber>> {
        // The controller may ask after the sheet is gone, so the requester holds the guard and not
        // `this`; a missing sheet then counts as a cancelled prompt.
        if (!self) {
            co_return std::nullopt;
        }
        auto asking = requestOrderValue(self.data(), prompt);
        co_return co_await std::move(asking);
    };
    auto choosing = m_controller->chooseOrderReceivedStatus(status, requester);
    co_await std::move(choosing);
    if (self) {
        refresh();
    }
}

QCoro::Task<void> ProjectFormSheet::save() {
    QPointer<ProjectFormSheet> self(this);
    if (m_controller->isSaving()) {
        co_return;
    }
    auto checking = m_controller->saveRefusal();
    const std::optional<QString> refusal = co_await std::move(checking);
    if (!self) {
        co_return;
    }
    // A refusal leaves the form open with its values, and the saver is not called.
    if (refusal) {
        showCorvaneSnackBar(this, *refusal);
        co_return;
    }
    // Calling an empty std::function would throw, so a sheet without a saver stops after the
    // checks. Nothing of the sheet is touched after this wait, as a finished save has closed it.
    if (m_saver) {
        auto saving = m_saver(self);
        co_await std::move(saving);
    }
}

// On a 1400 by 1000 desktop window the card is at most min(980, 1336) = 980 wide and min(900, 952)
// = 900 high, placed at x 210, and y 50 at full height. On a 390 by 800 mobile window it is 366
// wide and up to 752 high, at x 12 and y 24.
void ProjectFormSheet::placeCard() {
    const bool mobile = m_controller->isMobile();
    const int side = mobile ? 12 : 32;
    const int maxWidth = mobile ? width() - 2 * side : std::min(kFormMaxWidth, width() - 2 * side);
    const int maxHeight = mobile ? height() - 48 : std::min(int(height() * 0.9), height() - 48);
    // The lower bound wins over the margins: a 300 wide mobile window leaves 276, so the card
    // becomes 280 and sits at x 10.
    const int cardWidth = std::max(280, maxWidth);
    // A scroll area's own size hint is capped and does not follow a tall body, so the body's hint
    // is added. What exceeds `maxHeight` is reached by scrolling.
    const int wanted = m_card->sizeHint().height() + m_scroll->widget()->sizeHint().height();
    const int cardHeight = std::max(200, std::min(maxHeight, wanted));
    m_card->setGeometry((width() - cardWidth) / 2, std::max(24, (height() - cardHeight) / 2), cardWidth,
                        cardHeight);
}

void ProjectFormSheet::showEvent(QShowEvent* event) {
    if (QWidget* host = parentWidget()) {
        // A dialog is a top-level window, so its geometry is in screen coordinates and the host's
        // corner has to be mapped to them.
        setGeometry(QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
        m_ground.take(host);
    }
    // The card carries the dialog ground of the theme the sheet took on when it was polished.
    const bool dark = PortalTheme::isDark(this);
    // The selectors name widgets by object name, so renaming one of them in the code drops its
    // style without any error.
    m_card->setStyleSheet(
        QStringLiteral(
            "QFrame#projectFormCard { background-color: %1; border-radius: 16px; }"
            "QFrame#projectFormSection, QFrame#projectFormStageBanner { background-color: %2;"
            " border: 1px solid %3; border-radius: 12px; }"
            "QToolButton#projectFormSectionTitle { color: %4; border: none; background: transparent;"
            " font-weight: 800; }"
            "QScrollArea#projectFormScroll, QWidget#projectFormBody { background: transparent; }")
            .arg(dark ? QStringLiteral("#20202A") : QStringLiteral("#FFFFFF"),
                 dark ? QStringLiteral("#262633") : QStringLiteral("#F8FAFC"),
                 dark ? QStringLiteral("#3A3A4A") : QStringLiteral("#E4E7EC"),
                 dark ? QStringLiteral("#E5E7EB") : QStringLiteral("#344054")));
    // Needed besides `resizeEvent`: the style sheet just set can change the size hints without the
    // window changing its size.
    placeCard();
    QDialog::showEvent(event);
}

void ProjectFormSheet::paintEvent(QPaintEvent*) {
    // The barrier over the page; a press on it closes the sheet.
    QPainter painter(this);
    m_ground.paint(painter, rect(), QColor(8, 10, 20, 150));
}

void ProjectFormSheet::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeCard();
}

void ProjectFormSheet::reject() {
    // QDialog sends a window close request through here too, so that is also ignored until the
    // save ends.
    if (m_controller->isSaving()) {
        return;
    }
    QDialog::reject();
}

// These signals come from the user's own actions. `setText`, `setCurrentIndex` and `setChecked` do
// not emit them, so a refresh or a filled-in client does not mark the form as edited. It must run
// after the widgets are built, as it connects only those it finds.
void ProjectFormSheet::watchUserEdits() {
    const auto edited = [this] {
        m_edited = true;
    };
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        connect(box, &QLineEdit::textEdited, this, edited);
    }
    for (QComboBox* box : findChildren<QComboBox*>()) {
        connect(box, &QComboBox::activated, this, edited);
    }
    for (QAbstractButton* box : findChildren<QCheckBox*>()) {
        connect(box, &QAbstractButton::clicked, this, edited);
    }
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>()) {
        // Only typing counts: the form fills the box itself from known clients and drafts.
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
            // QPlainTextEdit has no signal for typing alone, so keyboard focus is taken as the
            // sign of it.
            if (box->hasFocus()) {
                m_edited = true;
            }
        });
    }
}

void ProjectFormSheet::dismiss() {
    // The second flag keeps another Escape or press on the barrier from opening a second question
    // over the first.
    if (m_controller->isSaving() || m_askingToDiscard) {
        return;
    }
    if (!m_edited) {
        reject();
        return;
    }
    fireAndForget(askToDiscard());
}

QCoro::Task<void> ProjectFormSheet::askToDiscard() {
    QPointer<ProjectFormSheet> self(this);
    m_askingToDiscard = true;
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("discardProjectChanges");
    options.title = QStringLiteral("Discard your changes?");
    options.message = QStringLiteral("The changes made in this form have not been saved.");
    options.confirmLabel = QStringLiteral("Discard changes");
    options.cancelLabel = QStringLiteral("Keep editing");
    auto asking = askForConfirmation(this, options);
    const bool discard = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    // Cleared on either answer, so after "Keep editing" the next attempt to close asks again.
    m_askingToDiscard = false;
    if (discard) {
        reject();
    }
}

void ProjectFormSheet::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Escape with `reject()` at once and lose the edits unasked, so it is
    // caught before the base class sees it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        dismiss();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProjectFormSheet::mousePressEvent(QMouseEvent* event) {
    // The press and the card's geometry are both in the sheet's coordinates, so they compare
    // directly.
    if (!m_card->geometry().contains(event->position().toPoint())) {
        dismiss();
        return;
    }
    QDialog::mousePressEvent(event);
}

bool ProjectFormSheet::eventFilter(QObject* watched, QEvent* event) {
    // Focus coming back while the list is open does not offer it again. The event is passed on
    // either way, so the box still takes the focus.
    if (watched == m_fields.at(ProjectFormField::ClientName) && event->type() == QEvent::FocusIn &&
        !m_controller->knownClients().isEmpty() && !m_suggestions->isVisible()) {
        offerSuggestions(false);
    }
    return QDialog::eventFilter(watched, event);
}

QCoro::Task<void> showProjectFormSheet(QWidget* context, ProviderContainer& container,
                                       ProjectFormOptions options, ProjectFormSaver saver) {
    QPointer<ProjectFormSheet> sheet =
        new ProjectFormSheet(container, std::move(options), std::move(saver), context);
    Completion<void> closed;
    QObject::connect(sheet.data(), &QDialog::finished, sheet.data(),
                     [closed]() mutable { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Covers a sheet deleted from outside, for instance with its parent, without `finished` being
    // emitted; the wait would otherwise never end.
    QObject::connect(sheet.data(), &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    // `open()` returns at once, unlike `exec()`, so the wait below suspends only this coroutine
    // and no nested event loop runs.
    sheet->open();
    co_await closed.taken();
    // Closing only hides the dialog, so it is deleted here, together with its controller and child
    // widgets, unless its destruction is what ended the wait.
    if (!*gone && sheet) {
        delete sheet.data();
    }
}

} // namespace corvane::projects
