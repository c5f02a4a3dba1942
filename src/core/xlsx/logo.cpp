/*
 * Recognises a PNG or JPEG by its leading bytes, reads its pixel size from the header and builds
 * the XML that places it on a sheet. fitLogo turns the bytes and a LogoFit into a LogoAnchor,
 * which drawingXml writes as a one-cell anchor; stretchedDrawingXml does no fitting and takes a
 * cell range instead. Both drawings embed the picture as rId1, so the part from
 * drawingRelationshipsXml has to go with them. No state is kept between calls.
 */
#include "core/xlsx/logo.h"

#include <algorithm>
#include <cmath>

namespace corvane::xlsx {

namespace {

constexpr double kEmuPerPixel = 9525;
// Only the ratio counts, as fitLogo scales it to the box: in 330 x 62 the scale is min(66, 62) =
// 62, which draws 310 x 62 px.
constexpr ImageDimensions kUndeterminedSize{5, 1};

// The range is not checked here: the caller makes sure that at + 3 lies inside the bytes.
quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

int bigEndian16(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return int(p[0]) << 8 | int(p[1]);
}

// Unsigned, because where char is signed a byte such as 0x89 would compare as -119 and never equal
// 0x89.
uchar byteAt(const QByteArray& bytes, qsizetype at) {
    return uchar(bytes[at]);
}

// C4, C8 and CC lie in the same range but start no frame: C4 holds Huffman tables, CC arithmetic
// coding conditioning, and C8 is reserved.
bool isStartOfFrame(uchar marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Steps from segment to segment by their lengths rather than searching for a frame marker, so the
// frame of a thumbnail inside an application segment is not taken for the picture's. Starts at 2,
// after the FF D8 that isJpeg has checked.
std::optional<ImageDimensions> jpegDimensions(const QByteArray& bytes) {
    const qsizetype length = bytes.size();
    qsizetype at = 2;
    while (at + 8 < length) {
        if (byteAt(bytes, at) != 0xFF) {
            ++at;
            continue;
        }
        // Several 0xFF fill bytes may precede a marker; the marker is the first byte that differs.
        while (at < length && byteAt(bytes, at) == 0xFF) {
            ++at;
        }
        if (at >= length) {
            return std::nullopt;
        }
        const qsizetype markerAt = at;
        const uchar marker = byteAt(bytes, markerAt);
        // These two markers have no length field, so the scan goes on right behind them.
        if (marker == 0xD8 || marker == 0xD9) {
            at = markerAt + 1;
            continue;
        }
        if (markerAt + 2 >= length) {
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker. With the marker at 3 and a
        // length of 16, the next segment starts at 3 + 1 + 16 = 20.
        const int segmentLength = bigEndian16(bytes, markerAt + 1);
        if (segmentLength < 2 || markerAt + 1 + segmentLength > length) {
            return std::nullopt;
        }
        // After the length come one precision byte, the height and then the width, which ends at
        // markerAt + 7; a length of 7 just covers that. A frame with a zero side is passed over
        // and the walk goes on.
        if (isStartOfFrame(marker) && segmentLength > 6) {
            const int height = bigEndian16(bytes, markerAt + 4);
            const int width = bigEndian16(bytes, markerAt + 6);
            if (width > 0 && height > 0) {
                return ImageDimensions{width, height};
            }
        }
        at = markerAt + 1 + segmentLength;
    }
    return std::nullopt;
}

QString pictureXml() {
    return QStringLiteral(
        R"(<xdr:pic><xdr:nvPicPr><xdr:cNvPr id="2" name="Company logo"/><xdr:cNvPicPr preferRelativeResize="0"><a:picLocks noChangeAspect="1"/></xdr:cNvPicPr></xdr:nvPicPr>)"
        R"(<xdr:blipFill><a:blip r:embed="rId1"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill>)"
        R"(<xdr:spPr><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic><xdr:clientData/>)");
}

QString drawingPart(const QString& anchor, XmlLayout layout) {
    return xmlPart(layout,
                   QStringLiteral(R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" )"
                                  R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
                                  R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"),
                   {anchor}, QStringLiteral("</xdr:wsDr>"));
}

// Both values go into one arg call, so a "%1" inside the target is not substituted again. The type
// is inserted unescaped and must already be fit for an attribute.
QString singleRelationshipPart(const QString& type, const QString& target, XmlLayout layout) {
    return xmlPart(layout, QStringLiteral(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"),
                   {QStringLiteral(R"(<Relationship Id="rId1" Type="%1" Target="%2"/>)").arg(type, escapeXml(target))},
                   QStringLiteral("</Relationships>"));
}

qint64 emu(double pixels) {
    return std::llround(pixels * kEmuPerPixel);
}

} // namespace

bool isPng(const QByteArray& bytes) {
    return bytes.size() > 8 && byteAt(bytes, 0) == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

bool isJpeg(const QByteArray& bytes) {
    return bytes.size() > 2 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8;
}

std::optional<ImageDimensions> imageDimensions(const QByteArray& bytes) {
    if (isPng(bytes)) {
        // isPng vouches for 9 bytes only, while the height ends at byte 23.
        if (bytes.size() < 24) {
            return std::nullopt;
        }
        const quint32 width = bigEndian32(bytes, 16);
        const quint32 height = bigEndian32(bytes, 20);
        // A size past what an int holds is no real logo; treat it like an unreadable one.
        if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
            return std::nullopt;
        }
        return ImageDimensions{int(width), int(height)};
    }
    if (isJpeg(bytes)) {
        return jpegDimensions(bytes);
    }
    return std::nullopt;
}

// Looks at the leading bytes only, so a Logo may still have no readable size; fitLogo then falls
// back to 5 : 1.
std::optional<Logo> Logo::from(const QByteArray& bytes) {
    if (isJpeg(bytes)) {
        return Logo{bytes, true};
    }
    if (isPng(bytes)) {
        return Logo{bytes, false};
    }
    return std::nullopt;
}

LogoFit LogoFit::statement() {
    return LogoFit{330, 62, 0, [](double) { return 6.0; }, 3};
}

// Right-aligns the logo in the band: a width of 230 gives an offset of 262 - 230 - 12 = 20, a
// width of 220 gives 30.
LogoFit LogoFit::cvr() {
    static constexpr double band = 262;
    return LogoFit{230, 44, 10, [](double scaledWidth) { return std::clamp(band - scaledWidth - 12, 6.0, band); }, 3};
}

LogoAnchor fitLogo(const QByteArray& bytes, const LogoFit& fit) {
    const ImageDimensions size = imageDimensions(bytes).value_or(kUndeterminedSize);
    const double w = size.width;
    const double h = size.height;
    // The smaller ratio keeps both sides inside the box, and small logos are enlarged too: 100 x
    // 50 in 330 x 62 gives min(3.3, 1.24), so 124 x 62 px.
    const double scale = std::min(fit.boxWidth / w, fit.boxHeight / h);
    const double scaledWidth = w * scale;
    LogoAnchor anchor;
    anchor.column = fit.column;
    // Calling an empty std::function would throw, so a fit without one gets offset 0.
    anchor.columnOffset = emu(fit.columnOffset ? fit.columnOffset(scaledWidth) : 0);
    anchor.row = 0;
    anchor.rowOffset = emu(fit.rowOffset);
    anchor.cx = emu(scaledWidth);
    anchor.cy = emu(h * scale);
    return anchor;
}

QString drawingXml(const LogoAnchor& anchor, XmlLayout layout) {
    const QString from = QStringLiteral("<xdr:from><xdr:col>%1</xdr:col><xdr:colOff>%2</xdr:colOff><xdr:row>%3</xdr:row><xdr:rowOff>%4</xdr:rowOff></xdr:from>")
                             .arg(anchor.column)
                             .arg(anchor.columnOffset)
                             .arg(anchor.row)
                             .arg(anchor.rowOffset);
    const QString extent = QStringLiteral(R"(<xdr:ext cx="%1" cy="%2"/>)").arg(anchor.cx).arg(anchor.cy);
    return drawingPart(QStringLiteral("<xdr:oneCellAnchor>") + from + extent + pictureXml() + QStringLiteral("</xdr:oneCellAnchor>"), layout);
}

// With offsets of 0 the picture ends at the top left corner of the "to" cell, which it does not
// cover: from 0, 0 to column 3, row 2 fills A1:C2.
QString stretchedDrawingXml(int fromColumn, int fromRow, int toColumn, int toRow, XmlLayout layout) {
    const auto marker = [](const QString& tag, int column, int row) {
        return QStringLiteral("<xdr:%1><xdr:col>%2</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>%3</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:%1>")
            .arg(tag)
            .arg(column)
            .arg(row);
    };
    return drawingPart(QStringLiteral(R"(<xdr:twoCellAnchor editAs="oneCell">)") + marker(QStringLiteral("from"), fromColumn, fromRow)
                           + marker(QStringLiteral("to"), toColumn, toRow) + pictureXml() + QStringLiteral("</xdr:twoCellAnchor>"),
                       layout);
}

// The extension comes without a dot, as Logo::extension gives it, and the media part must be
// stored under the same name.
QString drawingRelationshipsXml(const QString& extension, XmlLayout layout) {
    return singleRelationshipPart(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"),
                             QStringLiteral("../media/logo.") + extension, layout);
}

QString sheetDrawingRelationshipsXml(XmlLayout layout) {
    return singleRelationshipPart(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing"),
                             QStringLiteral("../drawings/drawing1.xml"), layout);
}

} // namespace corvane::xlsx
