/*
 * Checks the wording, sums and sorting behind the evidence pack without drawing a page, by
 * comparing results with exact expected values. Small helpers turn JSON text into records and
 * weather days through fromJson, so missing, blank and wrongly typed columns reach the rules the
 * way a stored row would bring them. Most tests pin one family of table cells with a list of named
 * cases. The groups test then sends the whole fixture through buildEvidenceRecordGroups and hands
 * the result to the tiles, the review line and the weather rows. Tests whose dates depend on local
 * time set a ZoneScope first, and rules that need today's date receive it as an argument.
 */
#include "features/reports/data/project_evidence_rules.h"

#include "support/evidence_pack/evidence_pack_fixture.h"
#include "support/zone_scope.h"

#include "evidence_test_printers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::reports;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

// A site record from the columns given, over the two ids every row needs.
ProjectActionItem evidenceRecord(const char* columns = "{}") {
    // The text must be a JSON object, since columns are added to it by name. The two ids are set
    // last and replace any that a case gives.
    Json row = json::parse(QString::fromUtf8(columns));
    row["id"] = "r";
    row["project_id"] = "p";
    // The two times are filled in only when absent, so a case can bring its own. The default of 1
    // March lies before the due dates used below, so it never makes a record late by itself.
    if (!row.contains("raised_at")) {
        row["raised_at"] = "2026-03-01T09:00:00Z";
    }
    if (!row.contains("updated_at")) {
        row["updated_at"] = "2026-03-01T09:00:00Z";
    }
    return ProjectActionItem::fromJson(row);
}

// A null pointer means no date, which lets the case tables write nullptr for a missing submitted,
// approval or handover date.
std::optional<DateTime> at(const char* iso) { return iso ? DateTime::parse(QString::fromLatin1(iso)) : std::nullopt; }

