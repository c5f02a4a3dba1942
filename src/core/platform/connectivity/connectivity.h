#pragma once

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane {

enum class ConnectionKind { None, Ethernet, Wifi, Mobile, Vpn, Other };

// The platform's view of the network: which kinds of connection are up, and a signal when that
// changes. A check may fail or stall; callers bound it (NetworkRouteProbe).
class Connectivity : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // The connections that are up; [None] when there is none.
    virtual QCoro::Task<QList<ConnectionKind>> checkConnectivity() = 0;

signals:
    void connectivityChanged(const QList<corvane::ConnectionKind>& kinds);
};

// The network interfaces of this machine: an interface that is up, running and not loopback is a
// connection. Changes are noticed by polling every few seconds while someone listens.
//
// Interfaces are not the whole story: a backend on this computer, or one reached through a relay
// on a machine without interfaces of its own, is there though none is up. When the interfaces say
// none, `askBackend` (when given) is asked, and a backend that answers counts as an Other
// connection.
class SystemConnectivity final : public Connectivity {
    Q_OBJECT

public:
    using KindsReader = std::function<QList<ConnectionKind>()>;
    using BackendAsk = std::function<QCoro::Task<bool>()>;

    explicit SystemConnectivity(QObject* parent = nullptr);
    // `kinds` in place of the interfaces (tests).
    SystemConnectivity(BackendAsk askBackend, KindsReader kinds = currentKinds, QObject* parent = nullptr);
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override;

    static QList<ConnectionKind> currentKinds();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void poll();

    BackendAsk m_askBackend;
    KindsReader m_kinds = currentKinds;
    QList<ConnectionKind> m_last;
    bool m_polling = false;
};

// A connectivity that answers what the test set: kinds, a failure, or no answer at all.
class FakeConnectivity final : public Connectivity {
    Q_OBJECT

public:
    using Connectivity::Connectivity;
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override;

    void setKinds(QList<ConnectionKind> kinds);
    void setFailing(bool failing) { m_failing = failing; }
    // While stalled a check never finishes.
    void setStalled(bool stalled) { m_stalled = stalled; }
    int checks() const { return m_checks; }

private:
    QList<ConnectionKind> m_kinds{ConnectionKind::Wifi};
    bool m_failing = false;
    bool m_stalled = false;
    int m_checks = 0;
};

// Whether a network route is there, as saves decide between writing now and queuing: the
// platform's answer within 3 s, reused for 2 s; when the check fails or stalls a route is assumed
// (and nothing is held), so a broken check never stops a save from being tried.
class NetworkRouteProbe {
public:
    explicit NetworkRouteProbe(Connectivity& connectivity);

    // `force` skips the held answer.
    QCoro::Task<bool> hasNetworkRoute(bool force = false);

private:
    Connectivity* m_connectivity;
    std::optional<qint64> m_checkedAtMs;
    bool m_answer = true;
};

} // namespace corvane
