#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace corvane::commercial {

class CommercialClientReviewController;

// The public page on which a client answers the financial statement of a review link without
// signing in: the header with the headline figures and "Download PDF", the notices, the
// reviewer's name and signature, the allowances and change control registers as line cards and
// "Submit review". Loads the link when first shown. Named "commercialClientReviewPage".
class CommercialClientReviewPage : public QWidget {
    Q_OBJECT

public:
    CommercialClientReviewPage(QString projectId, std::optional<QString> token,
                               std::optional<QString> financialStatementId, QWidget* parent = nullptr);
    ~CommercialClientReviewPage() override;

    CommercialClientReviewController* controller() const { return m_controller; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentWidth() const;
    bool isNarrow() const { return contentWidth() < 720; }
    void rebuild();
    void refresh();
    QWidget* buildHeader(bool narrow);
    QWidget* buildReviewerPanel(bool narrow);
    void startDownload();

    QString m_token;
    CommercialClientReviewController* m_controller;
    QScrollArea* m_scroll;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    bool m_builtNarrow = false;
    bool m_builtLoaded = false;
    bool m_wasSubmitting = false;
    bool m_loadStarted = false;
    bool m_submitHadFocus = false;
    // Parts of the loaded page that follow the controller without a rebuild.
    QList<QLabel*> m_tileValues;
    QWidget* m_errorNotice = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_submittedNotice = nullptr;
    QPushButton* m_submit = nullptr;
    QPushButton* m_download = nullptr;
};

} // namespace corvane::commercial
