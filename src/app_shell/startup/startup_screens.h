#pragma once

#include <QWidget>

namespace corvane {

// The screen shown while the backend client starts: dark navy, a violet ring, "Opening Corvane...".
class StartupLoadingScreen : public QWidget {
    Q_OBJECT
public:
    explicit StartupLoadingScreen(QWidget* parent = nullptr);
};

// The setup screen: what went wrong at start-up, and that the application needs a restart.
class StartupErrorScreen : public QWidget {
    Q_OBJECT
public:
    explicit StartupErrorScreen(const QString& errorText, QWidget* parent = nullptr);
};

} // namespace corvane
