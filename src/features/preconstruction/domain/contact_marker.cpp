/*
 * Packs a contact name into the end of a summary text and takes it out again. Base64 keeps
 * brackets and line feeds in a name from being read as part of the marker. The split checks every
 * stage, and when one fails it hands back the whole text, so no part of the summary is lost.
 */
#include "features/preconstruction/domain/contact_marker.h"

#include <QByteArray>
#include <QStringDecoder>

namespace corvane::preconstruction {
namespace {

const QString kMarkerStart = QStringLiteral("\n[[corvane-contact:");
const QString kMarkerEnd = QStringLiteral("]]");

} // namespace

QString withContactMarker(const QString& summary, const std::optional<QString>& contactName) {
    const QString name = contactName.value_or(QString()).trimmed();
    if (name.isEmpty()) {
        return summary;
    }
    const QByteArray encoded = name.toUtf8().toBase64(QByteArray::Base64UrlEncoding);
    return summary + kMarkerStart + QString::fromLatin1(encoded) + kMarkerEnd;
}

MarkedSummary splitContactMarker(const QString& text) {
    // The last start is used because the marker is appended: text earlier in the summary that
    // looks like a marker stays in the summary.
    const qsizetype start = text.lastIndexOf(kMarkerStart);
    if (start < 0 || !text.endsWith(kMarkerEnd)) {
        return {text, std::nullopt};
    }
    const qsizetype contentStart = start + kMarkerStart.size();
    const qsizetype contentLength = text.size() - kMarkerEnd.size() - contentStart;
    if (contentLength <= 0) {
        return {text, std::nullopt};
    }
    const QString content = text.mid(contentStart, contentLength);
    for (const QChar c : content) {
        // Only the URL-safe alphabet and padding; Qt's decoder would skip anything else.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_') &&
            c != QLatin1Char('=')) {
            return {text, std::nullopt};
        }
    }
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        content.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return {text, std::nullopt};
    }
    // Stateless makes a UTF-8 sequence cut off at the end count as an error, instead of being held
    // back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(decoded.decoded);
    if (utf8.hasError() || name.isEmpty()) {
        return {text, std::nullopt};
    }
    return {text.left(start), name};
}

} // namespace corvane::preconstruction
