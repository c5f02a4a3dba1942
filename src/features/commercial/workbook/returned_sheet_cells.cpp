#include "features/commercial/workbook/returned_sheet_cells.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace corvane::commercial {

namespace {

const QRegularExpression& textRunPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<t\b[^>]*>([\s\S]*?)</t>)"));
    return pattern;
}

const QRegularExpression& sharedStringPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<si\b[^>]*>([\s\S]*?)</si>)"));
    return pattern;
}

const QRegularExpression& cellPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<c\b([^>]*?)(?:\s*/>|>([\s\S]*?)</c>))"));
    return pattern;
}

const QRegularExpression& referenceAttributePattern() {
    static const QRegularExpression pattern(QStringLiteral(R"re(\br="([A-Z]+\d+)")re"));
    return pattern;
}

const QRegularExpression& typeAttributePattern() {
    static const QRegularExpression pattern(QStringLiteral(R"re(\bt="([^"]+)")re"));
    return pattern;
}

const QRegularExpression& valuePattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(<v[^>]*>([\s\S]*?)</v>)"));
    return pattern;
}

const QRegularExpression& columnARowPattern() {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(R"(A(\d+))")));
    return pattern;
}

// The shared-string index of a cell's value: a whole number, or none.
std::optional<qsizetype> sharedStringIndex(QStringView value) {
    bool ok = false;
    const qlonglong index = value.toLongLong(&ok);
    return ok ? std::optional<qsizetype>(qsizetype(index)) : std::nullopt;
}

} // namespace

CommercialWorkbookFormatError::CommercialWorkbookFormatError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message) {}

QString strictUtf8(const QByteArray& bytes, const QString& partName) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw CommercialWorkbookFormatError(QStringLiteral("The workbook part \"%1\" is not valid UTF-8.").arg(partName));
    }
    return text;
}

QString xmlDecode(QStringView text) {
    QString out = text.toString();
    if (!out.contains(QLatin1Char('&'))) {
        return out;
    }
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

QString readTextRuns(QStringView fragment) {
    QString out;
    QRegularExpressionMatchIterator runs = textRunPattern().globalMatch(fragment);
    while (runs.hasNext()) {
        out += xmlDecode(runs.next().capturedView(1));
    }
    return out;
}

QStringList readSharedStrings(const QString& xml) {
    QStringList strings;
    QRegularExpressionMatchIterator items = sharedStringPattern().globalMatch(xml);
    while (items.hasNext()) {
        strings << readTextRuns(items.next().capturedView(1));
    }
    return strings;
}

void SheetCells::set(const QString& reference, const QString& text) {
    const auto found = m_texts.find(reference);
    if (found != m_texts.end()) {
        *found = text;
        return;
    }
    m_texts.insert(reference, text);
    m_order << reference;
}

SheetCells readWorksheetCells(const QString& xml, const QStringList& sharedStrings) {
    SheetCells cells;
    QRegularExpressionMatchIterator found = cellPattern().globalMatch(xml);
    while (found.hasNext()) {
        const QRegularExpressionMatch cell = found.next();
        const QStringView attributes = cell.capturedView(1);
        const QRegularExpressionMatch reference = referenceAttributePattern().match(attributes);
        if (!reference.hasMatch() || !cell.hasCaptured(2)) {
            continue; // no reference, or self-closing
        }
        const QStringView content = cell.capturedView(2);
        const QRegularExpressionMatch typeMatch = typeAttributePattern().match(attributes);
        const QStringView type = typeMatch.hasMatch() ? typeMatch.capturedView(1) : QStringView();
        QString text;
        if (type == u"inlineStr") {
            text = readTextRuns(content);
        } else {
            const QRegularExpressionMatch value = valuePattern().match(content);
            if (!value.hasMatch()) {
                continue;
            }
            if (type == u"s") {
                const std::optional<qsizetype> index = sharedStringIndex(value.capturedView(1));
                if (index && *index >= 0 && *index < sharedStrings.size()) {
                    text = sharedStrings[*index];
                }
            } else {
                text = xmlDecode(value.capturedView(1));
            }
        }
        cells.set(reference.captured(1), text);
    }
    return cells;
}

SectionTitles::SectionTitles(const SheetCells& cells) {
    for (const QString& reference : cells.references()) {
        const QRegularExpressionMatch inColumnA = columnARowPattern().match(reference);
        if (!inColumnA.hasMatch()) {
            continue;
        }
        // A walk up column A looks for "A12" and so never meets "A012" or "A0".
        const int row = inColumnA.capturedView(1).toInt();
        if (row < 1 || reference != QStringLiteral("A%1").arg(row)) {
            continue;
        }
        const QString title = cells.text(reference).trimmed().toUpper();
        if (title == u"PROVISIONAL SUMS") {
            m_titleRows[row] = QStringLiteral("provisional");
        } else if (title == u"VARIATIONS") {
            m_titleRows[row] = QStringLiteral("variation");
        }
    }
}

QString SectionTitles::sectionForRow(int row) const {
    // The nearest title at or above the row, as a walk up column A would find it.
    auto after = m_titleRows.upper_bound(row);
    if (after == m_titleRows.begin()) {
        return {};
    }
    return std::prev(after)->second;
}

} // namespace corvane::commercial
