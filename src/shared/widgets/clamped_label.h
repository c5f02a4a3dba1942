#pragma once

#include <QLabel>
#include <QStringList>

namespace corvane {

// A word-wrapped plain label held to a number of lines: drawn from the top, and a text longer than
// its lines is cut at the end of its last line with an ellipsis. Its text stays whole (read by
// tests, tooltips and screen readers); only what is drawn is cut.
class ClampedLabel : public QLabel {
    Q_OBJECT

public:
    ClampedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

    int maxLines() const { return m_maxLines; }
    // The lines drawn at the present size, the last one cut when the text does not fit.
    QStringList shownLines() const;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width, int lineCount) const;
    int extraHeight() const;

    int m_maxLines;
};

} // namespace corvane
