#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <deque>

class QPainter;
class QPointF;
class QRawFont;

namespace corvane::pdf {

// The glyphs a document draws, face by face in the order each first reaches the page, and the
// text each glyph stands for where the face's own character map cannot say it: letters shaped
// into joined forms (Arabic), characters past the first plane (emoji), ideographs the face also
// maps from a radical. The PDF writer names a glyph's text from the face's character map alone,
// so without this a reader copying the text gets presentation forms, radicals or nothing.
class GlyphTextLog {
public:
    struct Face {
        QString family;
        QString style;
        QList<quint32> glyphs;          // in the order first drawn
        QList<double> widths;           // each glyph's advance in thousandths of the em
        QHash<quint32, QString> texts;  // what a glyph stands for, where it was worked out
        QByteArray horizontalMetrics;   // the face's own advances ('hmtx'), unaltered by a bold drawn
        int metricCount = 0;            // over a regular face
        int unitsPerEm = 0;
    };

    // Draws the line's runs with `painter` at `origin` (as QTextLine::draw would), each format
    // range in its colour, and logs their glyphs. `text` is the layout's text.
    void drawLine(QPainter& painter, const QTextLine& line, const QString& text, const QPointF& origin,
                  const QList<QTextLayout::FormatRange>& formats);

    const std::deque<Face>& faces() const { return m_faces; }
    // Whether any logged glyph has a text of its own (only then is the document rewritten).
    bool hasTexts() const { return m_hasTexts; }

private:
    Face& faceOf(const QRawFont& font);
    void logGlyphs(const QRawFont& font, const QList<quint32>& glyphs);
    void logTexts(const QTextLine& line, const QString& text);

    std::deque<Face> m_faces; // a face keeps its place: clusters hold on to it
    bool m_hasTexts = false;
};

// Whether the character map of a face is not enough to read `text` back.
bool needsGlyphTexts(QStringView text);

} // namespace corvane::pdf
