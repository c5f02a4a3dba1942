#pragma once

#include <QList>
#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace corvane::commercial {

// The Financial Statement page's top-bar commands, in their order. Each is an outlined button
// with an icon and a tooltip shown after 550 ms; the save button is filled.
struct CommercialPageCommands {
    QPushButton* projectOverview = nullptr;
    QPushButton* backToCvr = nullptr;
    QPushButton* excel = nullptr;
    QPushButton* importClientExcel = nullptr;
    QPushButton* commercialLinksSent = nullptr;
    QPushButton* liveReviewLink = nullptr;
    QPushButton* pdfReport = nullptr;
    QPushButton* save = nullptr;

    QList<QWidget*> all() const;
};

// What the commands do; an empty action leaves its button disabled (the workbook, review link
// and PDF commands until their features are built).
struct CommercialPageActions {
    std::function<void()> projectOverview;
    std::function<void()> backToCvr;
    std::function<void()> excel;
    std::function<void()> importClientExcel;
    std::function<void()> commercialLinksSent;
    std::function<void()> liveReviewLink;
    std::function<void()> pdfReport;
    std::function<void()> save;
};

CommercialPageCommands buildCommercialPageCommands(const CommercialPageActions& actions);

// The one "Project overview" button of the page whose project could not be loaded.
QPushButton* projectOverviewCommand(std::function<void()> action);

// "Saving" while a save runs, else "Saved" with a tick while in sync, else "Save" with a disk;
// its tooltip says which. Always enabled: a press during a save does nothing.
void showSaveState(QPushButton* save, bool saving, bool inSync);

} // namespace corvane::commercial
