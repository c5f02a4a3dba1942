#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace corvane::dashboard {

// The dashboard body when its base data failed to load: fixed texts (the error itself is not
// shown) and "Try again", which runs `onRetry`.
class DashboardError : public QWidget {
    Q_OBJECT

public:
    explicit DashboardError(std::function<void()> onRetry, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void applyColours();

    QLabel* m_title;
    QLabel* m_message;
};

} // namespace corvane::dashboard
