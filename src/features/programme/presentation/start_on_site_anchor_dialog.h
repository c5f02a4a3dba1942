#pragma once

// "Choose the Start on Site row": which summary or activity stands for the start on site, and
// its date.

#include "features/programme/presentation/planner_services.h"

#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QList>

class QPushButton;
class QScrollArea;

namespace corvane::programme {

// Accepted ("Use as Start on Site") the dialog holds the chosen row and date in answer().
class StartOnSiteAnchorDialog : public QDialog {
    Q_OBJECT

public:
    explicit StartOnSiteAnchorDialog(StartOnSiteAnchorRequest request, QWidget* parent = nullptr);

    StartOnSiteAnchorAnswer answer() const { return {m_chosenId, m_chosenDate}; }
    // Choosing a row keeps the chosen date.
    void choose(int itemId);
    // The date button: a picked date becomes the chosen one.
    QCoro::Task<void> pickDate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showChoice();

    StartOnSiteAnchorRequest m_request;
    int m_chosenId;
    QDate m_chosenDate;
    QPushButton* m_dateButton = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<QWidget*> m_entries; // in the order of the offered rows
    bool m_closed = false;
};

} // namespace corvane::programme
