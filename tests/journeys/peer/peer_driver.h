#pragma once

#include "journeys/support/peer_protocol.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class QWidget;

namespace corvane::testing {

class RecordingUrlLauncher;

// Carries out one command line at a time on the peer's windows and writes its reply line.
class PeerDriver : public QObject {
    Q_OBJECT

public:
    explicit PeerDriver(QWidget* mainWindow);
    void run(const QByteArray& line);

private:
    QStringList carryOut(const QStringList& command);
    QList<QWidget*> shownWindows() const;
    QWidget* find(const QString& target) const;

    QPointer<QWidget> m_main;
    std::shared_ptr<RecordingUrlLauncher> m_launcher;
};

} // namespace corvane::testing
