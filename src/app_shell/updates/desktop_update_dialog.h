#pragma once

#include "core/json/json.h"
#include "core/updates/app_update_service.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace corvane {

class ProgressRing;

// "Corvane Updates": checks the feed when opened and on "Check again", and offers the newer
// release's download in the browser. Its update service lives as long as the dialog is open.
class DesktopUpdateDialog : public QDialog {
    Q_OBJECT

public:
    struct Sources {
        // The host's "appInfo" answer ({"version": "1.2.3+4", "build": "4"}). None: there is no
        // host to ask, so the installed version is unavailable.
        std::function<QCoro::Task<Json>()> appInfo;
        std::function<std::unique_ptr<AppUpdateService>()> makeService;
    };

    explicit DesktopUpdateDialog(QWidget* parent = nullptr);
    DesktopUpdateDialog(Sources sources, QWidget* parent);
    ~DesktopUpdateDialog() override;

    bool isChecking() const { return m_checking; }

    static QString checkFailedText();

protected:
    void done(int result) override;

private:
    QCoro::Task<void> runCheck();
    void checkAgain();
    void render();
    void closeService();

    Sources m_sources;
    std::shared_ptr<AppUpdateService> m_service;
    std::optional<InstalledAppVersion> m_installed;
    std::optional<UpdateCheck> m_result;
    bool m_checking = true;
    bool m_open = true;
    QString m_error;

    QLabel* m_installedLine;
    ProgressRing* m_spinner;
    QLabel* m_checkingLine;
    QLabel* m_errorLine;
    QLabel* m_headline;
    QLabel* m_latestLine;
    QLabel* m_notes;
    QLabel* m_checkedLine;
    QPushButton* m_checkAgain;
    QPushButton* m_download;
};

} // namespace corvane
