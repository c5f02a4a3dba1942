// The commercial page's decisions on the site variations waiting in its pending queue.
#include "features/commercial/presentation/commercial_page.h"

#include "core/async/resume_guard.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/commercial/domain/site_variation_handover.h"
#include "features/commercial/presentation/commercial_error_text.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/site_variations/site_variation_decision_dialog.h"

namespace corvane::commercial {

namespace {

QString decisionReferenceLine(const actions::ProjectActionItem& record) {
    return record.displayReference() + QString::fromUtf8(" \u2014 ") + record.title;
}

} // namespace

// Writes the record and returns the error text, or none when the write succeeded, so callers need
// no handler of their own. It uses nothing of the page, and `record` is taken by value, so the
// write can finish after the page has gone.
QCoro::Task<std::optional<QString>> CommercialPage::updateSiteRecord(ProviderContainer& container,
                                                                     actions::ProjectActionItem record) {
    // The container can go with the page while the write runs.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    // The shared pointer keeps the repository alive through the write even if the container goes.
    const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
        container.read(actions::projectActionItemsRepositoryProvider);
    // Copied first, as `record` is moved into the update below.
    const QString projectId = record.projectId;
    std::optional<QString> failure;
    try {
        co_await repository->update(std::move(record));
    } catch (...) {
        failure = commercialErrorText(std::current_exception());
    }
    // Runs after a failed write as well as a successful one, so the provider is invalidated either
    // way. It is skipped only when the container has gone.
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        (**held).invalidate(actions::projectActionItemsProvider(projectId));
    }
    co_return failure;
}

// Works in a fixed order: add the line, save the statement, confirm the backend holds the line,
// and only then link the site record to it. Linking earlier could leave a record pointing at a
// line that was never stored.
QCoro::Task<void> CommercialPage::addVariationFromAction(actions::ProjectActionItem record) {
    if (!m_project) {
        co_return;
    }
    const std::optional<CommercialPageController::HandedOverLine> added = m_controller->addVariationFromAction(record);
    if (!added) {
        co_return;
    }
    // Everything needed after the save is taken here, before the wait, because `this` may be gone
    // when it returns.
    QPointer<CommercialPage> self(this);
    QPointer<CommercialPageController> controller(m_controller);
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const projects::Project project = *m_project;
    // The save returns no result, so its outcome is read afterwards from
    // `storedStatementHoldsVariation`.
    co_await controller->saveNow(project.id, project.workspaceId);
    if (!self || !controller || !controller->isOpen() || life.expired()) {
        co_return;
    }
    if (!controller->storedStatementHoldsVariation(added->lineId)) {
        // Linked only once the backend holds the line: the record stays in the queue, and the
        // save has said why it failed.
        controller->withdrawVariation(added->lineId);
        co_return;
    }
    // The link is the line's label. A line added as "Variation item 3" puts that text in the
    // record's `linkedCommercialReference`.
    const actions::ProjectActionItem linked = record.copyWith({.linkedCommercialReference = added->label});
    // No wait lies between the `expired()` check above and this lock, so the container is still
    // there to be dereferenced.
    auto updating = updateSiteRecord(**life.lock(), linked);
    const std::optional<QString> failure = co_await std::move(updating);
    if (!self) {
        co_return;
    }
    // A failure at this point concerns the link alone. The line is already stored and stays in the
    // statement, which is why the message reports both facts.
    showCorvaneSnackBar(this, failure ? QStringLiteral("Variation added, but link update failed: ") + *failure
                                      : added->label + QStringLiteral(" added to commercial variations."));
}

