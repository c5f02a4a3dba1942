// A lead list read and planned: the file kinds, the guessed columns, each refused row named by its
// line, duplicates against the register and within the file, and the dossier an imported lead's
// details give.
#include "features/preconstruction/domain/lead_import.h"

#include "core/zip/zip_writer.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

const QByteArray kLeadList =
    "\xEF\xBB\xBFProject name,Client,Site,Estimated value,Expected start,Tender date,Architect,QS firm,Win probability\r\n"
    "Harbour Lofts,Quay Homes,Hull,\"\xC2\xA3" "1,250,000\",01/09/2026,2026-06-15,Line Studio,Count & Co,40%\r\n"
    ",Nobody,York,5,,,,,\r\n"
    "Mill Yard,Aire Estates,Leeds,lots,,,,,\r\n"
    "Canal Works,Aire Estates,Leeds,0,31/02/2026,,,,\r\n"
    "Old Dock,Port Trust,,,1 Sep 2026,,,,101\r\n"
    "harbour lofts , Quay Homes, hull ,,,,,,\r\n"
    "Station Hub,Rail Co,Derby,,,,,,\r\n";

LeadImportTable leadList() { return readLeadImportFile(QStringLiteral("leads.csv"), kLeadList); }

TEST(LeadImport, theHeadingsAListUsuallyCarriesAreMappedToTheirFacts) {
    const LeadImportTable table = leadList();
    // Maps each known fact to the index of its column, counted from 0. A heading that is not
    // recognised gets no entry, so its column is left out of the import unless it is mapped by
    // hand.
    const LeadColumnMap columns = guessLeadColumns(table.header);
    EXPECT_EQ(columns.value(LeadImportField::name), 0);
    EXPECT_EQ(columns.value(LeadImportField::client), 1);
    EXPECT_EQ(columns.value(LeadImportField::address), 2);
    EXPECT_EQ(columns.value(LeadImportField::estimatedValue), 3);
    EXPECT_EQ(columns.value(LeadImportField::expectedStart), 4);
    EXPECT_EQ(columns.value(LeadImportField::expectedTender), 5);
    EXPECT_EQ(columns.value(LeadImportField::architect), 6);
    EXPECT_EQ(columns.value(LeadImportField::winProbability), 8);
    EXPECT_FALSE(columns.contains(LeadImportField::costConsultant)) << "\"QS firm\" is not a heading the map knows";
    EXPECT_EQ(guessLeadColumns({"Name", "Project name"}).value(LeadImportField::name), 1) << "the fuller heading first";
}

TEST(LeadImport, eachBadRowIsRefusedByItsLineAndDuplicatesAreSkipped) {
    const LeadImportTable table = leadList();
    LeadColumnMap columns = guessLeadColumns(table.header);
    // Adds by hand the column the guess left out, which is how the cost consultant reaches the
    // lead below.
    columns.insert(LeadImportField::costConsultant, 7);
    IntelligenceOpportunity held;
    held.canonicalName = QStringLiteral("Station Hub");
    // Written in lower case on purpose: the file has "Derby", and name and address are compared
    // without regard to case. The second Harbour Lofts row adds stray spaces to show that they do
    // not count either.
    held.address = QStringLiteral("derby");
    const LeadImportPlan plan = planLeadImport(table, columns, {held});

    QStringList refused;
    for (const LeadImportRefusal& refusal : plan.refused) {
        refused << refusal.message;
    }
    EXPECT_EQ(refused, (QStringList{
                           "Line 3: the project name is empty.",
                           "Line 4: the estimated value \"lots\" is not an amount.",
                           "Line 5: the expected start \"31/02/2026\" is not a date.",
                           "Line 6: the win probability \"101\" is not a whole percentage from 0 to 100.",
                       }));
    EXPECT_EQ(plan.duplicates, 2) << "the second Harbour Lofts, and Station Hub already on the register";
    ASSERT_EQ(plan.leads.size(), 1);
    const DiscoveredLeadDraft& lead = plan.leads.first();
    EXPECT_EQ(lead.line, 2);
    EXPECT_EQ(lead.name, QStringLiteral("Harbour Lofts"));
    // The pound sign and thousands separators are stripped before the number is read. The field is
    // quoted in the file because its commas would otherwise split it into three columns.
    EXPECT_EQ(lead.estimatedValue, 1250000);
    EXPECT_EQ(lead.expectedStart, QDate(2026, 9, 1)) << "day first";
    EXPECT_EQ(lead.expectedTender, QDate(2026, 6, 15));
    EXPECT_EQ(lead.architect, QStringLiteral("Line Studio"));
    EXPECT_EQ(lead.costConsultant, QStringLiteral("Count & Co"));
    // The percent sign is optional: "40%" gives 40, and the bare "101" above was refused for its
    // range, not for its form.
    EXPECT_EQ(lead.winProbability, 40);
}

