/*
 * Holds the state of one capture and carries out its save. The setters change the entry and emit
 * `changed`, from which the form redraws itself. Saving checks the entry, settles the financial
 * statement for a variation, builds the record and stores it. Most categories need a single
 * create, but a variation goes through create, resource estimate, append to the statement and
 * link-back, and a failed estimate or append withdraws the record again. The coroutines can
 * outlive the controller, so after a wait they check a guarded pointer before touching members.
 */
#include "features/mobile/presentation/mobile_capture_sheet_controller.h"

#include "core/backend/supabase_provider.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/variations/data/variation_resource_estimates_repository.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>
#include <exception>
#include <memory>

Q_LOGGING_CATEGORY(lcMobileCapture, "corvane.mobile.capture")

namespace corvane::mobile {

namespace {

// One registration is shared by the whole process and created on first use. Until something is
// registered its callbacks are empty, so users test each one before calling it.
MobileVariationCapture& registeredVariationCapture() {
    static MobileVariationCapture capture;
    return capture;
}

// Reads a typed number and gives 0 for anything that is not wholly a number. Commas are dropped
// first, so "1,250.5" gives 1250.5, while "12 m" fails the pattern and gives 0. A value too large
// for a double, such as "1e999", also gives 0.
double captureResourceNumber(const QString& text) {
    QString cleaned = text.trimmed();
    cleaned.remove(QLatin1Char(','));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(cleaned).hasMatch()) {
        return 0;
    }
    const double value = cleaned.toDouble();
    return std::isfinite(value) ? value : 0;
}

// Rethrows the stored exception to get at its type and message. The pointer must not be null,
// which the callers check beforehand.
QString captureErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The user sees this same text whatever failed; the cause itself goes to the log.
const QString kCaptureSaveFailed =
    QStringLiteral("The site note could not be saved. Check your connection and try again.");

} // namespace

variations::VariationResourceItem MobileVariationResourceDraft::toResourceItem() const {
    variations::VariationResourceItem item;
    item.type = type;
    item.description = description.trimmed();
    item.quantity = captureResourceNumber(quantity);
    item.hoursPerPerson = captureResourceNumber(hoursPerPerson);
    item.unit = unit.trimmed();
    return item;
}

// Collects the lines in the fixed order labour, material, plant. A line whose description is blank
// is left out, even if a quantity or hours were typed in it.
QList<variations::VariationResourceItem> MobileVariationResourceLines::describedItems() const {
    QList<variations::VariationResourceItem> items;
    for (const QList<MobileVariationResourceDraft>* lines : {&labour, &material, &plant}) {
        for (const MobileVariationResourceDraft& line : *lines) {
            variations::VariationResourceItem item = line.toResourceItem();
            if (!item.description.isEmpty()) {
                items << item;
            }
        }
    }
    return items;
}

void registerMobileVariationCapture(MobileVariationCapture capture) { registeredVariationCapture() = std::move(capture); }
const MobileVariationCapture& mobileVariationCapture() { return registeredVariationCapture(); }
void clearMobileVariationCapture() { registeredVariationCapture() = {}; }

MobileCaptureSheetController::MobileCaptureSheetController(ProviderContainer& container, projects::Project project,
                                                           QList<actions::ProjectActionItem> records, QString reportId,
                                                           QObject* parent)
    : QObject(parent), m_container(container), m_project(std::move(project)), m_records(std::move(records)),
      m_reportId(std::move(reportId)) {
    m_entry.dueDate = initialDateForCategory(m_entry.category, Clock::instance().now());
    m_pick = [](QWidget* context) { return pickSitePhotoDataUrls(context, true); };
}

// Choosing a different category resets the due date to that category's initial date, even if the
// user had set one. Choosing the same one again keeps the date, but still collapses the optional
// section.
void MobileCaptureSheetController::applySelectedCategory(const QString& category) {
    const bool different = category != m_entry.category;
    m_entry.category = category;
    if (different) {
        m_entry.dueDate = initialDateForCategory(category, Clock::instance().now());
    }
    m_expanded = false;
    if (different) {
        // Sent before `changed`, so that the form is already arranged for the new category when it
        // refreshes.
        emit categoryChanged();
    }
    emit changed();
}

