#pragma once

#include <QList>
#include <QString>

#include <optional>

// Where the procurement schedule's placed orders go in the cost value reconciliation, as the
// schedule names it: plain statement and line ids and texts, no CVR record.
namespace corvane::commercial {

// Where a placed order is recorded: a record's statement and one of its lines, or a new line.
struct ProcurementCvrDestination {
    QString financialStatementId;
    std::optional<QString> lineId;

    friend bool operator==(const ProcurementCvrDestination&, const ProcurementCvrDestination&) = default;
};

// One record "Select CVR destination" offers, under its heading: its statement and its active
// lines, each with the label of its section.
struct ProcurementCvrChoice {
    struct Line {
        QString id;
        QString description;
        QString sectionLabel;

        friend bool operator==(const Line&, const Line&) = default;
    };

    QString heading;
    QString financialStatementId;
    QList<Line> lines;

    friend bool operator==(const ProcurementCvrChoice&, const ProcurementCvrChoice&) = default;
};

} // namespace corvane::commercial