TEST(LeadImport, datesReadInTheFormsListsWriteThem) {
    struct Case {
        const char* text;
        bool workbook;
        std::optional<QDate> expected;
    };
    // A bare number such as 46266 is a date only when it comes from a workbook, where dates are
    // stored as day counts. In a CSV the same digits are not taken as a date. Month 13 gives no
    // date rather than rolling over into the next year.
    const Case cases[] = {
        {"2026-09-01", false, QDate(2026, 9, 1)},  {"2026-09-01T00:00:00", false, QDate(2026, 9, 1)},
        {"1/9/2026", false, QDate(2026, 9, 1)},    {"01/09/2026", false, QDate(2026, 9, 1)},
        {"1 Sep 2026", false, QDate(2026, 9, 1)},  {"1 September 2026", false, QDate(2026, 9, 1)},
        {"46266", true, QDate(2026, 9, 1)},        {"46266", false, std::nullopt},
        {"2026-13-01", false, std::nullopt},       {"soon", false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseImportedDate(QString::fromLatin1(c.text), c.workbook, false), c.expected) << c.text;
    }
}

TEST(LeadImport, otherFilesAndEmptyListsAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // The kind of file is judged by its name first, so CSV text called fake.xlsx is opened as a
    // workbook and refused. A row of nothing but commas counts as no lead, and an unclosed quote
    // is reported at the line where it opens.
    const Case cases[] = {
        {"leads.pdf", "%PDF", "Choose a CSV file or an Excel workbook (.xlsx)."},
        {"empty.csv", "\n\n", "empty.csv holds no rows."},
        {"header.csv", "Project name,Site\n,\n", "header.csv has a header row but no leads under it."},
        {"open.csv", "Project name\n\"Dock\n", "open.csv could not be read. Line 2: a quoted field is not closed."},
        {"fake.xlsx", "Project name\nDock\n", "fake.xlsx is not an Excel workbook that can be opened."},
    };
    for (const Case& c : cases) {
        try {
            readLeadImportFile(QString::fromLatin1(c.name), c.bytes);
            // Reached only if the read returns normally, so a file that is wrongly accepted fails
            // the test instead of passing unnoticed.
            ADD_FAILURE() << c.name;
        } catch (const LeadImportFileError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
}

TEST(LeadImport, aWorkbooksDateNumbersAndSharedStringsBecomeLeads) {
    // Builds a workbook in memory from just the two parts the reader needs here. Cells marked
    // t="s" hold an index into the shared strings, so 2 means "Riverside Clinic". B4 has no such
    // mark, so its 46266 is a plain number that has to be read as a date.
    zip::ZipWriter writer;
    writer.add(QStringLiteral("xl/sharedStrings.xml"),
               "<sst><si><t>Project name</t></si><si><t>Expected start</t></si><si><t>Riverside Clinic</t></si></sst>");
    writer.add(QStringLiteral("xl/worksheets/sheet1.xml"),
               "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
               "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>2</v></c><c r=\"B4\" s=\"3\"><v>46266</v></c></row></sheetData></worksheet>");
    // The ending is matched without regard to case, so "Leads.XLSX" is accepted as a workbook.
    const LeadImportTable table = readLeadImportFile(QStringLiteral("Leads.XLSX"), writer.bytes());
    const LeadImportPlan plan = planLeadImport(table, guessLeadColumns(table.header), {});
    ASSERT_EQ(plan.leads.size(), 1);
    // Rows 2 and 3 are absent from the sheet. Counting the rows found would give 2 and point the
    // user at the wrong line.
    EXPECT_EQ(plan.leads.first().line, 4) << "the sheet's own row number";
    EXPECT_EQ(plan.leads.first().name, QStringLiteral("Riverside Clinic"));
    EXPECT_EQ(plan.leads.first().expectedStart, QDate(2026, 9, 1));
}

TEST(LeadImport, anImportedLeadsDetailsGoOverItsDerivedDossier) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = DateTime::fromQDateTime(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    ManualLead read = manualLeadFromDatabase(
        json::parse(QStringLiteral(R"({"id":"d1","canonical_name":"Harbour Lofts","client_name":"Quay Homes",
                                       "lead_contact_name":"Ann Lee","lead_contact_phone":"0113 496 0000"})")),
        now);
    LeadMaps maps;
    // Puts the facts read with the lead into the shared maps, from which leadDossier builds its
    // result. It has to run before either dossier is made.
    read.applyTo(maps);
    DiscoveredLeadDetails details = discoveredLeadDetailsFromDatabase(json::parse(QStringLiteral(
        R"({"opportunity_id":"d1","source_label":"Imported from leads.csv","contact_role":"Development director",
            "architect":"Line Studio","cost_consultant":"Count & Co","procurement_route":"Two stage",
            "key_risk":"Planning consent","win_probability":40})")));
    // Taken before the imported details go into the maps, so it holds the purely derived texts.
    // Built after the insert, it could not serve as the baseline for the delivery impact below.
    const OpportunityDossier derived = leadDossier(read.lead, maps);
    maps.discoveredById.insert(QStringLiteral("d1"), details);
    const OpportunityDossier dossier = leadDossier(read.lead, maps);

    EXPECT_EQ(dossier.architect, QStringLiteral("Line Studio"));
    EXPECT_EQ(dossier.costConsultant, QStringLiteral("Count & Co"));
    EXPECT_EQ(dossier.clientProjectManager, QStringLiteral("Not yet confirmed")) << "not in the file: the derived text";
    EXPECT_EQ(dossier.procurementRoute, QStringLiteral("Two stage"));
    EXPECT_EQ(dossier.keyRisk, QStringLiteral("Planning consent"));
    // The details say nothing about delivery impact, so the derived text must come through
    // unchanged.
    EXPECT_EQ(dossier.deliveryImpact, derived.deliveryImpact);
    EXPECT_EQ(dossier.winProbability, 40);
    EXPECT_EQ(dossier.primaryContact.name, QStringLiteral("Ann Lee"));
    // The primary contact is put together from two sources: the name from the lead's own row and
    // the role from the imported details.
    EXPECT_EQ(dossier.primaryContact.role, QStringLiteral("Development director"));
    EXPECT_EQ(dossier.contacts, QList<IntelligenceContact>{dossier.primaryContact});
    EXPECT_EQ(dossier.timeline.first().detail, QStringLiteral("Imported from leads.csv."));
    EXPECT_EQ(dossier.client, QStringLiteral("Quay Homes"));

    // Removing a lead has to clear its imported details as well, or they would stay in the maps
    // under an id that is gone.
    maps.remove(QStringLiteral("d1"));
    EXPECT_FALSE(maps.discoveredById.contains(QStringLiteral("d1")));
}

// A lead labelled "manual" opens as a hand-entered lead: a file so named must still give dossiers.
TEST(LeadImport, anImportedLeadOpensAsImportedWhateverItsFileIsCalled) {
    for (const QString fileName : {QStringLiteral("leads.csv"), QStringLiteral("Manual-leads.xlsx"), QStringLiteral("site MANUAL list.csv")}) {
        IntelligenceOpportunity lead;
        lead.sourceLabel = importedLeadSourceLabel(fileName);
        // isManual is judged from the lead's source label, and the file name becomes part of that
        // label. The names here hold the word in different cases and places, so the label must
        // neutralise it in each.
        EXPECT_FALSE(lead.isManual()) << fileName.toStdString();
        EXPECT_TRUE(lead.sourceLabel.startsWith(u"Imported from ")) << fileName.toStdString();
    }
    // An ordinary file name goes into the label unchanged. For the names containing "manual", the
    // loop fixes only the prefix and the result of isManual, not the exact text.
    EXPECT_EQ(importedLeadSourceLabel(QStringLiteral("leads.csv")), "Imported from leads.csv");
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
