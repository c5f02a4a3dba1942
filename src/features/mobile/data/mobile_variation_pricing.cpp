/*
 * Connects the pricing sheet to storage. A load reads the latest statement, lets
 * beginMobilePricingLoad find the line or stop, adds the site team's estimate if one is found, and
 * finishes the load with or without it. Saving returns the statement with its new revision, which
 * the next save needs, and the site record is updated by a separate call. No state is kept here
 * between the calls, so the caller carries the statement from one to the next.
 */
#include "features/mobile/data/mobile_variation_pricing.h"

#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/text/number_text.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/auth/data/auth_providers.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/variations/data/variation_resource_estimates_repository.h"

#include <cmath>

namespace corvane::mobile {

// Labour is turned into total hours: a quantity of 3 with 8 hours per person becomes 24 in
// "hours", while 3 of a material stays 3 in its own unit. A type that is neither labour nor
// material is listed as Plant. The rate is left blank because the estimate gives amounts, not
// prices.
Json siteResourcePricingLines(const variations::VariationResourceEstimate& estimate) {
    Json lines = Json::array();
    int index = 0;
    for (const variations::VariationResourceItem& item : estimate.items) {
        const bool labour = item.type == variations::VariationResourceType::labour;
        const char* category = labour                                                     ? "Labour"
                               : item.type == variations::VariationResourceType::material ? "Materials"
                                                                                          : "Plant";
        // The index runs across the kinds, so a labour item followed by a material gets
        // site-resource-0 and site-resource-1. The ids depend on the order of the items and shift
        // when that order changes.
        lines.push_back(Json{
            {"id", (QStringLiteral("site-resource-") + QString::number(index++)).toStdString()},
            {"category", category},
            {"description", item.description.toStdString()},
            {"quantity", mobilePricingNumberText(labour ? item.quantity * item.hoursPerPerson : item.quantity)
                             .toStdString()},
            {"unit", labour ? std::string("hours") : item.unit.toStdString()},
            {"rate", ""}});
    }
    return lines;
}

QCoro::Task<MobilePricingLoaded> loadMobileVariationPricing(ProviderContainer& container,
                                                            MobilePricingInputs inputs, bool revising) {
    ProviderContainer* owner = &container;
    MobilePricingLoaded loaded;
    QCoro::Task<std::optional<QString>> reading =
        commercial::loadLatestCommercialStatementJson(inputs.projectId);
    const std::optional<QString> text = co_await std::move(reading);
    if (!text) {
        loaded.load.stop = QStringLiteral("Open and save the Financial Statement on desktop first.");
        co_return loaded;
    }
    const Json document = json::parse(*text);
    loaded.load = beginMobilePricingLoad(document, inputs, revising,
                                         Clock::instance().nowUtc().microsecondsSinceEpoch());
    // A stop returns before the estimate is read, and finishMobilePricingLoad is not run on a
    // stopped load.
    if (loaded.load.stop) {
        co_return loaded;
    }
    std::optional<Json> estimateLines;
    // Without a site record id there is nothing to look up, so the estimates are not requested and
    // no warning is set.
    if (!loaded.load.siteRecordId.isEmpty()) {
        // The estimate is an optional help. A missing client or a failed listing becomes a
        // warning, and pricing goes on without the estimate. A record that simply has no estimate
        // gives neither lines nor warning.
        try {
            backend::SupabaseClient* client = owner->read(auth::supabaseProvider);
            if (!client) {
                throw std::runtime_error("no backend");
            }
            variations::VariationResourceEstimatesRepository estimates(*client);
            QCoro::Task<variations::VariationResourceEstimates> listing =
                estimates.listForProject(inputs.projectId);
            const variations::VariationResourceEstimates stored = co_await std::move(listing);
            if (const auto found = stored.constFind(loaded.load.siteRecordId); found != stored.constEnd()) {
                loaded.estimate = *found;
                estimateLines = siteResourcePricingLines(*found);
            }
        } catch (...) {
            loaded.estimateWarning = kMobileEstimateWarning;
        }
    }
    // Runs whether or not an estimate was found; an empty optional tells it that there are no
    // estimate lines.
    finishMobilePricingLoad(loaded.load, estimateLines, revising);
    co_return loaded;
}

QCoro::Task<Json> saveMobilePricedStatement(QString projectId, Json statement) {
    QCoro::Task<std::optional<QString>> saving =
        commercial::saveCommercialStatementJson(projectId, json::dump(statement));
    const std::optional<QString> revision = co_await std::move(saving);
    Json saved = statement;
    // The old revision is replaced in the returned copy, with null when the save gave none. Saving
    // again with the statement passed in would still carry the earlier revision.
    saved[commercial::kCommercialReadRevisionKey] = revision ? Json(revision->toStdString()) : Json(nullptr);
    co_return saved;
}

QCoro::Task<void> updatePricedMobileVariationSource(ProviderContainer& container, QString projectId,
                                                    QString recordId, QString description, QString item) {
    ProviderContainer* owner = &container;
    const std::shared_ptr<actions::ProjectActionItemsRepository> records =
        owner->read(actions::projectActionItemsRepositoryProvider);
    if (!records) {
        throw std::runtime_error("The site records are unavailable.");
    }
    QCoro::Task<QList<actions::ProjectActionItem>> listing = records->listForProject(projectId);
    const QList<actions::ProjectActionItem> listed = co_await std::move(listing);
    // The record is looked up in a fresh listing, so the title and link are applied to its stored
    // values and not to a copy the screen loaded earlier. The search ends at the first match.
    for (const actions::ProjectActionItem& record : listed) {
        if (record.id != recordId) {
            continue;
        }
        QCoro::Task<actions::ProjectActionItem> updating =
            records->update(pricedMobileVariationSource(record, description, item));
        co_await std::move(updating);
        owner->invalidate(actions::projectActionItemsProvider(projectId));
        co_return;
    }
}

} // namespace corvane::mobile
