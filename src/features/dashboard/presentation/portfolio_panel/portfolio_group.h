#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace corvane::dashboard {

// The header background of every group of the Projects panel: the colour at 7.5 % over a pale
// grey-white.
QColor stageHeaderSurface(const QColor& colour);

// One collapsible group of the Projects panel: a header (icon tile, title, subtitle) that opens
// and closes it on a tap, and a body whose rows are made the first time it opens, so closed
// groups of a large portfolio cost almost nothing. Named "portfolioGroup".
class PortfolioGroup : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        QString glyph;
        QColor colour;
        QString title;
        QString subtitle;
        // Adds the rows to the body; called once, when the group first opens.
        std::function<void(QWidget* body, QVBoxLayout* rows)> buildRows;
        // Told of every open or close made by a tap.
        std::function<void(bool open)> onToggled;
    };

    PortfolioGroup(Fields fields, bool open, QWidget* parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    QString title() const;
    QString subtitle() const;
    QWidget* header() const { return m_header; }
    // Null until the group first opens.
    QWidget* body() const { return m_body; }

private:
    void toggle();

    Fields m_fields;
    bool m_open = false;
    QWidget* m_header = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_chevron = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

} // namespace corvane::dashboard
