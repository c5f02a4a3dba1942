#pragma once

// The console's accounting panel: a chosen period's income, VAT and payment flags from live
// records, the accountant's PDF and workbook of that report, and the operator's expenses and
// reserve pots beside them.

#include "features/admin/domain/admin_accounting_report.h"

#include <QDate>
#include <QFrame>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace corvane {
class ProviderContainer;
class ProgressRing;
} // namespace corvane

namespace corvane::admin {

class AdminBusinessRecordsPanel;

// What the panel shows and does, without a window: the period, the last report, the busy flags
// and the last failure. Every step after an await changes the state only while the controller
// lives (the panel owns it).
class AccountingPanelController : public QObject {
    Q_OBJECT

public:
    using Loader = std::function<QCoro::Task<AdminAccountingReport>(QString from, QString to)>;
    using Exporter = std::function<QCoro::Task<QByteArray>(AdminAccountingReport report)>;

    explicit AccountingPanelController(Loader loader, QObject* parent = nullptr);

    // 1 January of this year and today, read from the clock when first asked for.
    QDate from();
    QDate to();
    // "dd MMM yyyy to dd MMM yyyy".
    QString periodText();
    const std::optional<AdminAccountingReport>& report() const { return m_report; }
    bool loading() const { return m_loading; }
    bool exporting() const { return m_exporting; }
    bool busy() const { return m_loading || m_exporting; }
    const std::optional<QString>& message() const { return m_message; }

    // A new period: the report and the message go.
    void setPeriod(const QDate& from, const QDate& to);
    // The records changed: the report goes, the message stays.
    void dropReport();
    QCoro::Task<void> load();
    // The workbook through the save dialog, else the PDF to the preview.
    QCoro::Task<void> exportReport(bool workbook);
    // For a test that makes an export fail.
    void setExporters(Exporter pdf, Exporter workbook);

    // "Payment flags: n red / n amber. Export the payment actions sheet for details."
    static QString paymentFlagsText(const AdminAccountingReport& report);
    // The other-currency warning, none at 0.
    static std::optional<QString> nonGbpText(const AdminAccountingReport& report);
    // "Corvane-Accountant-<from>-to-<to>" as the report carries its days.
    static QString fileNameBase(const AdminAccountingReport& report);

signals:
    void changed();

private:
    void ensurePeriod();

    Loader m_loader;
    Exporter m_pdf;
    Exporter m_workbook;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    std::optional<AdminAccountingReport> m_report;
    bool m_loading = false;
    bool m_exporting = false;
    std::optional<QString> m_message;
};

class AdminAccountingPanel : public QFrame {
    Q_OBJECT

public:
    // The loader defaults to the backend's report through the container's client.
    explicit AdminAccountingPanel(ProviderContainer& container, QWidget* parent = nullptr,
                                  AccountingPanelController::Loader loader = {});

    AccountingPanelController* controller() const { return m_controller; }
    QPushButton* periodButton() const { return m_period; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* pdfButton() const { return m_pdf; }
    QPushButton* excelButton() const { return m_excel; }
    AdminBusinessRecordsPanel* recordsPanel() const { return m_records; }
    QLabel* messageLabel() const { return m_message; }
    QLabel* hintLabel() const { return m_hint; }
    QLabel* registrationLabel() const { return m_registration; }
    QLabel* flagsLabel() const { return m_flags; }
    QLabel* nonGbpLabel() const { return m_nonGbp; }
    // The figure tiles shown now, each "label\namount".
    QStringList tileTexts() const;

    QCoro::Task<void> chooseDates();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    ProviderContainer& m_container;
    AccountingPanelController* m_controller = nullptr;
    QPushButton* m_period = nullptr;
    QPushButton* m_load = nullptr;
    ProgressRing* m_ring = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_excel = nullptr;
    AdminBusinessRecordsPanel* m_records = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_figures = nullptr;
    QLabel* m_registration = nullptr;
    QWidget* m_tiles = nullptr;
    QLabel* m_flags = nullptr;
    QLabel* m_nonGbp = nullptr;
    QLabel* m_hint = nullptr;
    bool m_choosing = false;
};

} // namespace corvane::admin
