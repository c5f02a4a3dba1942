/*
 * Turns texts into the cells and table rows of the register PDFs. A logical row has each text cut
 * into pieces, every piece wrapped as a cell value, and the last two functions make pdf nodes of
 * those values. The cutting works on the raw text and the replacement of characters comes after
 * it, so a printed piece can be longer than its limit.
 */
#include "features/design_review/data/design_register_pdf_cells.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_text.h"

#include <algorithm>

namespace corvane::design {
namespace {

constexpr int kRegisterPdfLinesPerPiece = 12;

// U+FEFF is added by hand, since QChar::isSpace() does not count it as a space.
bool registerPdfBlank(QChar c) {
    return c.isSpace() || c == QChar(0xFEFF);
}

// A cut at `at` that would part a surrogate pair moves back one code unit.
qsizetype registerPdfSafeCut(const QString& text, qsizetype at) {
    if (at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate()) {
        return at - 1;
    }
    return at;
}

} // namespace

// The result can be longer than the input, as an arrow becomes two characters and an ellipsis
// three; the reserve is only a first guess.
QString registerPdfPrintable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x2010 && u <= 0x2015) {
            out += u'-';
        } else if (u == 0x2192) {
            out += QStringLiteral("->");
        } else if (u == 0x2026) {
            out += QStringLiteral("...");
        } else {
            out += c;
        }
    }
    return out;
}

RegisterPdfCell registerPdfCell(const QString& text, std::optional<QColor> color, bool white) {
    RegisterPdfCell cell;
    // Only a text of length zero becomes "-". A single space stays as it is, which callers use for
    // a cell that must look blank.
    cell.text = text.isEmpty() ? QStringLiteral("-") : registerPdfPrintable(text);
    if (white) {
        cell.color = Qt::white;
    } else if (color) {
        cell.color = *color;
    }
    cell.bold = white || color.has_value();
    return cell;
}

// Each pass fixes a cut by length, shortens it at the twelfth line break, then moves it to a blank
// if text remains. The limit must be at least 1, otherwise the start would not advance.
QStringList registerPdfCellPieces(const QString& text, int limit) {
    QStringList pieces;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype restSize = text.size() - start;
        qsizetype cut = std::min<qsizetype>(restSize, limit);
        int breaks = 0;
        for (qsizetype i = 0; i < cut; ++i) {
            if (text.at(start + i) == u'\n' && ++breaks == kRegisterPdfLinesPerPiece) {
                cut = i + 1;
                break;
            }
        }
        // The last piece is taken whole. A cut made by the line limit stays put, because its final
        // character is the break itself and counts as a blank.
        if (cut < restSize) {
            qsizetype blank = -1;
            for (qsizetype i = cut - 1; i >= 0; --i) {
                if (registerPdfBlank(text.at(start + i))) {
                    blank = i;
                    break;
                }
            }
            // With a cut of 500, a last blank at index 480 gives a piece of 481 units that keeps
            // the blank. One at index 200 would leave the piece under half full, so the word is
            // cut at 500.
            if (blank > cut / 2) {
                cut = blank + 1;
            } else {
                const qsizetype safe = registerPdfSafeCut(text, start + cut) - start;
                // A piece of one pair's first half only cannot be moved back further.
                cut = safe > 0 ? safe : cut;
            }
        }
        pieces << text.mid(start, cut);
        start += cut;
    }
    if (pieces.isEmpty()) {
        pieces << QString();
    }
    return pieces;
}

QString registerPdfLeft(const QString& text, int limit) {
    if (text.size() <= limit) {
        return text;
    }
    return text.left(registerPdfSafeCut(text, limit));
}

// The dots come on top of the limit: with a limit of 70, a text of 71 units gives up to 73.
QString registerPdfShortened(const QString& text, int limit) {
    if (text.size() <= limit) {
        return text;
    }
    return registerPdfLeft(text, limit) + QStringLiteral("...");
}

// The longest text sets the number of rows: texts of 1, 3 and 1 pieces give three rows. The count
// starts at 1, so there is always at least one row.
QList<RegisterPdfRow> registerPdfContinuationRows(const QStringList& texts, std::optional<QColor> fill,
                                                  std::optional<QColor> color, int coloredColumn) {
    QList<QStringList> pieces;
    qsizetype count = 1;
    for (const QString& text : texts) {
        pieces << registerPdfCellPieces(text);
        count = std::max(count, pieces.back().size());
    }
    QList<RegisterPdfRow> rows;
    for (qsizetype i = 0; i < count; ++i) {
        RegisterPdfRow row;
        row.fill = fill;
        for (qsizetype column = 0; column < pieces.size(); ++column) {
            const QString piece = i < pieces[column].size() ? pieces[column][i] : QString();
            // A column number that matches no cell, such as -1, leaves the whole row uncoloured.
            row.cells << registerPdfCell(piece, column == coloredColumn ? color : std::nullopt);
        }
        rows << row;
    }
    return rows;
}

pdf::NodePtr registerPdfCellNode(const RegisterPdfCell& cell) {
    const pdf::TextStyle style =
        pdf::TextStyle{}.withSize(cell.size).withBold(cell.bold).withColor(cell.color);
    return pdf::paddingBox(pdf::text(cell.text, style), cell.padding);
}

pdf::TableRow registerPdfTableRow(const RegisterPdfRow& row) {
    pdf::TableRow out;
    for (const RegisterPdfCell& cell : row.cells) {
        out.cells.push_back(registerPdfCellNode(cell));
    }
    out.fill = row.fill;
    return out;
}

} // namespace corvane::design
