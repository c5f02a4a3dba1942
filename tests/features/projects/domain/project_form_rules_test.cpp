// The project form's parsers, derived dates and authorised values, without the form.
#include "features/projects/domain/project_client_suggestions.h"
#include "features/projects/domain/project_form_dates.h"
#include "features/projects/domain/project_form_parsers.h"
#include "features/projects/domain/project_order_received.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// Turns a ProjectNumber, which may hold a qint64 or a double, into a plain double so that one
// expected column serves both whole and decimal amounts. A missing number stays nullopt.
std::optional<double> valueOf(const std::optional<ProjectNumber>& number) {
    return number ? std::optional<double>(numberValue(*number)) : std::nullopt;
}

// Blank and refused text both parse to nullopt, so moneyTextRefused has to tell them apart: "  "
// is an empty field, "abc" is an error to show. Separators are checked too, since "1,845,000"
// passes and "1,8" does not.
TEST(ProjectFormParsers, readMoneyOnlyFromDigitsSeparatorsAndAPoundSign) {
    struct Case {
        const char* typed;
        std::optional<double> expected;
        bool refused;
    };
    // Letters, a second point or a sign refuse the field instead of being dropped: "1.8m GBP" once
    // saved 1.80 and showed "GBP 2".
    const Case cases[] = {
        {"\u00a31,250.50", 1250.5, false},     {"1,845,000", 1845000, false},
        {"\u00a3 12,500.75", 12500.75, false}, {"  ", std::nullopt, false},
        {"", std::nullopt, false},             {"1.8m GBP", std::nullopt, true},
        {"GBP 2,000", std::nullopt, true},     {"12abc", std::nullopt, true},
        {"1.2.3", std::nullopt, true},         {"abc", std::nullopt, true},
        {"12-3", std::nullopt, true},          {"-40", std::nullopt, true},
        {"GBP 1.5.0", std::nullopt, true},     {"\u00a3 12,500.75p", std::nullopt, true},
        {"1,8", std::nullopt, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueOf(parseMoney(QString::fromUtf8(c.typed))), c.expected) << c.typed;
        EXPECT_EQ(moneyTextRefused(QString::fromUtf8(c.typed)), c.refused) << c.typed;
        // The amount parser has to agree with parseMoney on each of these texts, so a change to
        // one rule needs the same change in the other.
        EXPECT_EQ(valueOf(parseProjectAmountText(QString::fromUtf8(c.typed))), c.expected) << c.typed;
    }
    // valueOf would hide the type, so the variant is looked at directly: an amount without pence
    // is held as a qint64, not as the double 25000.0.
    EXPECT_TRUE(std::holds_alternative<qint64>(*parseMoney(QStringLiteral("25,000"))));
    // A pasted run of digits too long for any number reads as none, not as infinity.
    EXPECT_EQ(parseMoney(QString(400, QLatin1Char('9'))), std::nullopt);
}

// Words after the number are ignored, so " 6 months " gives 6, but a fraction or a sign voids the
// whole text: "1.5" must become neither 1 nor 5, and "-3" must not become 3. Zero is no period,
// and a run of digits beyond the qint64 range reads as none instead of wrapping round.
TEST(ProjectFormParsers, readAPeriodOnlyFromAWholePositiveNumber) {
    struct Case {
        const char* typed;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"12", 12},
        {" 6 months ", 6},
        {"24", 24},
        {"1.5", std::nullopt},
        {".5", std::nullopt},
        {"-3", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"months", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsePositiveInt(QString::fromUtf8(c.typed)), c.expected) << c.typed;
    }
}

