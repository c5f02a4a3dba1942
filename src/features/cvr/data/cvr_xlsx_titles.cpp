/*
 * Supplies what the workbook's sheets share: amounts as text or pounds, a distinct label for each
 * section id, the income of a cost line, and the title rows. A line's income is gathered in
 * pounds, with its approved variations looked up by line id. detailTitle and ledgerTitle write
 * their rows onto the sheet passed in, while the rest only read their arguments.
 */
#include "core/xlsx/cell.h"
#include "core/xlsx/xml_text.h"
#include "features/cvr/data/cvr_xlsx_sheets.h"

#include <QSet>

#include <cmath>

namespace corvane::cvr::workbook {

using xlsx::columnName;
using xlsx::textCell;

double poundsOf(qint64 pence) {
    return double(pence) / 100;
}

QString plainAmount(qint64 pence) {
    // Subtracting from zero in unsigned arithmetic also works for the lowest qint64, whose
    // negative does not fit the signed type. The sign is dropped and the pence padded to two
    // digits: -1234 gives 12.34 and 5 gives 0.05.
    const quint64 magnitude = pence < 0 ? quint64(0) - quint64(pence) : quint64(pence);
    return QString::number(magnitude / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString oneDecimal(double value) {
    if (!std::isfinite(value)) {
        value = 0;
    }
    // An input of -0.04 becomes -0.4 and rounds to negative zero; 2.25 becomes 22.5 and gives 2.3.
    const double rounded = std::round(value * 10) / 10;
    // -0.0 would read "-0.0".
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
}

QMap<QString, QString> sectionLabels(const CvrRecord& record) {
    QMap<QString, QString> labels;
    QSet<QString> taken;
    for (const CvrSectionDefinition& section : record.sections) {
        if (labels.contains(section.id)) {
            continue;
        }
        QString label = section.name;
        // Taken names are compared without regard to case because SUMIF ignores case too. Sections
        // named Labour, labour and Labour become Labour, labour (2) and Labour (3), so the result
        // depends on section order.
        for (int n = 2; taken.contains(label.toCaseFolded()); ++n) {
            label = section.name + QStringLiteral(" (%1)").arg(n);
        }
        taken.insert(label.toCaseFolded());
        labels.insert(section.id, label);
    }
    return labels;
}

// Gives the bare name, without a number from sectionLabels, and an empty string for an unknown id.
QString sectionNameOf(const CvrRecord& record, const QString& sectionId) {
    for (const CvrSectionDefinition& section : record.sections) {
        if (section.id == sectionId) {
            return section.name;
        }
    }
    return {};
}

double approvedVariationsOf(const CvrXlsxData& data, const QString& lineId) {
    double total = 0;
    for (const CvrApprovedVariationSource& source : data.approvedClientVariationsByLine.value(lineId)) {
        total += source.value;
    }
    return total;
}

// A client value of 1000, manual variations of 50, an income transfer of -200 and approved
// variations of 75 make 925. A line with no approved variations adds 0 for that part.
double clientIncomeOf(const CvrXlsxData& data, const CvrCostLine& line) {
    return line.clientValue.pounds() + poundsOf(line.manualClientVariationsPence()) + line.incomeTransfer.pounds() +
           approvedVariationsOf(data, line.id);
}

namespace {

QString titleRange(int row, const QString& from, const QString& to) {
    return from + QString::number(row) + QLatin1Char(':') + to + QString::number(row);
}

QString projectAndStatement(const CvrXlsxData& data) {
    return data.projectName + QStringLiteral(" — ") + data.statementName;
}

} // namespace

// Needs a sheet with no rows yet: the first two rows come from nextRow(), but rows 3 to 5 are
// written by number. lastColumn has to lie beyond I, and beyond J when the right side is reserved,
// for the merges to span several columns.
void detailTitle(xlsx::Sheet& sheet, const CvrXlsxData& data, const QString& title, const QString& lastColumn,
                 bool reserveRightForLogo) {
    const QString bandEnd = reserveRightForLogo ? QStringLiteral("I") : lastColumn;
    const QString j = QStringLiteral("J");
    int style = 1;
    for (const QString& text : {data.companyName, title}) {
        const int r = sheet.nextRow();
        QStringList cells{textCell(QStringLiteral("A"), r, text, style)};
        if (reserveRightForLogo) {
            cells << textCell(j, r, QString(), style);
        }
        sheet.row(cells, style == 1 ? 30 : 23);
        sheet.merge(titleRange(r, QStringLiteral("A"), bandEnd));
        if (reserveRightForLogo) {
            sheet.merge(titleRange(r, j, lastColumn));
        }
        ++style;
    }
    sheet.row({textCell(QStringLiteral("A"), 3, projectAndStatement(data), 16),
               textCell(QStringLiteral("H"), 3, QStringLiteral("Period ending"), 17),
               xlsx::dateCell(QStringLiteral("I"), 3, data.record.periodEnding, 12)});
    sheet.merge(titleRange(3, QStringLiteral("A"), QStringLiteral("G")));
    sheet.merge(titleRange(3, QStringLiteral("I"), lastColumn));
    sheet.row({textCell(QStringLiteral("A"), 4, QStringLiteral("Client: ") + data.clientName, 16),
               textCell(QStringLiteral("H"), 4, QStringLiteral("Job number"), 17),
               textCell(QStringLiteral("I"), 4, data.jobNumber, 16)});
    sheet.merge(titleRange(4, QStringLiteral("A"), QStringLiteral("G")));
    sheet.merge(titleRange(4, QStringLiteral("I"), lastColumn));
    sheet.row({textCell(QStringLiteral("A"), 5,
                        QStringLiteral("Generated ") + data.generatedAt +
                            QStringLiteral(" · Blue editable inputs · Green linked records · Grey calculated values"),
                        18)});
    sheet.merge(titleRange(5, QStringLiteral("A"), lastColumn));
}

void ledgerTitle(xlsx::Sheet& sheet, const CvrXlsxData& data, const QString& title) {
    // The last column follows from how many widths the sheet was given, so these must be set
    // before the title is written.
    const QString last = columnName(int(sheet.columnWidths().size()));
    const struct {
        QString text;
        int style;
        double height;
    } rows[] = {{data.companyName, 1, 30}, {title, 2, 23}, {projectAndStatement(data), 16, 22}};
    for (const auto& row : rows) {
        const int r = sheet.nextRow();
        sheet.row({textCell(QStringLiteral("A"), r, row.text, row.style)}, row.height);
        sheet.merge(titleRange(r, QStringLiteral("A"), last));
    }
    sheet.skipRow();
}

} // namespace corvane::cvr::workbook
