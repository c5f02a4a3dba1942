#pragma once

#include "features/preconstruction/domain/preconstruction_programme.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace corvane::preconstruction {

// The printable master programme: A3 landscape pages, each with the header, the ten-week
// estimator workload over all rows and a slice of the tenders with their bars. One service per
// export; it holds only the colour assignment of its latest build, which `build` sets and reads
// before it first waits, so nothing of the service is touched while the save dialog is open.
class PreconstructionMasterProgrammePdfService {
public:
    static constexpr int kMostTendersPerPage = 11;
    static constexpr double kStripWidth = 580;
    static constexpr int kWindowDays = 70;

    // The document for `rows` in any order, its weeks from the Monday of `anyDate`'s week. A logo
    // that is absent, empty or does not decode prints the company name instead.
    QCoro::Task<QByteArray> build(std::optional<QByteArray> logo, QString companyName,
                                  QList<PreconstructionProgrammeRow> rows, QDateTime anyDate);
    // Builds the document and offers it as "preconstruction-master-programme-" + today + ".pdf";
    // the bytes once the save step is over, also when the user cancelled it.
    QCoro::Task<QByteArray> preview(std::optional<QByteArray> logo, QString companyName,
                                    QList<PreconstructionProgrammeRow> rows, QDateTime anyDate);

    static QString fileName(const QDate& today);
    // "GBP 2.4m" from a million, "GBP 845k" from a thousand, else "GBP 950".
    static QString programmePdfMoney(double pounds);
    // The workload rows: distinct trimmed names (case kept) in code-unit order, then "Unallocated"
    // when a row has no estimator; "Unallocated" alone when there are no rows.
    static QStringList estimatorNames(const QList<PreconstructionProgrammeRow>& rows);
    // Consecutive slices of at most `size` (at least 1); one empty slice when there are no rows.
    static std::vector<QList<PreconstructionProgrammeRow>> chunks(const QList<PreconstructionProgrammeRow>& rows,
                                                                   int size);

    struct BarSpan {
        double left = 0;
        double width = 0;
        bool operator==(const BarSpan&) const = default;
    };
    // Where a bar from `start` to `end` lies on a strip of `width` over the 70 days from the Monday
    // `windowStart`: whole 24-hour days, at least 2 pt wide; none when it misses the window.
    static std::optional<BarSpan> barSpan(const QDateTime& start, const QDateTime& end, const QDateTime& windowStart,
                                          double width = kStripWidth);

private:
    QMap<QString, int> m_assignments;
};

} // namespace corvane::preconstruction
