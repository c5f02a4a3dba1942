/*
 * Lays out the capture form as one column of widgets and keeps it in step with a
 * MobileCaptureSheetController. Typed text is written straight into the controller's entry, while
 * choices go through its setters. The controller's signals come back to two handlers:
 * categoryChanged adjusts hints, visibility and layout to the category, and refresh redraws what
 * depends on the rest of the state. Both use the form's widgets directly, so buildForm has to run
 * before either. showMobileCaptureSheet wraps the sheet in its shell and finishes the bottom sheet
 * once a save has succeeded.
 */
#include "features/mobile/presentation/mobile_capture_sheet.h"

#include "core/async/tasks.h"
#include "core/money/typed_amount.h"
#include "core/theme/site_app_palette.h"
#include "features/actions/domain/updated_action_item.h"
#include "features/mobile/domain/mobile_capture_record.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_photo_picker.h"
#include "shared/widgets/typed_field_message.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace {

// The switch has no default, so a compiler can warn when an enumerator is left out. The return
// after it covers a value that matches no case.
QString captureCategoryGlyph(MobileCategoryIcon icon) {
    switch (icon) {
    case MobileCategoryIcon::Notes:
        return QStringLiteral("\u2630");
    case MobileCategoryIcon::TaskDone:
        return QStringLiteral("\u2714");
    case MobileCategoryIcon::Question:
        return QStringLiteral("?");
    case MobileCategoryIcon::QuoteRequest:
        return QStringLiteral("\u00A3");
    case MobileCategoryIcon::BellAlert:
        return QStringLiteral("\u26A0");
    case MobileCategoryIcon::WaterDrop:
        return QStringLiteral("\u2602");
    case MobileCategoryIcon::SafetyShield:
        return QStringLiteral("\u26E8");
    case MobileCategoryIcon::Camera:
        return QStringLiteral("\u25C9");
    case MobileCategoryIcon::Ruler:
        return QStringLiteral("\u2194");
    case MobileCategoryIcon::FoldedMap:
        return QStringLiteral("\u25A4");
    }
    return QStringLiteral("\u2714");
}

// Plain text format makes any markup characters in the text appear as they are typed instead of
// being interpreted.
QLabel* captureNote(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.72); font-size: 13px; font-weight: 600;"));
    return label;
}

// A field has either a single-line or a multi-line editor, and the hint goes to whichever is
// there. A field with neither is left alone.
void setCaptureFieldHint(MobileTextField* field, const QString& hint) {
    if (field->lineEdit()) {
        field->lineEdit()->setPlaceholderText(hint);
    } else if (field->textEdit()) {
        field->textEdit()->setPlaceholderText(hint);
    }
}

