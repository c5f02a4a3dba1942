/*
 * Checks the sums behind a commercial statement, from the status of a single line to the final
 * account. Status, client answer, omit and add text become line figures; lists of these give the
 * approved and pending movements and the section totals, which the overall totals combine with the
 * contract sum, VAT rate and invoiced amount. Expected amounts are built from decimal text, so the
 * comparisons are exact to the last digit.
 */
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"

#include <gtest/gtest.h>

#include <vector>

namespace commercial = corvane::commercial;
using corvane::Money;
using corvane::projects::Project;

namespace {
namespace CORVANE_UNIT_ID {

// Meant for literals that are plain decimal numbers, as the parsed result is dereferenced
// directly.
Money statementFiguresPounds(const char* text) {
    return *Money::fromDecimalText(QString::fromUtf8(text));
}

// The omit comes before the add, and both are text as typed on the page; swapping them would flip
// the sign of the movement.
commercial::LineFigures line(const char* status, const char* clientStatus, const char* omit,
                             const char* add) {
    return commercial::pageLineFigures(QString::fromUtf8(status), QString::fromUtf8(clientStatus),
                                       QString::fromUtf8(omit), QString::fromUtf8(add));
}

TEST(StatementFigures, clientAnswersDecideTheEffectiveStatus) {
    struct Case {
        const char* status;
        const char* clientStatus;
        const char* effective;
    };
    // A client answer is trimmed and matched whatever its case, and replaces the line's own
    // status. A non-blank answer that is not known, such as "Maybe" or "approved", gives Pending.
    // A blank answer leaves the own status exactly as it is, spaces included. "Needs
    // clarification" becomes Client review only when it is the client's answer, not when it is the
    // line's own status.
    const Case cases[] = {
        {"Pending", " agreed ", "Approved"},
        {"Pending", "AGREED", "Approved"},
        {"Pending", "Maybe", "Pending"},
        {"Pending", "approved", "Pending"},
        {"Approved", "Rejected", "Rejected"},
        {"Pending", "Needs clarification", "Client review"},
        {"Pending", "Breakdown requested", "Client review"},
        {"Pending", "Disputed", "Disputed"},
        {"Needs clarification", "", "Needs clarification"},
        {" Submitted ", "   ", " Submitted "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            commercial::commercialLineStatus(QString::fromUtf8(c.status), QString::fromUtf8(c.clientStatus)),
            QString::fromUtf8(c.effective))
            << c.status << " / " << c.clientStatus;
    }
    EXPECT_EQ(commercial::clientResponseValues().size(), 6);
    EXPECT_EQ(commercial::clientResponseValue(QStringLiteral(" Disputed ")), QStringLiteral("Disputed"));
}

TEST(StatementFigures, onlyApprovedAndPendingLinesMoveTheAccount) {
    struct Case {
        const char* name;
        commercial::LineFigures line;
        const char* approved;
        const char* pending;
        const char* sectionOmit;
        const char* sectionAdd;
    };
    // A movement is add minus omit, so 200 - 500 gives -300. "Maybe" turns an approved line into a
    // pending one, which moves its 100 across. Rejected lines vanish from the section totals too,
    // while a line whose own status is "Needs clarification" keeps its 5 and 70 there but moves
    // neither account.
    const Case cases[] = {
        {"approved omit and add", line("Approved", "", "500", "200"), "-300", "0", "500", "200"},
        {"agreed client status", line("Pending", "agreed", "", "100"), "100", "0", "0", "100"},
        {"unknown client answer", line("Approved", "Maybe", "", "100"), "0", "100", "0", "100"},
        {"rejected over approved", line("Approved", "Rejected", "50", "100"), "0", "0", "0", "0"},
        {"own rejected status", line("Client rejected", "", "50", "100"), "0", "0", "0", "0"},
        {"client review is pending", line("Pending", "Needs clarification", "", "70"), "0", "70", "0", "70"},
        {"disputed is pending", line("", "Disputed", "10", ""), "0", "-10", "10", "0"},
        {"unanswered clarification moves nothing", line("Needs clarification", "", "5", "70"), "0", "0", "5",
         "70"},
    };
    for (const Case& c : cases) {
        const std::vector<commercial::LineFigures> lines = {c.line};
        EXPECT_EQ(commercial::approvedMovement(lines), statementFiguresPounds(c.approved)) << c.name;
        EXPECT_EQ(commercial::pendingMovement(lines), statementFiguresPounds(c.pending)) << c.name;
        const commercial::SectionTotals totals = commercial::SectionTotals::from(lines);
        EXPECT_EQ(totals.omit, statementFiguresPounds(c.sectionOmit)) << c.name;
        EXPECT_EQ(totals.add, statementFiguresPounds(c.sectionAdd)) << c.name;
    }
}

TEST(StatementFigures, contractSumComesFromTheProjectsValues) {
    struct Case {
        const char* name;
        std::optional<corvane::projects::ProjectNumber> letterOfIntent, purchaseOrder, contract, tender;
        const char* expected;
    };
    // Positive letter of intent and order values are added, 10000 + 90000, and then contract and
    // tender are ignored. Otherwise a contract value that is set wins, even 0 over a tender of
    // 80000; the order of -5 does not count. The real number 1234.56 must become exactly that
    // amount.
    const Case cases[] = {
        {"tender sum alone", qint64(0), qint64(0), std::nullopt, qint64(80000), "80000"},
        {"letter of intent and order", qint64(10000), qint64(90000), qint64(5), qint64(1), "100000"},
        {"contract value of 0 counts", std::nullopt, qint64(-5), qint64(0), qint64(80000), "0"},
        {"decimal contract value", std::nullopt, std::nullopt, 1234.56, std::nullopt, "1234.56"},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "0"},
    };
    for (const Case& c : cases) {
        Project project;
        project.letterOfIntentValue = c.letterOfIntent;
        project.purchaseOrderValue = c.purchaseOrder;
        project.contractValue = c.contract;
        project.originalTenderSum = c.tender;
        EXPECT_EQ(commercial::contractSum(project), statementFiguresPounds(c.expected)) << c.name;
    }
}

TEST(StatementFigures, aStatementReconcilesToThePenny) {
    const std::vector<commercial::LineFigures> provisionalSums = {
        line("Approved", "", "12,500", "11,875.40")};
    const std::vector<commercial::LineFigures> variations = {
        line("Approved", "", "", "12 x 450"),
        line("Pending", "", "", "3 x 1,234.56"),
        line("agreed", "", "850.25", ""),
        line("Rejected", "", "", "2,000"),
    };
    // The movements run over both sections together, whereas the section totals are taken from
    // each list alone.
    std::vector<commercial::LineFigures> allLines = provisionalSums;
    allLines.insert(allLines.end(), variations.begin(), variations.end());
    Project project;
    project.purchaseOrderValue = 250000.0;
    // Designated initialisers have to follow the order in which the members are declared.
    const commercial::CommercialTotals totals{
        .contractSum = commercial::contractSum(project),
        .provisionalTotals = commercial::SectionTotals::from(provisionalSums),
        .variationTotals = commercial::SectionTotals::from(variations),
        .vatRate = commercial::parseMoney(QStringLiteral("20")),
        .pendingMovement = commercial::pendingMovement(allLines),
        .approvedMovement = commercial::approvedMovement(allLines),
        .invoicedToDate = commercial::parseMoney(QStringLiteral("45,000.00")) +
                          commercial::parseMoney(QStringLiteral("38,250.50")),
    };
    // 11,875.40 - 12,500 + 5,400 - 850.25: "12 x 450" is multiplied out, and a line's own status
    // of "agreed" counts as approved.
    EXPECT_EQ(totals.approvedMovement, statementFiguresPounds("3925.15"));
    EXPECT_EQ(totals.pendingMovement, statementFiguresPounds("3703.68"));
    // 250000 + 3925.15 + 3703.68, so pending lines are included as if they were approved.
    EXPECT_EQ(totals.potentialFinalAccount(), statementFiguresPounds("257628.83"));
    // Amounts keep their full precision and are rounded only when shown; a VAT value rounded early
    // would carry its error into the gross total.
    EXPECT_EQ(totals.vatValue(), statementFiguresPounds("51525.766"));
    EXPECT_EQ(commercial::moneyText(totals.vatValue()), QStringLiteral("GBP 51,525.77"));
    EXPECT_EQ(totals.grossTotal(), statementFiguresPounds("309154.596"));
    EXPECT_EQ(commercial::moneyText(totals.grossTotal()), QStringLiteral("GBP 309,154.60"));
    // 250000 + 3925.15 less the 83250.50 invoiced; pending lines and VAT play no part.
    EXPECT_EQ(totals.agreedOutstanding(), statementFiguresPounds("170674.65"));
    EXPECT_EQ(totals.provisionalTotals.omit + totals.variationTotals.omit, statementFiguresPounds("13350.25"));
    // The rejected 2,000 is left out, which lets the last check agree: 20979.08 - 13350.25 =
    // 7628.83.
    EXPECT_EQ(totals.provisionalTotals.add + totals.variationTotals.add, statementFiguresPounds("20979.08"));
    EXPECT_EQ(totals.approvedMovement + totals.pendingMovement, statementFiguresPounds("7628.83"));
}

TEST(StatementFigures, agreedOutstandingNeverGoesBelowZero) {
    // One penny more is invoiced than the contract sum, so the plain difference would be -0.01.
    const commercial::CommercialTotals totals{.contractSum = statementFiguresPounds("100"),
                                              .invoicedToDate = statementFiguresPounds("100.01")};
    EXPECT_TRUE(totals.agreedOutstanding().isZero());
}

} // namespace CORVANE_UNIT_ID
} // namespace