TEST(ProjectFormParsers, readThresholdsAndPercentagesWithTheirUnits) {
    EXPECT_EQ(parseRainfallThresholdOrNull(QStringLiteral("4.5mm")), 4.5);
    EXPECT_EQ(parseRainfallThresholdOrNull(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(parseRainfallThresholdOrNull(QStringLiteral("heavy")), std::nullopt);
    // The comma is taken as a thousands separator, giving 1023 and not 1 or 1.023.
    EXPECT_EQ(parseWindThresholdOrNull(QStringLiteral("1,023 mph")), 1023);
    EXPECT_EQ(parseWindThresholdOrNull(QStringLiteral("-5")), std::nullopt);
    EXPECT_EQ(parseColdThresholdOrNull(QStringLiteral("-2")), -2);
    EXPECT_EQ(parseColdThresholdOrNull(QString::fromUtf8("0\u00b0C")), 0);
    EXPECT_EQ(parseColdThresholdOrNull(QStringLiteral("frost")), std::nullopt);
    EXPECT_EQ(parsePercentage(QStringLiteral("2.5 %")), 2.5);
    // A unit with no digits before it is no value, not zero.
    EXPECT_EQ(parsePercentage(QStringLiteral("%")), std::nullopt);
    EXPECT_EQ(valueOf(parseProjectAmountText(QStringLiteral("100,000"))), 100000);
    EXPECT_EQ(parseProjectAmountText(QStringLiteral("")), std::nullopt);
}

TEST(ProjectFormParsers, writeNumbersPlainAndThresholdsWholeOrWithOneDecimal) {
    // A double without a fraction is written like an integer, with no ".0" after it.
    EXPECT_EQ(numberText(std::optional<ProjectNumber>(ProjectNumber(25000.0))), QStringLiteral("25000"));
    EXPECT_EQ(numberText(std::optional<ProjectNumber>(ProjectNumber(12.5))), QStringLiteral("12.5"));
    // Zero is written as empty text, just like a missing number, so a field filled from 0 looks
    // unset.
    EXPECT_EQ(numberText(std::optional<ProjectNumber>(ProjectNumber(qint64(0)))), QString());
    EXPECT_EQ(numberText(std::optional<ProjectNumber>()), QString());
    EXPECT_EQ(thresholdText(23), QStringLiteral("23"));
    EXPECT_EQ(thresholdText(4.5), QStringLiteral("4.5"));
    // Adding two whole amounts has to give plain digits again: 25000 + 100000 is shown as 125000.
    EXPECT_EQ(numberText(std::optional<ProjectNumber>(
                  addProjectNumbers(ProjectNumber(qint64(25000)), ProjectNumber(qint64(100000))))),
              QStringLiteral("125000"));
    EXPECT_EQ(gbpMoneyText(ProjectNumber(qint64(25000))), QStringLiteral("GBP 25,000.00"));
}

TEST(ProjectFormDates, handoverFromADurationRollsIntoLaterMonthsAndYears) {
    // The flag makes the duration count in weeks: 4 weeks are 28 days, and 31 January plus 28 days
    // is 28 February. With false the same number counts days, so 25 December plus 10 days is 4
    // January of the next year.
    EXPECT_EQ(calculateProjectHandover(QDate(2025, 1, 31), 4, true), QDate(2025, 2, 28));
    EXPECT_EQ(calculateProjectHandover(QDate(2025, 12, 25), 10, false), QDate(2026, 1, 4));
    // The exception is caught by hand because its name and message are checked as well as its
    // type. FAIL covers the case where the call returns normally.
    try {
        calculateProjectHandover(QDate(2025, 1, 1), 0, true);
        FAIL() << "a duration of 0 was accepted";
    } catch (const ProjectArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("duration"));
        EXPECT_EQ(error.message(), QStringLiteral("Must be positive"));
    }
}

TEST(ProjectFormDates, defectsDatesCountFromTheirBasisAndThePreviewSaysWhereItCameFrom) {
    // Adding months keeps the day number and lets it run over: 31 August plus 6 months is 31
    // February, and as February 2025 has 28 days the 3 left over lead to 3 March. The result is
    // not cut back to the last day of February.
    EXPECT_EQ(defectsTargetDate(QDate(2024, 8, 31), 6), QDate(2025, 3, 3));
    const QDate start(2025, 1, 10), forecast(2025, 2, 1), handover(2025, 3, 1);
    // The first date present wins, in the order start, forecast, handover. The two lines below
    // take one away at a time to show the next stepping in.
    EXPECT_EQ(defectsReleaseBasisDate(start, forecast, handover), start);
    EXPECT_EQ(defectsReleaseBasisDate(std::nullopt, forecast, handover), forecast);
    EXPECT_EQ(defectsReleaseBasisDate(std::nullopt, std::nullopt, handover), handover);

    struct Case {
        std::optional<QDate> basis;
        std::optional<QDate> end;
        bool startKnown;
        bool periodKnown;
        const char* main;
        const char* caption;
    };
    // The order of the checks shows in the rows. An unknown period wins even when a basis and an
    // end date are given, then a missing basis gives the waiting text. With both known, startKnown
    // alone picks between the actual and the forecast caption.
    const Case cases[] = {
        {handover, QDate(2026, 3, 1), true, false, "No defects period", "No release date will be scheduled"},
        {std::nullopt, std::nullopt, false, true, "Awaiting programme handover",
         "Set automatically from the programme"},
        {start, QDate(2026, 1, 10), true, true, "10 Jan 2026", "Calculated from actual handover"},
        {forecast, QDate(2026, 2, 1), false, true, "01 Feb 2026", "Forecast from current programme handover"},
    };
    for (const Case& c : cases) {
        const RetentionReleasePreviewText preview =
            retentionReleasePreview(c.basis, c.end, c.startKnown, c.periodKnown);
        EXPECT_EQ(preview.mainLine, QString::fromUtf8(c.main));
        EXPECT_EQ(preview.caption, QString::fromUtf8(c.caption));
    }
    // A whole percentage is shown without decimals and a fractional one with exactly two, so 2.5
    // becomes 2.50%.
    EXPECT_EQ(retentionSummaryText(5), QStringLiteral("5%"));
    EXPECT_EQ(retentionSummaryText(2.5), QStringLiteral("2.50%"));
    EXPECT_EQ(retentionSummaryText(std::nullopt), QStringLiteral("Not set"));
    EXPECT_EQ(defectsSummaryDateText(QDate(2025, 3, 3)), QStringLiteral("03/03/2025"));
}

TEST(ProjectOrderReceived, readsEarlierStoredFormsAndFallsBackOnTheStatus) {
    struct Case {
        std::optional<QString> reference;
        ProjectStatus status;
        const char* expected;
    };
    // Known wordings, old misspellings included, decide the result whatever the status. A free
    // reference such as "PO-1234" says nothing by itself, so the status decides: Active counts as
    // received, OnHold as still awaiting.
    const Case cases[] = {
        {QStringLiteral("yes"), ProjectStatus::Planned, "PO Received"},
        {QStringLiteral("PO recieved"), ProjectStatus::Planned, "PO Received"},
        {QStringLiteral(" LOI Recieved "), ProjectStatus::Active, "LOI Received"},
        {QStringLiteral("LOI Received"), ProjectStatus::Active, "LOI Received"},
        {QStringLiteral("PO-1234"), ProjectStatus::Active, "PO Received"},
        {QStringLiteral("PO-1234"), ProjectStatus::OnHold, "Awaiting PO"},
        {std::nullopt, ProjectStatus::Planned, "Awaiting PO"},
    };
    for (const Case& c : cases) {
        Project project;
        project.purchaseOrderReference = c.reference;
        project.status = c.status;
        EXPECT_EQ(initialOrderReceivedStatus(project), QString::fromUtf8(c.expected))
            << c.reference.value_or("none").toStdString();
    }
    // Having no project at all gives the same answer as a planned project without a reference.
    EXPECT_EQ(initialOrderReceivedStatus(std::nullopt), QStringLiteral("Awaiting PO"));
}

TEST(ProjectOrderReceived, theAuthorisedValueIsTheSumOfLoiAndPoElseTheContractValue) {
    Project project;
    project.contractValue = ProjectNumber(qint64(90000));
    project.originalTenderSum = ProjectNumber(qint64(80000));
    // With neither a letter of intent nor a purchase order value, the authorised value is the
    // contract value of 90000, while the baseline prefers the original tender sum of 80000.
    EXPECT_EQ(valueOf(currentAuthorisedValue(project)), 90000);
    EXPECT_EQ(valueOf(authorisationBaseline(project)), 80000);
    project.letterOfIntentValue = ProjectNumber(qint64(25000));
    // The first authorised amount replaces the contract value instead of adding to it, so the
    // figure drops from 90000 to 25000. The purchase order is then added to the letter of intent:
    // 25000 + 100000.5 = 125000.5.
    EXPECT_EQ(valueOf(currentAuthorisedValue(project)), 25000);
    project.purchaseOrderValue = ProjectNumber(100000.5);
    EXPECT_EQ(valueOf(currentAuthorisedValue(project)), 125000.5);
    // Starts again from an empty project so that the purchase order value is the only amount left
    // for the baseline to fall back on.
    project = Project();
    project.purchaseOrderValue = ProjectNumber(qint64(5));
    EXPECT_EQ(valueOf(authorisationBaseline(project)), 5);
    EXPECT_EQ(currentAuthorisedValue(std::nullopt), std::nullopt);
}

TEST(ProjectClientSuggestions, offerClientsByKeyLeavingTheEditedProjectOut) {
    Project acme;
    acme.id = QStringLiteral("a");
    acme.clientName = QStringLiteral("Acme Homes Ltd.");
    acme.clientContactName = QStringLiteral("Jo Bloggs");
    acme.clientPhone = QStringLiteral("0123");
    acme.clientAddress = QStringLiteral("1 High St");
    Project bolt;
    bolt.id = QStringLiteral("b");
    bolt.clientName = QStringLiteral("Bolt Build");
    // The second argument is the id of the project being edited. Bolt Build is known only from
    // that project, so it must not come back as a suggestion for itself.
    const QList<ProjectClientProfile> known = knownClientsOf({acme, bolt}, QStringLiteral("b"));
    ASSERT_EQ(known.size(), 1);
    // Acme has no email, and the missing part leaves no empty gap between separators.
    EXPECT_EQ(clientSuggestionDetails(known.first()),
              QStringLiteral("Jo Bloggs \u00b7 1 High St \u00b7 0123"));
    // Matching works in both directions: the typed text may be part of a known name, as "homes"
    // is, or may contain the known name with more after it, as "Acme Homes Ltd (North)" does.
    // Blank text filters nothing out.
    EXPECT_EQ(suggestedClients(known, QStringLiteral("homes")).size(), 1);
    EXPECT_EQ(suggestedClients(known, QStringLiteral("Acme Homes Ltd (North)")).size(), 1);
    EXPECT_EQ(suggestedClients(known, QStringLiteral("bolt")).size(), 0);
    EXPECT_EQ(suggestedClients(known, QStringLiteral(" ")).size(), 1);
    // An exact match ignores case and the closing full stop but needs the whole name, so "acme
    // homes" without "ltd" is not enough.
    EXPECT_TRUE(exactKnownClient(known, QStringLiteral("ACME homes ltd")).has_value());
    EXPECT_FALSE(exactKnownClient(known, QStringLiteral("acme homes")).has_value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
