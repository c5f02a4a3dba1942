#pragma once

// A text wrapped at word boundaries and cut after `maxLines` lines with an ellipsis.

#include <QColor>
#include <QString>
#include <QWidget>

namespace corvane::delay_logs {

class ClampedText : public QWidget {
    Q_OBJECT

public:
    ClampedText(const QString& text, int maxLines, int pixelSize, bool bold, QColor colour, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // The lines as drawn at the present width, the last one cut when the text does not fit.
    QStringList shownLines() const { return linesFor(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;

    QString m_text;
    int m_maxLines;
    QColor m_colour;
};

} // namespace corvane::delay_logs
