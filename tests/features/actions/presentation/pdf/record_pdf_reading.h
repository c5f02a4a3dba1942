#pragma once

// Record document blocks laid out on a real page and read back the way a person or another
// program reads the file: its text (pdftotext), its pictures (pdfimages) and its look (renders).
#include "core/pdf/pdf.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace corvane::testing {

// A4 landscape with 22 pt margins, as every record document is laid out.
inline QByteArray recordPdfOf(pdf::Nodes body, double spacing = 10) {
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().landscape().withMargins(22);
    section.spacing = spacing;
    section.body = std::move(body);
    pdf::Document document(QStringLiteral("Record blocks"));
    document.addSection(std::move(section));
    return document.build();
}

// Runs a Poppler tool over the document; its standard output.
inline QString popplerOutput(const QString& program, QStringList arguments, const QByteArray& pdfBytes, int* exitCode = nullptr) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.pdf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(pdfBytes);
    file.close();
    arguments << path;
    if (program == QStringLiteral("pdftotext")) {
        arguments << QStringLiteral("-");
    }
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode) {
        *exitCode = process.exitCode();
    }
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

inline QString pdfReadingText(const QByteArray& pdfBytes) { return popplerOutput(QStringLiteral("pdftotext"), {}, pdfBytes); }

// The pixel size of every picture embedded, in the order pdfimages lists them.
inline QList<QSize> pdfImageSizes(const QByteArray& pdfBytes) {
    QList<QSize> sizes;
    const QStringList lines = popplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, pdfBytes).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        if (fields.size() > 4 && fields[2] == QStringLiteral("image")) {
            sizes << QSize(fields[3].toInt(), fields[4].toInt());
        }
    }
    return sizes;
}

// How often pictures are drawn, and how many picture objects the file holds for them.
struct PdfImageUses {
    int drawn = 0;
    int stored = 0;
};

inline PdfImageUses pdfImageUses(const QByteArray& pdfBytes) {
    PdfImageUses uses;
    QStringList objects;
    const QStringList lines = popplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, pdfBytes).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        if (fields.size() > 11 && fields[2] == QStringLiteral("image")) {
            ++uses.drawn;
            const QString object = fields[10] + u' ' + fields[11];
            if (!objects.contains(object)) {
                objects << object;
            }
        }
    }
    uses.stored = int(objects.size());
    return uses;
}

// Page `index` drawn at `scale` pixels per point, on white paper.
inline QImage renderedPdfPage(const QByteArray& pdfBytes, int index, double scale) {
    QBuffer buffer;
    buffer.setData(pdfBytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    const QImage drawn = document.render(index, (document.pagePointSize(index) * scale).toSize());
    QImage paper(drawn.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, drawn);
    painter.end();
    return paper;
}

// The smallest rectangle holding every pixel that passes the test; empty when none does.
inline QRect pixelBounds(const QImage& image, const std::function<bool(QRgb)>& matches) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (matches(line[x])) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

inline bool isStrongRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

} // namespace corvane::testing
