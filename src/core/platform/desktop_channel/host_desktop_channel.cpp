/*
 * Passes channel calls to the host program's C function and turns its answer into JSON. Both a
 * missing function pointer and a return of 0 become DesktopMethodNotImplemented.
 */
#include "core/platform/desktop_channel/host_desktop_channel.h"

#include <stdexcept>

namespace corvane {

HostDesktopChannel::HostDesktopChannel(const CorvaneDesktopHost& host)
    : m_host(host) {}

Json HostDesktopChannel::call(const QString& method, const Json& arguments) const {
    if (!m_host.desktopCall) {
        throw DesktopMethodNotImplemented(method);
    }
    const QByteArray name = method.toUtf8();
    const std::string argumentsJson = arguments.dump();
    char* resultJson = nullptr;
    if (m_host.desktopCall(m_host.context, name.constData(), argumentsJson.c_str(), &resultJson) == 0) {
        throw DesktopMethodNotImplemented(method);
    }
    // The text is copied before the host frees its own. A null result becomes empty text, which is
    // no JSON value and so fails the call.
    const QByteArray text = resultJson ? QByteArray(resultJson) : QByteArray();
    if (resultJson && m_host.freeResult) {
        m_host.freeResult(m_host.context, resultJson);
    }
    Json result = json::tryParse(text);
    if (result.is_discarded()) {
        throw std::runtime_error("The desktop host answered " + method.toStdString() + " with no JSON value");
    }
    return result;
}

QCoro::Task<Json> HostDesktopChannel::invoke(QString method, Json arguments) {
    Json result = call(method, arguments);
    co_return result;
}

} // namespace corvane
