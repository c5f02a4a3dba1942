#pragma once

// Programme activities kept as rows of "programme_tasks": read for one project or many, and their
// dates shifted when a project's start moves.

#include "features/programme/domain/programme_task.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

namespace corvane::backend {
class ClientCore;
class SupabaseClient;
}

namespace corvane::programme {

// Holds only the client's connection, so a call still running when the client goes finishes on it.
class ProgrammeRepository {
public:
    explicit ProgrammeRepository(backend::SupabaseClient& client);

    // The project's tasks, highest section order first, then latest start, rows without either
    // last. A backend without the table gives none; every other failure, a row of the wrong kind
    // included, is passed on.
    QCoro::Task<QList<ProgrammeTask>> list(QString projectId) const;

    // Tasks of many projects in one paged query (1,000 rows a page, 8 s each); projects without
    // rows are absent. Fails as a whole, also when the table is missing.
    QCoro::Task<QMap<QString, QList<ProgrammeTask>>> listForProjects(QStringList projectIds) const;

    // Moves the four dates of every row of the project by whole calendar days, one awaited
    // update per row; the first failing update is passed on, rows before it stay moved.
    QCoro::Task<void> shiftProjectDates(QString projectId, int days) const;

private:
    std::shared_ptr<backend::ClientCore> m_core;
};

} // namespace corvane::programme
