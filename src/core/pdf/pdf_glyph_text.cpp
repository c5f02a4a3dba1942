#include "core/pdf/pdf_glyph_text.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>

namespace corvane::pdf {

bool needsGlyphTexts(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Right-to-left and complex scripts (shaped into forms of their own), then ideographs,
        // presentation forms and anything written with surrogates.
        if ((u >= 0x0590 && u < 0x2000) || u >= 0x2E80) {
            return true;
        }
    }
    return false;
}

GlyphTextLog::Face& GlyphTextLog::faceOf(const QRawFont& font) {
    const QString family = font.familyName();
    const QString style = font.styleName();
    for (Face& face : m_faces) {
        if (face.family == family && face.style == style) {
            return face;
        }
    }
    Face face{family, style, {}, {}, {}, font.fontTable("hmtx"), 0, font.unitsPerEm() > 0 ? int(font.unitsPerEm()) : 0};
    const QByteArray header = font.fontTable("hhea");
    if (header.size() >= 36) {
        face.metricCount = (quint8(header[34]) << 8) | quint8(header[35]);
    }
    m_faces.push_back(std::move(face));
    return m_faces.back();
}

namespace {

// The advance the face's metrics give the glyph, in thousandths of the em (what the PDF writer
// lists as the glyph's width), else the drawn advance.
double loggedGlyphWidth(const GlyphTextLog::Face& face, const QRawFont& font, quint32 glyph) {
    const int count = std::min(face.metricCount, int(face.horizontalMetrics.size() / 4));
    if (count > 0 && face.unitsPerEm > 0) {
        const int entry = std::min(int(glyph), count - 1) * 4;
        const int advance = (quint8(face.horizontalMetrics[entry]) << 8) | quint8(face.horizontalMetrics[entry + 1]);
        return advance * 1000.0 / face.unitsPerEm;
    }
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
    return font.pixelSize() > 0 && !advances.isEmpty() ? advances.first().x() * 1000.0 / font.pixelSize() : 0.0;
}

} // namespace

void GlyphTextLog::logGlyphs(const QRawFont& font, const QList<quint32>& glyphs) {
    Face& face = faceOf(font);
    for (const quint32 glyph : glyphs) {
        // Glyph 0 (nothing in the face) is always the writer's first; it is no new glyph.
        if (glyph == 0 || face.glyphs.contains(glyph)) {
            continue;
        }
        face.glyphs.append(glyph);
        face.widths.append(loggedGlyphWidth(face, font, glyph));
    }
}

void GlyphTextLog::drawLine(QPainter& painter, const QTextLine& line, const QString& text, const QPointF& origin,
                            const QList<QTextLayout::FormatRange>& formats) {
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    const QPen pen = painter.pen();
    const auto draw = [&](int from, int to, const QPen& with) {
        if (to <= from) {
            return;
        }
        painter.setPen(with);
        for (const QGlyphRun& run : line.glyphRuns(from, to - from)) {
            logGlyphs(run.rawFont(), run.glyphIndexes());
            painter.drawGlyphRun(origin, run);
        }
    };
    int at = lineStart;
    for (const QTextLayout::FormatRange& range : formats) {
        const int from = std::max(range.start, at);
        const int to = std::min(range.start + range.length, lineEnd);
        if (to <= from) {
            continue;
        }
        draw(at, from, pen);
        QPen coloured = pen;
        if (range.format.hasProperty(QTextFormat::ForegroundBrush)) {
            coloured.setColor(range.format.foreground().color());
        }
        draw(from, to, coloured);
        at = to;
    }
    draw(at, lineEnd, pen);
    painter.setPen(pen);
    if (needsGlyphTexts(QStringView(text).mid(lineStart, lineEnd - lineStart))) {
        logTexts(line, text);
    }
}

// Walks the line a character (or surrogate pair) at a time: a character whose glyphs are those
// of the one before belongs to its cluster (a joined pair, a mark on its letter, an emoji
// sequence), and the cluster's text goes with its first glyph.
void GlyphTextLog::logTexts(const QTextLine& line, const QString& text) {
    const int start = line.textStart();
    const int end = start + line.textLength();
    // A glyph of the line is its face, index and place: the same letter twice is two glyphs.
    struct Placed {
        Face* face;
        quint32 glyph;
        QPointF at;
        bool operator==(const Placed& other) const {
            return face == other.face && glyph == other.glyph && at == other.at;
        }
    };
    QList<Placed> cluster;
    QString clusterText;
    const auto close = [&] {
        if (!cluster.isEmpty() && !clusterText.isEmpty()) {
            Face* face = cluster.first().face;
            const quint32 glyph = cluster.first().glyph;
            if (glyph != 0 && !face->texts.contains(glyph)) {
                face->texts.insert(glyph, clusterText);
                m_hasTexts = true;
            }
        }
        clusterText.clear();
    };
    for (int i = start; i < end;) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < end && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        QList<Placed> glyphs;
        for (const QGlyphRun& run : line.glyphRuns(i, length)) {
            Face& face = faceOf(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype k = 0; k < indexes.size(); ++k) {
                glyphs.append({&face, indexes[k], k < positions.size() ? positions[k] : QPointF()});
            }
        }
        if (!glyphs.isEmpty() && glyphs != cluster) {
            close();
            cluster = glyphs;
        }
        if (!cluster.isEmpty()) {
            clusterText += text.mid(i, length);
        }
        i += length;
    }
    close();
}

} // namespace corvane::pdf
