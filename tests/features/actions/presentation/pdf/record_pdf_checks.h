#pragma once

// Checks a finished document the way its reader sees it: structurally sound for qpdf, its text
// in reading order, its page count and its pages kept as pictures for a person to look at.
#include "features/actions/presentation/pdf/record_pdf_reading.h"

#include <QBuffer>
#include <QDir>
#include <QPdfDocument>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane::testing {

// The non-blank lines of `pdftotext -layout`, each with its runs of spaces made single.
inline QStringList pdfTextLines(const QByteArray& pdf) {
    QStringList lines;
    for (const QString& line : popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout")}, pdf).split(u'\n')) {
        if (!line.trimmed().isEmpty()) {
            lines << line.simplified();
        }
    }
    return lines;
}

// Each expected text appears after the one before it.
inline void expectTextsInOrder(const QStringList& lines, const QStringList& expected) {
    const QString all = lines.join(u' ');
    qsizetype from = 0;
    for (const QString& text : expected) {
        const qsizetype at = all.indexOf(text, from);
        ASSERT_GE(at, 0) << "missing or out of order: " << text.toStdString() << "\n" << all.toStdString();
        from = at + text.size();
    }
}

inline int pdfPageCount(const QByteArray& pdf) {
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.pageCount();
}

// "Page 1 of N" to "Page N of N" in order.
inline void expectPageNumbers(const QStringList& lines, int pages) {
    QStringList footers;
    for (int page = 1; page <= pages; ++page) {
        footers << QStringLiteral("Page %1 of %2").arg(page).arg(pages);
    }
    expectTextsInOrder(lines, footers);
}

// qpdf --check passes, and every page is saved as "<name>-page-<n>.png" under
// CORVANE_SCREENSHOT_DIR (else a folder `fallbackFolder` in the temporary folder).
inline void expectCleanPdfAndKeepPages(const QByteArray& pdf, const QString& name, const QString& fallbackFolder) {
    int exitCode = -1;
    const QString check = popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, pdf, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR") ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                                                                                 : QDir::temp().filePath(fallbackFolder);
    QDir().mkpath(folder);
    for (int index = 0; index < pdfPageCount(pdf); ++index) {
        const QImage page = renderedPdfPage(pdf, index, 1.2);
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page.save(QDir(folder).filePath(QStringLiteral("%1-page-%2.png").arg(name).arg(index + 1))));
    }
}

} // namespace corvane::testing
