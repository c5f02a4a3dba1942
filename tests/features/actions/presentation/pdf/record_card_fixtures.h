#pragma once

// Site records and pictures for the record card tests, and reading a document's words with their
// places on the page.
#include "core/input/photos/preparation/test_pictures.h"
#include "features/actions/domain/project_action_item.h"
#include "record_pdf_reading.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace corvane::testing {

inline actions::ProjectActionItem recordCardRecord(const QString& fields) {
    Json map = json::parse(QStringLiteral(
        R"({"id":"a1","project_id":"p1","raised_at":"2026-05-04T09:15:00","updated_at":"2026-05-01T09:00:00Z","created_at":"2026-05-01T08:00:00Z"})"));
    map.update(json::parse(fields));
    return actions::ProjectActionItem::fromJson(map);
}

inline QString plainPicture(int width, int height, QColor colour, const char* format = "PNG") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return dataUrl(encoded(image, format), format == QByteArrayLiteral("PNG") ? "png" : "jpeg");
}

inline QString patternPicture(int width, int height, quint32 seed) {
    return dataUrl(encoded(blockPicture(width, height, seed, 48), "PNG"));
}

struct PdfWord {
    QString text;
    QRectF box; // points from the page's top-left corner
    int page = 0;
};

// Every word of the document with its box and 0-based page (pdftotext -bbox).
inline QList<PdfWord> pdfWords(const QByteArray& pdfBytes) {
    const QString html = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox")}, pdfBytes);
    static const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = -1;
    for (auto match = pageOrWord.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const double left = found.captured(1).toDouble();
        const double top = found.captured(2).toDouble();
        words.append({found.captured(5), QRectF(left, top, found.captured(3).toDouble() - left, found.captured(4).toDouble() - top),
                      page});
    }
    return words;
}

// The first word reading `text` (after `after` words), or a word with no text.
inline PdfWord pdfWord(const QList<PdfWord>& words, const QString& text, int after = 0) {
    for (const PdfWord& word : words) {
        if (word.text == text && after-- == 0) {
            return word;
        }
    }
    return {};
}

// The text of page `page` (0-based).
inline QString pdfPageText(const QByteArray& pdfBytes, int page) {
    const QString number = QString::number(page + 1);
    return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number}, pdfBytes);
}

} // namespace corvane::testing
