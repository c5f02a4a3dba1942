// The local stand-in of the hosted backend: serves the REST surface (and whatever other route
// modules are linked in) over a private PostgreSQL cluster on loopback.
#include "migrations.h"
#include "request_dispatcher.h"
#include "request_gate.h"
#include "route_module.h"
#include "service_context.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

#include <malloc.h>

#include "http_error.h"
#include "http_util.h"

using namespace corvane::backend;

namespace {

// Replies go out in more than one write; without TCP_NODELAY the client's delayed ACK holds each
// small reply back by tens of milliseconds. Each connection is watched by a RequestGate before
// the HTTP server sees it, so an oversized body is refused on its headers.
class LowDelayTcpServer : public QTcpServer {
public:
    explicit LowDelayTcpServer(RequestGate::BodyLimit limit) : m_limit(std::move(limit)) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        RequestGate::watch(socket, m_limit);
        addPendingConnection(socket);
    }

private:
    RequestGate::BodyLimit m_limit;
};

// Uploads to storage may carry an object (and its multipart framing); every other body is held
// to --max-body-bytes.
RequestGate::BodyLimit bodyLimit(const ServiceConfig& config) {
    return [body = config.maxBodyBytes, uploadBytes = config.maxUploadBytes + 64 * 1024](const QByteArray& method, const QString& path) {
        const bool upload = (method == "POST" || method == "PUT") && path.startsWith(QLatin1String("/storage/v1/object/"));
        return upload ? std::max(body, uploadBytes) : body;
    };
}

} // namespace

int main(int argc, char** argv) {
    // Request bodies of megabytes are copied a few times on their way in. Blocks that size come
    // from fresh mappings by default, and touching fresh pages cost the HTTP thread some 15 ms per
    // MB on a virtual machine (an 8 MiB body held every other request up by over 100 ms): keep
    // them in the heap and reuse them instead.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-backend"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder (keys, outbox)."), QStringLiteral("dir"));
    const QCommandLineOption migrationsOption(QStringLiteral("migrations"), QStringLiteral("Migrations folder to apply at start."), QStringLiteral("dir"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Loopback port to listen on."), QStringLiteral("port"));
    const QCommandLineOption databaseOption(QStringLiteral("database-url-file"), QStringLiteral("File holding the libpq connection string."), QStringLiteral("file"));
    const QCommandLineOption bodyOption(QStringLiteral("max-body-bytes"), QStringLiteral("Largest request body accepted."), QStringLiteral("bytes"));
    const QCommandLineOption timeoutOption(QStringLiteral("statement-timeout-ms"), QStringLiteral("Statement time-out per request."), QStringLiteral("ms"));
    const QCommandLineOption workersOption(QStringLiteral("workers"), QStringLiteral("Requests served at once (each with its own database connection)."), QStringLiteral("count"));
    parser.addOptions({dataOption, migrationsOption, portOption, databaseOption, bodyOption, timeoutOption, workersOption});
    parser.process(application);

    ServiceConfig config;
    config.dataDir = parser.value(dataOption);
    config.migrationsDir = parser.value(migrationsOption);
    config.port = parser.value(portOption).toUShort();
    if (config.dataDir.isEmpty() || config.port == 0 || !parser.isSet(databaseOption)) {
        qCritical("corvane-backend: --data, --port and --database-url-file are required");
        return 2;
    }
    {
        QFile file(parser.value(databaseOption));
        if (!file.open(QIODevice::ReadOnly)) {
            qCritical("corvane-backend: cannot read the database URL file");
            return 2;
        }
        config.databaseUrl = file.readAll().trimmed();
    }
    if (parser.isSet(bodyOption)) {
        config.maxBodyBytes = parser.value(bodyOption).toLongLong();
    }
    if (parser.isSet(timeoutOption)) {
        config.statementTimeoutMs = parser.value(timeoutOption).toInt();
    }
    {
        bool ok = false;
        const qint64 uploadLimit = qEnvironmentVariable("CORVANE_STORAGE_MAX_BYTES").toLongLong(&ok);
        if (ok && uploadLimit > 0) {
            config.maxUploadBytes = uploadLimit;
        }
    }
    if (parser.isSet(workersOption)) {
        config.workers = std::max(1, parser.value(workersOption).toInt());
    }

    try {
        loadOrCreateKeys(config);
    } catch (const std::exception& error) {
        qCritical("corvane-backend: %s", error.what());
        return 1;
    }

    ServiceContext context(config);
    try {
        if (!config.migrationsDir.isEmpty()) {
            for (const QString& name : applyMigrations(context.database(), config.migrationsDir)) {
                qInfo().noquote() << "migrated:" << name;
            }
        }
    } catch (const PgError& error) {
        qCritical().noquote() << "corvane-backend: migration failed:" << error.message() << error.detail();
        return 1;
    }

    QHttpServer server;
    // Answered on the HTTP thread itself, so it stays quick however busy the workers are.
    server.route(QStringLiteral("/health"), [] { return QHttpServerResponse("ok"); });
    RequestDispatcher routes(server, config.workers);
    routes.setRequestOwner([&context](const QHttpServerRequest& request) { return context.requestOwner(request); });
    registerAllRouteModules(routes, context);
    try {
        // The operator's account comes from the environment only; empty names nobody. It is read
        // after the route modules set up their schemas, as it asks which mailboxes were proven.
        // Only an address other than the last start's is set: another service starting over this
        // database must not undo a setting made since.
        const QByteArray operatorEmail = qEnvironmentVariable("CORVANE_OPERATOR_EMAIL").trimmed().toUtf8();
        context.database().exec("SELECT app_private.configure_platform_operator($1)", {operatorEmail});
    } catch (const PgError& error) {
        qCritical().noquote() << "corvane-backend: the operator setting failed:" << error.message();
        return 1;
    }
    server.setMissingHandler([](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        const HttpError error(404, QStringLiteral("PGRST125"),
                              QStringLiteral("Invalid path specified in request URL"),
                              request.url().path());
        responder.write(corvane::json::dumpBytes(error.body()), "application/json",
                        QHttpServerResponder::StatusCode::NotFound);
    });
    auto* tcpServer = new LowDelayTcpServer(bodyLimit(config));
    if (!tcpServer->listen(config.host, config.port)) {
        qCritical("corvane-backend: port %u on 127.0.0.1 is taken", unsigned(config.port));
        delete tcpServer;
        return 3;
    }
    server.bind(tcpServer);
    qInfo("corvane-backend: listening on http://127.0.0.1:%u", unsigned(config.port));
    return application.exec();
}
