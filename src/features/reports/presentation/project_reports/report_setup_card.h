#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace corvane::reports {

// A card that starts one report producer: icon tile in the accent colour, title, description and
// a filled button with a plus icon that shows the busy label and is disabled while its producer
// runs (or has no action). One row from 760 px wide, else stacked.
class ReportSetupCard : public QFrame {
public:
    struct Content {
        QString objectName;
        QString glyph;
        QColor accent;
        QString title;
        QString description;
        QString buttonLabel;
        QString busyLabel;
    };

    explicit ReportSetupCard(Content content, QWidget* parent = nullptr);

    void setAction(std::function<void()> action);
    void setBusy(bool busy);
    QPushButton* button() const { return m_button; }

    static constexpr int kOneRowWidth = 760;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    Content m_content;
    std::function<void()> m_action;
    bool m_busy = false;
    QBoxLayout* m_layout = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace corvane::reports
