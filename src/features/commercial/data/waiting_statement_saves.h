#pragma once

// Statement saves that found no backend. The page's draft already keeps the edits on the device;
// a project marked here has a draft that still has to be sent, which the background pass does
// once the backend answers again. Each is sent under the revision it was read at, so it lands
// once: a second send, or a row changed elsewhere meanwhile, is refused as a conflict.

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>

namespace corvane::commercial {

// Marks or unmarks the project's draft as waiting to be sent ("corvane.statementWaiting.v1." +
// project id in the app's preferences).
QCoro::Task<void> markStatementSaveWaiting(QString projectId);
QCoro::Task<void> clearStatementSaveWaiting(QString projectId);
QStringList waitingStatementSaveProjects();
bool isStatementSaveWaiting(const QString& projectId);

struct WaitingStatementsSent {
    int sent = 0;
    // Plain words for each draft the backend refused; that draft stays on the device and opens
    // as unsaved edits.
    QStringList refusals;
};

// Sends every waiting draft; stops at the first that does not reach the backend (it stays
// waiting). A sent draft leaves the device unless it was edited meanwhile.
QCoro::Task<WaitingStatementsSent> sendWaitingStatementSaves();

// Told when a waiting draft has been sent, so an open page takes the new revision.
class WaitingStatementEvents : public QObject {
    Q_OBJECT

public:
    static WaitingStatementEvents& instance();

signals:
    void sent(const QString& projectId, const QString& document, const QString& revision);
    // A project's draft was marked as waiting, or is waiting no more.
    void waitingChanged();
};

} // namespace corvane::commercial
