#pragma once

#include "core/backend/client_core.h"
#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace corvane::backend {

struct FunctionResponse {
    int status = 0;
    // The decoded body: JSON when the reply is JSON, its text (as a JSON string) when it is text,
    // null when empty. Binary replies leave it null; `raw` holds every reply's bytes.
    Json data;
    QByteArray raw;
    QByteArray contentType;
};

struct InvokeOptions {
    std::optional<std::chrono::milliseconds> timeout;
    QByteArray method = "POST";
};

// Calls the backend's edge functions with the session's token. A reply outside 2xx throws
// FunctionError carrying the status and the decoded body; any other reply is returned.
class FunctionsClient {
public:
    explicit FunctionsClient(std::shared_ptr<ClientCore> core);

    QCoro::Task<FunctionResponse> invoke(QString name, Json body = Json::object(), InvokeOptions options = {}) const;

    // The address of a function, for links that reviewers open themselves.
    QUrl functionUrl(const QString& name) const;

private:
    std::shared_ptr<ClientCore> m_core;
};

} // namespace corvane::backend
