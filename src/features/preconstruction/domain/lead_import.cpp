/*
 * Turns the bytes of a CSV or Excel list into planned leads in three steps. readLeadImportFile
 * gives both formats the same table shape, guessLeadColumns proposes which column holds which
 * fact, and planLeadImport checks each row under the chosen map. Problems with the file as a whole
 * are thrown as LeadImportFileError, while a problem in one row becomes a refusal and the other
 * rows go on. One table of fields, labels and headings serves the field list, the messages and the
 * guessing, so a new fact has to be added there as well as to the enum and the planning loop.
 */
#include "features/preconstruction/domain/lead_import.h"

#include "features/preconstruction/domain/lead_register_rules.h"

#include "core/text/csv_reader.h"
#include "core/xlsx/workbook_rows.h"
#include "core/zip/zip_error.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace corvane::preconstruction {

namespace {

struct FieldHeadings {
    LeadImportField field;
    const char* label;
    QStringList headings; // already in the compared form: lower case letters and digits
};

// The order matters twice: leadImportFields returns the fields in it, and guessLeadColumns lets
// earlier entries claim columns first. Within an entry the headings run from most to least
// preferred. The list is built on the first call and shared afterwards.
const QList<FieldHeadings>& importFields() {
    static const QList<FieldHeadings> fields{
        {LeadImportField::name, "Project name", {"projectname", "project", "name", "opportunity", "opportunityname", "leadname", "scheme"}},
        {LeadImportField::client, "Client", {"client", "clientname", "employer", "customer"}},
        {LeadImportField::address, "Site / location", {"site", "sitelocation", "location", "address", "siteaddress", "town"}},
        {LeadImportField::sector, "Sector", {"sector", "workstream"}},
        {LeadImportField::projectType, "Project type", {"projecttype", "type", "worktype"}},
        {LeadImportField::region, "Region", {"region", "area"}},
        {LeadImportField::estimatedValue, "Estimated value", {"estimatedvalue", "value", "projectvalue", "budget"}},
        {LeadImportField::expectedStart, "Expected start", {"expectedstart", "start", "startonsite", "startdate"}},
        {LeadImportField::expectedTender, "Expected tender date", {"expectedtenderdate", "expectedtender", "tenderdate", "tender"}},
        {LeadImportField::contactName, "Contact name", {"contactname", "contact"}},
        {LeadImportField::contactRole, "Contact role", {"contactrole", "role", "jobtitle"}},
        {LeadImportField::contactPhone, "Contact telephone", {"contacttelephone", "contactphone", "telephone", "phone"}},
        {LeadImportField::contactEmail, "Contact email", {"contactemail", "email", "emailaddress"}},
        {LeadImportField::notes, "Notes", {"notes", "summary", "description", "assessment"}},
        {LeadImportField::architect, "Architect", {"architect", "architecturalpractice"}},
        {LeadImportField::costConsultant, "PQS / cost consultant", {"pqscostconsultant", "pqs", "costconsultant", "quantitysurveyor"}},
        {LeadImportField::clientProjectManager, "Client-side project manager", {"clientsideprojectmanager", "clientprojectmanager", "projectmanager"}},
        {LeadImportField::procurementRoute, "Procurement route", {"procurementroute", "procurement"}},
        {LeadImportField::keyRisk, "Key risk", {"keyrisk", "risk"}},
        {LeadImportField::deliveryImpact, "Delivery impact", {"deliveryimpact"}},
        {LeadImportField::winProbability, "Win probability (%)", {"winprobability", "winprobabilitypercent", "probability"}},
    };
    return fields;
}

// "Contact e-mail" becomes "contactemail" and "Win probability (%)" becomes "winprobability". A
// heading without letters or digits becomes empty and matches no listed heading.
QString headingForm(const QString& heading) {
    QString form;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber()) {
            form += c;
        }
    }
    return form;
}

QString cellOf(const LeadImportRow& row, const LeadColumnMap& columns, LeadImportField field) {
    const auto column = columns.constFind(field);
    // A row may have fewer cells than the header, so the index is checked for each row. An
    // unmapped fact, a negative column and a short row all read as an empty cell, which callers
    // treat like a blank one.
    if (column == columns.cend() || column.value() < 0 || column.value() >= row.cells.size()) {
        return {};
    }
    return row.cells.at(column.value()).trimmed();
}

