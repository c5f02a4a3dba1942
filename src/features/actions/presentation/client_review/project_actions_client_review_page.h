#pragma once

#include "features/actions/presentation/client_review/client_review_controller.h"

#include "shared/widgets/focus_place.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QResizeEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace corvane::actions {

// The public page on which a client answers a project's RFIs, actions or meeting notes from a
// review link: loading, error or the review (header and tiles, who answers, one card per record,
// the submit button). Its state is the controller's; the page shows it and passes edits on.
class ProjectActionsClientReviewPage : public QWidget {
    Q_OBJECT

public:
    // `services` as the controller takes them; what is missing is filled with the real ones
    // (the process's backend client, file save, register, the question dialog).
    ProjectActionsClientReviewPage(ClientReviewLink link, ClientReviewServices services = {}, QWidget* parent = nullptr);

    ProjectActionsClientReviewController& controller() { return *m_controller; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Which of the widths the layout changes at the page is past (620, 720, 760, 860, 980).
    int widthStep() const;
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildResponderPanel();
    QWidget* buildRecordCard(const ProjectActionItem& record);
    void refreshSubmitButton();
    QCoro::Task<ClientSubmitPdfChoice> askPdfChoice();

    ProjectActionsClientReviewController* m_controller = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loadingView = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_errorView = nullptr;
    QWidget* m_reviewView = nullptr;
    QVBoxLayout* m_reviewLayout = nullptr;
    QPointer<QPushButton> m_submitButton;
    QPointer<QPushButton> m_pdfButton;
    bool m_built = false;
    int m_builtWidthStep = -1;
    // Where the keyboard was before the last rebuild, given back to the rebuilt cards.
    FocusPlace m_focusToRestore;
};

} // namespace corvane::actions
