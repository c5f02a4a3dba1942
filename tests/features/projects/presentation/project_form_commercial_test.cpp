// The order-received status, its LOI and PO prompts and the authorised contract value.
#include "project_form_fixture.h"

#include "features/projects/presentation/order_value_prompt.h"

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

using Field = ProjectFormField;

// Every accessor looks its widget up again by object name through `dialog`, so `dialog` must be
// non-null and still alive. chooseStatus can hand back a null one when no prompt appears, which is
// why the tests assert on `dialog` before they touch anything else.
struct Prompt {
    QDialog* dialog = nullptr;
    QString message() const {
        return dialog->findChild<QLabel*>(QStringLiteral("orderValuePromptMessage"))->text();
    }
    QString label() const {
        return dialog->findChild<QLabel*>(QStringLiteral("orderValuePromptLabel"))->text();
    }
    QLineEdit* field() const {
        return dialog->findChild<QLineEdit*>(QStringLiteral("orderValuePromptField"));
    }
    QLabel* error() const { return dialog->findChild<QLabel*>(QStringLiteral("orderValuePromptError")); }
    void press(const char* button) const {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // The QPointer turns null when the dialog is deleted while the event loop runs, so a prompt
    // that was hidden and one that was destroyed both count as closed. Reading the raw pointer
    // inside the wait would touch freed memory in the second case.
    bool closed() const {
        QPointer<QDialog> watched(dialog);
        return waitFor([&] { return !watched || !watched->isVisible(); });
    }
};

Prompt chooseStatus(FormCompany& company, const QString& status) {
    // chooseEntry emits activated itself, since setCurrentIndex does not. A prompt can therefore
    // open even when `status` is the entry already shown, as the held-value test needs.
    chooseEntry(company.sheet->orderReceivedBox(), status);
    return Prompt{waitForDialog(company.sheet.get(), "orderValuePrompt")};
}

// One form goes through the whole sequence: a typed 90000, then an LOI of 25000, then a PO of
// 100000. The later checks rely on the values the earlier steps left, so the order matters.
TEST(ProjectFormOrderReceived, anLoiThenAPoAddUpToAReadOnlyAuthorisedSum) {
    FormCompany company;
    ProjectFormSheet& sheet = company.openSettled({});
    QLineEdit* contract = company.box(Field::ContractValue);
    QTest::keyClicks(contract, QStringLiteral("90000"));

    Prompt loi = chooseStatus(company, QStringLiteral("LOI Received"));
    ASSERT_NE(loi.dialog, nullptr);
    EXPECT_EQ(loi.dialog->width(), 420);
    EXPECT_EQ(loi.dialog->windowTitle(), QStringLiteral("Enter LOI value"));
    EXPECT_EQ(loi.label(), QStringLiteral("LOI value excl. VAT"));
    EXPECT_TRUE(
        loi.message().startsWith(QStringLiteral("Enter the net amount authorised by the Letter of Intent.")));
    // Only digits, ".", "," and "-" can be typed.
    QTest::keyClicks(loi.field(), QStringLiteral("25abc000"));
    EXPECT_EQ(loi.field()->text(), QStringLiteral("25000"));
    loi.press("orderValuePromptSave");
    ASSERT_TRUE(loi.closed());
    // The authorised LOI sum replaces the typed 90000 in the box. The typed figure is not lost: it
    // comes back below as the authorisation baseline.
    EXPECT_EQ(contract->text(), QStringLiteral("25000"));
    EXPECT_TRUE(contract->isReadOnly());
    EXPECT_EQ(contract->placeholderText(), QStringLiteral("Current Authorised Contract Sum"));
    EXPECT_TRUE(sheet.findChild<QLabel*>(QStringLiteral("authorisedValueNote"))->isVisibleTo(&sheet));
    EXPECT_EQ(ProjectFormSheet::shownText(sheet.orderReceivedBox()),
              QStringLiteral("Order received: LOI Received"));

    Prompt po = chooseStatus(company, QStringLiteral("PO Received"));
    ASSERT_NE(po.dialog, nullptr);
    EXPECT_EQ(po.dialog->windowTitle(), QStringLiteral("Enter PO value"));
    EXPECT_EQ(po.label(), QStringLiteral("PO value excl. VAT and LOI"));
    EXPECT_EQ(
        po.message(),
        QStringLiteral("Enter the net PO value excluding the existing LOI of GBP 25,000.00. Corvane will "
                       "add both authorisations together."));
    // Zero, a negative and an empty field are refused alike. A refusal leaves the same prompt
    // open, so the loop goes on with `po` instead of choosing the status again; for QString(),
    // retype just clears the box.
    for (const QString& refused : {QStringLiteral("0"), QStringLiteral("-5"), QString()}) {
        retype(po.field(), refused);
        po.press("orderValuePromptSave");
        EXPECT_TRUE(po.dialog->isVisible()) << refused.toStdString();
        EXPECT_TRUE(po.error()->isVisibleTo(po.dialog));
        EXPECT_EQ(po.error()->text(), QStringLiteral("Enter a valid value above GBP 0."));
    }
    // The thousands comma is accepted and dropped: "100,000" counts as 100000, and 25000 + 100000
    // gives the plain "125000" in the contract box.
    retype(po.field(), QStringLiteral("100,000"));
    po.press("orderValuePromptSave");
    ASSERT_TRUE(po.closed());
    EXPECT_EQ(contract->text(), QStringLiteral("125000"));
    // The sum does not swallow its parts: the LOI stays readable by itself after the PO is added.
    EXPECT_EQ(numberValue(*sheet.controller().letterOfIntentValue()), 25000);
    // The baseline is the 90000 typed before the first authorisation, not the 25000 the box showed
    // when the PO was entered.
    EXPECT_EQ(numberValue(*sheet.controller().authorisationBaseline()), 90000);

    // Back to awaiting: no prompt, the held values and the read-only sum stay.
    chooseEntry(sheet.orderReceivedBox(), QStringLiteral("Awaiting PO"));
    // The condition is never true, so this just lets events run for 200 ms. Without the pause, the
    // next check could pass before an unwanted prompt had time to appear. findChild also sees
    // hidden children, so the closed prompts must be deleted by then too.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(sheet.findChild<QDialog*>(QStringLiteral("orderValuePrompt")), nullptr);
    EXPECT_EQ(ProjectFormSheet::shownText(sheet.orderReceivedBox()),
              QStringLiteral("Order received: Awaiting PO"));
    // The PO amount outlives the change of status, which is why the sum stays at 125000 and does
    // not fall back to the LOI's 25000.
    EXPECT_EQ(numberValue(*sheet.controller().purchaseOrderValue()), 100000);
    EXPECT_TRUE(contract->isReadOnly());
    EXPECT_EQ(contract->text(), QStringLiteral("125000"));
}

TEST(ProjectFormOrderReceived, aCancelledPromptChangesNothing) {
    FormCompany company;
    ProjectFormSheet& sheet = company.openSettled({});
    QLineEdit* contract = company.box(Field::ContractValue);
    QTest::keyClicks(contract, QStringLiteral("\u00a31,500"));
    Prompt po = chooseStatus(company, QStringLiteral("PO Received"));
    ASSERT_NE(po.dialog, nullptr);
    // With no LOI held, the message and the label leave out the wording about an existing LOI that
    // the previous test sees.
    EXPECT_EQ(po.message(), QStringLiteral("Enter the net value authorised by the purchase order."));
    EXPECT_EQ(po.label(), QStringLiteral("PO value excl. VAT"));
    // 700 would be accepted by Save, so it is the cancel that discards it here and not the check
    // on the value.
    QTest::keyClicks(po.field(), QStringLiteral("700"));
    po.press("orderValuePromptCancel");
    ASSERT_TRUE(po.closed());
    // chooseStatus had already moved the box to "PO Received", so the form has to put the earlier
    // status back when the prompt is cancelled.
    EXPECT_EQ(ProjectFormSheet::shownText(sheet.orderReceivedBox()),
              QStringLiteral("Order received: Awaiting PO"));
    EXPECT_FALSE(sheet.controller().purchaseOrderValue().has_value());
    // The text still has its pound sign and comma, which shows that the box was not rewritten from
    // a parsed number.
    EXPECT_EQ(contract->text(), QStringLiteral("\u00a31,500"));
    EXPECT_FALSE(contract->isReadOnly());
}

TEST(ProjectFormOrderReceived, theRefusalStaysWhileNoValueAboveZeroIsTypedAndGoesOnceOneIs) {
    FormCompany company;
    company.openSettled({});
    Prompt po = chooseStatus(company, QStringLiteral("PO Received"));
    ASSERT_NE(po.dialog, nullptr);
    // Saving the untouched, empty field brings the refusal up. The cases below need it showing,
    // because they check what typing alone does to it.
    po.press("orderValuePromptSave");
    ASSERT_TRUE(po.error()->isVisibleTo(po.dialog));
    // The cases run in order on one prompt with no press of Save between them. "0.00" is there
    // because it has digits and is still zero; "1,500" comes last because it clears the refusal
    // and is the value then saved.
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"0", true}, {"-5", true}, {"0.00", true}, {"1,500", false}};
    for (const auto& testCase : cases) {
        retype(po.field(), QString::fromLatin1(testCase.typed));
        EXPECT_EQ(po.error()->isVisibleTo(po.dialog), testCase.refused) << testCase.typed;
    }
    po.press("orderValuePromptSave");
    EXPECT_TRUE(po.closed());
}