LeadImportTable tableOf(const QString& fileName, QList<LeadImportRow> rows) {
    // A row without any cells counts as blank too, since all_of is true for an empty range. Blank
    // rows above the header must go first, or one of them would be taken as the header.
    while (!rows.isEmpty() && std::all_of(rows.first().cells.cbegin(), rows.first().cells.cend(),
                                          [](const QString& cell) { return cell.trimmed().isEmpty(); })) {
        rows.removeFirst();
    }
    if (rows.isEmpty()) {
        throw LeadImportFileError(QStringLiteral("%1 holds no rows.").arg(fileName));
    }
    LeadImportTable table;
    table.fileName = fileName;
    // takeFirst also removes the header from the rows, so the loop below sees only what stands
    // under it.
    for (const QString& heading : rows.takeFirst().cells) {
        table.header << heading.trimmed();
    }
    for (const LeadImportRow& row : rows) {
        // Dropping a blank row does not shift the line numbers in later messages, because each row
        // carries its own line from the file. Blank rows also don't count towards the limit
        // checked below.
        if (std::any_of(row.cells.cbegin(), row.cells.cend(), [](const QString& cell) { return !cell.trimmed().isEmpty(); })) {
            table.rows << row;
        }
    }
    if (table.rows.isEmpty()) {
        throw LeadImportFileError(QStringLiteral("%1 has a header row but no leads under it.").arg(fileName));
    }
    if (table.rows.size() > maxImportedLeads) {
        throw LeadImportFileError(QStringLiteral("%1 holds more than %2 leads: split it into smaller files.")
                                      .arg(fileName, QLocale(QLocale::English, QLocale::UnitedKingdom).toString(maxImportedLeads)));
    }
    return table;
}

// The first text longer than the company's records keep, as the problem to show.
std::optional<QString> overlongText(const DiscoveredLeadDraft& draft) {
    // The pointers refer to the caller's draft and are used only during this call. The order
    // decides which text is reported when several are too long.
    const std::initializer_list<std::tuple<LeadImportField, const QString*, int>> limits{
        {LeadImportField::contactRole, &draft.contactRole, 500},
        {LeadImportField::architect, &draft.architect, 500},
        {LeadImportField::costConsultant, &draft.costConsultant, 500},
        {LeadImportField::clientProjectManager, &draft.clientProjectManager, 500},
        {LeadImportField::procurementRoute, &draft.procurementRoute, 500},
        {LeadImportField::keyRisk, &draft.keyRisk, 2000},
        {LeadImportField::deliveryImpact, &draft.deliveryImpact, 2000},
    };
    for (const auto& [field, text, limit] : limits) {
        // Text exactly at the limit passes: a key risk of 2000 characters is kept, and one of 2001
        // gives "the key risk is longer than 2000 characters." The size counts UTF-16 units, so a
        // character outside the basic plane, such as an emoji, counts as two.
        if (text->size() > limit) {
            return QStringLiteral("the %1 is longer than %2 characters.").arg(leadImportFieldLabel(field).toLower()).arg(limit);
        }
    }
    return std::nullopt;
}

// The problem is filled in last because it can quote a cell: a "%1" or "%2" inside that text is
// then left as it stands, not taken for a place marker.
QString refusal(int line, const QString& problem) { return QStringLiteral("Line %1: %2").arg(line).arg(problem); }

} // namespace

// The base class gets a UTF-8 copy for what(), while message() returns the QString unchanged.
LeadImportFileError::LeadImportFileError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message) {}

QList<LeadImportField> leadImportFields() {
    QList<LeadImportField> fields;
    for (const FieldHeadings& entry : importFields()) {
        fields << entry.field;
    }
    return fields;
}

QString leadImportFieldLabel(LeadImportField field) {
    for (const FieldHeadings& entry : importFields()) {
        if (entry.field == field) {
            return QString::fromUtf8(entry.label);
        }
    }
    // Reached only for a value that has no entry in importFields.
    return {};
}

// The format is chosen by the name's ending alone, in any letter case; the bytes are not looked at
// to decide it. Reader errors are rethrown as LeadImportFileError, so for those a caller has one
// type to catch and a message that names the file.
LeadImportTable readLeadImportFile(const QString& fileName, const QByteArray& bytes) {
    const QString lower = fileName.toLower();
    if (lower.endsWith(u".csv") || lower.endsWith(u".txt")) {
        QList<LeadImportRow> rows;
        try {
            for (const CsvRecord& record : readCsv(bytes)) {
                rows << LeadImportRow{record.line, record.fields};
            }
        } catch (const CsvReadError& error) {
            throw LeadImportFileError(fileName + QStringLiteral(" could not be read. ") + error.message());
        }
        return tableOf(fileName, rows);
    }
    if (lower.endsWith(u".xlsx")) {
        xlsx::WorkbookRows workbook;
        try {
            workbook = xlsx::readFirstWorksheetRows(bytes);
        } catch (const xlsx::WorkbookReadError& error) {
            throw LeadImportFileError(fileName + QStringLiteral(" could not be read. ") + error.message());
        } catch (const zip::ZipError&) {
            // Unlike the workbook reader's own error, a zip error's text is not passed on; a fixed
            // sentence stands in for it.
            throw LeadImportFileError(fileName + QStringLiteral(" is not an Excel workbook that can be opened."));
        }
        QList<LeadImportRow> rows;
        for (const xlsx::WorkbookRow& row : workbook.rows) {
            rows << LeadImportRow{row.number, row.cells};
        }
        LeadImportTable table = tableOf(fileName, rows);
        // tableOf leaves both flags false, which is right for CSV. They must be set here for
        // planLeadImport to pass them to parseImportedDate, or date numbers in the sheet would be
        // refused as no dates.
        table.fromWorkbook = true;
        table.date1904 = workbook.date1904;
        return table;
    }
    throw LeadImportFileError(QStringLiteral("Choose a CSV file or an Excel workbook (.xlsx)."));
}

