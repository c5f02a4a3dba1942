/*
 * Runs an update check as a coroutine and shows its progress and outcome in one dialog. The
 * members for installed version, result, error and the checking flag are the whole state;
 * runCheck() changes them and render() derives every label and button from them, so a change shows
 * only after a render. Closing or deleting the dialog clears the open flag and closes the service,
 * and a check still waiting then stops at its next look at that flag.
 */
#include "app_shell/updates/desktop_update_dialog.h"

#include "core/async/tasks.h"
#include "core/platform/url_launch/url_launcher.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane {
namespace {

// The co_return is never reached, but it makes this a coroutine: the exception is kept in the task
// and comes out at the co_await in runCheck(), which reports it as a failed check.
QCoro::Task<Json> noHost() {
    throw UpdateCheckError(QStringLiteral("Installed version unavailable"));
    co_return Json();
}

QString versionLine(const QString& prefix, const InstalledAppVersion& version) {
    return prefix + versionBuildText(version);
}

QLabel* wrappedLabel(const QString& style, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

} // namespace

DesktopUpdateDialog::DesktopUpdateDialog(QWidget* parent) : DesktopUpdateDialog(Sources{}, parent) {}

DesktopUpdateDialog::DesktopUpdateDialog(Sources sources, QWidget* parent) : QDialog(parent), m_sources(std::move(sources)) {
    if (!m_sources.appInfo) {
        m_sources.appInfo = noHost;
    }
    if (!m_sources.makeService) {
        m_sources.makeService = [] { return std::make_unique<AppUpdateService>(); };
    }
    m_service = m_sources.makeService();

    setWindowTitle(QStringLiteral("Corvane Updates"));
    setMinimumWidth(420);
    setStyleSheet(QStringLiteral("QDialog { background: #20202A; } QLabel { color: #E5E7EB; font-size: 14px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Corvane Updates"), this);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 22px; font-weight: 900;"));
    layout->addWidget(title);
    layout->addWidget(new CorvaneLogo(160, false, this));
    m_installedLine = wrappedLabel({}, this);
    layout->addWidget(m_installedLine);

    auto* checkingRow = new QHBoxLayout;
    m_spinner = new ProgressRing(QColor(0x6C, 0x63, 0xFF), this);
    m_spinner->setFixedSize(20, 20);
    m_checkingLine = new QLabel(QStringLiteral("Checking for updates\u2026"), this);
    checkingRow->addWidget(m_spinner);
    checkingRow->addWidget(m_checkingLine, 1);
    layout->addLayout(checkingRow);

    m_errorLine = wrappedLabel(QStringLiteral("color: #FCA5A5;"), this);
    m_headline = wrappedLabel(QStringLiteral("color: white; font-size: 16px; font-weight: 800;"), this);
    m_latestLine = wrappedLabel({}, this);
    m_notes = wrappedLabel({}, this);
    m_checkedLine = wrappedLabel(QStringLiteral("color: #9CA3AF; font-size: 12px;"), this);
    for (QLabel* label : {m_errorLine, m_headline, m_latestLine, m_notes, m_checkedLine}) {
        layout->addWidget(label);
    }

    auto* actions = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    m_checkAgain = new QPushButton(QStringLiteral("Check again"), this);
    m_download = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Download update"), this);
    actions->addStretch(1);
    actions->addWidget(close);
    actions->addWidget(m_checkAgain);
    actions->addWidget(m_download);
    layout->addLayout(actions);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_checkAgain, &QPushButton::clicked, this, &DesktopUpdateDialog::checkAgain);
    connect(m_download, &QPushButton::clicked, this, [this] {
        // The button is visible only with an update on offer, but the result is optional at both
        // levels, so both are tested before use.
        if (m_result && m_result->release) {
            fireAndForget(openExternalUrl(m_result->release->downloadUrl.toString()));
        }
    });

    render();
    // Must come last: the task runs at once up to its first suspension and renders, so the widgets
    // have to exist. It is called directly because checkAgain() would refuse while m_checking has
    // its initial true.
    fireAndForget(runCheck());
}

// Covers deletion without done(). After done() the service is already gone and closeService() does
// nothing.
DesktopUpdateDialog::~DesktopUpdateDialog() {
    m_open = false;
    closeService();
}

