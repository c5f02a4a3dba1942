#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace corvane::dashboard {

// The warning above the dashboard's panels when the projects loaded but the commercial or the
// project-control totals did not. The page builds it only with at least one flag set.
class DashboardSupplementaryDataBanner : public QWidget {
    Q_OBJECT

public:
    DashboardSupplementaryDataBanner(bool commercialFailed, bool projectControlsFailed, std::function<void()> onRetry,
                                     QWidget* parent = nullptr);

    static constexpr int kButtonBesideWidth = 620;

    // "Projects are available, but " + the failed parts joined by " and " + " could not be refreshed. ...".
    static QString message(bool commercialFailed, bool projectControlsFailed);

    bool isButtonBeside() const { return m_buttonBeside; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void arrange(bool buttonBeside);

    QBoxLayout* m_row;
    QWidget* m_warning;
    QLabel* m_text;
    QPushButton* m_retry;
    bool m_buttonBeside = true;
};

} // namespace corvane::dashboard
