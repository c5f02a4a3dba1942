/*
 * Reads and writes the resource columns and their values through Supabase table queries. Loading
 * takes the columns first and the values second, and joins them in memory as a map from column to
 * project to text. Each write is a single query that leaves loaded data untouched, so a change
 * shows up only after the data provider has loaded again.
 */
#include "features/master_programme/data/master_programme_resource_repository.h"

#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/backend/table_query.h"
#include "core/state/provider_container.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::master_programme {

namespace {

const QString kResourceColumnsTable = QStringLiteral("master_programme_resource_columns");
const QString kResourceValuesTable = QStringLiteral("master_programme_resource_values");

// The repository is held by value in the coroutine frame, so it outlives both waits.
QCoro::Task<MasterProgrammeResourceData> loadActiveWorkspaceResources(Ref ref) {
    const MasterProgrammeResourceRepository repository = ref.watch(masterProgrammeResourceRepositoryProvider);
    const std::optional<workspaces::Workspace> workspace =
        co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        co_return MasterProgrammeResourceData::empty();
    }
    co_return co_await repository.load(workspace->id);
}

} // namespace

// QMap::value returns a default for an unknown key, so an unknown column gives an empty map and
// then empty text, and the lookup inserts nothing.
QString MasterProgrammeResourceData::valueFor(const QString& columnId, const QString& projectId) const {
    return values.value(columnId).value(projectId);
}

const MasterProgrammeResourceData& MasterProgrammeResourceData::empty() {
    static const MasterProgrammeResourceData none;
    return none;
}

MasterProgrammeResourceRepository::MasterProgrammeResourceRepository(const backend::SupabaseClient& client)
    : m_core(client.core()) {}

QCoro::Task<MasterProgrammeResourceData> MasterProgrammeResourceRepository::load(QString workspaceId) const {
    // Copied into the coroutine frame so that the second query does not reach through this after
    // the first wait, when the repository object may already be gone.
    const auto core = m_core;
    backend::TableQuery columnsQuery(core, kResourceColumnsTable);
    const backend::OrderOptions newestFirst{.ascending = false};
    columnsQuery.select(QStringLiteral("id,workspace_id,name,position"))
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .order(QStringLiteral("position"), newestFirst)
        .order(QStringLiteral("created_at"), newestFirst);
    const Json columnRows = co_await columnsQuery.execute();
    MasterProgrammeResourceData data;
    for (const Json& row : json::array(columnRows)) {
        MasterProgrammeResourceColumn column{
            json::text(json::member(row, "id")).value_or(QString()),
            json::text(json::member(row, "name")).value_or(QString()).trimmed()};
        // Checked after trimming, so a name of spaces or a null name is dropped as well.
        if (!column.name.isEmpty()) {
            data.columns.append(column);
        }
    }
    // Also taken when rows came back but none of them had a usable name.
    if (data.columns.isEmpty()) {
        co_return MasterProgrammeResourceData::empty();
    }
    // Filtered by workspace and not by column, so values of a column dropped above are loaded too,
    // but no entry in columns leads to them.
    backend::TableQuery valuesQuery(core, kResourceValuesTable);
    valuesQuery.select(QStringLiteral("column_id,project_id,value"))
        .eq(QStringLiteral("workspace_id"), workspaceId);
    const Json valueRows = co_await valuesQuery.execute();
    for (const Json& row : json::array(valueRows)) {
        const auto columnId = json::text(json::member(row, "column_id"));
        const auto projectId = json::text(json::member(row, "project_id"));
        if (!columnId || !projectId || columnId->isEmpty() || projectId->isEmpty()) {
            continue;
        }
        // The first value of a column creates its inner map. A null value is stored as empty text,
        // which valueFor returns for an absent one too, and a repeated pair keeps the last row.
        data.values[*columnId][*projectId] = json::text(json::member(row, "value")).value_or(QString());
    }
    co_return data;
}

QCoro::Task<void> MasterProgrammeResourceRepository::addColumn(QString name, int position,
                                                               QString workspaceId) const {
    backend::TableQuery query(m_core, kResourceColumnsTable);
    // The position comes from the caller. As load sorts from the highest, a column added at 3 is
    // listed before those at 2 and 1.
    Json row{{"workspace_id", workspaceId.toStdString()},
             {"name", name.trimmed().toStdString()},
             {"position", position}};
    query.insert(std::move(row));
    co_await query.execute();
}

QCoro::Task<void> MasterProgrammeResourceRepository::removeColumn(QString columnId) const {
    backend::TableQuery query(m_core, kResourceColumnsTable);
    query.remove().eq(QStringLiteral("id"), columnId);
    co_await query.execute();
}

QCoro::Task<void> MasterProgrammeResourceRepository::setValue(QString columnId, QString projectId,
                                                              QString value, QString workspaceId) const {
    // Trimmed before the choice below, so "  " deletes the value and " 2 " is stored as "2".
    const QString trimmed = value.trimmed();
    backend::TableQuery query(m_core, kResourceValuesTable);
    if (trimmed.isEmpty()) {
        query.remove().eq(QStringLiteral("column_id"), columnId).eq(QStringLiteral("project_id"), projectId);
    } else {
        Json row{{"workspace_id", workspaceId.toStdString()},
                 {"column_id", columnId.toStdString()},
                 {"project_id", projectId.toStdString()},
                 {"value", trimmed.toStdString()}};
        // The pair of column and project identifies a value, so saving again replaces the text and
        // adds no second row. Postgres accepts this conflict target only with a unique constraint
        // or index on the two columns.
        const backend::UpsertOptions options{.onConflict = QStringLiteral("column_id,project_id")};
        query.upsert(std::move(row), options);
    }
    co_await query.execute();
}

const Provider<MasterProgrammeResourceRepository> masterProgrammeResourceRepositoryProvider(
    [](Ref ref) { return MasterProgrammeResourceRepository(*ref.watch(backend::supabaseProvider)); },
    {.name = QStringLiteral("masterProgrammeResourceRepositoryProvider")});

const AsyncProvider<MasterProgrammeResourceData>
    masterProgrammeResourceDataProvider(loadActiveWorkspaceResources,
                                        {.name = QStringLiteral("masterProgrammeResourceDataProvider")});

} // namespace corvane::master_programme
