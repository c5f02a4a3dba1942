#pragma once

#include "core/xlsx/xml_text.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The company logo of a workbook: recognising the image, reading its pixel size and placing it
// on the first sheet's drawing.
namespace corvane::xlsx {

// More than 8 bytes starting 0x89 "PNG".
bool isPng(const QByteArray& bytes);
// More than 2 bytes starting 0xFF 0xD8.
bool isJpeg(const QByteArray& bytes);

struct ImageDimensions {
    int width = 0;
    int height = 0;
};

// The pixel size from a PNG's IHDR chunk or a JPEG's start-of-frame segment; none when it cannot
// be read (a caller then draws the logo in a 5 : 1 box).
std::optional<ImageDimensions> imageDimensions(const QByteArray& bytes);

// A usable logo: PNG or JPEG bytes, kept unchanged.
struct Logo {
    QByteArray bytes;
    bool jpeg = false;

    // None for bytes that are empty or neither PNG nor JPEG (a workbook then has no drawing).
    static std::optional<Logo> from(const QByteArray& bytes);
    QString extension() const { return jpeg ? QStringLiteral("jpg") : QStringLiteral("png"); }
    QString imageSubtype() const { return jpeg ? QStringLiteral("jpeg") : QStringLiteral("png"); }
    QString contentType() const { return QStringLiteral("image/") + imageSubtype(); }
};

// How a logo is fitted: scaled, keeping its aspect ratio, to touch a box, anchored at a column
// of row 0 with offsets in pixels.
struct LogoFit {
    double boxWidth = 0;
    double boxHeight = 0;
    int column = 0;
    // Column offset in pixels, given the scaled width.
    std::function<double(double scaledWidth)> columnOffset;
    double rowOffset = 3;

    // 330 x 62 px at A1, 6 px in.
    static LogoFit statement();
    // 230 x 44 px at K1, ending 12 px short of a 262 px band, never closer than 6 px to K.
    static LogoFit cvr();
};

// A one-cell anchor in EMU (9525 to a pixel), every value rounded.
struct LogoAnchor {
    int column = 0;
    qint64 columnOffset = 0;
    int row = 0;
    qint64 rowOffset = 0;
    qint64 cx = 0;
    qint64 cy = 0;
};

LogoAnchor fitLogo(const QByteArray& bytes, const LogoFit& fit);

// "xl/drawings/drawing1.xml" with the picture at the anchor.
QString drawingXml(const LogoAnchor& anchor, XmlLayout layout);
// The same picture stretched over a cell range (a two-cell anchor that moves with its first
// cell): columns and rows are 0-based, offsets 0.
QString stretchedDrawingXml(int fromColumn, int fromRow, int toColumn, int toRow, XmlLayout layout);
// "xl/drawings/_rels/drawing1.xml.rels": rId1 to the logo's media part.
QString drawingRelationshipsXml(const QString& extension, XmlLayout layout);
// "xl/worksheets/_rels/sheet1.xml.rels": rId1 to the drawing.
QString sheetDrawingRelationshipsXml(XmlLayout layout);

} // namespace corvane::xlsx
