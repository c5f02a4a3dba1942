#include "features/programme/data/pdf_position_rows.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvane::programme::pdf_import {
namespace {

double centreOf(const PdfTextFragment& fragment) {
    return (fragment.top + fragment.bottom) / 2;
}

// How far from a row's centre a fragment may sit and still belong to it: a little over half a
// line, never less than 2 points nor more than 6.
double toleranceFor(double height) {
    return std::clamp(height * 0.55, 2.0, 6.0);
}

bool holdsADate(const PositionedPdfRow& row) {
    static const QRegularExpression date(QStringLiteral(R"(\b\d{1,2}[\/.\-]\d{1,2}[\/.\-]\d{2,4}\b)"));
    return std::any_of(row.fragments.begin(), row.fragments.end(),
                       [](const PdfTextFragment& fragment) { return date.match(fragment.text).hasMatch(); });
}

// Where a line that wrapped in its cell goes on in the dated line above it: after the texts of
// the cell it starts under (those that follow each other closer than a column gap), when the
// line holds no date, sits within 1.8 line heights of `reachY` (the last line of that cell) and
// starts where one of those texts starts. None when the line is a line of its own.
std::optional<qsizetype> continuationPoint(const PositionedPdfRow& above, double reachY, const PositionedPdfRow& line) {
    if (line.fragments.isEmpty() || holdsADate(line) || !holdsADate(above)) {
        return std::nullopt;
    }
    const double height = std::max(above.height, line.height);
    const double drop = reachY - line.centerY;
    if (drop <= 0 || drop > 1.8 * height) {
        return std::nullopt;
    }
    const PdfTextFragment& first = line.fragments.first();
    const double slack = std::max(1.5, 0.2 * height);
    qsizetype start = -1;
    for (qsizetype index = 0; index < above.fragments.size(); ++index) {
        if (std::abs(above.fragments[index].left - first.left) <= slack) {
            start = index;
            break;
        }
    }
    if (start < 0) {
        return std::nullopt;
    }
    const double columnGap = std::max(3.0, 0.6 * height);
    qsizetype last = start;
    while (last + 1 < above.fragments.size() &&
           above.fragments[last + 1].left - above.fragments[last].right < columnGap) {
        ++last;
    }
    if (last + 1 < above.fragments.size() && line.fragments.last().right > above.fragments[last + 1].left) {
        return std::nullopt;
    }
    return last + 1;
}

} // namespace

QString reconstructRowsFromPositions(const PdfPageText& page) {
    QList<PdfTextFragment> fragments;
    for (const PdfTextFragment& fragment : page.fragments) {
        if (!fragment.text.trimmed().isEmpty()) {
            fragments.append(fragment);
        }
    }
    std::stable_sort(fragments.begin(), fragments.end(), [](const PdfTextFragment& a, const PdfTextFragment& b) {
        const double ca = centreOf(a);
        const double cb = centreOf(b);
        return ca != cb ? ca > cb : a.left < b.left;
    });

    QList<PositionedPdfRow> rows;
    for (const PdfTextFragment& fragment : std::as_const(fragments)) {
        const double centre = centreOf(fragment);
        const double height = fragment.top - fragment.bottom;
        const double tolerance = toleranceFor(height);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const PositionedPdfRow& row) {
            return std::abs(centre - row.centerY) <= std::max(tolerance, toleranceFor(row.height));
        });
        if (row == rows.end()) {
            rows.append(PositionedPdfRow{centre, height, {fragment}});
            continue;
        }
        row->fragments.append(fragment);
        // The midpoint, not a running mean: a line drifts towards its latest fragment.
        row->centerY = (row->centerY + centre) / 2;
        row->height = std::max(row->height, height);
    }

    std::stable_sort(rows.begin(), rows.end(),
                     [](const PositionedPdfRow& a, const PositionedPdfRow& b) { return a.centerY > b.centerY; });
    for (PositionedPdfRow& row : rows) {
        std::stable_sort(row.fragments.begin(), row.fragments.end(),
                         [](const PdfTextFragment& a, const PdfTextFragment& b) { return a.left < b.left; });
    }
    // A name wrapped in its cell: its further lines join the line the row's dates are on.
    QList<PositionedPdfRow> joined;
    double reachY = 0;
    qsizetype insertAt = 0;
    for (const PositionedPdfRow& row : std::as_const(rows)) {
        if (!joined.isEmpty()) {
            if (const auto point = continuationPoint(joined.last(), reachY, row)) {
                PositionedPdfRow& above = joined.last();
                // A third line goes on after the second.
                const qsizetype at = reachY == above.centerY ? *point : insertAt;
                for (qsizetype index = 0; index < row.fragments.size(); ++index) {
                    above.fragments.insert(at + index, row.fragments[index]);
                }
                insertAt = at + row.fragments.size();
                reachY = row.centerY;
                continue;
            }
        }
        joined.append(row);
        reachY = row.centerY;
        insertAt = 0;
    }

    QStringList lines;
    for (const PositionedPdfRow& row : std::as_const(joined)) {
        QStringList words;
        for (const PdfTextFragment& fragment : std::as_const(row.fragments)) {
            if (const QString text = fragment.text.trimmed(); !text.isEmpty()) {
                words.append(text);
            }
        }
        lines.append(words.join(QLatin1Char(' ')));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvane::programme::pdf_import
