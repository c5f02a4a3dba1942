#pragma once

#include "core/json/json.h"

#include <QFrame>
#include <QList>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace corvane::actions {

// "Client response evidence": the RFI's evidence files, one row each with "Open" and "Remove
// evidence", and the upload button, which reads "Uploading" and stays disabled while files go up.
// It keeps no list of its own: the editor hands the entries in again after every change. Named
// "rfiEvidencePanel"; rows are "rfiEvidenceRow".
class RfiEvidenceFilesPanel : public QFrame {
    Q_OBJECT

public:
    RfiEvidenceFilesPanel(std::function<void()> onUpload, std::function<void(const Json&)> onOpen,
                          std::function<void(const Json&)> onRemove, QWidget* parent = nullptr);

    void show(const QList<Json>& files, bool uploading);
    QPushButton* uploadButton() const { return m_upload; }

private:
    std::function<void(const Json&)> m_onOpen;
    std::function<void(const Json&)> m_onRemove;
    QPushButton* m_upload = nullptr;
    QWidget* m_ring = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

} // namespace corvane::actions