// A plain calendar date with no time or zone, for the rules that take today or compare whole days.
QDate day(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Supplies only the two ids, so each case must give its own weather_date.
project_weather::ProjectWeatherDay weatherDay(const char* columns) {
    Json row = json::parse(QString::fromUtf8(columns));
    row["id"] = "w";
    row["project_id"] = "p";
    return project_weather::ProjectWeatherDay::fromJson(row);
}

// Reduces records to their references, so that one comparison checks both which records are in a
// group and their order, and a failure prints readable names.
QStringList references(const QList<ProjectActionItem>& records) {
    QStringList out;
    for (const auto& record : records) {
        out.append(record.displayReference());
    }
    return out;
}

// Covers the small formatters that the table cells are built from. Missing values mostly become
// "-", so an empty cell can be told from one that failed to print.
TEST(EvidenceTextRules, formatDatesMoneyDaysStatusesAndCells) {
    // A date without a time must print as the same day in every zone. Read as midnight UTC, 5
    // March would be 19:00 on 4 March in New York and print as the 4th.
    for (const char* zone : {"Europe/London", "America/New_York"}) {
        SCOPED_TRACE(zone);
        const corvane::testing::ZoneScope scope(zone);
        EXPECT_EQ(adjudicationDate(std::optional<DateTime>()), QStringLiteral("-"));
        EXPECT_EQ(adjudicationDate(at("2026-03-05")), QStringLiteral("05.03.2026"));
        EXPECT_EQ(adjudicationDateTime(at("2026-03-05T14:00:00")), QStringLiteral("05.03.2026 14:00"));
        // A time of exactly midnight counts as no time, so only the date is printed. Thirty
        // seconds past midnight is a real time and prints as 00:00, because seconds are never
        // shown.
        EXPECT_EQ(adjudicationDateTime(at("2026-03-05T00:00:00")), QStringLiteral("05.03.2026"));
        EXPECT_EQ(adjudicationDateTime(at("2026-03-05")), QStringLiteral("05.03.2026"));
        EXPECT_EQ(adjudicationDateTime(at("2026-03-05T00:00:30")), QStringLiteral("05.03.2026 00:00"));
        EXPECT_EQ(adjudicationDateTime(std::nullopt), QStringLiteral("-"));
    }
    {
        const corvane::testing::ZoneScope london("Europe/London");
        // A UTC time prints in local time: 23:30Z in summer is 00:30 the next day.
        EXPECT_EQ(adjudicationDateTime(at("2026-06-30T23:30:00Z")), QStringLiteral("01.07.2026 00:30"));
        // Midnight is judged in local time: 23:00Z is 00:00 in London in summer, so the time is
        // dropped and the date is the next day's.
        EXPECT_EQ(adjudicationDateTime(at("2026-06-30T23:00:00Z")), QStringLiteral("01.07.2026"));
    }
    struct Money {
        double amount;
        const char* text;
    };
    // The minus sign stands before the currency code. An amount that rounds to nothing loses its
    // sign, so -0.001 gives "GBP 0.00", and the binary error in 0.1 + 0.2 disappears in the two
    // decimals.
    for (const Money m : {Money{12450, "GBP 12,450.00"}, Money{-12450.5, "-GBP 12,450.50"}, Money{0, "GBP 0.00"},
                          Money{1234567.5, "GBP 1,234,567.50"}, Money{-0.001, "GBP 0.00"}, Money{0.1 + 0.2, "GBP 0.30"}}) {
        EXPECT_EQ(adjudicationMoney(m.amount), QString::fromUtf8(m.text)) << m.amount;
    }
    // Zero has no sign, while a gain in days carries an explicit plus.
    EXPECT_EQ(adjudicationSignedDays(0), QStringLiteral("0d"));
    EXPECT_EQ(adjudicationSignedDays(4), QStringLiteral("+4d"));
    EXPECT_EQ(adjudicationSignedDays(-3), QStringLiteral("-3d"));
    struct Status {
        const char* in;
        const char* out;
    };
    // Hyphens and underscores become blanks, runs of blanks become one, the ends are trimmed, and
    // only the first letter stays a capital. So " Part  Approved " gives "Part approved". Text
    // with nothing left in it reads "Not recorded".
    for (const Status s : {Status{"no-action-required", "No action required"}, Status{"", "Not recorded"}, Status{"  ", "Not recorded"},
                           Status{"OPEN", "Open"}, Status{"awaiting_client", "Awaiting client"}, Status{"not_started", "Not started"},
                           Status{" Part  Approved ", "Part approved"}, Status{"signed-off", "Signed off"}, Status{"in_progress", "In progress"},
                           Status{"not required", "Not required"}}) {
        EXPECT_EQ(adjudicationStatusLabel(QString::fromUtf8(s.in)), QString::fromUtf8(s.out)) << s.in;
    }
    // Both joins trim each part and drop the missing and blank ones. They differ in the separator,
    // a line end against " / ", and in what remains when every part is dropped: "-" for the cell,
    // empty text for joinText.
    EXPECT_EQ(adjudicationJoin({std::nullopt, QStringLiteral(" a "), QStringLiteral(" "), QStringLiteral("b")}), QStringLiteral("a\nb"));
    EXPECT_EQ(adjudicationJoin({std::nullopt, QStringLiteral("")}), QStringLiteral("-"));
    EXPECT_EQ(joinText({QStringLiteral("a"), std::nullopt, QStringLiteral(" b ")}), QStringLiteral("a / b"));
    EXPECT_EQ(joinText({std::nullopt}), QString());
    // The limit is 320 characters with the dots included. Text of exactly 320 is kept whole, while
    // 321 characters become the first 317 plus "...", which is 320 again.
    const QString exact(320, QLatin1Char('x'));
    EXPECT_EQ(adjudicationCellText(exact), exact);
    const QString over = QString(321, QLatin1Char('y'));
    EXPECT_EQ(adjudicationCellText(over), QString(317, QLatin1Char('y')) + QStringLiteral("..."));
    EXPECT_EQ(adjudicationCellText(over).size(), 320);
    EXPECT_EQ(adjudicationCellText(QString(10000, QLatin1Char('z'))).size(), 320);
    EXPECT_EQ(adjudicationCellText(QStringLiteral("  ")), QStringLiteral("-"));
}

// Pins which records count as potential events and which snags belong in the pack. These two
// answers decide the group a record is printed under.
TEST(EvidencePredicates, potentialEventsAndPackSnags) {
    struct Case {
        const char* name;
        const char* record;
        bool earlyWarning;
        bool snag;
        const char* listType;
    };
    // An event can be known by its category, an EW reference, a tag or "ewn" in the details,
    // whatever the letter case. A snag is known by tag or category, but the Pre-handover and
    // Internal lists keep it out of the pack. Where two snag-meta entries disagree, the later one
    // decides, as in the case that goes from Defects to Pre-handover.
    const Case cases[] = {
        {"category Early warning", R"({"category": "Early warning"})", true, false, "Handover"},
        {"reference EW-004 whatever the category", R"({"category": "Action", "reference": "EW-004"})", true, false, "Handover"},
        {"a potential-contract-event tag", R"({"tags": ["potential-contract-event"]})", true, false, "Handover"},
        {"ewn in the details", R"({"details": "EWN issued"})", true, false, "Handover"},
        {"a plain action", R"({"category": "Action", "reference": "ACT-1"})", false, false, "Handover"},
        {"pre-handover snag list left out",
         R"({"tags": ["snag-list"], "client_journal": [{"type": "snag-meta", "list_type": "Defects"}, {"type": "snag-meta", "list_type": "Pre-handover"}]})",
         false, false, "Pre-handover"},
        {"defects list title kept", R"({"tags": ["snag-list"], "client_journal": [{"type": "snag-meta", "list_title": "Defects list"}]})", false,
         true, "Defects"},
        {"internal by the source", R"({"category": "SNAG", "source": "Internal walk"})", false, false, "Internal"},
        {"a snag category without journal", R"({"category": "snag", "source": "Site meeting"})", false, true, "Handover"},
        {"a blank list type falls to the title", R"({"category": "Snag", "client_journal": [{"type": "snag-meta", "list_type": " ", "list_title": "Pre-start list"}]})",
         false, false, "Pre-handover"},
    };
    // All three rules run on every record, so the list type is checked for records that are no
    // snag as well; they read "Handover", the default when nothing names a list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = evidenceRecord(c.record);
        EXPECT_EQ(isEarlyWarningActionItem(record), c.earlyWarning);
        EXPECT_EQ(isAdjudicationSnagItem(record), c.snag);
        EXPECT_EQ(adjudicationSnagListType(record), QString::fromUtf8(c.listType));
    }
}