LeadColumnMap guessLeadColumns(const QStringList& header) {
    QStringList forms;
    for (const QString& heading : header) {
        forms << headingForm(heading);
    }
    LeadColumnMap columns;
    // Columns already claimed, so that a heading listed under two entries would still give its
    // column to the earlier one only.
    QSet<int> taken;
    for (const FieldHeadings& entry : importFields()) {
        // The preference of the headings counts before the position of the columns: with the
        // header "Name, Project", "project" is tried before "name", so column 1 becomes the
        // project name and column 0 stays free. Of two columns with the same heading, the leftmost
        // is taken.
        for (const QString& heading : entry.headings) {
            int column = -1;
            for (int at = 0; at < forms.size() && column < 0; ++at) {
                if (forms.at(at) == heading && !taken.contains(at)) {
                    column = at;
                }
            }
            if (column >= 0) {
                columns.insert(entry.field, column);
                taken.insert(column);
                break;
            }
        }
    }
    return columns;
}

// Both sides of the duplicate check must build their keys here. " Mill Lane " with no site gives
// "mill lane", a line break and "location to be confirmed", so it matches a held lead whose
// address is that placeholder. The line break keeps name and site apart: "A" at "B C" differs from
// "A B" at "C".
QString leadDuplicateKey(const QString& name, const QString& site) {
    const QString place = site.trimmed().isEmpty() ? QStringLiteral("Location to be confirmed") : site.trimmed();
    return name.trimmed().toLower() + u'\n' + place.toLower();
}

std::optional<QDate> parseImportedDate(const QString& text, bool fromWorkbook, bool date1904) {
    const QString value = text.trimmed();
    if (fromWorkbook) {
        bool ok = false;
        const double serial = value.toDouble(&ok);
        // In a workbook a plain number is settled here and the written formats are not tried. Text
        // such as "1/9/2026" is no number and goes on below. In a CSV file a bare number skips
        // this step and matches none of the formats.
        if (ok) {
            return xlsx::spreadsheetSerialDate(serial, date1904);
        }
    }
    // A plain ISO day, also with a time after it ("2026-09-01T00:00:00").
    static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}(?:[T ].*)?$)"));
    // A text of this shape is decided here: "2026-02-30" matches but is no real day, so it yields
    // nothing without trying the other formats. Only the first ten characters are read, which cuts
    // off any time.
    if (iso.match(value).hasMatch()) {
        const QDate date = QDate::fromString(value.left(10), QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    // Day first, as lists kept in this country write it; month names in English.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        // The first format that gives a valid day wins. "3/4/2026" is 3 April, and "4/13/2026" is
        // no date, because 13 would have to be the month.
        for (const QString& format : {QStringLiteral("d/M/yyyy"), QStringLiteral("d MMM yyyy"), QStringLiteral("d MMMM yyyy"),
                                      QStringLiteral("d-MMM-yyyy"), QStringLiteral("d.M.yyyy")}) {
            const QDate date = locale.toDate(value, format);
            if (date.isValid()) {
                return date;
            }
        }
    }
    return std::nullopt;
}

