/*
 * Sends three table queries for the register page and turns the replies into values. Each function
 * builds a query with its own time limit, awaits it and checks the shape of the JSON. The stage
 * write and the history read throw on a reply of the wrong shape, while the name read gives an
 * empty map, so names can be absent without stopping the caller.
 */
#include "features/design_register/data/design_register_calls.h"

#include "core/backend/table_query.h"

#include <chrono>
#include <stdexcept>

namespace corvane::design {

namespace {
constexpr std::chrono::seconds kWriteLimit{10};
constexpr std::chrono::seconds kHistoryLimit{10};
constexpr std::chrono::seconds kNamesLimit{8};
} // namespace

QCoro::Task<void> saveProjectDesignStage(std::shared_ptr<backend::ClientCore> core, QString projectId,
                                         QString stage, QString approach) {
    backend::TableQuery query(std::move(core), QStringLiteral("projects"), backend::TableQuery::Kind::Table);
    const Json change{{"design_stage", stage.toStdString()}, {"design_approach", approach.toStdString()}};
    query.update(change)
        .eq(QStringLiteral("id"), projectId)
        .select(QStringLiteral("id"))
        .single()
        .timeout(kWriteLimit);
    // The update asks for the id back, so a reply without one shows that no row was written and is
    // turned into an error below.
    const Json row = co_await query.execute();
    if (!row.is_object() || !row.contains("id")) {
        throw std::runtime_error("The project's design stage was not saved.");
    }
}

QCoro::Task<QList<Json>> readDesignHistory(std::shared_ptr<backend::ClientCore> core, QString projectId) {
    backend::TableQuery query(std::move(core), QStringLiteral("project_design_history"),
                              backend::TableQuery::Kind::Table);
    query.select(QStringLiteral("changed_at,changed_by,previous,current"))
        .eq(QStringLiteral("project_id"), projectId)
        .order(QStringLiteral("changed_at"), {.ascending = false})
        .limit(kDesignHistoryLimit)
        .timeout(kHistoryLimit);
    const Json rows = co_await query.execute();
    if (!rows.is_array()) {
        throw std::runtime_error("The design history reply is not a list.");
    }
    QList<Json> history;
    for (const Json& row : rows) {
        history.append(row);
    }
    co_return history;
}

QCoro::Task<QMap<QString, QString>> readProfileNames(std::shared_ptr<backend::ClientCore> core,
                                                     QStringList userIds) {
    QMap<QString, QString> names;
    // With no ids there is nothing to match, so the empty map goes back before a query is built.
    if (userIds.isEmpty()) {
        co_return names;
    }
    QList<backend::FilterValue> ids;
    for (const QString& id : userIds) {
        ids.append(id);
    }
    Json rows;
    try {
        backend::TableQuery query(std::move(core), QStringLiteral("profiles"),
                                  backend::TableQuery::Kind::Table);
        query.select(QStringLiteral("id,full_name")).in(QStringLiteral("id"), ids).timeout(kNamesLimit);
        rows = co_await query.execute();
    } catch (const std::exception&) {
        co_return names;
    }
    if (!rows.is_array()) {
        co_return names;
    }
    // A malformed row is skipped and the others still count: id "a" with " Site team " and id "b"
    // with a null name give one entry, "a" to "Site team".
    for (const Json& row : rows) {
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) {
            continue;
        }
        // The conditional yields a temporary that the const reference keeps alive. A missing
        // full_name becomes a default Json, which fails the string test below.
        const Json& name = row.contains("full_name") ? row["full_name"] : Json();
        if (!name.is_string()) {
            continue;
        }
        const QString trimmed = QString::fromStdString(name.get<std::string>()).trimmed();
        if (!trimmed.isEmpty()) {
            names.insert(QString::fromStdString(row["id"].get<std::string>()), trimmed);
        }
    }
    co_return names;
}

} // namespace corvane::design
