#pragma once

// The company's own resource columns of the master programme (a crane, welfare units) and one
// free-text value per column and project. Backend failures reach the caller; nothing has a time
// limit.

#include "core/backend/client_core.h"
#include "core/state/provider.h"

#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::master_programme {

struct MasterProgrammeResourceColumn {
    QString id;
    QString name; // trimmed

    bool operator==(const MasterProgrammeResourceColumn&) const = default;
};

struct MasterProgrammeResourceData {
    // In display order.
    QList<MasterProgrammeResourceColumn> columns;
    // Column id -> project id -> text.
    QMap<QString, QMap<QString, QString>> values;

    // The stored text, or empty text.
    QString valueFor(const QString& columnId, const QString& projectId) const;

    // No columns and no values.
    static const MasterProgrammeResourceData& empty();

    bool operator==(const MasterProgrammeResourceData&) const = default;
};

class MasterProgrammeResourceRepository {
public:
    explicit MasterProgrammeResourceRepository(const backend::SupabaseClient& client);

    // Columns by position from highest, then newest first; blank-named columns left out. Without
    // a column no values are read.
    QCoro::Task<MasterProgrammeResourceData> load(QString workspaceId) const;
    QCoro::Task<void> addColumn(QString name, int position, QString workspaceId) const;
    // Its values go with it.
    QCoro::Task<void> removeColumn(QString columnId) const;
    // A blank value deletes the stored one.
    QCoro::Task<void> setValue(QString columnId, QString projectId, QString value, QString workspaceId) const;

private:
    std::shared_ptr<backend::ClientCore> m_core;
};

extern const Provider<MasterProgrammeResourceRepository> masterProgrammeResourceRepositoryProvider;
// The active workspace's columns and values; the empty data without one. Invalidated after
// adding or removing a column and after saving a value.
extern const AsyncProvider<MasterProgrammeResourceData> masterProgrammeResourceDataProvider;

} // namespace corvane::master_programme