// Follows the weather days in two steps: first the window between project start and handover, then
// the sets of days that pass a threshold inside it.
TEST(EvidenceWeather, windowKeepsInclusiveBoundsAndSetsLeaveOutNonWorkingDays) {
    const corvane::testing::ZoneScope london("Europe/London");
    const auto inputs = corvane::testing::evidencePackFixtureInputs();
    const auto window = projectEvidenceWeatherDays(inputs.project, inputs.weatherDays);
    // The fixture has 11 days. 1 March falls before the start and one day falls after handover,
    // which leaves 9.
    ASSERT_EQ(window.size(), 9);
    EXPECT_EQ(window.first().weatherDate.date(), day("2026-03-02"));
    EXPECT_EQ(window.last().weatherDate.date(), day("2026-03-12")); // handover day in, the day after out

    // A missing start leaves that end of the window open, so 1 March comes back and the count is
    // 10. With no handover date either, all 11 days are kept.
    auto noStart = inputs.project;
    noStart.projectStartDate.reset();
    EXPECT_EQ(projectEvidenceWeatherDays(noStart, inputs.weatherDays).size(), 10);
    auto unbounded = noStart;
    unbounded.proposedHandoverDate.reset();
    // The days go in backwards and 1 March must still come out first, so the window sorts by date
    // and does not rely on the order of its input.
    auto shuffled = inputs.weatherDays;
    std::reverse(shuffled.begin(), shuffled.end());
    const auto all = projectEvidenceWeatherDays(unbounded, shuffled);
    ASSERT_EQ(all.size(), 11);
    EXPECT_EQ(all.first().weatherDate.date(), day("2026-03-01"));

    // Turns days into ISO dates, so that a failed comparison names the days.
    const auto dates = [](const QList<project_weather::ProjectWeatherDay>& days) {
        QStringList out;
        for (const auto& d : days) {
            out.append(d.weatherDate.date().toString(Qt::ISODate));
        }
        return out;
    };
    // The red set is the union of the other three: 3 March for rain, the 10th for wind, the 11th
    // and 12th for cold. 5 March is missing although it had 12 mm, because the fixture's calendar
    // makes it non-working. The calendar is passed by pointer, and null means that no day is left
    // out.
    const auto withCalendar = evidenceWeatherDaySets(window, inputs.thresholds, &inputs.workingCalendar);
    EXPECT_EQ(dates(withCalendar.red), (QStringList{"2026-03-03", "2026-03-10", "2026-03-11", "2026-03-12"}));
    EXPECT_EQ(dates(withCalendar.rainfall), (QStringList{"2026-03-03"}));
    EXPECT_EQ(dates(withCalendar.wind), (QStringList{"2026-03-10"}));
    EXPECT_EQ(dates(withCalendar.cold), (QStringList{"2026-03-11", "2026-03-12"}));
    // Without the calendar the shut-down day's rain counts.
    const auto withoutCalendar = evidenceWeatherDaySets(window, inputs.thresholds, nullptr);
    EXPECT_EQ(dates(withoutCalendar.red), (QStringList{"2026-03-03", "2026-03-05", "2026-03-10", "2026-03-11", "2026-03-12"}));
}

// Each case checks the four weather cells of one day together, under the default thresholds.
TEST(EvidenceWeather, cellsReadTheDayAsStored) {
    const EvidenceWeatherThresholds thresholds;
    struct Case {
        const char* name;
        const char* row;
        bool nonWorking;
        const char* temperature;
        const char* wind;
        const char* rain;
        const char* status;
    };
    // A reading equal to its threshold counts, as the 3 mm of rain and the 23 mph gust show. Snow
    // is found in the conditions text in any letter case and counts as cold even at 9 C. Half a
    // reading still prints, with "-" for the missing part of the wind. Temperatures and rain keep
    // one decimal, so 7.26 gives 7.3, while wind is rounded to whole numbers.
    const Case cases[] = {
        {"a non-working rainy day", R"({"weather_date": "2026-03-05", "rainfall_mm": 12})", true, "-", "-", "12.0mm", "Non-working day"},
        {"the same day worked", R"({"weather_date": "2026-03-05", "rainfall_mm": 12})", false, "-", "-", "12.0mm", "Rain"},
        {"0.8 C against 3 C", R"({"weather_date": "2026-03-05", "temperature_min_c": 0.8, "temperature_max_c": 6})", false, "0.8-6.0 C", "-", "-",
         "Cold/frost"},
        {"snow whatever the temperature", R"({"weather_date": "2026-03-05", "temperature_min_c": 9, "conditions": "Sleet and SNOW"})", false,
         "Min 9.0 C", "-", "-", "Cold/frost"},
        {"only a maximum, wind without gust", R"({"weather_date": "2026-03-05", "temperature_max_c": 7.26, "wind_speed_mph": 18.4})", false,
         "Max 7.3 C", "18 / - mph", "-", "Below thresholds"},
        {"gust alone reaches the wind threshold", R"({"weather_date": "2026-03-05", "wind_gust_mph": 23, "rainfall_mm": 3})", false, "-",
         "- / 23 mph", "3.0mm", "Rain, Wind"},
        {"no readings", R"({"weather_date": "2026-03-05"})", false, "-", "-", "-", "Below thresholds"},
    };
    // Whether the day is worked goes only into the status. The readings print the same either way,
    // so the rain on a non-working day stays visible in its own cell.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = weatherDay(c.row);
        EXPECT_EQ(adjudicationWeatherTemperature(d), QString::fromUtf8(c.temperature));
        EXPECT_EQ(adjudicationWeatherWind(d), QString::fromUtf8(c.wind));
        EXPECT_EQ(adjudicationWeatherRainfall(d), QString::fromUtf8(c.rain));
        EXPECT_EQ(adjudicationWeatherStatus(d, c.nonWorking, thresholds), QString::fromUtf8(c.status));
    }
}

