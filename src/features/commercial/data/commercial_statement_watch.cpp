#include "features/commercial/data/commercial_statement_watch.h"

#include "features/commercial/data/commercial_statement_revisions.h"

#include "core/backend/realtime_client.h"
#include "core/backend/supabase_client.h"

#include <stdexcept>

namespace corvane::commercial {

namespace {

const QString kWatchedStatementsTable = QStringLiteral("commercial_statements");

// The text one read of the row gives; the revision is recorded even for a row without a document.
QString watchedStatementText(const QString& projectId, const Json& rows) {
    if (!rows.is_array() || rows.empty()) {
        return QString();
    }
    const Json& row = rows[0];
    const std::optional<QString> revision = json::text(json::member(row, "updated_at"));
    recordCommercialStatementRevision(projectId, revision);
    const Json& document = json::member(row, "statement_json");
    if (document.is_null()) {
        return QString();
    }
    return commercialStatementWithRevision(document, revision);
}

} // namespace

CommercialStatementWatch::CommercialStatementWatch(backend::SupabaseClient& client, QString projectId,
                                                   DataListener onData, ErrorListener onError)
    : m_watch(client,
              backend::ProjectRowsSource{kWatchedStatementsTable, projectId, QStringLiteral("project_id,statement_json,updated_at"),
                                         QStringLiteral("The live commercial statement stream could not be joined.")},
              [projectId, onData = std::move(onData)](const Json& rows) -> std::function<void()> {
                  return [onData, text = watchedStatementText(projectId, rows)]() {
                      if (onData) {
                          onData(text);
                      }
                  };
              },
              onError) {
    // The stream itself says nothing when its connection drops (a backend gone, a cable pulled):
    // the listener hears it at once rather than at the next background read.
    m_dropped = QObject::connect(&client.realtime(), &backend::RealtimeClient::connectedChanged, [onError](bool connected) {
        if (!connected && onError) {
            onError(std::make_exception_ptr(std::runtime_error("The live commercial statement stream was lost.")));
        }
    });
}

CommercialStatementWatch::~CommercialStatementWatch() {
    QObject::disconnect(m_dropped);
}

std::unique_ptr<CommercialStatementWatch> watchCommercialStatementJson(
    QString projectId, CommercialStatementWatch::DataListener onData, CommercialStatementWatch::ErrorListener onError) {
    return std::make_unique<CommercialStatementWatch>(backend::supabase(), std::move(projectId), std::move(onData),
                                                      std::move(onError));
}

} // namespace corvane::commercial
