#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QPushButton;

namespace corvane::reports {

// One issued PDF in the log: its pills, title, issue line, what it superseded, file and
// fingerprint, and the button that reopens it. The button stands right of the details from
// kSideBySideWidth on, below them when narrower.
class PdfIssueLogRow : public QWidget {
public:
    static constexpr int kSideBySideWidth = 780;

    PdfIssueLogRow(const issued_documents::ReportExportLogEntry& entry, bool reprintRunning, bool isCurrent,
                   const std::optional<QString>& supersededLabel,
                   std::function<void(const issued_documents::ReportExportLogEntry&)> reprint,
                   QWidget* parent = nullptr);

    bool buttonBesideDetails() const { return m_besideDetails; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButton(bool besideDetails);
    // Keeps room for every wrapped line of pills at the row's width.
    void fitPills(int rowWidth);

    QGridLayout* m_layout = nullptr;
    QWidget* m_details = nullptr;
    QWidget* m_pillsHost = nullptr;
    QPushButton* m_button = nullptr;
    bool m_besideDetails = true;
};

} // namespace corvane::reports
