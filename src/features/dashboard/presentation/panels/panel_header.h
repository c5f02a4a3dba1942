#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace corvane::dashboard {

// The title band at the top of a dashboard panel: the title over the subtitle (always shown),
// with a divider line along its bottom edge.
class PanelHeader : public QWidget {
    Q_OBJECT

public:
    PanelHeader(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyColours();

    QLabel* m_title;
    QLabel* m_subtitle;
};

} // namespace corvane::dashboard
