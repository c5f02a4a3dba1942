/*
 * Builds the site app's project list in two layers. The first joins the delivery and tender lists
 * into one asynchronous result; the second watches that result and decides, for the signed-in
 * user, whether to show it, the copy kept in the app settings or the delivery list alone. The copy
 * is written from the same state that is shown, so the fallback is the last list this user had
 * here.
 */
#include "features/mobile/data/mobile_projects_providers.h"

#include "core/async/tasks.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/auth/data/auth_providers.h"
#include "features/projects/data/projects_providers.h"

#include <QHash>

namespace corvane::mobile {

namespace {

using projects::Project;

QCoro::Task<QList<Project>> loadCombinedProjects(Ref ref) {
    const std::optional<QString> userId = ref.watch(auth::currentUserIdProvider);
    if (!userId || userId->isEmpty()) {
        co_return co_await ref.future(projects::projectsProvider);
    }
    // Both lists are asked for at once.
    QCoro::Task<QList<Project>> delivery = ref.future(projects::projectsProvider);
    // Starting this request before the first co_await lets the two loads overlap; awaiting one
    // before asking for the other would add their waiting times together.
    QCoro::Task<QList<Project>> tender = ref.future(projects::mobileTenderProjectsProvider);
    const QList<Project> deliveryList = co_await std::move(delivery);
    const QList<Project> tenderList = co_await std::move(tender);
    QList<Project> merged;
    QHash<QString, qsizetype> placeOf;
    // Delivery comes first and so sets the order. With delivery A, B and tender B, C the result is
    // A, B, C, where B holds the tender values.
    for (const QList<Project>* list : {&deliveryList, &tenderList}) {
        for (const Project& project : *list) {
            const auto place = placeOf.constFind(project.id);
            if (place != placeOf.cend()) {
                merged[*place] = project;
            } else {
                // The size before the append is the index the project is about to take, so the
                // insert has to come before the append.
                placeOf.insert(project.id, merged.size());
                merged << project;
            }
        }
    }
    co_return merged;
}

QString encodedProjects(const QList<Project>& list) {
    Json array = Json::array();
    for (const Project& project : list) {
        array.push_back(project.toCacheJson());
    }
    return json::dump(array);
}

// The stored copy's projects, none when it is missing, blank or unreadable as a whole.
std::optional<QList<Project>> storedProjects(const QString& key) {
    // An array with no usable projects gives an empty list, not nullopt, and the caller then shows
    // that empty list as data. An element that is no object is skipped, but one that makes
    // fromJson throw discards the whole copy.
    const std::optional<QString> text = readAppSetting(key);
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const Json decoded = json::tryParse(text->toUtf8());
    if (decoded.is_discarded() || !decoded.is_array()) {
        return std::nullopt;
    }
    QList<Project> out;
    try {
        for (const Json& element : decoded) {
            if (!element.is_object()) {
                continue;
            }
            Project project = Project::fromJson(element);
            if (!project.isArchived()) {
                out << project;
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return out;
}

AsyncValue<QList<Project>> cachedProjects(Ref ref) {
    const AsyncValue<QList<Project>> combined = ref.watch(mobileCombinedProjectsProvider);
    const std::optional<QString> userId = ref.watch(auth::currentUserIdProvider);
    if (!userId || userId->isEmpty()) {
        return combined;
    }
    const QString key = mobileProjectsCacheKey(*userId);
    // A value held by the combined state wins over the stored copy, whatever else that state
    // carries.
    if (const QList<Project>* list = combined.valueIfAny()) {
        const QString text = encodedProjects(*list);
        // Comparing the text first avoids a settings write on each rebuild with an unchanged list.
        if (readAppSetting(key) != text) {
            fireAndForget(writeAppSetting(key, text));
        }
        return AsyncValue<QList<Project>>::data(*list);
    }
    if (std::optional<QList<Project>> stored = storedProjects(key)) {
        return AsyncValue<QList<Project>>::data(*stored);
    }
    // Never listed in the site app on this computer: the delivery projects it holds (the desktop's
    // register as last loaded) stand in until the backend answers.
    if (combined.hasError()) {
        const AsyncValue<QList<Project>> delivery = ref.watch(projects::projectsProvider);
        if (const QList<Project>* held = delivery.valueIfAny()) {
            return AsyncValue<QList<Project>>::data(*held);
        }
    }
    // Reached while loading without a usable copy, or after an error when the delivery list has no
    // value either; the caller then sees the real loading or error state.
    return combined;
}

} // namespace

QString mobileProjectsCacheKey(const QString& userId) { return QStringLiteral("corvane.mobile.projects.v1.") + userId; }

const AsyncProvider<QList<Project>> mobileCombinedProjectsProvider(
    loadCombinedProjects, {.keepAlive = true, .name = QStringLiteral("mobileCombinedProjectsProvider")});

const Provider<AsyncValue<QList<Project>>> mobileProjectsProvider(
    cachedProjects, {.keepAlive = true, .name = QStringLiteral("mobileProjectsProvider")});

} // namespace corvane::mobile
