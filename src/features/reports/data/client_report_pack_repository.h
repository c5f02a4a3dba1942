#pragma once

#include "core/backend/supabase_client.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane::reports {

// One PDF to publish in a client report pack. The report key names it within the pack and forms
// its stored object's name, so it is unique within a pack.
struct ClientReportPackFile {
    QString reportKey;
    QString title;
    QString fileName;
    QByteArray bytes;
};

struct ClientReportPackResult {
    QString shareToken;
};

inline constexpr char kClientReportPacksBucket[] = "client-report-packs";

// Client report packs: the rows of `client_report_packs` and `client_report_pack_files` and the
// PDFs in bucket "client-report-packs" at "<project>/<token>/<report key>.pdf".
class ClientReportPackRepository {
public:
    // `client` is asked for the backend client on each call.
    explicit ClientReportPackRepository(std::function<backend::SupabaseClient&()> client = backend::supabase);

    // Writes the pack row, then each PDF and its file row in order, and returns the token the
    // backend gave the pack. An empty list is refused before any call. When a step fails, the
    // PDFs already written are removed and the pack row deleted before the failure passes on (a
    // failing clean-up passes on its own failure instead), so no token to a partial pack leaves.
    QCoro::Task<ClientReportPackResult> createPack(QList<ClientReportPackFile> files, QString projectId, QString siteReportId,
                                                   QString title, QString weekLabel, QString workspaceId) const;
    // Whether the pack tables answer within 3 s; never throws.
    QCoro::Task<bool> isAvailable() const;

private:
    std::function<backend::SupabaseClient&()> m_client;
};

// The link a client opens: the pack function's address with the token as its "token" query value.
QUrl clientReportPackLink(const QUrl& backendBase, const QString& shareToken);

// The object path of one PDF of a pack.
QString clientReportPackObjectPath(const QString& projectId, const QString& shareToken, const QString& reportKey);

} // namespace corvane::reports
