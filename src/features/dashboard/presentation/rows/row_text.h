#pragma once

// Text as the dashboard's rows draw it: wrapped to the width given, at most so many lines, the
// last one cut with an ellipsis.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace corvane::dashboard {

QFont rowFont(int pixelSize, int weight);
// A style sheet giving a label the colour.
QString rowColourStyle(const QColor& colour);

class RowText : public QWidget {
    Q_OBJECT

public:
    struct Style {
        int pixelSize = 13;
        int weight = QFont::Normal;
        // 0 for as many as the text needs.
        int maxLines = 1;
        QColor colour;
    };

    RowText(QString text, Style style, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QColor colour() const { return m_style.colour; }
    void setColour(const QColor& colour);
    int maxLines() const { return m_style.maxLines; }
    // The lines as drawn at the current width, the last cut with "…" when the text is longer.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;

    QString m_text;
    Style m_style;
};

} // namespace corvane::dashboard