QString DesktopUpdateDialog::checkFailedText() {
    return QStringLiteral("We couldn\u2019t check for updates. Check your connection and try again.");
}

// Close, Escape and the window's close button all end here through reject(). Nothing sets m_open
// back to true, so one dialog object serves one opening.
void DesktopUpdateDialog::done(int result) {
    m_open = false;
    closeService();
    QDialog::done(result);
}

void DesktopUpdateDialog::closeService() {
    if (m_service) {
        // This drops only the dialog's share; a running check holds its own, so the service object
        // outlives the reset until that check ends.
        m_service->close();
        m_service.reset();
    }
}

void DesktopUpdateDialog::checkAgain() {
    // Keeps to one check at a time, as two would overwrite each other's result and checking flag.
    if (!m_checking && m_open) {
        fireAndForget(runCheck());
    }
}

QCoro::Task<void> DesktopUpdateDialog::runCheck() {
    // The dialog may close or be deleted while a step runs: every step after an await looks again.
    const QPointer<DesktopUpdateDialog> self(this);
    const std::shared_ptr<AppUpdateService> service = m_service;
    const auto stillOpen = [self] { return self && self->m_open; };
    if (!stillOpen() || !service) {
        co_return;
    }
    m_checking = true;
    // The earlier m_result stays. If this check fails, render() hides it behind the error.
    m_error.clear();
    render();
    bool failed = false;
    try {
        // The host is asked until it has answered once. After a failure m_installed is still
        // empty, so "Check again" asks anew; after a success it goes straight to the feed.
        if (!m_installed) {
            // A local copy keeps the callable, and anything it captured, alive across the await
            // even if the dialog and its m_sources are deleted.
            const std::function<QCoro::Task<Json>()> appInfo = m_sources.appInfo;
            const Json answer = co_await appInfo();
            if (!stillOpen()) {
                co_return;
            }
            m_installed = InstalledAppVersion::fromHostAnswer(answer);
            render();
        }
        // Copied for the same reason: the member may be gone while the service works.
        const InstalledAppVersion installed = *m_installed;
        UpdateCheck check = co_await service->check(installed, QStringLiteral("windows"));
        if (!stillOpen()) {
            co_return;
        }
        m_result = std::move(check);
    } catch (...) {
        // Only a local flag is set here, since the exception may arrive after the dialog has gone;
        // members are touched only after the next test.
        failed = true;
    }
    if (!stillOpen()) {
        co_return;
    }
    if (failed) {
        m_error = checkFailedText();
    }
    m_checking = false;
    render();
}

void DesktopUpdateDialog::render() {
    m_installedLine->setVisible(m_installed.has_value());
    if (m_installed) {
        m_installedLine->setText(versionLine(QStringLiteral("Installed: "), *m_installed));
    }
    m_spinner->setVisible(m_checking);
    m_checkingLine->setVisible(m_checking);
    m_errorLine->setVisible(!m_checking && !m_error.isEmpty());
    m_errorLine->setText(m_error);

    // An error outranks a result. After a good check and then a failed one, m_result has a value
    // but m_error is not empty, so only the error line shows, not the old headline.
    const bool showResult = !m_checking && m_error.isEmpty() && m_result.has_value();
    const bool available = showResult && m_result->updateAvailable();
    m_headline->setVisible(showResult);
    m_latestLine->setVisible(showResult && m_result->release.has_value());
    m_notes->setVisible(available);
    m_checkedLine->setVisible(showResult);
    if (showResult) {
        // Without a release and with no update reported, the headline says nothing is published
        // and the "Latest" line stays hidden, yet the time of the check still shows.
        m_headline->setText(available                     ? QStringLiteral("A new Corvane update is ready")
                            : !m_result->release.has_value() ? QStringLiteral("No desktop release is published for this channel yet")
                                                             : QStringLiteral("You\u2019re using the latest available version"));
        if (m_result->release) {
            m_latestLine->setText(versionLine(QStringLiteral("Latest: "), m_result->release->version));
            // Set for a release that is not newer too, but visible only when an update is
            // available.
            m_notes->setText(m_result->release->notes);
        }
        m_checkedLine->setText(QStringLiteral("Checked ") + m_result->checkedAt.toLocal().toQDateTime().toString(QStringLiteral("HH:mm")));
    }
    m_checkAgain->setVisible(!m_checking);
    m_download->setVisible(available);
}

} // namespace corvane