// Checks how a movement is given to a party, then how days from movements, records and logs add up
// for each party.
TEST(EvidenceDelayAttribution, partiesFromMovementsRecordsAndLogsLargestFirst) {
    // Sets only the four fields that these rules are tested on; the rest keep their defaults.
    const auto movement = [](int start, int finish, const char* reason, const char* trade) {
        programme::ProgrammeMovement m;
        m.startDeltaDays = start;
        m.finishDeltaDays = finish;
        m.reason = QString::fromUtf8(reason);
        m.trade = QString::fromUtf8(trade);
        return m;
    };
    struct Responsibility {
        const char* reason;
        const char* trade;
        const char* party;
    };
    // The words in the reason are tried in a fixed order, with the client first: "Client design
    // team late" goes to Client, though a design team is a party of its own when an architect is
    // named. A reason with no known word falls back to the trimmed trade, and a blank trade to
    // "Unallocated".
    for (const Responsibility r : {Responsibility{"Awaiting client information", "", "Client"},
                                   Responsibility{"Client design team late", "", "Client"},
                                   Responsibility{"Architect revisions", "", "Client design team"},
                                   Responsibility{"CONTRACTOR resource", "", "Contractor"},
                                   Responsibility{"late delivery", "", "Supplier / delivery"},
                                   Responsibility{"weather", " Roofing ", "Roofing"},
                                   Responsibility{"", " ", "Unallocated"}}) {
        EXPECT_EQ(adjudicationMovementResponsibility(movement(0, 1, r.reason, r.trade)), QString::fromUtf8(r.party)) << r.reason;
    }

    // A delay log gives its days only inside the impact text, so the number has to be read out of
    // a sentence.
    const auto log = [](const char* party, const char* impact) {
        delay_logs::DelayLog l;
        l.responsibleParty = QString::fromUtf8(party);
        l.impact = QString::fromUtf8(impact);
        return l;
    };
    // The finish move is used unless it is zero, when the start move stands in. So these three
    // give Client 4 days, then nothing for the -2, then Roofing 2.
    const QList<programme::ProgrammeMovement> movements{movement(4, 0, "Awaiting client information", ""),
                                                        movement(5, -2, "client", ""), movement(0, 2, "weather", "Roofing")};
    // The record with 0 days adds no line, so "Idle" must not appear in the result. The other two
    // bring 2 and 3 days under their full owner text.
    const QList<ProjectActionItem> records{evidenceRecord(R"({"delay_days_claimed": 2, "owner_company": "Roofing"})"),
                                           evidenceRecord(R"({"delay_days_claimed": 0, "owner_company": "Idle"})"),
                                           evidenceRecord(R"({"delay_days_claimed": 3, "owner_type": " ", "risk_allocation": " "})")};
    // A number followed by d, day or days counts in any letter case; "about two weeks" has none
    // and adds nothing. Parties are matched by exact text, so "client" with 10 days stays apart
    // from "Client" with 4. Roofing reaches 4 from its movement's 2 and this log's 2, while the
    // record owned by Roofing keeps its longer name and a line of its own.
    const QList<delay_logs::DelayLog> logs{log("client", "Programme impact 10 Days"), log("Architect", "about two weeks"),
                                           log("", "3d"), log("Client", "0 days"), log("Roofing", "impact 2DAY")};
    // A finish move of -2 wins over the start move and is skipped; a blank owner reads as the
    // record's placeholders; ties keep first-met order (movements, records, logs).
    EXPECT_EQ(adjudicationDelayDaysByParty(records, logs, movements),
              (QList<EvidencePartyDays>{{"client", 10},
                                        {"Client", 4},
                                        {"Roofing", 4},
                                        {"TBC / under review / TBC / under review", 3},
                                        {"Unallocated", 3},
                                        {"Roofing / TBC / under review / TBC / under review", 2}}));
}

