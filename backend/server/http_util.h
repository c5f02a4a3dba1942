#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QHttpServerResponse>
#include <QList>
#include <QPair>

class QHttpServerRequest;

namespace corvane::backend {

class HttpError;

// A request header, matched without regard to case; empty when absent.
QByteArray header(const QHttpServerRequest& request, const QByteArray& name);

// The query string's pairs in order, '+' read as a space and percent-escapes decoded.
QList<QPair<QString, QString>> queryPairs(const QHttpServerRequest& request);

QHttpServerResponse jsonResponse(const QByteArray& body, int status = 200);
QHttpServerResponse jsonResponse(const Json& body, int status = 200);
QHttpServerResponse errorResponse(const HttpError& error);
QHttpServerResponse emptyResponse(int status);

} // namespace corvane::backend