// Prepares the wording and a function that turns the comment into the changed record;
// `decideOnSiteVariation` asks the question, writes the record and reports.
QCoro::Task<void> CommercialPage::markVariationNotRequired(actions::ProjectActionItem record) {
    if (!m_project) {
        co_return;
    }
    SiteVariationDecision decision;
    decision.objectName = QStringLiteral("variationNotRequiredDialog");
    decision.title = QStringLiteral("Mark variation as not required?");
    decision.referenceLine = decisionReferenceLine(record);
    decision.explanation = QStringLiteral("The item will leave the pending commercial queue. The site user will see your "
                                          "comment in the mobile Variation Review and know not to proceed.");
    decision.fieldLabel = QStringLiteral("QS comment");
    decision.fieldHint = QStringLiteral("Explain why this variation is not required.");
    decision.minimumLines = 3;
    decision.maximumLines = 5;
    decision.confirmLabel = QStringLiteral("Mark not required");
    // The comment is required here, so the dialog gets a text for refusing a blank one. The
    // breakdown request leaves this unset because its note is optional.
    decision.blankRefusal = QStringLiteral("Enter a QS comment first.");
    // `record` is captured by value because the function runs after the dialog, when this method's
    // caller may be long done. The clock is read inside it, so the record carries the time of the
    // decision, not the time the dialog opened.
    const SiteVariationAnswer answer = [record](const QString& comment, const projects::Project& project) {
        return notRequiredAction(record, comment, quantitySurveyorResponder(project, true), Clock::instance().nowUtc());
    };
    const QString failurePrefix = QStringLiteral("The variation could not be updated. ");
    const QString success = QStringLiteral("Variation removed from the pending queue and the site team notified.");
    co_await decideOnSiteVariation(std::move(decision), answer, failurePrefix, success);
}

// Follows the same path as `markVariationNotRequired`, with an optional note and a different
// change to the record.
QCoro::Task<void> CommercialPage::requestVariationResourceBreakdown(actions::ProjectActionItem record) {
    if (!m_project) {
        co_return;
    }
    SiteVariationDecision decision;
    decision.objectName = QStringLiteral("variationBreakdownRequestDialog");
    decision.title = QStringLiteral("Request resource breakdown?");
    decision.referenceLine = decisionReferenceLine(record);
    decision.explanation = QStringLiteral("The site or project manager will be asked to add the expected labour, materials "
                                          "and plant in the mobile Variation Review. This information remains internal "
                                          "and is not sent to the client.");
    decision.fieldLabel = QStringLiteral("QS note (optional)");
    decision.fieldHint = QStringLiteral("Explain any particular information required.");
    decision.confirmLabel = QStringLiteral("Send request");
    const SiteVariationAnswer answer = [record](const QString& note, const projects::Project& project) {
        return resourceBreakdownRequestAction(record, note, quantitySurveyorResponder(project, false), Clock::instance().nowUtc());
    };
    const QString failurePrefix = QStringLiteral("The request could not be sent. ");
    const QString success = QStringLiteral("Resource breakdown requested from the mobile team.");
    co_await decideOnSiteVariation(std::move(decision), answer, failurePrefix, success);
}

// Shared by both decisions. `m_project` must be set, which both callers check first. The
// parameters are taken by value so that they live in this coroutine across its two waits.
QCoro::Task<void> CommercialPage::decideOnSiteVariation(SiteVariationDecision decision, SiteVariationAnswer answer,
                                                        QString failurePrefix, QString success) {
    ResumeGuard<CommercialPage> self(this);
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const projects::Project project = *m_project;
    const std::optional<QString> text = co_await askSiteVariationDecision(this, std::move(decision));
    // This tests whether there is an answer at all, not whether it is blank: an empty note still
    // goes through, while no answer leaves the record as it was.
    if (!self || !text || !m_controller->isOpen() || life.expired()) {
        co_return;
    }
    actions::ProjectActionItem answered = answer(*text, project);
    auto updating = updateSiteRecord(**life.lock(), std::move(answered));
    const std::optional<QString> failure = co_await std::move(updating);
    // The write is finished by now whether or not the page still exists; only the message is
    // dropped.
    if (!self) {
        co_return;
    }
    // On failure the prefix and the error form one message, such as "The request could not be
    // sent. " followed by the error text.
    showCorvaneSnackBar(this, failure ? failurePrefix + *failure : success);
}

} // namespace corvane::commercial
