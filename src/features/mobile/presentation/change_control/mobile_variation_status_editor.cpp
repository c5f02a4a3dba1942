/*
 * Builds the body of a bottom sheet over one variation row and carries out what its buttons start.
 * The opening function gathers the stored resource lines and the pricing permission, then builds
 * the editor, which copies the row into m_values. Field callbacks write to m_values as the user
 * types, and status changes and photo changes redraw the parts that depend on them. Saving,
 * deleting, pricing and photo picking run as coroutines, which hold a QPointer to the editor
 * because the sheet may close while they wait. A finished save, removal or pricing run closes the
 * sheet with true, which the opening function hands back to its caller.
 */
#include "features/mobile/presentation/change_control/mobile_variation_status_editor.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/auth/data/auth_providers.h"
#include "features/mobile/data/mobile_variations.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/mobile_variation_status.h"
#include "features/mobile/presentation/change_control/mobile_variation_resources_editor.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_photo_picker.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/variations/data/variation_resource_estimates_repository.h"
#include "shared/widgets/question_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

namespace corvane::mobile {
namespace {

const QColor kEditorPink = QColor::fromRgba(0xFFF472B6);
// The dropdown's choices. refreshDecision compares "Breakdown requested" and "Rejected" by exact
// text, so a change of wording here has to be made there too.
const QStringList kStatuses{QStringLiteral("Pending"), QStringLiteral("Breakdown requested"),
                            QStringLiteral("Approved"), QStringLiteral("Rejected"),
                            QStringLiteral("Not required")};

// A function-local static is built on first use, so a registration made during static
// initialisation of another source file still finds it ready. It starts as an empty function,
// which tests as false.
MobileVariationPricing& registeredPricing() {
    static MobileVariationPricing pricing;
    return pricing;
}

// The text is set before the signal is connected, so filling in the stored value can't reach
// onChange as if the user had typed it. The field is also the connection's context, so the
// connection ends with the field.
MobileTextField* editorField(const QString& hint, const QString& text, QWidget* parent, const QString& name,
                             std::function<void(const QString&)> onChange) {
    MobileTextField::Options options;
    options.voiceInput = true;
    auto* field = new MobileTextField(hint, options, parent);
    field->setObjectName(name);
    field->setText(text);
    QObject::connect(field, &MobileTextField::textChanged, field, std::move(onChange));
    return field;
}

// The button is made without a parent. The caller has to place it in a layout or hand it to the
// sheet, which then takes it over.
MobilePrimaryButton* editorButton(const QString& label, const QString& icon, QColor colour, bool tinted,
                                  const QString& name, std::function<void()> onPressed) {
    MobilePrimaryButton::Options options;
    options.colour = colour;
    options.tinted = tinted;
    auto* button = new MobilePrimaryButton(label, icon, std::move(onPressed), options);
    button->setObjectName(name);
    return button;
}

// Converts to local time and fixes the locale to English, so month names don't follow the device
// language: 9 March 2024 at 14:05 local time gives "Decision time: 09 Mar 2024, 14:05". The
// wording without a time is seen for a row that arrives already decided but with no response time,
// since chooseStatus fills one in before it refreshes.
QString decisionTimeText(const std::optional<DateTime>& decidedAt) {
    if (!decidedAt) {
        return QStringLiteral("Decision time recorded automatically when saved");
    }
    return QStringLiteral("Decision time: ") +
           QLocale(QLocale::English)
               .toString(decidedAt->toLocal().toQDateTime(), QStringLiteral("dd MMM yyyy, HH:mm"));
}

} // namespace

// A later registration replaces the earlier one, and an empty function withdraws it. An open
// editor doesn't gain or lose its button, because that is settled in the constructor.
void registerMobileVariationPricing(MobileVariationPricing pricing) {
    registeredPricing() = std::move(pricing);
}
const MobileVariationPricing& mobileVariationPricing() {
    return registeredPricing();
}

// The order matters: m_values is filled first because the fields take their starting text from it,
// and refreshDecision comes last because it uses the blocks and labels without checking that they
// exist.
MobileVariationStatusEditor::MobileVariationStatusEditor(ProviderContainer& container,
                                                         projects::Project project, MobileVariationStatus row,
                                                         MobileVariationResourceLines lines, bool mayPrice,
                                                         QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_project(std::move(project))
    , m_row(std::move(row))
    , m_mayPrice(mayPrice)
    , m_pick([](QWidget* context) { return pickSitePhotoDataUrls(context, true); }) {
    setObjectName(QStringLiteral("mobile-variation-status-editor"));
    m_values.description = m_row.title;
    m_values.requestedBy = cleanVariationRequestedBy(m_row.requestedBy);
    m_values.dateText = m_row.requestedDate;
    m_values.clientName = m_row.clientResponder;
    m_values.status = normaliseMobileVariationStatus(m_row.status);
    m_values.decidedAt = m_row.clientRespondedAt;
    m_values.photos = m_row.photoUrls;
    m_values.lines = std::move(lines);
    // Taken from the stored row and not changed afterwards. Picking "Not required" in the dropdown
    // therefore doesn't lock the editor; only a row that arrives that way does.
    m_notRequired = isNotRequiredVariation(m_row);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The callbacks below capture this pointer instead of `this`. It turns null when the editor is
    // destroyed, so a late call does nothing.
    QPointer<MobileVariationStatusEditor> guard(this);

    // Needs both the permission and a registered pricing sheet. The delete button further down
    // depends on the permission but not on the registration.
    if (m_mayPrice && mobileVariationPricing()) {
        column->addWidget(editorButton(QStringLiteral("Price & Submit Variation"), QStringLiteral("£"),
                                       kEditorPink, false, QStringLiteral("mobile-variation-price"), [guard] {
                                           if (guard) {
                                               fireAndForget(guard->runPricing());
                                           }
                                       }));
    }
    column->addWidget(createMobileFieldLabel(QStringLiteral("Variation Description"), this));
    column->addWidget(editorField(QStringLiteral("Variation description"), m_values.description, this,
                                  QStringLiteral("mobile-variation-description"),
                                  [guard](const QString& text) {
                                      if (guard)
                                          guard->m_values.description = text;
                                  }));
    column->addWidget(createMobileFieldLabel(QStringLiteral("Requested By"), this));
    column->addWidget(editorField(QStringLiteral("Requested by"), m_values.requestedBy, this,
                                  QStringLiteral("mobile-variation-requested-by"),
                                  [guard](const QString& text) {
                                      if (guard)
                                          guard->m_values.requestedBy = text;
                                  }));
    column->addWidget(createMobileFieldLabel(QStringLiteral("Date Requested"), this));
    // The date is kept as text and parsed only to set the selector. If no date can be read from
    // it, the selector starts empty and dateText keeps its stored wording until a day is picked;
    // picking 5 June 2024 writes "05 Jun 2024".
    const std::optional<DateTime> requested = mobileDateFromValue(json::fromText(m_values.dateText));
    auto* date = new MobileDateSelect(
        QStringLiteral("Date Requested"), requested ? std::optional<QDate>(requested->date()) : std::nullopt,
        [guard](QDate picked) {
            if (guard) {
                guard->m_values.dateText =
                    QLocale(QLocale::English).toString(picked, QStringLiteral("dd MMM yyyy"));
            }
        },
        this);
    date->setObjectName(QStringLiteral("mobile-variation-date"));
    column->addWidget(date);
    // The child is given the address of m_values.lines and edits it in place, so a save sees the
    // current lines without copying them back. That is why the change callback can be empty.
    column->addWidget(new MobileVariationResourcesEditor(&m_values.lines, {}, this));

    // Built whatever the status is, because the user can switch to or from "Breakdown requested"
    // at any time; refreshDecision shows or hides it.
    m_breakdownBlock = new MobileDetailBlock(
        QStringLiteral("QS resource request"),
        mobileFallback(m_row.clientComment,
                       QStringLiteral("Please add the expected labour, materials and plant breakdown.")),
        this);
    m_breakdownBlock->setObjectName(QStringLiteral("mobile-variation-breakdown-request"));
    column->addWidget(m_breakdownBlock);

    column->addWidget(createMobileSectionLabel(QStringLiteral("Decision"), this));
    auto* selector = new MobileDropdown<QString>(
        m_values.status, kStatuses,
        [guard](QString status) {
            if (guard) {
                guard->chooseStatus(status);
            }
        },
        {}, QStringLiteral("Select variation status"), this);
    selector->setObjectName(QStringLiteral("mobile-variation-status"));
    selector->setToolTip(QStringLiteral("Status"));
    // A row marked not required keeps its status: the selector is disabled here, createFooter
    // gives no save button and no delete button is added.
    selector->setEnabled(!m_notRequired);
    column->addWidget(selector);
    if (m_notRequired) {
        auto* block = new MobileDetailBlock(
            QStringLiteral("QS decision — do not proceed"),
            mobileFallback(m_row.clientComment,
                           QStringLiteral("This variation has been reviewed and marked not required.")),
            this);
        block->setObjectName(QStringLiteral("mobile-variation-not-required"));
        column->addWidget(block);
    }

    // Hidden rather than removed when the status isn't a decision, so a client name already typed
    // is still there if the user switches from "Approved" to "Pending" and back.
    m_decisionBlock = new QWidget(this);
    m_decisionBlock->setObjectName(QStringLiteral("mobile-variation-decision"));
    auto* decision = new QVBoxLayout(m_decisionBlock);
    decision->setContentsMargins(0, 0, 0, 0);
    decision->setSpacing(6);
    decision->addWidget(createMobileFieldLabel(QStringLiteral("Client Decision By"), m_decisionBlock));
    m_clientName = editorField(QStringLiteral("Approving client name"), m_values.clientName, m_decisionBlock,
                               QStringLiteral("mobile-variation-client-name"), [guard](const QString& text) {
                                   if (guard)
                                       guard->m_values.clientName = text;
                               });
    decision->addWidget(m_clientName);
    // Starts empty; refreshDecision at the end of the constructor gives it its text.
    m_decisionTime = createMobileClearText(QString(), QStringLiteral("color: #9AA6C4; font-size: 13px;"),
                                m_decisionBlock, QStringLiteral("mobile-variation-decision-time"));
    decision->addWidget(m_decisionTime);
    column->addWidget(m_decisionBlock);

    // The holder keeps the photos' place in the column, between the decision and the delete
    // button, while rebuildPhotos replaces the picker inside it.
    m_photoHolder = new QWidget(this);
    m_photoHolder->setObjectName(QStringLiteral("mobile-variation-photos"));
    auto* photos = new QVBoxLayout(m_photoHolder);
    photos->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_photoHolder);
    rebuildPhotos();

    if (!m_notRequired && m_mayPrice) {
        column->addWidget(editorButton(QStringLiteral("Delete variation"), QStringLiteral("🗑"),
                                       QColor(0xFF, 0x4B, 0x55), true,
                                       QStringLiteral("mobile-variation-delete"), [guard] {
                                           if (guard) {
                                               fireAndForget(guard->runDelete());
                                           }
                                       }));
    }
    refreshDecision();
}

// The time is stamped when a decision is first chosen and then kept. Choosing "Approved" at 10:00,
// "Pending" at 10:02 and "Rejected" at 10:05 leaves 10:00, and a time that came with the row is
// kept as well.
void MobileVariationStatusEditor::chooseStatus(const QString& status) {
    m_values.status = status;
    if (isMobileVariationDecisionStatus(status) && !m_values.decidedAt) {
        m_values.decidedAt = Clock::instance().now();
    }
    refreshDecision();
}

// Brings the status-dependent widgets into line with m_values and changes no values itself. Code
// that alters the status or the decision time has to call it afterwards, as chooseStatus does.
void MobileVariationStatusEditor::refreshDecision() {
    m_breakdownBlock->setVisible(m_values.status == u"Breakdown requested");
    const bool decided = isMobileVariationDecisionStatus(m_values.status);
    m_decisionBlock->setVisible(decided);
    if (m_clientName->lineEdit()) {
        m_clientName->lineEdit()->setPlaceholderText(m_values.status == u"Rejected"
                                                         ? QStringLiteral("Rejecting client name")
                                                         : QStringLiteral("Approving client name"));
    }
    m_decisionTime->setText(decisionTimeText(m_values.decidedAt));
}

// The picker receives the photo list when it is built, so a changed list is shown by making a new
// picker. Call this after each change to m_values.photos.
void MobileVariationStatusEditor::rebuildPhotos() {
    for (QWidget* old :
         m_photoHolder->findChildren<MobilePhotoPicker*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        // Removing a photo gets here from inside the old picker's own callback, so deleting it at
        // once would destroy an object still in use. It is hidden straight away, so that two
        // pickers don't show together, and deleted once control is back in the event loop.
        old->deleteLater();
    }
    QPointer<MobileVariationStatusEditor> guard(this);
    auto* picker = new MobilePhotoPicker(
        m_values.photos,
        [guard] {
            if (guard) {
                guard->addPhotos();
            }
        },
        [guard](const QString& photo) {
            if (guard) {
                // Removes one match only: if the same photo is listed twice, the other entry
                // stays.
                guard->m_values.photos.removeOne(photo);
                guard->rebuildPhotos();
            }
        },
        QStringLiteral("Add"), m_photoHolder);
    m_photoHolder->layout()->addWidget(picker);
}

void MobileVariationStatusEditor::addPhotos() {
    fireAndForget(runAddPhotos());
}

// Photos are added to m_values and shown, but nothing is stored until the user saves.
QCoro::Task<void> MobileVariationStatusEditor::runAddPhotos() {
    QPointer<MobileVariationStatusEditor> guard(this);
    // The copy lives in the coroutine's frame, so the function and whatever it captured last until
    // the picking ends, even if the editor is destroyed or setPhotoPick replaces m_pick meanwhile.
    const PhotoPick pick = m_pick;
    QCoro::Task<QStringList> picking = pick(this);
    const QStringList picked = co_await std::move(picking);
    // An empty list means that nothing was picked, so the present photos and picker are left
    // alone.
    if (!guard || picked.isEmpty()) {
        co_return;
    }
    guard->m_values.photos << picked;
    guard->rebuildPhotos();
}

// Returns null for a row marked not required, so callers must accept a missing footer. Each other
// call makes a new button without a parent, which the caller has to place.
QWidget* MobileVariationStatusEditor::createFooter() {
    if (m_notRequired) {
        return nullptr;
    }
    QPointer<MobileVariationStatusEditor> guard(this);
    return editorButton(QStringLiteral("Save Variation Status"), QStringLiteral("✓"), kEditorPink, false,
                        QStringLiteral("mobile-variation-save"), [guard] {
                            if (guard) {
                                guard->save();
                            }
                        });
}

// Checks run before any work starts: a refusal is shown as a message and the sheet stays open with
// its entries. A second press during a save is ignored, because runSave sets m_busy before it
// first waits.
void MobileVariationStatusEditor::save() {
    if (m_busy) {
        return;
    }
    if (const std::optional<QString> refusal = mobileVariationSaveRefusal(m_values)) {
        showMessage(*refusal);
        return;
    }
    fireAndForget(runSave());
}

void MobileVariationStatusEditor::showMessage(const QString& text) {
    showCorvaneSnackBar(this, text, std::chrono::seconds(4));
}

QCoro::Task<void> MobileVariationStatusEditor::runSave() {
    QPointer<MobileVariationStatusEditor> guard(this);
    m_busy = true;
    // The exception is kept instead of being handled in the catch block, so that success and
    // failure both pass the guard test before any member is touched.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> saving = saveMobileVariationStatus(m_container, m_project, m_row, m_values);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    // Cleared before the outcome is looked at, so the user can press save again after a failure.
    guard->m_busy = false;
    if (failure) {
        guard->showMessage(mobileVariationFailureText(
            failure, QStringLiteral("Could not save the variation. Your entries are still here.")));
        co_return;
    }
    finishMobileBottomSheet(guard, true);
}

// Asks first, then removes the row and closes the sheet. On a failure the sheet stays open with a
// message.
QCoro::Task<void> MobileVariationStatusEditor::runDelete() {
    QPointer<MobileVariationStatusEditor> guard(this);
    if (m_busy) {
        co_return;
    }
    QuestionOptions question;
    question.objectName = QStringLiteral("mobileVariationDelete");
    question.title = QStringLiteral("Delete variation?");
    question.message = QStringLiteral(
        "Remove this pending variation from mobile and the desktop Financial Statement? The original site "
        "note will remain in the project history.");
    question.messageMaximumWidth = 420;
    question.buttons = {
        QuestionButton{QStringLiteral("Cancel"),
                       QStringLiteral("mobileVariationDeleteCancel"),
                       QStringLiteral("text"),
                       {},
                       {},
                       {}},
        QuestionButton{QStringLiteral("Delete"),
                       QStringLiteral("mobileVariationDeleteConfirm"),
                       QStringLiteral("filled"),
                       {},
                       {},
                       {}},
    };
    QCoro::Task<std::optional<int>> asking = askQuestion(this, question);
    const std::optional<int> answer = co_await std::move(asking);
    // Delete is the second button, so its answer is 1 and Cancel's is 0. An empty answer also
    // differs from 1, so closing the question without choosing removes nothing.
    if (!guard || answer != 1) {
        co_return;
    }
    guard->m_busy = true;
    std::exception_ptr failure;
    try {
        // The entry is identified by the stored row's index, source key and title. A description
        // edited but not saved plays no part.
        QCoro::Task<void> removing =
            removeMobilePendingVariation(guard->m_container, guard->m_project, guard->m_row.statementIndex,
                                         mobileVariationSourceKey(guard->m_row), guard->m_row.title);
        co_await std::move(removing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    guard->m_busy = false;
    if (failure) {
        guard->showMessage(mobileVariationFailureText(
            failure, QStringLiteral("Could not remove the variation. Please try again.")));
        co_return;
    }
    finishMobileBottomSheet(guard, true);
}

// Hands the variation to the registered pricing sheet and waits for it to close. The task carries
// no result, so the editor then closes with true whether or not a price was submitted.
QCoro::Task<void> MobileVariationStatusEditor::runPricing() {
    QPointer<MobileVariationStatusEditor> guard(this);
    // Copied so that the function outlives the wait even if another is registered meanwhile. It is
    // tested again below because the registration may have been withdrawn since the button was
    // made.
    const MobileVariationPricing pricing = mobileVariationPricing();
    if (!pricing || m_busy) {
        co_return;
    }
    MobileVariationPricingRequest request;
    request.financialStatementId = m_row.financialStatementId;
    request.statementIndex = m_row.statementIndex;
    // The description is the text now in the field, saved or not, while the title and reference
    // come from the stored row. Other unsaved entries, such as resource lines and photos, aren't
    // passed on.
    request.description = m_values.description.trimmed();
    request.project = m_project;
    request.reference = m_row.reference;
    request.sourceActionId = mobileVariationSourceKey(m_row);
    request.title = m_row.title;
    QCoro::Task<void> pricingRun = pricing(this, m_container, request);
    co_await std::move(pricingRun);
    if (guard) {
        finishMobileBottomSheet(guard, true);
    }
}

// Makes two reads before the sheet opens, and neither can prevent it from opening: a failed
// estimate read leaves the resource lines empty, and a failed membership read leaves pricing and
// deletion off. The container is used after each wait, so it must outlive the whole call.
QCoro::Task<std::optional<bool>> showMobileVariationStatusEditor(QWidget* context,
                                                                 ProviderContainer& container,
                                                                 projects::Project project,
                                                                 MobileVariationStatus row) {
    QPointer<QWidget> screen(context);
    ProviderContainer* owner = &container;
    const QString sourceKey = mobileVariationSourceKey(row);
    MobileVariationResourceLines lines;
    // Stored estimates are looked up by source key, so a row without one skips the request and
    // opens with no lines.
    if (!sourceKey.isEmpty()) {
        try {
            backend::SupabaseClient* client = owner->read(auth::supabaseProvider);
            if (client) {
                variations::VariationResourceEstimatesRepository estimates(*client);
                QCoro::Task<variations::VariationResourceEstimates> listing =
                    estimates.listForProject(project.id);
                const variations::VariationResourceEstimates stored = co_await std::move(listing);
                if (const auto found = stored.constFind(sourceKey); found != stored.constEnd()) {
                    lines = mobileResourceLinesFromEstimate(*found);
                }
            }
        } catch (...) {
            // Opens without a breakdown.
        }
    }
    // Stays false unless the member is read and the check passes. A project without a workspace is
    // checked with an empty workspace id.
    bool mayPrice = false;
    try {
        QCoro::Task<std::optional<permissions::WorkspaceMember>> reading =
            owner->future(permissions::currentWorkspaceMemberProvider);
        const std::optional<permissions::WorkspaceMember> member = co_await std::move(reading);
        mayPrice = canPriceMobileVariationsOf(member, project.workspaceId.value_or(QString()));
    } catch (...) {
        mayPrice = false;
    }
    // The caller's widget may have been destroyed during the reads. The result is then the same as
    // for a sheet closed without a change.
    if (!screen) {
        co_return std::nullopt;
    }
    // Captures copies of the project, row and lines, so building the sheet doesn't depend on this
    // function's locals. The editor is made first because the footer's save button calls back into
    // it.
    const auto build = [owner, project, row, lines, mayPrice]() -> MobileBottomSheetShell* {
        auto* editor = new MobileVariationStatusEditor(*owner, project, row, lines, mayPrice);
        return new MobileBottomSheetShell(QStringLiteral("£"), kEditorPink,
                                          QStringLiteral("Variation Status"), editor, editor->createFooter());
    };
    QCoro::Task<std::optional<QVariant>> showing = showMobileBottomSheet(screen, build);
    const std::optional<QVariant> result = co_await std::move(showing);
    // No result means the sheet was closed without finishing an action, and that stays distinct
    // from a returned true, so a caller can refresh only when something was done.
    if (!result) {
        co_return std::nullopt;
    }
    co_return std::optional<bool>(result->toBool());
}

} // namespace corvane::mobile