// Pins a difference that is easy to lose: a blank evidence note drops its line, but a blank linked
// activity or client comment that is present still prints its label.
TEST(EvidenceRecordTexts, ownerAndNotesKeepPresentButBlankLabels) {
    struct Case {
        const char* name;
        const char* record;
        const char* notes;
    };
    // Details and evidence notes are tidied into sentences, so "see photos" becomes "See photos.",
    // while the activity and the comment are printed as given. Only rfi-evidence entries count as
    // uploaded files, which is why a journal of two entries reports one.
    const Case cases[] = {
        {"a blank evidence note adds nothing", R"({"details": "Gully blocked", "evidence_note": "   "})", "Gully blocked."},
        {"a blank linked activity and client comment still give their labels",
         R"({"linked_programme_activity": " ", "client_comment": "", "client_status": "Pending"})", "Linked activity:\nClient response (Pending):"},
        {"every line",
         R"({"details": "Wall cracked", "evidence_note": "see photos", "linked_programme_activity": "Frame", "client_comment": "Noted",
             "client_status": "Reviewed", "delay_days_claimed": 2, "delay_days_agreed": 1, "photo_urls": ["a", "b", "c"],
             "client_journal": [{"type": "rfi-evidence", "file_name": "x.pdf"}, {"type": "client"}]})",
         "Wall cracked.\nEvidence: See photos.\nLinked activity: Frame\nClient response (Reviewed): Noted\nDelay claimed: 2d\nDelay agreed: 1d\n"
         "3 photo(s)\n1 uploaded RFI evidence file(s)"},
        {"nothing", R"({})", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(adjudicationActionNotes(evidenceRecord(c.record)), QString::fromUtf8(c.notes));
    }
    // The blank company is skipped without leaving an empty place between two slashes, and the
    // person who raised the record comes last.
    EXPECT_EQ(adjudicationActionOwner(evidenceRecord(R"({"owner_name": "A", "owner_company": " ", "owner_type": "Client", "raised_by": "B"})")),
              QStringLiteral("A / Client / B"));
}

// Covers when information was supplied, how late that was, and the journal text beside it.
TEST(EvidenceRfiCells, suppliedTimeDaysLateAndJournalSummary) {
    // Auckland is far ahead of UTC, so counting late days on UTC dates could move a day there.
    // Both zones must give the same answers, because the count goes by local calendar days.
    for (const char* zone : {"Europe/London", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        const corvane::testing::ZoneScope scope(zone);
        const QDate today = day("2026-03-15");
        struct Case {
            const char* name;
            const char* record;
            const char* daysLate;
        };
        // Late days run from the due date to the supplied time, or to today when nothing was
        // supplied. In the first case the client's entry of 14 March gives 4 d; taking the "Link
        // Issued" entry of the 20th would give 10. A closing time serves as the supplied time when
        // there is no response. Early answers give 0d and not a negative number, and "outstanding"
        // is added only while the record is open.
        const Case cases[] = {
            {"the client entry, not the link issued one, is the supplied time",
             R"({"due_at": "2026-03-10", "client_journal": [{"type": "Client", "created_at": "2026-03-14T10:00:00"},
                 {"type": "contractor", "status": "Link Issued", "created_at": "2026-03-20T10:00:00"}]})",
             "4 d"},
            {"open with nothing supplied", R"({"due_at": "2026-03-10", "status": "Open"})", "5 d outstanding"},
            {"closed with nothing supplied", R"({"due_at": "2026-03-10", "status": "Closed"})", "5 d"},
            {"supplied on the due date", R"({"due_at": "2026-03-10", "client_responded_at": "2026-03-10T18:00:00"})", "0d"},
            {"supplied before the due date", R"({"due_at": "2026-03-10", "closed_at": "2026-03-08T09:00:00"})", "0d"},
            {"no due date", R"({"client_responded_at": "2026-03-10T18:00:00"})", "-"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const auto record = evidenceRecord(c.record);
            // Joins two rules as the table does: the supplied time is worked out from the record
            // first, and the lateness is then counted from it.
            EXPECT_EQ(adjudicationDaysLate(record.dueAt, record.isClosed(), adjudicationInformationSuppliedAt(record), today),
                      QString::fromUtf8(c.daysLate));
        }
    }
    const corvane::testing::ZoneScope london("Europe/London");
    struct Summary {
        const char* name;
        const char* record;
        const char* text;
    };
    // The client comment columns are used only when the record has no journal; with entries
    // present they are ignored. Entry types are trimmed and matched in any letter case, and an
    // entry that is not an object is skipped. An unknown type still prints as "Review update",
    // with "-" for its missing time. The file uploaded at midnight shows its date alone.
    const Summary summaries[] = {
        {"a journal-less client comment block",
         R"({"client_comment": " Use D-104 ", "client_status": "Answered", "client_responder": "Alex", "client_responded_at": "2026-03-14T10:00:00"})",
         "14.03.2026 10:00 - Client response\nStatus: Answered\nBy: Alex\nComment: Use D-104"},
        {"entries of each kind",
         R"({"client_comment": "ignored with a journal", "client_journal": [
              {"type": " Contractor ", "status": "Sent", "responder": "Dana", "comment": "See link", "created_at": "2026-03-12T09:30:00"},
              {"type": "rfi-evidence", "name": "D-104.pdf", "content_type": "application/pdf", "uploaded_at": "2026-03-14T00:00:00"},
              "not an object",
              {"type": "trade-note"}]})",
         "12.03.2026 09:30 - Contractor update\nStatus: Sent\nBy: Dana\nComment: See link\n14.03.2026 - Uploaded RFI evidence\nFile: D-104.pdf "
         "(application/pdf)\n- - Review update"},
        {"nothing", R"({"client_comment": " "})", "-"},
    };
    for (const auto& s : summaries) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(adjudicationJournalSummary(evidenceRecord(s.record)), QString::fromUtf8(s.text));
    }
}

