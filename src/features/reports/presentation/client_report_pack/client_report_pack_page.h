#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/reports/domain/client_report_pack_content.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace corvane::reports {

// The public page of a client report pack: the pack's heading and one card a PDF with
// "Download", which opens the PDF's public address in the browser. Loads once when first shown;
// "Try again" after a failure loads again. Named "clientReportPackPage".
class ClientReportPackPage : public QWidget {
    Q_OBJECT

public:
    // Answers `client_report_pack_for_token` for a token.
    using PackLoader = std::function<QCoro::Task<Json>(QString token)>;

    explicit ClientReportPackPage(QString shareToken, QWidget* parent = nullptr);
    // `loader` replaces the backend call (the backend's process-wide client when empty).
    ClientReportPackPage(QString shareToken, PackLoader loader, QWidget* parent);

    enum class State { Loading, Loaded, Failed };
    State state() const { return m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startLoad();
    QCoro::Task<void> load(int generation);
    void rebuild();
    QWidget* buildLoaded();
    QWidget* buildFailure();
    void openFile(const QString& storagePath);

    QString m_token;
    PackLoader m_loader;
    State m_state = State::Loading;
    bool m_loadStarted = false;
    int m_generation = 0;
    std::optional<ClientReportPackContent> m_content;
    DateTime m_loadedAt;
    QString m_failure;
    QScrollArea* m_scroll;
};

// The backend's procedure for a token, through the process-wide client.
QCoro::Task<Json> loadClientReportPack(QString token);

} // namespace corvane::reports