TEST(ProjectFormOrderReceived, anEditedProjectOpensWithItsHeldValueAndStatus) {
    FormCompany company;
    // The stored reference is misspelt on purpose of the case: "LOI RECIEVED" must still open as
    // the status "LOI Received".
    const Project project =
        company.project(QStringLiteral("Held"), Json{{"letter_of_intent_value", 25000},
                                                     {"contract_value", 80000},
                                                     {"purchase_order_reference", "LOI RECIEVED"}});
    ProjectFormSheet& sheet = company.openSettled({.project = project});
    // The held LOI of 25000 wins over the stored contract_value of 80000, and the box opens
    // read-only as it does after a prompt.
    EXPECT_EQ(company.box(Field::ContractValue)->text(), QStringLiteral("25000"));
    EXPECT_TRUE(company.box(Field::ContractValue)->isReadOnly());
    EXPECT_EQ(ProjectFormSheet::shownText(sheet.orderReceivedBox()),
              QStringLiteral("Order received: LOI Received"));

    // A held PO prompt starts from the held value.
    Prompt loi = chooseStatus(company, QStringLiteral("LOI Received"));
    ASSERT_NE(loi.dialog, nullptr);
    // Choosing the status already shown opens the prompt again, filled with the held amount, so an
    // authorised value can be corrected.
    EXPECT_EQ(loi.field()->text(), QStringLiteral("25000"));
    loi.press("orderValuePromptCancel");
    ASSERT_TRUE(loi.closed());
}

} // namespace CORVANE_UNIT_ID
} // namespace
