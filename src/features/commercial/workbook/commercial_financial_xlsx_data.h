#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What the financial statement workbook shows, filled by the commercial statement page from the
// statement it exports. Amounts are pounds as the statement holds them; texts are shown as given.
namespace corvane::commercial {

// One provisional sum or variation line. The line id stands in the hidden column so that the
// client's returned copy can be matched back to the line.
struct CommercialXlsxLine {
    QString lineId;
    QString item;
    QString description;
    QString bqRef;
    double quantity = 0;
    QString unit;
    double rate = 0;
    double omit = 0;
    double add = 0;
    QString status;
    QString contractorComments;
    // "Pending", "Approved", "Disputed", "Rejected", "Needs clarification" or "Breakdown requested".
    QString clientApprovalStatus;
    // day/month/year as the page formats it, or empty.
    QString clientResponseDate;
    QString clientComments;
};

// One application, valuation or invoice.
struct CommercialXlsxValuation {
    QString description;
    QString date; // as entered
    double netValue = 0;
};

struct CommercialFinancialXlsxData {
    QString projectId;
    // The statement's id, or "combined-project" for the whole project.
    QString financialStatementId;
    QString companyName;
    QString projectName;
    QString statementName;
    QString clientName;
    QString jobNumber;
    QString issueDate; // day/month/year as the page formats it
    double contractSum = 0;
    double vatRate = 0; // percent: 20 means 20 %
    QList<CommercialXlsxLine> provisionalSumLines;
    QList<CommercialXlsxLine> variationLines;
    QList<CommercialXlsxValuation> valuations;
    // Carried for the page's sake; the workbook's stylesheet is fixed.
    quint32 accentColour = 0;
    std::optional<QByteArray> companyLogo;
};

// The statement id written for the combined project view.
inline const QString kCombinedProjectStatementId = QStringLiteral("combined-project");

} // namespace corvane::commercial