// Each row ends in exactly one of three ways: refused, counted as a duplicate or planned as a
// lead. Checks run in a fixed order and the first problem ends the row, so a row has at most one
// refusal.
LeadImportPlan planLeadImport(const LeadImportTable& table, const LeadColumnMap& columns,
                              const QList<IntelligenceOpportunity>& existing) {
    // Starts with the keys of the held leads and grows with each planned row, so one lookup finds
    // repeats of both kinds.
    QSet<QString> known;
    for (const IntelligenceOpportunity& lead : existing) {
        known.insert(leadDuplicateKey(lead.canonicalName, lead.address));
    }
    LeadImportPlan plan;
    for (const LeadImportRow& row : table.rows) {
        const auto cell = [&](LeadImportField field) { return cellOf(row, columns, field); };
        DiscoveredLeadDraft draft;
        draft.line = row.line;
        draft.name = cell(LeadImportField::name);
        if (draft.name.isEmpty()) {
            plan.refused << LeadImportRefusal{row.line, refusal(row.line, QStringLiteral("the project name is empty."))};
            continue;
        }
        const QString value = cell(LeadImportField::estimatedValue);
        // A blank value cell is passed on as well, so parseLeadValue decides what it means; blank
        // dates and a blank probability are skipped instead.
        const std::optional<double> amount = parseLeadValue(value);
        if (!amount) {
            plan.refused << LeadImportRefusal{
                row.line, refusal(row.line, QStringLiteral("the estimated value \"%1\" is not an amount.").arg(value))};
            continue;
        }
        draft.estimatedValue = *amount;
        // The break below leaves only the loop over the two dates, so this flag carries the
        // failure out to skip the whole row.
        bool datesRead = true;
        for (const auto& [field, target, label] :
             {std::tuple{LeadImportField::expectedStart, &draft.expectedStart, "expected start"},
              std::tuple{LeadImportField::expectedTender, &draft.expectedTender, "expected tender date"}}) {
            const QString text = cell(field);
            if (text.isEmpty()) {
                continue;
            }
            *target = parseImportedDate(text, table.fromWorkbook, table.date1904);
            if (!*target) {
                plan.refused << LeadImportRefusal{
                    row.line, refusal(row.line, QStringLiteral("the %1 \"%2\" is not a date.").arg(QString::fromUtf8(label), text))};
                datesRead = false;
                break;
            }
        }
        if (!datesRead) {
            continue;
        }
        const QString probability = cell(LeadImportField::winProbability);
        if (!probability.isEmpty()) {
            QString digits = probability;
            digits.remove(u'%');
            bool ok = false;
            const double percent = digits.trimmed().toDouble(&ok);
            // "45%" and "45 %" both give 45, while "0.45" is refused as not whole and not read as
            // 45 percent. Text that parses as not-a-number also fails, since it never equals its
            // own floor. After this test the conversion to int loses nothing.
            if (!ok || percent < 0 || percent > 100 || percent != std::floor(percent)) {
                plan.refused << LeadImportRefusal{
                    row.line,
                    refusal(row.line, QStringLiteral("the win probability \"%1\" is not a whole percentage from 0 to 100.").arg(probability))};
                continue;
            }
            draft.winProbability = int(percent);
        }
        draft.client = cell(LeadImportField::client);
        draft.address = cell(LeadImportField::address);
        draft.sector = cell(LeadImportField::sector);
        draft.projectType = cell(LeadImportField::projectType);
        draft.region = cell(LeadImportField::region);
        draft.contactName = cell(LeadImportField::contactName);
        draft.contactRole = cell(LeadImportField::contactRole);
        draft.contactPhone = cell(LeadImportField::contactPhone);
        draft.contactEmail = cell(LeadImportField::contactEmail);
        draft.notes = cell(LeadImportField::notes);
        draft.architect = cell(LeadImportField::architect);
        draft.costConsultant = cell(LeadImportField::costConsultant);
        draft.clientProjectManager = cell(LeadImportField::clientProjectManager);
        draft.procurementRoute = cell(LeadImportField::procurementRoute);
        draft.keyRisk = cell(LeadImportField::keyRisk);
        draft.deliveryImpact = cell(LeadImportField::deliveryImpact);
        // Has to follow the assignments above, because it reads the texts from the draft.
        if (const std::optional<QString> tooLong = overlongText(draft)) {
            plan.refused << LeadImportRefusal{row.line, refusal(row.line, *tooLong)};
            continue;
        }
        const QString key = leadDuplicateKey(draft.name, draft.address);
        // Comes after the checks, so a faulty row that repeats a known lead is reported as refused
        // and not counted as a duplicate.
        if (known.contains(key)) {
            ++plan.duplicates;
            continue;
        }
        // Only planned rows add their key: a refused row does not block a later, correct row with
        // the same name and site.
        known.insert(key);
        plan.leads << draft;
    }
    return plan;
}

QString importedLeadSourceLabel(const QString& fileName) {
    // A lead whose label names "manual" is a hand-entered lead and opens its manual details, never
    // a dossier: an imported file so named must not take its leads out of reach.
    if (fileName.contains(u"manual", Qt::CaseInsensitive)) {
        return QStringLiteral("Imported from a list");
    }
    // The stored label holds 300 characters.
    return QStringLiteral("Imported from ") + fileName.left(280);
}

} // namespace corvane::preconstruction
