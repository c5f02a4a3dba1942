/*
 * Drives a second application process over its standard input and output. The constructor gives
 * the process its own home and launch channel, and the public commands go through send(), which
 * writes one line and lets readReply() look for the next marked line. Replies are matched to
 * commands by order alone, so one command is in flight at a time. quit() and kill() read what
 * output is left before they drop the process, so late contrast findings still fail the test.
 */
#include "journeys/support/second_corvane.h"

#include "journeys/support/peer_protocol.h"

#include "core/config/app_config.h"
#include "support/contrast_walk.h"
#include "support/wait_for.h"

#include <QProcessEnvironment>
#include <QUuid>

#include <gtest/gtest.h>

namespace corvane::testing {

// m_ownHome must stay declared before m_homePath, since its path is read in this initializer. The
// temporary folder goes with this object; a `home` passed in is left in place for the next start.
SecondCorvane::SecondCorvane(const QStringList& arguments, const QString& home)
    : m_homePath(home.isEmpty() ? m_ownHome.path() : home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_homePath);
    // The XDG folders are set along with HOME because inherited values would take precedence over
    // it and lead the peer to this user's own files.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_homePath + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_homePath + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_homePath + QStringLiteral("/.cache"));
    // Its own launch channel: a link given to it must not go to this process's window.
    environment.insert(QStringLiteral("CORVANE_LAUNCH_CHANNEL"),
                       QStringLiteral("corvane-journey-peer-") + QUuid::createUuid().toString(QUuid::Id128).left(12));
    // The config is copied at the start: a later setAppConfig() in this process does not reach the
    // peer.
    environment.insert(QStringLiteral("CORVANE_JOURNEY_SUPABASE_URL"), appConfig().supabaseUrl);
    environment.insert(QStringLiteral("CORVANE_JOURNEY_ANON_KEY"), appConfig().supabaseAnonKey);
    environment.insert(QStringLiteral("CORVANE_JOURNEY_WEB_ORIGIN"), appConfig().webOrigin);
    environment.insert(QStringLiteral("CORVANE_JOURNEY_OPERATOR_EMAIL"), appConfig().operatorEmail);
    // Its windows are walked for contrast as this program's are, what it finds failing this test.
    environment.insert(QStringLiteral("CORVANE_CONTRAST_WALK"),
                       contrastWalkInstalled() ? QStringLiteral("1") : QStringLiteral("0"));
    // Null when no test is running, in which case the peer gets no test name from here.
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        environment.insert(QStringLiteral("CORVANE_CONTRAST_WALK_TEST"),
                           QStringLiteral("%1-%2").arg(QString::fromLatin1(test->test_suite_name()),
                                                       QString::fromLatin1(test->name())));
    }
    // A platform chosen from outside stands; otherwise the windows need no display.
    if (environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    // Kept for handOver(): the launch channel is random, so an environment built anew would not
    // lead to this window.
    m_environment = environment;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment);
    m_process->setWorkingDirectory(m_homePath);
    m_process->start(QStringLiteral(CORVANE_JOURNEY_PEER_PROGRAM), arguments);
    m_process->waitForStarted(10000);
    // Its first line says the window stands (or that it handed the link over and ended).
    send({QStringLiteral("title")}, 60000);
}

SecondCorvane::~SecondCorvane() {
    quit();
}

bool SecondCorvane::handOver(const QString& link) {
    QProcess again;
    again.setProcessEnvironment(m_environment);
    again.setWorkingDirectory(m_homePath);
    again.start(QStringLiteral(CORVANE_JOURNEY_PEER_PROGRAM), {link});
    // No commands follow for this start, so its input ends at once.
    again.closeWriteChannel();
    // This window answers on its own thread; the wait lets this process's events run meanwhile.
    const bool ended = testing::waitFor([&] { return again.state() == QProcess::NotRunning; }, 30000);
    if (!ended) {
        again.kill();
        again.waitForFinished(5000);
        return false;
    }
    // The exit code alone would not tell a handover from a start that ended for another reason, so
    // the printed word is required as well.
    return again.exitCode() == 0 && again.readAllStandardOutput().contains("handed-over");
}

// Looks at the process state only. A process that failed to start is not running, and send() then
// returns at once.
bool SecondCorvane::running() const {
    return m_process && m_process->state() == QProcess::Running;
}

// Takes whole lines only; a partial line stays buffered until the next call. It stops at the first
// reply, leaves later lines unread, and does not touch `reply` when it returns false.
bool SecondCorvane::readReply(QStringList& reply) {
    while (m_process->canReadLine()) {
        const QByteArray line = m_process->readLine();
        if (line.startsWith(peer::kReplyMark)) {
            reply = peer::decodeLine(line.mid(peer::kReplyMark.size()));
            return true;
        }
        if (line.startsWith(peer::kUnreadableMark)) {
            const QStringList finding = peer::decodeLine(line.mid(peer::kUnreadableMark.size()));
            ADD_FAILURE() << "in the second Corvane: " << finding.value(0).toStdString() << " (its window: "
                          << finding.value(1).toStdString() << ")";
        }
        // Lines the application itself may print are passed over.
    }
    return false;
}

