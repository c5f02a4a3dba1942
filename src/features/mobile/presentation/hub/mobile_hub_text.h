#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace corvane::mobile {

// The text broken into lines of at most `width`, the last of `maxLines` ended with an ellipsis
// when more would follow. Explicit line breaks are kept.
QStringList mobileElidedLines(const QString& text, const QFont& font, int width, int maxLines);

// Word-wrapped text cut with an ellipsis after a number of lines; as tall as its lines.
class MobileElidedText : public QWidget {
    Q_OBJECT

public:
    MobileElidedText(QString text, QFont font, QColor colour, int maxLines, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    int maxLines() const { return m_maxLines; }
    int pixelSize() const { return m_font.pixelSize(); }
    // The lines as shown at the current width.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_colour;
    int m_maxLines;
};

} // namespace corvane::mobile
