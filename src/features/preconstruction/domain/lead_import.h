#pragma once

// Discovered leads read from a file a contractor keeps or receives (CSV or Excel): the file's
// rows, which column holds which fact, and the leads, refusals and duplicates a chosen column map
// gives. Nothing here is stored; the import sends the planned leads.

#include "features/preconstruction/domain/lead_record.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvane::preconstruction {

// A file that cannot be read as a lead list; the message is for the user.
class LeadImportFileError : public std::runtime_error {
public:
    explicit LeadImportFileError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The facts a column can hold, in the order the column map lists them.
enum class LeadImportField {
    name,
    client,
    address,
    sector,
    projectType,
    region,
    estimatedValue,
    expectedStart,
    expectedTender,
    contactName,
    contactRole,
    contactPhone,
    contactEmail,
    notes,
    architect,
    costConsultant,
    clientProjectManager,
    procurementRoute,
    keyRisk,
    deliveryImpact,
    winProbability,
};
QList<LeadImportField> leadImportFields();
QString leadImportFieldLabel(LeadImportField field);

struct LeadImportRow {
    int line = 0; // the file's line (CSV) or the sheet's row number (Excel)
    QStringList cells;
};

// The first row that holds anything is the header; the rows under it are the leads.
struct LeadImportTable {
    QString fileName;
    QStringList header;
    QList<LeadImportRow> rows;
    bool fromWorkbook = false; // dates may come as the sheet's date numbers
    bool date1904 = false;
};

// At most this many leads in one file.
inline constexpr int maxImportedLeads = 5000;

// By the name's ending: ".csv" (or ".txt") as CSV, ".xlsx" as an Excel workbook. Throws
// LeadImportFileError for any other file, an unreadable one, one without a header or without
// any row under it, and one of more than maxImportedLeads rows.
LeadImportTable readLeadImportFile(const QString& fileName, const QByteArray& bytes);

// The column (0-based) of each mapped fact; a fact without an entry is not in the file.
using LeadColumnMap = QHash<LeadImportField, int>;
// Each fact whose usual heading ("Project name", "Site", "PQS", …) a column carries, case,
// spaces and punctuation aside; a column serves one fact, the first that claims it.
LeadColumnMap guessLeadColumns(const QStringList& header);

// One lead as the file gives it, texts trimmed.
struct DiscoveredLeadDraft {
    int line = 0;
    QString name;
    QString client;
    QString address;
    QString sector;
    QString projectType;
    QString region;
    double estimatedValue = 0;
    std::optional<QDate> expectedStart;
    std::optional<QDate> expectedTender;
    QString contactName;
    QString contactRole;
    QString contactPhone;
    QString contactEmail;
    QString notes;
    QString architect;
    QString costConsultant;
    QString clientProjectManager;
    QString procurementRoute;
    QString keyRisk;
    QString deliveryImpact;
    std::optional<int> winProbability;
};

struct LeadImportRefusal {
    int line = 0;
    QString message; // "Line 4: the project name is empty."
};

struct LeadImportPlan {
    QList<DiscoveredLeadDraft> leads;
    QList<LeadImportRefusal> refused; // in line order; nothing of a refused row is imported
    int duplicates = 0;               // rows whose name and site a lead (or an earlier row) has
};

// The name and site as duplicates are told apart: lower case, outer spaces off, a blank site
// read as "Location to be confirmed" (as a lead without one shows).
QString leadDuplicateKey(const QString& name, const QString& site);

// The leads of the rows under the map. A row is refused, with the first problem, when its name
// is empty, its value is not an amount, a date is not a date, or the win probability is not a
// whole percentage. `existing` are the company's leads the page holds.
LeadImportPlan planLeadImport(const LeadImportTable& table, const LeadColumnMap& columns,
                              const QList<IntelligenceOpportunity>& existing);

// "Imported from <file name>"; "Imported from a list" where the name would mark the lead manual.
QString importedLeadSourceLabel(const QString& fileName);

// A date as a list gives it: "2026-09-01", "1/9/2026" or "01/09/2026" (day first), "1 Sep 2026",
// "1 September 2026"; in a workbook also the sheet's date number.
std::optional<QDate> parseImportedDate(const QString& text, bool fromWorkbook, bool date1904);

} // namespace corvane::preconstruction