// Returns an empty list when the process is not running, when it ends without a reply, or when the
// time runs out. Callers read value(0), which is "" for an empty list, so each of these cases
// counts as not "ok".
QStringList SecondCorvane::send(const QStringList& command, int limitMs) {
    if (!running()) {
        return {};
    }
    m_process->write(peer::encodeLine(command));
    QStringList reply;
    // readReply() is asked before running(), so a reply written just before the process ended is
    // still taken. The call is qualified because the member waitFor() hides the namespace's
    // function.
    testing::waitFor([&] { return readReply(reply) || !running(); }, limitMs);
    return reply;
}

bool SecondCorvane::waitFor(const QString& target, int limitMs) {
    // The peer gets `limitMs` and this side waits 10 seconds longer, so the peer can report its
    // own timeout before send() gives up. With the default, that is 20 seconds there and 30 here.
    return send({QStringLiteral("wait"), target, QString::number(limitMs)}, limitMs + 10000).value(0) == QLatin1String("ok");
}

bool SecondCorvane::waitGone(const QString& target, int limitMs) {
    return send({QStringLiteral("gone"), target, QString::number(limitMs)}, limitMs + 10000).value(0) == QLatin1String("ok");
}

bool SecondCorvane::click(const QString& target) {
    return send({QStringLiteral("click"), target}).value(0) == QLatin1String("ok");
}

bool SecondCorvane::type(const QString& target, const QString& text) {
    return send({QStringLiteral("type"), target, text}).value(0) == QLatin1String("ok");
}

bool SecondCorvane::choose(const QString& target, const QString& itemText) {
    return send({QStringLiteral("choose"), target, itemText}).value(0) == QLatin1String("ok");
}

bool SecondCorvane::check(const QString& target, bool checked) {
    return send({QStringLiteral("check"), target, checked ? QStringLiteral("1") : QStringLiteral("0")}).value(0) ==
           QLatin1String("ok");
}

bool SecondCorvane::trigger(const QString& actionText) {
    return send({QStringLiteral("trigger"), actionText}).value(0) == QLatin1String("ok");
}

bool SecondCorvane::answerFileDialogsWith(const QString& path) {
    return send({QStringLiteral("files"), path}).value(0) == QLatin1String("ok");
}

bool SecondCorvane::press(const QString& keys) {
    return send({QStringLiteral("key"), keys}).value(0) == QLatin1String("ok");
}

bool SecondCorvane::answerSaveDialogWith(const QString& path) {
    return send({QStringLiteral("saveto"), path}).value(0) == QLatin1String("ok");
}

// A widget with empty text and a missing widget both give "".
QString SecondCorvane::text(const QString& target) {
    const QStringList reply = send({QStringLiteral("text"), target});
    return reply.value(0) == QLatin1String("ok") ? reply.value(1) : QString();
}

QStringList SecondCorvane::shownTexts() {
    QStringList reply = send({QStringLiteral("texts")});
    if (reply.value(0) != QLatin1String("ok")) {
        return {};
    }
    // The leading "ok" is dropped, so the list holds texts only.
    reply.removeFirst();
    return reply;
}

QStringList SecondCorvane::openedAddresses() {
    QStringList reply = send({QStringLiteral("opened")});
    if (reply.value(0) != QLatin1String("ok")) {
        return {};
    }
    reply.removeFirst();
    return reply;
}

QString SecondCorvane::windowTitle() {
    const QStringList reply = send({QStringLiteral("title")});
    return reply.value(0) == QLatin1String("ok") ? reply.value(1) : QString();
}

bool SecondCorvane::showSampleText(const QString& text, const QString& ink, const QString& ground) {
    return send({QStringLiteral("sample"), text, ink, ground}).value(0) == QLatin1String("ok");
}

QString SecondCorvane::screenshot(const QString& name) {
    const QStringList reply = send({QStringLiteral("shot"), name});
    return reply.value(0) == QLatin1String("ok") ? reply.value(1) : QString();
}

// Adds to m_errors on each call. quit() and kill() call it before they drop the process, so the
// log can still be read afterwards.
QString SecondCorvane::log() {
    if (m_process) {
        m_errors += m_process->readAllStandardError();
    }
    return QString::fromUtf8(m_errors);
}

// A second call finds no process and returns -1, so the destructor may run after an explicit
// quit() or kill().
int SecondCorvane::quit() {
    if (!m_process) {
        return -1;
    }
    if (running()) {
        m_process->write(peer::encodeLine({QStringLiteral("quit")}));
        // The channel closes only after the pending "quit" line has been written.
        m_process->closeWriteChannel();
        if (!testing::waitFor([&] { return !running(); }, 15000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    // What its walk found in the windows it closed on the way out, after its last reply.
    QStringList unused;
    // readReply() returns at each reply, so it is repeated until no whole line is left.
    while (readReply(unused)) {
    }
    log();
    // A process that crashed or was killed has no exit code of its own to report, hence -1.
    const int code = m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
    m_process.reset();
    return code;
}

// Sends no "quit", so the peer cannot run its normal way out. Output it had already written is
// still read, findings included.
void SecondCorvane::kill() {
    if (!m_process) {
        return;
    }
    m_process->kill();
    m_process->waitForFinished(5000);
    QStringList unused;
    while (readReply(unused)) {
    }
    log();
    m_process.reset();
}

} // namespace corvane::testing
