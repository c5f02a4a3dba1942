#pragma once

// Whether a produced document's text fits where it is printed, read from the document's own text
// positions (pdftotext -bbox): no word off its page, no two words printed over each other and,
// where asked, no text cut short with an ellipsis.
#include "features/actions/presentation/pdf/record_pdf_reading.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace corvane::testing {

struct PrintedWord {
    QString text;
    QRectF box; // points from the page's top-left corner
    int page = 0; // 1-based
};

struct PrintedPage {
    QSizeF size;
    QList<PrintedWord> words;
};

// Every word of the document with its box in points, page by page, as the text tool places it.
inline QList<PrintedPage> printedPages(const QByteArray& bytes) {
    const QString html = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox")}, bytes);
    static const QRegularExpression pageTag(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(
        QStringLiteral(R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    QList<PrintedPage> pages;
    for (const QString& chunk : html.split(QStringLiteral("</page>"))) {
        const auto page = pageTag.match(chunk);
        if (!page.hasMatch()) {
            continue;
        }
        PrintedPage printed{QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()), {}};
        for (auto it = wordTag.globalMatch(chunk); it.hasNext();) {
            const auto word = it.next();
            printed.words.append({word.captured(5),
                                  QRectF(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                                         QPointF(word.captured(3).toDouble(), word.captured(4).toDouble())),
                                  int(pages.size()) + 1});
        }
        pages.append(printed);
    }
    return pages;
}

inline QString printedWordPlace(const PrintedWord& word) {
    return QStringLiteral("\"%1\" on page %2 at %3,%4-%5,%6")
        .arg(word.text)
        .arg(word.page)
        .arg(word.box.left(), 0, 'f', 1)
        .arg(word.box.top(), 0, 'f', 1)
        .arg(word.box.right(), 0, 'f', 1)
        .arg(word.box.bottom(), 0, 'f', 1);
}

struct PdfTextFitRules {
    // A word ending in "…": text the layout cut short to fit its cell.
    bool cutTextIsAFault = false;
};

// One line per word that does not fit; none when every word does.
inline QStringList pdfTextFitFaults(const QByteArray& bytes, PdfTextFitRules rules = {}) {
    QStringList faults;
    const QList<PrintedPage> pages = printedPages(bytes);
    if (pages.isEmpty()) {
        return {QStringLiteral("no page could be read")};
    }
    for (const PrintedPage& page : pages) {
        const QRectF sheet(QPointF(0, 0), page.size);
        for (qsizetype i = 0; i < page.words.size(); ++i) {
            const PrintedWord& word = page.words[i];
            if (!sheet.contains(word.box)) {
                faults.append(QStringLiteral("off the page: ") + printedWordPlace(word));
            }
            if (rules.cutTextIsAFault && word.text.endsWith(QChar(0x2026))) {
                faults.append(QStringLiteral("cut short: ") + printedWordPlace(word));
            }
            for (qsizetype j = i + 1; j < page.words.size(); ++j) {
                const QRectF overlap = word.box.intersected(page.words[j].box);
                // Touching boxes and a hair of shared ink are no collision.
                if (overlap.width() > 0.8 && overlap.height() > 0.8) {
                    faults.append(QStringLiteral("over each other: ") + printedWordPlace(word) + QStringLiteral(" and ") +
                                  printedWordPlace(page.words[j]));
                }
            }
        }
    }
    return faults;
}

} // namespace corvane::testing
