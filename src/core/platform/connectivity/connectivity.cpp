/*
 * Reports which kinds of network connection are up and whether a call is worth trying.
 * SystemConnectivity reads the machine's interfaces, asks the backend only when they show none,
 * and polls for changes once someone connects to its signal. NetworkRouteProbe turns a check into
 * yes or no, with a time limit and a briefly held answer, while FakeConnectivity gives set
 * answers.
 */
#include "core/platform/connectivity/connectivity.h"

#include "core/async/timeout.h"
#include "core/time/clock.h"

#include <QMetaMethod>

#include <algorithm>
#include <QNetworkInterface>
#include <QTimer>

#include <stdexcept>

namespace corvane {

namespace {

constexpr auto checkLimit = std::chrono::seconds(3);
constexpr qint64 reuseMs = 2000;
constexpr int pollIntervalMs = 5000;

ConnectionKind kindOf(const QNetworkInterface& interface) {
    switch (interface.type()) {
    case QNetworkInterface::Ethernet: return ConnectionKind::Ethernet;
    case QNetworkInterface::Wifi: return ConnectionKind::Wifi;
    case QNetworkInterface::Phonet:
    case QNetworkInterface::Ieee80216: return ConnectionKind::Mobile;
    // An interface of this type named "tun0" or "wg0" counts as Vpn; one with another prefix
    // counts as Other.
    case QNetworkInterface::Virtual:
        return interface.name().startsWith(QLatin1String("tun")) || interface.name().startsWith(QLatin1String("wg")) ? ConnectionKind::Vpn
                                                                                                                    : ConnectionKind::Other;
    default: return ConnectionKind::Other;
    }
}

qint64 nowMs() {
    return Clock::instance().nowUtc().millisecondsSinceEpoch();
}

} // namespace

SystemConnectivity::SystemConnectivity(QObject* parent) : Connectivity(parent) {}

SystemConnectivity::SystemConnectivity(BackendAsk askBackend, KindsReader kinds, QObject* parent)
    : Connectivity(parent), m_askBackend(std::move(askBackend)), m_kinds(std::move(kinds)) {}

// Lists each kind once, in the order the interfaces come, so two Wifi adapters give one entry.
// None appears only by itself, which checkConnectivity relies on when it compares with [None].
QList<ConnectionKind> SystemConnectivity::currentKinds() {
    QList<ConnectionKind> kinds;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack) || interface.addressEntries().isEmpty()) {
            continue;
        }
        const ConnectionKind kind = kindOf(interface);
        if (!kinds.contains(kind)) {
            kinds << kind;
        }
    }
    if (kinds.isEmpty()) {
        kinds << ConnectionKind::None;
    }
    return kinds;
}

QCoro::Task<QList<ConnectionKind>> SystemConnectivity::checkConnectivity() {
    const QList<ConnectionKind> kinds = m_kinds();
    if (kinds != QList<ConnectionKind>{ConnectionKind::None} || !m_askBackend) {
        co_return kinds;
    }
    // The copy lives in the coroutine, so the callable stays alive across the wait even if this
    // object goes away; no member is used after it.
    const BackendAsk ask = m_askBackend;
    const bool answered = co_await ask();
    co_return answered ? QList<ConnectionKind>{ConnectionKind::Other} : kinds;
}

void SystemConnectivity::connectNotify(const QMetaMethod& signal) {
    // The first listener starts the one timer, and m_polling is not cleared when listeners leave.
    // The kinds are read before the timer starts, so the first poll reports only what changed
    // since then.
    if (signal == QMetaMethod::fromSignal(&Connectivity::connectivityChanged) && !m_polling) {
        m_polling = true;
        m_last = m_kinds();
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &SystemConnectivity::poll);
        timer->start(pollIntervalMs);
    }
}

void SystemConnectivity::poll() {
    const QList<ConnectionKind> kinds = m_kinds();
    // The comparison includes order, and the backend is not asked here.
    if (kinds != m_last) {
        m_last = kinds;
        emit connectivityChanged(kinds);
    }
}

QCoro::Task<QList<ConnectionKind>> FakeConnectivity::checkConnectivity() {
    ++m_checks;
    // Stalling is looked at before failing, so it wins when both are set; the call is counted
    // either way.
    if (m_stalled) {
        Completion<QList<ConnectionKind>> never;
        co_return co_await never;
    }
    if (m_failing) {
        throw std::runtime_error("The connectivity check failed");
    }
    // A copy: GCC 12 moves from a member named in co_return, which would empty the held kinds.
    const QList<ConnectionKind> kinds = m_kinds;
    co_return kinds;
}

void FakeConnectivity::setKinds(QList<ConnectionKind> kinds) {
    // Setting the same kinds again sends no signal.
    if (kinds != m_kinds) {
        m_kinds = std::move(kinds);
        emit connectivityChanged(m_kinds);
    }
}

// Only a pointer is kept, so `connectivity` must outlive the probe.
NetworkRouteProbe::NetworkRouteProbe(Connectivity& connectivity) : m_connectivity(&connectivity) {}

QCoro::Task<bool> NetworkRouteProbe::hasNetworkRoute(bool force) {
    if (!force && m_checkedAtMs && nowMs() - *m_checkedAtMs < reuseMs) {
        co_return m_answer;
    }
    // The age counts from the question, not the answer: a check that took 1.5 s is reused for only
    // 0.5 s more.
    const qint64 askedAt = nowMs();
    try {
        const QList<ConnectionKind> kinds =
            co_await withTimeout(m_connectivity->checkConnectivity(), checkLimit, QStringLiteral("The connectivity check"));
        // Written only after a check succeeds, so a failure or timeout leaves the earlier answer
        // and its time as they were.
        m_answer = std::any_of(kinds.begin(), kinds.end(), [](ConnectionKind kind) { return kind != ConnectionKind::None; });
        m_checkedAtMs = askedAt;
        co_return m_answer;
    } catch (const std::exception&) {
        // A check that cannot answer says nothing about the network: try the call.
    }
    co_return true;
}

} // namespace corvane
