/*
 * Calls one backend function for an accounting period and reads its answer into a report. A failed
 * call becomes an AccountingReportError, its text taken from the error body if there is one,
 * otherwise from the exception.
 */
#include "features/admin/data/admin_accounting_loader.h"

#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"

#include <exception>

namespace corvane::admin {
namespace {

// The body's "error" when it is a non-blank text.
std::optional<QString> errorText(const Json& body) {
    const Json& error = json::member(body, "error");
    if (!error.is_string()) {
        return std::nullopt;
    }
    const QString text = json::toQString(error.get<std::string>());
    // Blankness is judged on the trimmed text, but the text is returned as sent: " No access "
    // keeps its spaces.
    return text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

QCoro::Task<AdminAccountingReport> loadAdminAccountingReport(backend::SupabaseClient& client, QString from,
                                                             QString to) {
    const Json body = {{"from", from.toStdString()}, {"to", to.toStdString()}};
    backend::InvokeOptions options;
    options.timeout = kAccountingReportTimeout;
    const QString name = QStringLiteral("admin-accounting-report");
    backend::FunctionResponse response;
    std::optional<QString> refusal;
    try {
        response = co_await client.functions().invoke(name, body, options);
    } catch (const backend::FunctionError& error) {
        // Only FunctionError carries a body to search; the general handler below has just the
        // exception's message.
        refusal = errorText(error.body()).value_or(QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        refusal = QString::fromUtf8(error.what());
    }
    if (refusal) {
        throw AccountingReportError(*refusal);
    }
    // Stands outside the try, so whatever fromResponse throws reaches the caller unchanged.
    co_return AdminAccountingReport::fromResponse(response.data);
}

} // namespace corvane::admin