// Takes `widget` out of the form now and deletes it once the event in hand has finished (it may be
// the button that was pressed).
void retireCaptureWidget(QWidget* widget) {
    if (widget) {
        widget->hide();
        // Without a parent the widget is no longer found by the findChildren searches in refresh
        // and rebuildPhotos, so a later pass does not retire it again.
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

// A drop-down as narrow as the sheet allows: its longest entry ("JCT delay / potential Relevant
// Event") must not widen a phone's sheet.
void fitCaptureDropdown(QComboBox* box) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Installs the layout on `holder`, which then owns it. The margins are zero so that nested blocks
// line up with the edges of the column around them.
QVBoxLayout* captureColumn(QWidget* holder, int spacing) {
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// `field` over its in-place refusal (named "<field name>Error"), which shows while its text does
// not read, as on the desktop.
QWidget* captureFieldWithRefusal(MobileTextField* field, TypedFieldKind kind, const QString& message, QWidget* parent) {
    auto* holder = new QWidget(parent);
    QVBoxLayout* column = captureColumn(holder, 4);
    field->setParent(holder);
    column->addWidget(field);
    QLabel* refusal = watchTypedField(field->lineEdit(), kind, message, holder);
    // The name is built from the field's own, so the field must be named before this call:
    // "mobileCaptureDelayDays" gives "mobileCaptureDelayDaysError".
    refusal->setObjectName(field->objectName() + QStringLiteral("Error"));
    // The desktop's red is too dark to read on the site app's navy.
    refusal->setStyleSheet(QStringLiteral("color: #FCA5A5; font-size: 12px; font-weight: 600;"));
    column->addWidget(refusal);
    return holder;
}

} // namespace

// The signals are connected after buildForm, so no handler can meet a widget that does not exist
// yet. The two handlers are then called by hand to bring the new form into its first state. The
// controller is a child of the sheet and is destroyed with it.
MobileCaptureSheet::MobileCaptureSheet(ProviderContainer& container, projects::Project project,
                                       QList<actions::ProjectActionItem> records, QString reportId, QWidget* parent)
    : QWidget(parent),
      m_controller(new MobileCaptureSheetController(container, std::move(project), std::move(records), std::move(reportId), this)) {
    setObjectName(QStringLiteral("mobileCaptureSheet"));
    buildForm();
    connect(m_controller, &MobileCaptureSheetController::categoryChanged, this, &MobileCaptureSheet::categoryChanged);
    connect(m_controller, &MobileCaptureSheetController::changed, this, &MobileCaptureSheet::refresh);
    connect(m_controller, &MobileCaptureSheetController::saved, this, &MobileCaptureSheet::saved);
    // The search reaches nested drop-downs too, such as those in the potential event block. It
    // runs once, so a drop-down created later keeps its own sizing.
    for (QComboBox* box : findChildren<QComboBox*>()) {
        fitCaptureDropdown(box);
    }
    categoryChanged();
    refresh();
}

// The badge is worked out here from the present category because the constructor's call to
// categoryChanged ran before there was a shell. Keeping the shell in m_shell lets later category
// changes update the badge.
MobileBottomSheetShell* MobileCaptureSheet::buildShell() {
    const QString category = m_controller->category();
    m_shell = new MobileBottomSheetShell(captureCategoryGlyph(iconForCategory(category)),
                                         QColor(colourForCategory(category)), QStringLiteral("Site meeting notes"), this);
    return m_shell;
}

// Creates the lasting widgets once, in the order they appear; a change of category then mostly
// hides, shows or moves them. The date, toggle, photo and message parts are only empty holders
// here. Their content is replaced as the state changes, and the holder keeps its place in the
// column meanwhile.
void MobileCaptureSheet::buildForm() {
    MobileCaptureSheetController* controller = m_controller;
    MobileCaptureEntry& entry = controller->entry();
    m_column = captureColumn(this, 12);

    // The callbacks hold the controller by plain pointer. That works because the controller and
    // the widgets holding the callbacks all belong to this sheet.
    m_category = new MobileDropdown<QString>(
        entry.category, mobileCaptureCategories(), [controller](QString category) { controller->applySelectedCategory(category); },
        [](const QString& category) { return mobileCategoryLabel(category); }, {}, this);
    m_category->setObjectName(QStringLiteral("mobileCaptureCategory"));
    m_column->addWidget(m_category);

    m_routing = captureNote({}, this);
    m_routing->setObjectName(QStringLiteral("mobileCaptureRouting"));
    m_column->addWidget(m_routing);

    m_title = new MobileTextField({}, {}, this);
    m_title->setObjectName(QStringLiteral("mobileCaptureTitle"));
    m_column->addWidget(m_title);
    // Writes to the entry without announcing a change, since nothing that refresh draws depends on
    // the title. The score, details and owner fields do the same.
    connect(m_title, &MobileTextField::textChanged, this, [controller](const QString& text) { controller->entry().title = text; });

    m_potentialEvent = new QWidget(this);
    m_potentialEvent->setObjectName(QStringLiteral("mobileCapturePotentialEvent"));
    {
        QVBoxLayout* block = captureColumn(m_potentialEvent, 8);
        block->addWidget(createMobileFieldLabel(QStringLiteral("Contract type"), m_potentialEvent));
        // The contract type may still be unset, in which case the placeholder shows. The
        // controller's save turns down a potential event until a type has been chosen.
        auto* contract = new MobileDropdown<QString>(
            entry.contractType, mobileCaptureContractTypes(), [controller](QString type) { controller->setContractType(type); },
            {}, QStringLiteral("Choose contract type"), m_potentialEvent);
        contract->setObjectName(QStringLiteral("mobileCaptureContractType"));
        block->addWidget(contract);
        block->addWidget(createMobileFieldLabel(QStringLiteral("Notification type"), m_potentialEvent));
        auto* notification = new MobileDropdown<QString>(
            entry.notificationType, mobileCaptureNotificationTypes(),
            [controller](QString type) { controller->setNotificationType(type); }, {}, {}, m_potentialEvent);
        notification->setObjectName(QStringLiteral("mobileCaptureNotificationType"));
        block->addWidget(notification);
        block->addWidget(createMobileFieldLabel(QStringLiteral("Client communication status"), m_potentialEvent));
        auto* status = new MobileDropdown<QString>(
            entry.communicationStatus, mobileCaptureCommunicationStatuses(),
            [controller](QString value) { controller->setCommunicationStatus(value); }, {}, {}, m_potentialEvent);
        status->setObjectName(QStringLiteral("mobileCaptureCommunicationStatus"));
        block->addWidget(status);
        QLabel* note = captureNote(QStringLiteral("\u201CLogged only\u201D means the event is recorded internally and the "
                                                  "client has not yet been notified."),
                                   m_potentialEvent);
        note->setObjectName(QStringLiteral("mobileCaptureLoggedOnlyNote"));
        block->addWidget(note);
    }
    m_column->addWidget(m_potentialEvent);

    MobileTextField::Options numeric;
    numeric.keyboard = MobileTextField::Keyboard::Number;
    m_score = new MobileTextField(QStringLiteral("H&S score (%)"), numeric, this);
    m_score->setObjectName(QStringLiteral("mobileCaptureScore"));
    m_column->addWidget(m_score);
    connect(m_score, &MobileTextField::textChanged, this, [controller](const QString& text) { controller->entry().score = text; });

    m_details = new MobileTextField({}, {.minLines = 3, .maxLines = 6, .voiceInput = true}, this);
    m_details->setObjectName(QStringLiteral("mobileCaptureDetails"));
    m_column->addWidget(m_details);
    connect(m_details, &MobileTextField::textChanged, this,
            [controller](const QString& text) { controller->entry().details = text; });

    // The resources editor is supplied through registerMobileVariationCapture and may be absent or
    // return null, so m_resources can stay null and is tested before use. The editor receives the
    // address of the controller's resource lines and must not use it once the controller has gone.
    if (const auto& editor = mobileVariationCapture().resourcesEditor) {
        m_resources = editor(&controller->resourceLines(), [controller] { controller->resourcesChanged(); }, this);
        if (m_resources) {
            m_resources->setObjectName(QStringLiteral("mobileCaptureResources"));
            m_column->addWidget(m_resources);
        }
    }

    m_priorityOwner = new QWidget(this);
    // The grid is left empty here; placePriorityAndOwner puts the list and the owner field into it
    // for the current category.
    m_priorityOwnerGrid = new QGridLayout(m_priorityOwner);
    m_priorityOwnerGrid->setContentsMargins(0, 0, 0, 0);
    m_priorityOwnerGrid->setHorizontalSpacing(10);
    m_priorityOwnerGrid->setVerticalSpacing(12);
    m_rag = new MobileDropdown<QString>(entry.rag, mobileCaptureRagValues(), [controller](QString rag) { controller->setRag(rag); },
                                        {}, {}, m_priorityOwner);
    m_rag->setObjectName(QStringLiteral("mobileCaptureRag"));
    m_owner = new MobileTextField({}, {}, m_priorityOwner);
    m_owner->setObjectName(QStringLiteral("mobileCaptureOwner"));
    // The list is as narrow as a short choice, so on a phone it takes half the row, not its
    // longest choice's width.
    m_rag->setMinimumWidth(120);
    connect(m_owner, &MobileTextField::textChanged, this, [controller](const QString& text) { controller->entry().owner = text; });
    m_column->addWidget(m_priorityOwner);

    m_dueDateHolder = new QWidget(this);
    captureColumn(m_dueDateHolder, 0);
    m_column->addWidget(m_dueDateHolder);

    m_toggleHolder = new QWidget(this);
    captureColumn(m_toggleHolder, 0);
    m_column->addWidget(m_toggleHolder);

    m_optional = new QWidget(this);
    m_optional->setObjectName(QStringLiteral("mobileCaptureOptional"));
    QVBoxLayout* optional = captureColumn(m_optional, 12);
    // The impact row sits inside the optional section, so it is seen only when both it and that
    // section are visible.
    m_impact = new QWidget(m_optional);
    {
        auto* row = new QHBoxLayout(m_impact);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        m_delayDays = new MobileTextField(QStringLiteral("Delay days"), numeric, m_impact);
        m_delayDays->setObjectName(QStringLiteral("mobileCaptureDelayDays"));
        m_costImpact = new MobileTextField(QStringLiteral("Cost impact"), numeric, m_impact);
        m_costImpact->setObjectName(QStringLiteral("mobileCaptureCostImpact"));
        row->addWidget(captureFieldWithRefusal(m_delayDays, TypedFieldKind::Days,
                                               QString::fromLatin1(actions::kDelayDaysMessage), m_impact),
                       1, Qt::AlignTop);
        row->addWidget(captureFieldWithRefusal(m_costImpact, TypedFieldKind::SignedMoney,
                                               QString::fromLatin1(actions::kCostImpactMessage), m_impact),
                       1, Qt::AlignTop);
    }
    optional->addWidget(m_impact);
    m_evidence = new MobileTextField({}, {.minLines = 2, .maxLines = 4, .voiceInput = true}, m_optional);
    m_evidence->setObjectName(QStringLiteral("mobileCaptureEvidence"));
    optional->addWidget(m_evidence);
    m_photoHolder = new QWidget(m_optional);
    captureColumn(m_photoHolder, 0);
    optional->addWidget(m_photoHolder);
    m_column->addWidget(m_optional);
    // These follow the toggle's summary and whether the section may collapse.
    connect(m_delayDays, &MobileTextField::textChanged, this, [controller](const QString& text) {
        // The entry is written before textsChanged is called, because the refresh that follows
        // reads it. Typing "3" here makes hasImpact true, which keeps the section open even when
        // it is collapsed. That refresh replaces the toggle and the message but not the text
        // fields, so typing is not interrupted.
        controller->entry().delayDays = text;
        controller->textsChanged();
    });
    connect(m_costImpact, &MobileTextField::textChanged, this, [controller](const QString& text) {
        controller->entry().costImpact = text;
        controller->textsChanged();
    });
    connect(m_evidence, &MobileTextField::textChanged, this, [controller](const QString& text) {
        controller->entry().evidenceNote = text;
        controller->textsChanged();
    });

    m_messageHolder = new QWidget(this);
    captureColumn(m_messageHolder, 0);
    m_column->addWidget(m_messageHolder);

    // A guarded pointer lets the button's callback do nothing if the sheet has already been
    // destroyed.
    QPointer<MobileCaptureSheet> self(this);
    m_save = new MobilePrimaryButton(
        QStringLiteral("Save site note"), QStringLiteral("\U0001F4BE"),
        [self] {
            if (self) {
                // The save runs detached from the click. A second press during a save is harmless
                // here because the controller's save returns at once while it is busy.
                fireAndForget(self->m_controller->save(QPointer<QWidget>(self.data())));
            }
        },
        {}, this);
    m_save->setObjectName(QStringLiteral("mobileCaptureSave"));
    m_column->addWidget(m_save);
}

// Applies everything that depends on the category alone. The controller emits this signal before
// its general `changed`, so the refresh that follows already works with the date field built for
// the new category.
void MobileCaptureSheet::categoryChanged() {
    const QString category = m_controller->category();
    setCaptureFieldHint(m_title, quickTitleHintForCategory(category));
    setCaptureFieldHint(m_details, quickDetailHintForCategory(category));
    setCaptureFieldHint(m_owner, ownerHintForCategory(category));
    setCaptureFieldHint(m_evidence, mobileCaptureEvidenceHint(category));
    if (m_shell) {
        m_shell->setBadge(captureCategoryGlyph(iconForCategory(category)), QColor(colourForCategory(category)));
    }
    if (category == QStringLiteral("Variation")) {
        m_routing->setText(QStringLiteral("This record will be saved to Variation Review, not duplicated in Site Notes."));
    } else if (isPotentialEventCategory(category)) {
        m_routing->setText(
            QStringLiteral("This record will be saved to the shared Project Event Register, not duplicated in Site Notes."));
    } else {
        m_routing->clear();
    }
    // A hidden label takes no room in the column, so categories without a routing note leave no
    // gap.
    m_routing->setVisible(!m_routing->text().isEmpty());
    m_potentialEvent->setVisible(isPotentialEventCategory(category));
    m_score->setVisible(category == QStringLiteral("H&S"));
    if (m_resources) {
        m_resources->setVisible(category == QStringLiteral("Variation"));
    }
    // This is judged only when the category changes. If a refused delay is corrected under a
    // category that normally hides the row, the row therefore stays until the next change of
    // category and does not vanish while the user is typing in it.
    m_impact->setVisible(isPotentialEventCategory(category) || impactRefused());
    placePriorityAndOwner();
    rebuildDueDate();
}

bool MobileCaptureSheet::impactRefused() const {
    const MobileCaptureEntry& entry = m_controller->entry();
    // The cost may be negative, so a minus sign alone is no reason to refuse it. The delay is read
    // as a count of days.
    return readTypedCount(entry.delayDays).refused() || readTypedAmount(entry.costImpact, TypedSign::MayBeNegative).refused();
}

// Arranges the two widgets afresh for the category: the list alone for a site note, the owner
// above the list for H&S, and side by side otherwise. removeWidget only takes them out of the
// grid; they stay alive as children of m_priorityOwner.
void MobileCaptureSheet::placePriorityAndOwner() {
    const QString category = m_controller->category();
    m_priorityOwnerGrid->removeWidget(m_rag);
    m_priorityOwnerGrid->removeWidget(m_owner);
    // Column stretch outlives the widgets in a grid. Without this reset, going from a side-by-side
    // category to a single column would leave the second column still claiming half the row.
    m_priorityOwnerGrid->setColumnStretch(0, 0);
    m_priorityOwnerGrid->setColumnStretch(1, 0);
    if (category == QStringLiteral("Site note")) {
        // Hiding the field does not clear it, so an owner already typed is still in the entry and
        // shows again when another category is chosen.
        m_owner->hide();
        m_priorityOwnerGrid->addWidget(m_rag, 0, 0);
        m_priorityOwnerGrid->setColumnStretch(0, 1);
    } else if (category == QStringLiteral("H&S")) {
        m_priorityOwnerGrid->addWidget(m_owner, 0, 0);
        m_priorityOwnerGrid->addWidget(m_rag, 1, 0);
        m_priorityOwnerGrid->setColumnStretch(0, 1);
        m_owner->show();
    } else {
        // Side by side their tops line up: the text field keeps room under it for a message,
        // which would otherwise push the shorter list down to its middle.
        m_priorityOwnerGrid->addWidget(m_rag, 0, 0, Qt::AlignTop);
        m_priorityOwnerGrid->addWidget(m_owner, 0, 1);
        m_priorityOwnerGrid->setColumnStretch(0, 1);
        m_priorityOwnerGrid->setColumnStretch(1, 1);
        m_owner->show();
    }
}

// The label is passed when the date field is constructed, so a new field is made for each
// category. When the category needs no date, m_dueDate stays null, and refresh relies on that to
// skip it.
void MobileCaptureSheet::rebuildDueDate() {
    retireCaptureWidget(m_dueDate);
    m_dueDate = nullptr;
    const QString category = m_controller->category();
    m_dueDateHolder->setVisible(categoryNeedsDueDate(category));
    if (!categoryNeedsDueDate(category)) {
        return;
    }
    MobileCaptureSheetController* controller = m_controller;
    m_dueDate = new MobileDateSelect(dueDateLabel(category), m_controller->entry().dueDate.toLocal().date(),
                                     [controller](QDate date) { controller->setDueDate(date); }, m_dueDateHolder);
    m_dueDate->setObjectName(QStringLiteral("mobileCaptureDueDate"));
    m_dueDateHolder->layout()->addWidget(m_dueDate);
}

// Refresh runs on every keystroke in the impact and evidence fields, so the picker is rebuilt only
// when the list of photos has really changed.
void MobileCaptureSheet::rebuildPhotos() {
    const QStringList& photos = m_controller->entry().photos;
    // The flag is needed for the first call: an entry without photos equals the still empty
    // m_shownPhotos, and without the flag the picker with its "Add" button would not be built.
    if (m_photosBuilt && photos == m_shownPhotos) {
        return;
    }
    m_photosBuilt = true;
    m_shownPhotos = photos;
    for (QWidget* old : m_photoHolder->findChildren<MobilePhotoPicker*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Removing a photo starts in a callback of this very picker and leads back here through
        // `changed`, so the old picker must not be deleted on the spot.
        retireCaptureWidget(old);
    }
    QPointer<MobileCaptureSheet> self(this);
    auto* picker = new MobilePhotoPicker(
        photos,
        [self] {
            if (self) {
                fireAndForget(self->m_controller->pickPhotos(self));
            }
        },
        [self](const QString& photo) {
            if (self) {
                self->m_controller->removePhoto(photo);
            }
        },
        QStringLiteral("Add"), m_photoHolder);
    m_photoHolder->layout()->addWidget(picker);
}

// Runs after each `changed` signal and can be repeated freely, because it sets everything from the
// controller's state and adds to nothing left from the run before.
void MobileCaptureSheet::refresh() {
    MobileCaptureSheetController* controller = m_controller;
    if (m_dueDate) {
        m_dueDate->setDate(controller->entry().dueDate.toLocal().date());
    }

    // The toggle takes its summary (photo count, evidence, impact) at construction, so it is
    // replaced rather than updated. It may be the widget whose press caused this refresh, hence
    // the delayed deletion.
    for (QWidget* old : m_toggleHolder->findChildren<MobileOptionalDetailsToggle*>(QString(), Qt::FindDirectChildrenOnly)) {
        retireCaptureWidget(old);
    }
    auto* toggle = new MobileOptionalDetailsToggle(controller->expanded(), int(controller->entry().photos.size()),
                                                   controller->hasEvidence(), controller->hasImpact(),
                                                   [controller] { controller->toggleExpanded(); }, m_toggleHolder);
    m_toggleHolder->layout()->addWidget(toggle);

    // The section can be visible while collapsed, since photos, evidence or impact already entered
    // hold it open.
    m_optional->setVisible(controller->optionalSectionShown());
    rebuildPhotos();

    for (QWidget* old : m_messageHolder->findChildren<MobileInlineSaveMessage*>(QString(), Qt::FindDirectChildrenOnly)) {
        retireCaptureWidget(old);
    }
    if (controller->inlineMessage()) {
        m_messageHolder->layout()->addWidget(new MobileInlineSaveMessage(*controller->inlineMessage(), m_messageHolder));
    }
    // Hiding the empty holder also removes the column spacing it would otherwise take.
    m_messageHolder->setVisible(bool(controller->inlineMessage()));

    m_save->setText(controller->saving() ? QStringLiteral("Saving...") : QStringLiteral("Save site note"));
    m_save->setEnabled(!controller->saving());
    m_save->update();
}

QCoro::Task<void> showMobileCaptureSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                         QList<actions::ProjectActionItem> records, QString reportId) {
    // The container is held by pointer, so it must outlive the sheet. The project, records and
    // report id are copied into the builder.
    ProviderContainer* owner = &container;
    std::function<MobileBottomSheetShell*()> build = [owner, project, records, reportId]() {
        auto* sheet = new MobileCaptureSheet(*owner, project, records, reportId);
        MobileBottomSheetShell* shell = sheet->buildShell();
        // The sheet is also the context of its own connection, so the connection ends with it. A
        // successful save finishes the bottom sheet with the result true.
        QObject::connect(sheet, &MobileCaptureSheet::saved, sheet, [sheet] { finishMobileBottomSheet(sheet, true); });
        return shell;
    };
    co_await showMobileBottomSheet(context, build);
}

} // namespace corvane::mobile