// Each record is read for two cells: what proves the snag was finished, and where it stands
// against its target date.
TEST(EvidenceSnagCells, completionEvidenceAndPosition) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QDate today = day("2026-03-15");
    struct Case {
        const char* name;
        const char* record;
        const char* evidence;
        const char* position;
    };
    // Positions compare whole days, so closing at 18:00 on the target date is still in time.
    // Closing on the 11th against the 9th is 2 days late. Without a closing time the updated time
    // sets the lateness, but no "Closed:" line is printed for it. In the photo list the blank text
    // is dropped and the number 4 counts, giving 2. A client status of "Signed off" is enough to
    // make a snag completed.
    const Case cases[] = {
        {"closed two days late",
         R"({"due_at": "2026-03-09", "closed_at": "2026-03-11T16:00:00", "status": "Closed", "photo_urls": ["a"],
             "client_journal": [{"type": "snag-meta", "completion_photos": ["x", " ", 4]}]})",
         "1 original snag photo(s)\n2 completion photo(s)\nClosed: 11.03.2026 16:00", "Completed 2 days late"},
        {"closed one day late by the updated time", R"({"due_at": "2026-03-09", "status": "Complete", "updated_at": "2026-03-10T10:00:00"})", "-",
         "Completed 1 day late"},
        {"closed on time", R"({"due_at": "2026-03-09", "closed_at": "2026-03-09T18:00:00", "status": "closed"})", "Closed: 09.03.2026 18:00",
         "Completed within target date"},
        {"open and due tomorrow", R"({"due_at": "2026-03-16"})", "-", "Outstanding - still within target date"},
        {"open and overdue a day", R"({"due_at": "2026-03-14"})", "-", "Outstanding and overdue by 1 day"},
        {"open and overdue", R"({"due_at": "2026-03-05", "client_journal": [{"type": "snag-meta", "completion_photos": "x.jpg"}]})", "-",
         "Outstanding and overdue by 10 days"},
        {"no target, open", R"({})", "-", "Open - no target date recorded"},
        {"no target, signed off", R"({"client_status": "Signed off"})", "-", "Completed - no target date recorded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = evidenceRecord(c.record);
        EXPECT_EQ(adjudicationSnagCompletionEvidence(record), QString::fromUtf8(c.evidence));
        EXPECT_EQ(adjudicationSnagCompletionPosition(record, today), QString::fromUtf8(c.position));
    }
    // A completion_photos value that is plain text and not a list gives the same false result as a
    // record with no journal, so neither produces a photo line.
    EXPECT_FALSE(adjudicationSnagCompletionPhotos(evidenceRecord(R"({"client_journal": [{"type": "snag-meta", "completion_photos": "x"}]})")));
    EXPECT_FALSE(adjudicationSnagCompletionPhotos(evidenceRecord()));
}

// Checks the slip of a task's finish against its baseline, and the rows that head the pack with
// the project's details.
TEST(EvidenceProgrammeCells, slipAndParticulars) {
    const corvane::testing::ZoneScope london("Europe/London");
    programme::ProgrammeTask task;
    task.endDate = at("2026-03-07");
    task.baselineEndDate = at("2026-03-10");
    EXPECT_EQ(adjudicationTaskSlip(task), QStringLiteral("-3d"));
    task.endDate = at("2026-03-30"); // over the clock change
    // From 10 to 30 March is 20 calendar days, but the clocks go forward on the 29th and the span
    // is an hour short of 20 times 24. Dividing the elapsed hours would give 19.
    EXPECT_EQ(adjudicationTaskSlip(task), QStringLiteral("+20d"));
    // Without a baseline there is nothing to measure from, so the cell shows "-" and not a slip of
    // zero.
    task.baselineEndDate.reset();
    EXPECT_EQ(adjudicationTaskSlip(task), QStringLiteral("-"));

    const auto rows = projectParticularsRows(corvane::testing::evidencePackFixtureInputs().project);
    // The order of these rows is part of the rule, and the checks on the bare project below pick
    // rows by index. The empty project manager comes through as empty text.
    const QList<QPair<QString, QString>> expected{
        {"Project", "Riverside Block A"},   {"Client", "Harbour Homes Ltd"},  {"Site", "4 Quay Street, Bristol"},
        {"Contract / PO reference", "PO-7781"}, {"Project manager", ""}, {"Quantity surveyor", "Dana Reyes"},
        {"Site manager", "Sam Okafor"},     {"Baseline handover", "12.03.2026"}, {"Forecast handover", "20.03.2026"}};
    EXPECT_EQ(rows, expected);
    projects::Project bare;
    bare.projectName = QStringLiteral("Bare");
    const auto bareRows = projectParticularsRows(bare);
    EXPECT_EQ(bareRows[1].second, QStringLiteral("Not recorded"));
    EXPECT_EQ(bareRows[7].second, QStringLiteral("-"));
}