void MobileCaptureSheetController::setDueDate(const QDate& date) {
    m_entry.dueDate = DateTime::fromDate(date);
    emit changed();
}

void MobileCaptureSheetController::setRag(const QString& rag) {
    m_entry.rag = rag;
    emit changed();
}

void MobileCaptureSheetController::setContractType(const QString& type) {
    m_entry.contractType = type;
    emit changed();
}

void MobileCaptureSheetController::setNotificationType(const QString& type) {
    m_entry.notificationType = type;
    emit changed();
}

void MobileCaptureSheetController::setCommunicationStatus(const QString& status) {
    m_entry.communicationStatus = status;
    emit changed();
}

void MobileCaptureSheetController::toggleExpanded() {
    m_expanded = !m_expanded;
    emit changed();
}

void MobileCaptureSheetController::textsChanged() { emit changed(); }
void MobileCaptureSheetController::resourcesChanged() { emit changed(); }

bool MobileCaptureSheetController::hasEvidence() const { return !m_entry.evidenceNote.trimmed().isEmpty(); }

bool MobileCaptureSheetController::hasImpact() const {
    return !m_entry.delayDays.trimmed().isEmpty() || !m_entry.costImpact.trimmed().isEmpty();
}

// Content outranks the toggle: with one photo attached the section shows even when m_expanded is
// false. The toggle decides only while photos, evidence and impact are all empty.
bool MobileCaptureSheetController::optionalSectionShown() const {
    return m_expanded || !m_entry.photos.isEmpty() || hasEvidence() || hasImpact();
}

QCoro::Task<void> MobileCaptureSheetController::pickPhotos(QWidget* context) {
    QPointer<MobileCaptureSheetController> self(this);
    // The function is copied into the coroutine, so it stays alive during the wait even if the
    // controller is destroyed.
    PhotoPick pick = m_pick;
    const QStringList photos = co_await pick(context);
    if (!self || photos.isEmpty()) {
        co_return;
    }
    m_entry.photos << photos;
    emit changed();
}

void MobileCaptureSheetController::removePhoto(const QString& photo) {
    // Only the first match is removed, so a photo that was added twice stays once.
    const qsizetype index = m_entry.photos.indexOf(photo);
    if (index >= 0) {
        m_entry.photos.removeAt(index);
        emit changed();
    }
}

namespace {

// Runs on after the sheet has gone, so it holds nothing of the sheet.
QCoro::Task<void> withdrawCapturedRecord(ProviderContainer* container, actions::ProjectActionItem record) {
    // A create still waiting on the device is taken out of the queue, so it is never sent later
    // while the user was told nothing was saved; only a row that reached the backend is deleted.
    auto queue = container->read(actions::offlineActionQueueProvider);
    auto repository = container->read(actions::projectActionItemsRepositoryProvider);
    // The queue id of a create is derived from the record's id, which is how a create still
    // waiting is recognised.
    const QString queueId = actions::PendingActionWrite::createQueueId(record.id);
    std::optional<actions::PendingActionWrite> queued;
    for (const actions::PendingActionWrite& write : queue->pendingWrites()) {
        if (write.queueId == queueId) {
            queued = write;
        }
    }
    std::exception_ptr failure;
    try {
        if (queued) {
            const actions::PendingActionWrite write = *queued;
            const bool removed = co_await queue->removeIfUnchanged(write);
            if (!removed) {
                // The write no longer matches the copy taken above, so it was left in the queue;
                // this is logged and not treated as an error.
                qCWarning(lcMobileCapture) << "Queued site note changed before it could be withdrawn:" << record.id;
            }
        } else {
            const QString id = record.id;
            co_await repository->deleteRecord(id);
        }
    } catch (...) {
        // A failure to withdraw is logged below and not thrown on, so the caller can still report
        // the error that made the withdrawal necessary.
        failure = std::current_exception();
    }
    if (failure) {
        qCWarning(lcMobileCapture).noquote() << "Mobile site note compensation failed: " + captureErrorText(failure);
    }
}

} // namespace

