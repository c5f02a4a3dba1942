#pragma once

#include <QWidget>

#include <functional>

namespace corvane::dashboard {

// The dashboard body when its base data failed to load: fixed texts (the error itself is not
// shown) and "Try again", which runs `onRetry`.
class DashboardError : public QWidget {
    Q_OBJECT

public:
    explicit DashboardError(std::function<void()> onRetry, QWidget* parent = nullptr);
};

} // namespace corvane::dashboard