// Covers two cells of the variation register: the days left or taken, and the uploaded evidence
// found for a variation.
TEST(EvidenceVariationCells, outstandingToHandoverAndMatchingEvidence) {
    const corvane::testing::ZoneScope london("Europe/London");
    // Takes the status as database text, so the cases also pass through the status reader. A null
    // date leaves that field empty.
    const auto log = [](const char* status, const char* submitted, const char* approved) {
        variations::VariationLog l;
        l.approvalStatus = variations::variationApprovalStatusFromDatabase(QString::fromUtf8(status));
        l.submittedDate = at(submitted);
        l.approvalDate = at(approved);
        return l;
    };
    struct Case {
        const char* name;
        variations::VariationLog log;
        const char* handover;
        const char* text;
    };
    // An approved variation counts from submission to approval, so 1 to 11 May is 10d. Others
    // count from submission to handover, 20 to 30 June being 10d, unless an approval date ends the
    // count sooner, as the rejected one does after 3d. Submission after handover gives 0d and not
    // a negative number. Without a handover or submitted date the cell is "-", even for an
    // approved variation.
    const Case cases[] = {
        {"approved after ten days", log("Approved", "2026-05-01", "2026-05-11"), "2026-06-30", "Approved after 10d"},
        {"part approved counts as approved", log("Part Approved", "2026-05-01", "2026-05-03"), "2026-06-30", "Approved after 2d"},
        {"pending submitted after handover", log("Pending", "2026-07-05", nullptr), "2026-06-30", "Outstanding 0d to handover"},
        {"pending to the handover date", log("Pending", "2026-06-20", nullptr), "2026-06-30", "Outstanding 10d to handover"},
        {"rejected counts to its approval date", log("Rejected", "2026-05-01", "2026-05-04"), "2026-06-30", "Outstanding 3d to handover"},
        {"no handover date", log("Approved", "2026-05-01", "2026-05-11"), nullptr, "-"},
        {"no submitted date", log("Pending", nullptr, nullptr), "2026-06-30", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(adjudicationVariationOutstandingToHandover(c.log, at(c.handover)), QString::fromUtf8(c.text));
    }

    // The fields are reference, title, breakdown, approval and supporting evidence, in that order.
    // The last entry has neither reference nor title and must never match; the variations below
    // have blank fields too, so treating blank as equal to blank would bring its text into their
    // cells.
    const QList<AdjudicationVariationEvidence> evidence{
        {"v-07 ", "Drainage", "b.pdf", "", "photo"},
        {"", "  extra GULLY ", "", "a.eml", ""},
        {"", "", "never", "", ""},
    };
    // The reference alone is enough for a match, ignoring letter case and outer blanks, even
    // though the titles differ. Only the kinds of evidence that are filled in get a line.
    variations::VariationLog byReference;
    byReference.reference = QStringLiteral("V-07");
    byReference.title = QStringLiteral("Something else");
    EXPECT_EQ(adjudicationMatchingVariationEvidence(byReference, evidence),
              QStringLiteral("Breakdown evidence: b.pdf\nSupporting evidence: photo"));
    variations::VariationLog bySource;
    // The source reference is tried as well, so evidence filed under the number of the original
    // record is still found.
    bySource.sourceReference = QStringLiteral(" v-07");
    EXPECT_EQ(adjudicationMatchingVariationEvidence(bySource, evidence), QStringLiteral("Breakdown evidence: b.pdf\nSupporting evidence: photo"));
    // With no reference on either side the title makes the link, trimmed and in any letter case.
    variations::VariationLog byTitle;
    byTitle.title = QStringLiteral("Extra gully");
    EXPECT_EQ(adjudicationMatchingVariationEvidence(byTitle, evidence), QStringLiteral("Approval evidence: a.eml"));
    // No match gives empty text and not "-", unlike most cells in this file.
    variations::VariationLog none;
    none.reference = QStringLiteral("V-99");
    EXPECT_EQ(adjudicationMatchingVariationEvidence(none, evidence), QString());

    // A whole total prints without decimals, while a half day keeps its fraction.
    EXPECT_EQ(adjudicationTimeTotal(12), QStringLiteral("12"));
    EXPECT_EQ(adjudicationTimeTotal(5.5), QStringLiteral("5.5"));
}

// Sends the full fixture through the grouping step and then through the summaries built on it, so
// that the totals shown at the front of the pack can be checked against the groups they come from.
TEST(EvidenceRecordGroups, fixtureFillsEveryGroupOnce) {
    const corvane::testing::ZoneScope london("Europe/London");
    const auto inputs = corvane::testing::evidencePackFixtureInputs();
    const auto before = inputs.siteRecords;
    const auto groups = buildEvidenceRecordGroups(inputs);
    // These eight records are what the groups below share out, 1 + 1 + 1 + 1 + 2 + 2, so each
    // lands in exactly one group. A change to the event or snag rules moves a record from one list
    // to another here.
    EXPECT_EQ(references(groups.records),
              (QStringList{"RFI-001", "ACT-001", "SV-01", "SN-001", "SN-002", "PE-001", "EW-004", "DD-010"}));
    EXPECT_EQ(references(groups.rfis), (QStringList{"RFI-001"}));
    EXPECT_EQ(references(groups.actions), (QStringList{"ACT-001"}));
    EXPECT_EQ(references(groups.siteVariations), (QStringList{"SV-01"}));
    EXPECT_EQ(references(groups.snags), (QStringList{"SN-001"}));
    EXPECT_EQ(references(groups.potentialEvents), (QStringList{"PE-001", "EW-004"}));
    // The pre-handover snag is no pack snag, so it lands among the other records.
    EXPECT_EQ(references(groups.otherRecords), (QStringList{"SN-002", "DD-010"}));
    // The size is asserted because the next line reads the first visit by index.
    ASSERT_EQ(groups.siteVisits.size(), 2);
    EXPECT_EQ(groups.siteVisits[0].id, QStringLiteral("s1"));
    QStringList tasks;
    for (const auto& task : groups.programmeTasks) {
        tasks.append(task.taskName);
    }
    EXPECT_EQ(tasks, (QStringList{"Site set-up", "Drainage", "Frame erection"}));
    // Here no day passes two thresholds, so rain 1, wind 1 and cold 2 add up to the 4 red days.
    // With an overlap the red count would be smaller than that sum.
    EXPECT_EQ(groups.weatherWindow.size(), 9);
    EXPECT_EQ(groups.redDays.size(), 4);
    EXPECT_EQ(groups.rainfallDays.size(), 1);
    EXPECT_EQ(groups.windDays.size(), 1);
    EXPECT_EQ(groups.coldDays.size(), 2);
    ASSERT_EQ(groups.issuedDocuments.size(), 3);
    EXPECT_EQ(groups.issuedDocuments[0].id(), QStringLiteral("r1"));
    // Of the three issued documents r1 is not current, although it is listed first, so its place
    // in the list says nothing about its standing.
    EXPECT_EQ(groups.currentIssueIds, (QSet<QString>{"r2", "r3"}));
    EXPECT_EQ(groups.issuedById.size(), 3);
    EXPECT_EQ(groups.delayDaysByParty,
              (QList<EvidencePartyDays>{{"Client", 19}, {"Supplier / delivery", 3}, {"Harbour Homes Ltd / TBC / under review / TBC / under review", 3},
                                        {"Groundworks Ltd / Subcontractor / Contractor", 2}}));
    // The sum is 7, the same number the "Photo evidence" tile must show below.
    EXPECT_EQ(groups.photoTotal, 1 + 1 + 3 + 2);
    EXPECT_EQ(references(inputs.siteRecords), references(before));

    // Tiles print in this order. The weather tile sets the red days against the days in the
    // window, 4 of 9, and not against all the weather days that were supplied.
    const QList<QPair<QString, QString>> tiles{{"Programme activities", "3"}, {"RFIs", "1"},           {"Actions", "1"},
                                               {"Variations", "3"},           {"Potential records", "2"}, {"Delay records", "3"},
                                               {"Photo evidence", "7"},       {"Site visits", "2"},    {"Inclement weather", "4 / 9"},
                                               {"Issued PDFs", "3"}};
    EXPECT_EQ(evidenceMetricTiles(inputs, groups), tiles);
    // The day is passed in, so the overdue count does not depend on when the test runs.
    const auto phrases = evidenceReviewPhrases(inputs, groups, day("2026-03-15"));
    EXPECT_EQ(evidenceReviewPositionText(phrases),
              QStringLiteral("2 overdue project record(s) | 1 open RFI(s) | 1 open action(s) | 2 variation(s) requiring review | "
                             "2 potential event record(s) | 2 open delay record(s)"));
    // No phrases at all gives a full sentence, so the review line is never left blank.
    EXPECT_EQ(evidenceReviewPositionText({}), QStringLiteral("No open exceptions were identified in the selected records."));

    // The first three rows state the thresholds, each with its own unit style, so a reader can
    // judge the red days against them. Row 7 gives the window's dates, both ends included.
    const auto weather = weatherRecordRows(inputs.project, groups, inputs.thresholds);
    EXPECT_EQ(weather[0].second, QStringLiteral("3.0mm"));
    EXPECT_EQ(weather[1].second, QStringLiteral("23mph"));
    EXPECT_EQ(weather[2].second, QStringLiteral("3 C or below"));
    EXPECT_EQ(weather[7].second, QStringLiteral("02.03.2026 - 12.03.2026"));
}

// Letters become lower case, each run of other characters becomes one hyphen, and none is left at
// the ends. The blank, dash and blank in "A – Phase" therefore give a single hyphen, and the final
// "!" disappears. A name with nothing usable falls back to "corvane", so the file name never
// starts with a hyphen.
TEST(EvidenceFileNames, slugOfTheProjectName) {
    EXPECT_EQ(projectEvidenceReportFileName(QStringLiteral("Block A – Phase 2!")), QStringLiteral("block-a-phase-2-project-evidence-report.pdf"));
    EXPECT_EQ(projectEvidenceReportFileName(QStringLiteral("!!!")), QStringLiteral("corvane-project-evidence-report.pdf"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