// m_busy is set at once and turns away a second press even during the checks and the choice of
// statement. m_saving follows only when storing begins.
QCoro::Task<void> MobileCaptureSheetController::save(QPointer<QWidget> context) {
    if (m_busy) {
        co_return;
    }
    m_busy = true;
    QPointer<MobileCaptureSheetController> self(this);
    // Steps that stop before anything is stored leave every value as it is.
    auto stop = [self] {
        if (self) {
            self->m_busy = false;
            emit self->changed();
        }
    };

    const QString title = m_entry.title.trimmed();
    if (title.isEmpty()) {
        m_inlineMessage = QStringLiteral("Enter a title before saving the site note.");
        stop();
        co_return;
    }
    if (const std::optional<QString> refusal = mobileCaptureRefusal(m_entry)) {
        m_inlineMessage = *refusal;
        stop();
        co_return;
    }
    const QString category = m_entry.category;
    const std::optional<int> score = mobileCaptureScore(m_entry.score);
    // Both 0 and 100 are accepted. The range matters only for H&S, so a score left over from
    // another category does not block the save.
    if (category == QStringLiteral("H&S") && score && (*score < 0 || *score > 100)) {
        showCorvaneSnackBar(context, QStringLiteral("H&S score must be between 0 and 100."), std::chrono::seconds(4));
        stop();
        co_return;
    }
    if (isPotentialEventCategory(category) && !m_entry.contractType) {
        showCorvaneSnackBar(context, QStringLiteral("Choose the contract type first."), std::chrono::seconds(4));
        stop();
        co_return;
    }

    // The registration, the container pointer and the project are copied to locals so that later
    // steps need nothing from the controller, and a new registration during a wait does not affect
    // this save.
    const MobileVariationCapture capture = mobileVariationCapture();
    const bool variation = category == QStringLiteral("Variation");
    ProviderContainer* container = &m_container;
    const projects::Project project = m_project;
    // With no statement this stays empty, with exactly one that one is taken without asking, and
    // with several the user chooses. Dismissing the choice, or having no chooser registered, ends
    // the save with nothing stored.
    std::optional<QString> statementId;
    if (variation && capture.financialStatements) {
        std::exception_ptr failure;
        std::vector<commercial::ProjectFinancialStatement> statements;
        try {
            statements = co_await capture.financialStatements(*container, project);
        } catch (...) {
            failure = std::current_exception();
        }
        // The controller may have gone during the wait, so this test must come before any use of a
        // member.
        if (!self) {
            co_return;
        }
        if (failure) {
            qCWarning(lcMobileCapture).noquote() << "Mobile site note save failed: " + captureErrorText(failure);
            m_inlineMessage = kCaptureSaveFailed;
            stop();
            co_return;
        }
        if (statements.size() == 1) {
            statementId = statements.front().id;
        } else if (statements.size() > 1) {
            std::optional<QString> chosen;
            if (capture.chooseFinancialStatement && context) {
                chosen = co_await capture.chooseFinancialStatement(context, statements);
            }
            if (!self || !context) {
                co_return;
            }
            if (!chosen) {
                stop();
                co_return;
            }
            statementId = chosen;
        }
    }

    m_saving = true;
    m_inlineMessage.reset();
    emit changed();

    // Whatever the storing steps need is taken from the members here, before the first of them
    // waits. They can therefore run to their end even if the sheet is closed in the meantime.
    const DateTime now = Clock::instance().now();
    const actions::ProjectActionItem record =
        buildMobileCaptureRecord(project, m_entry, m_records, m_reportId, statementId, now);
    const QList<variations::VariationResourceItem> resourceItems = m_lines.describedItems();
    const QString resourceNotes = m_lines.notes;
    auto repository = container->read(actions::projectActionItemsRepositoryProvider);

    std::exception_ptr failure;
    try {
        if (!variation) {
            co_await repository->createWithoutResponse(record);
        } else {
            // A variation needs the stored record back, because its id ties the estimate to it and
            // the link-back is made from it.
            const actions::ProjectActionItem stored = co_await repository->create(record);
            backend::SupabaseClient* client = container->read(backend::supabaseProvider);
            variations::VariationResourceEstimatesRepository estimates(*client);
            // An estimate is written only if there is a described line or a note, and only for a
            // project with a workspace. Otherwise the save goes straight on to the statement.
            if ((!resourceItems.isEmpty() || !resourceNotes.trimmed().isEmpty()) && project.workspaceId) {
                variations::VariationResourceEstimateUpsert upsert;
                upsert.projectId = project.id;
                upsert.workspaceId = *project.workspaceId;
                upsert.sourceActionKey = stored.id;
                upsert.createdByName = stored.raisedBy.value_or(QString());
                upsert.items = resourceItems;
                upsert.notes = resourceNotes;
                // C++ does not allow co_await inside a catch handler, so the error is kept and the
                // undo step runs after the handler has ended. The same pattern is used for the
                // steps below.
                std::exception_ptr upsertFailure;
                try {
                    co_await estimates.upsert(upsert);
                } catch (...) {
                    upsertFailure = std::current_exception();
                }
                if (upsertFailure) {
                    co_await withdrawCapturedRecord(container, stored);
                    std::rethrow_exception(upsertFailure);
                }
            }
            std::exception_ptr appendFailure;
            QString linked;
            try {
                if (!capture.appendPendingVariation) {
                    // Thrown inside the try so that a missing callback takes the same path as a
                    // failed append, and the record already created is withdrawn.
                    throw std::runtime_error("The commercial statement cannot take site variations yet.");
                }
                linked = co_await capture.appendPendingVariation(*container, project, stored, statementId);
            } catch (...) {
                appendFailure = std::current_exception();
            }
            if (appendFailure) {
                co_await withdrawCapturedRecord(container, stored);
                std::exception_ptr removeFailure;
                try {
                    // This runs whether or not an estimate was written above. If it fails, that is
                    // only logged, so the error passed on is still the one from the append.
                    co_await estimates.remove(project.id, stored.id);
                } catch (...) {
                    removeFailure = std::current_exception();
                }
                if (removeFailure) {
                    qCWarning(lcMobileCapture).noquote()
                        << "Mobile site note compensation failed: " + captureErrorText(removeFailure);
                }
                std::rethrow_exception(appendFailure);
            }
            actions::ProjectActionItemChanges changes;
            changes.linkedCommercialReference = linked;
            changes.updatedAt = Clock::instance().now();
            const actions::ProjectActionItem linkedRecord = stored.copyWith(changes);
            std::exception_ptr linkFailure;
            try {
                co_await repository->updateWithoutResponse(linkedRecord);
            } catch (...) {
                linkFailure = std::current_exception();
            }
            if (linkFailure) {
                // By now both the record and its entry on the statement exist, so a failed
                // link-back does not undo them and the save still counts as successful.
                qCWarning(lcMobileCapture).noquote() << "Variation link-back update failed: " + captureErrorText(linkFailure);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }

    if (failure) {
        qCWarning(lcMobileCapture).noquote() << "Mobile site note save failed: " + captureErrorText(failure);
        if (self) {
            // The entry and resource lines are left as they were, so the user can try again
            // without retyping.
            m_inlineMessage = kCaptureSaveFailed;
            m_saving = false;
            m_busy = false;
            emit changed();
        }
        co_return;
    }
    // Done through the container and not the controller, so the project's lists are marked stale
    // even when the sheet has already closed.
    container->invalidate(actions::projectActionItemsProvider(project.id));
    container->invalidate(actions::projectActionItemSummariesProvider(project.id));
    if (self) {
        m_saving = false;
        m_busy = false;
        emit changed();
        // Comes last, after the flags are reset, because the listener closes the sheet that owns
        // this controller.
        emit saved();
    }
}

} // namespace corvane::mobile
