// The operator's bookkeeping rows and receipts against the local backend: the receipt limit and
// types, replaced receipts kept, a pot key saved twice, the newest 200 expenses, archiving, the
// rules that keep everyone else out and the checks on each column. These tables are platform-wide:
// the tests clear them first and hold a lock so no other test writes them meanwhile.
#include "features/admin/data/platform_accounting_repository.h"

#include "core/backend/backend_error.h"
#include "core/backend/backend_test_client.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;
using testing::BackendClient;
using testing::HttpReply;

QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// An unpaid expense that passes the column checks. It sends 1000 pence net and 200 VAT but no
// gross amount, which the backend works out as 1200.
Json expenseRow(const QString& id, const QString& supplier = QStringLiteral("Acme Supplies")) {
    return Json{{"id", id.toStdString()}, {"entry_kind", "expense"}, {"supplier", supplier.toStdString()},
                {"invoice_reference", ""}, {"description", ""}, {"category", "Other"},
                {"invoice_date", "2026-03-04"}, {"due_date", nullptr}, {"is_paid", false}, {"paid_date", nullptr},
                {"net_pence", 1000}, {"vat_pence", 200}, {"recoverable_vat_pence", nullptr},
                {"original_currency", "GBP"}, {"original_gross_amount", nullptr}, {"payment_reference", ""}, {"notes", ""}};
}

class PlatformAccountingBackend : public ::testing::Test {
protected:
    // Clears the stored receipts as well as both tables, since the tests count rows and objects
    // exactly. The admin must exist before its token is used, and the repository is built on the
    // client last.
    void SetUp() override {
        fixture.execute(QStringLiteral(
            "DELETE FROM storage.objects WHERE bucket_id = 'platform-accounting-receipts';"
            "DELETE FROM public.platform_accounting_expenses; DELETE FROM public.platform_accounting_reserve_pots;"));
        admin = fixture.createUser(QStringLiteral("books-admin"));
        fixture.makePlatformAdmin(admin);
        client = testing::makeClient();
        testing::callAs(*client, admin.token);
        repository = std::make_unique<PlatformAccountingRepository>(*client);
    }

    // Reads the row through SQL, outside the access rules. A missing row comes back as a null
    // Json, so is_null tells whether the expense exists.
    Json storedExpense(const QString& id) const {
        const Json rows = fixture.sql(QStringLiteral("SELECT * FROM public.platform_accounting_expenses WHERE id = $1"), {id});
        return rows.empty() ? Json() : rows[0];
    }
    // Receipts are stored under the expense's id, so the prefix finds those of one expense,
    // including any that its row no longer points to.
    int receiptObjects(const QString& id) const {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = 'platform-accounting-receipts'"
                                               " AND name LIKE $1 || '/%'"), {id}).toInt();
    }
    // Returns the message of a refused receipt, or an empty string when the save goes through.
    // Other exceptions pass on and fail the test.
    QString refusal(std::optional<QByteArray> bytes, const QString& name, const Json& row) const {
        try {
            testing::run(repository->saveExpense(row, bytes, name));
        } catch (const ReceiptRefusedError& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    BackendFixture fixture;
    TestUser admin;
    std::unique_ptr<backend::SupabaseClient> client;
    std::unique_ptr<PlatformAccountingRepository> repository;
};

// One expense is saved four times under one id: with a receipt at the limit, with one too large,
// with one of no known type, and with a replacement. The row is saved before the receipt is
// judged, so a refused receipt still leaves the edit stored.
TEST_F(PlatformAccountingBackend, receiptsUpToTheLimitAreStoredAndRefusalsLeaveTheRowSaved) {
    const QString id = newId();
    // Exactly the limit, which is still accepted; the refusal below is for one byte more.
    const QByteArray atLimit(int(kReceiptMaxBytes), 'r');
    testing::run(repository->saveExpense(expenseRow(id), atLimit, QStringLiteral("Scan.PDF")));
    Json row = storedExpense(id);
    const QString firstPath = json::textOr(row["receipt_path"]);
    EXPECT_TRUE(firstPath.startsWith(id + QLatin1Char('/'))) << firstPath.toStdString();
    // The extension in the path is lowercased, while the file name in the row stays as given,
    // Scan.PDF.
    EXPECT_TRUE(firstPath.endsWith(QLatin1String(".pdf")));
    EXPECT_EQ(json::textOr(row["receipt_filename"]), QStringLiteral("Scan.PDF"));
    EXPECT_EQ(row["gross_pence"].get<qint64>(), 1200);
    // The bytes are just the letter r repeated, so the PDF type stored here comes from the file's
    // name and not its content.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT metadata->>'mimetype' || ' ' || (metadata->>'cacheControl') FROM storage.objects"
                                              " WHERE bucket_id = 'platform-accounting-receipts' AND name = $1"), {firstPath}),
              QStringLiteral("application/pdf max-age=3600"));
    EXPECT_EQ(testing::run(repository->receipt(firstPath)), atLimit);

    Json edited = expenseRow(id, QStringLiteral("Acme Supplies Ltd"));
    EXPECT_EQ(refusal(QByteArray(int(kReceiptMaxBytes) + 1, 'r'), QStringLiteral("big.pdf"), edited),
              QStringLiteral("The receipt must be 20 MB or smaller. The expense itself has been saved."));
    // The new supplier is stored although the receipt was refused, as the message says.
    EXPECT_EQ(json::textOr(storedExpense(id)["supplier"]), QStringLiteral("Acme Supplies Ltd"));
    // A changed note tells this save apart from the one before. The name "receipt" has no
    // extension, so its type cannot be accepted.
    edited["notes"] = "retried";
    EXPECT_EQ(refusal(QByteArray("x"), QStringLiteral("receipt"), edited),
              QStringLiteral("Use a PDF, PNG, JPEG or WebP receipt. The expense itself has been saved."));
    row = storedExpense(id);
    EXPECT_EQ(json::textOr(row["notes"]), QStringLiteral("retried"));
    // After two refusals the row still points to the first receipt.
    EXPECT_EQ(json::textOr(row["receipt_path"]), firstPath);

    // A replacement gets a path of its own and the row moves over to it. The earlier object stays,
    // which makes two under this expense.
    testing::run(repository->saveExpense(edited, QByteArray("png bytes"), QStringLiteral("photo.PNG")));
    row = storedExpense(id);
    EXPECT_NE(json::textOr(row["receipt_path"]), firstPath);
    EXPECT_TRUE(json::textOr(row["receipt_path"]).endsWith(QLatin1String(".png")));
    EXPECT_EQ(receiptObjects(id), 2);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.platform_accounting_expenses")), QStringLiteral("1"));
}

// The pot key, not the id, decides which pot is meant. The second save carries a new id and still
// updates the first row: its target becomes 5000 and its id stays as it was.
TEST_F(PlatformAccountingBackend, aPotSavedTwiceForOneKeyKeepsItsFirstIdAndTheMarkerIsTheBackends) {
    const QString first = newId();
    const Json pot = {{"id", first.toStdString()}, {"pot_key", "vat"}, {"label", "VAT"}, {"scope", "company"},
                      {"target_pence", 0}, {"recorded_balance_pence", nullptr}, {"basis_note", ""},
                      {"accountant_reviewed_date", nullptr}};
    testing::run(repository->savePot(pot));
    Json again = pot;
    again["id"] = newId().toStdString();
    // The backend sets is_qa from the text. This label opens with the words in lower case after a
    // space, and the pot comes back marked.
    again["label"] = " qa only VAT";
    again["target_pence"] = 5000;
    testing::run(repository->savePot(again));
    const QList<Json> pots = testing::run(repository->pots());
    ASSERT_EQ(pots.size(), 1);
    EXPECT_EQ(json::textOr(pots[0]["id"]), first);
    EXPECT_EQ(pots[0]["target_pence"].get<qint64>(), 5000);
    EXPECT_TRUE(pots[0]["is_qa"].get<bool>());

    // A caller's own marker does not stick.
    Json forgedRow = expenseRow(newId(), QStringLiteral("Office QA ONLY"));
    forgedRow["is_qa"] = true;
    const HttpReply forged = admin.client().post(QStringLiteral("/rest/v1/platform_accounting_expenses"), forgedRow,
                                                 {testing::kReturnRepresentation});
    ASSERT_EQ(forged.status, 201) << forged.body.toStdString();
    EXPECT_FALSE(forged.json()[0]["is_qa"].get<bool>());
}

TEST_F(PlatformAccountingBackend, theLatest200UnarchivedExpensesAreListedAndArchivedOnesDropOut) {
    // Row n is dated n days after 1 January 2025, so a higher number is a later invoice. One row
    // more than the limit of 200 is enough to show which end is cut off.
    fixture.execute(QStringLiteral(
        "INSERT INTO public.platform_accounting_expenses (id, supplier, category, invoice_date)"
        " SELECT 'bulk-' || n, 'Bulk', 'Other', date '2025-01-01' + n FROM generate_series(1, 201) n;"));
    QList<Json> rows = testing::run(repository->expenses());
    ASSERT_EQ(rows.size(), 200);
    EXPECT_EQ(json::textOr(rows.front()["id"]), QStringLiteral("bulk-201"));
    // The newest comes first, so bulk-201 leads and bulk-1, the oldest, is the row left out.
    EXPECT_EQ(json::textOr(rows.back()["id"]), QStringLiteral("bulk-2"));

    testing::run(repository->archiveExpense(QStringLiteral("bulk-201")));
    // Archiving sets a time on the row and keeps it in the table.
    EXPECT_FALSE(storedExpense(QStringLiteral("bulk-201"))["archived_at"].is_null());
    rows = testing::run(repository->expenses());
    ASSERT_EQ(rows.size(), 200);
    EXPECT_EQ(json::textOr(rows.front()["id"]), QStringLiteral("bulk-200"));
    // With bulk-201 gone from the list, bulk-1 moves in. Archived rows are therefore left out
    // before the 200 are counted, otherwise 199 would come back.
    EXPECT_EQ(json::textOr(rows.back()["id"]), QStringLiteral("bulk-1"));
}

// The outsider is tried first against rows and receipts, then the admin against what even an admin
// may not do.
TEST_F(PlatformAccountingBackend, nobodyButAPlatformAdminReachesTheBooksAndNobodyDeletes) {
    const QString id = newId();
    testing::run(repository->saveExpense(expenseRow(id), QByteArray("%PDF"), QStringLiteral("a.pdf")));
    const QString path = json::textOr(storedExpense(id)["receipt_path"]);
    const TestUser other = fixture.createUser(QStringLiteral("books-other"));
    const BackendClient outsider = other.client();

    EXPECT_EQ(outsider.get(QStringLiteral("/rest/v1/platform_accounting_expenses?select=id")).json().size(), 0u);
    EXPECT_GE(outsider.post(QStringLiteral("/rest/v1/platform_accounting_expenses"), expenseRow(newId())).status, 400);
    EXPECT_GE(outsider.post(QStringLiteral("/rest/v1/platform_accounting_reserve_pots"),
                            Json{{"id", newId().toStdString()}, {"pot_key", "payroll"}, {"label", "Payroll"}}).status, 400);
    // As an update that matches no visible row need not report an error, the stored note is
    // checked instead of the status.
    outsider.patch(QStringLiteral("/rest/v1/platform_accounting_expenses?id=eq.") + id, Json{{"notes", "changed"}});
    EXPECT_EQ(json::textOr(storedExpense(id)["notes"]), QString());
    EXPECT_GE(outsider.get(QStringLiteral("/storage/v1/object/platform-accounting-receipts/") + path).status, 400);
    // The folder belongs to an existing expense, so what stops this upload is who sends it.
    EXPECT_GE(outsider.post(QStringLiteral("/storage/v1/object/platform-accounting-receipts/%1/%2.pdf").arg(id, newId()),
                            QByteArray("%PDF"), {{"Content-Type", "application/pdf"}}).status, 400);

    // The admin neither deletes rows or receipts, nor overwrites a receipt, nor files one under no expense.
    const BackendClient operatorClient = admin.client();
    // The status of the two deletes is not checked; the row and the object still being there is
    // the proof.
    operatorClient.remove(QStringLiteral("/rest/v1/platform_accounting_expenses?id=eq.") + id);
    EXPECT_FALSE(storedExpense(id).is_null());
    operatorClient.remove(QStringLiteral("/storage/v1/object/platform-accounting-receipts/") + path);
    EXPECT_EQ(receiptObjects(id), 1);
    // Overwriting is refused, and reading the receipt back below gives the first content, not the
    // second.
    EXPECT_GE(operatorClient.send("PUT", QStringLiteral("/storage/v1/object/platform-accounting-receipts/") + path,
                                  QByteArray("%PDF-2"), {{"Content-Type", "application/pdf"}}).status, 400);
    EXPECT_EQ(testing::run(repository->receipt(path)), QByteArray("%PDF"));
    // The first id in this path belongs to no expense, so the upload is refused although the type
    // is allowed.
    EXPECT_GE(operatorClient.post(QStringLiteral("/storage/v1/object/platform-accounting-receipts/%1/%2.pdf").arg(newId(), newId()),
                                  QByteArray("%PDF"), {{"Content-Type", "application/pdf"}}).status, 400);
    // The folder is right this time, and it is the text file that is refused.
    EXPECT_GE(operatorClient.post(QStringLiteral("/storage/v1/object/platform-accounting-receipts/%1/%2.txt").arg(id, newId()),
                                  QByteArray("text"), {{"Content-Type", "text/plain"}}).status, 400);
    // The same upload with a proper folder and type goes through, which shows that the two
    // refusals above came from those and not from the admin's rights.
    EXPECT_EQ(operatorClient.post(QStringLiteral("/storage/v1/object/platform-accounting-receipts/%1/%2.pdf").arg(id, newId()),
                                  QByteArray("%PDF"), {{"Content-Type", "application/pdf"}}).status, 200);
    EXPECT_EQ(receiptObjects(id), 2);
}

// Posts valid rows with one column spoiled at a time, then the nearest valid rows, so that a
// refusal can be traced to that column.
TEST_F(PlatformAccountingBackend, eachCheckRefusesItsValue) {
    struct Case {
        const char* column;
        Json value;
    };
    // Some values are wrong only beside the rest of the row: 201 pence recoverable exceeds the 200
    // of VAT, and a paid date does not go with an unpaid expense. The currency must be three
    // capital letters, and 1.234 has one decimal too many.
    const QList<Case> expenseCases = {
        {"entry_kind", "refund"},
        {"supplier", "   "},
        {"category", ""},
        {"net_pence", -1},
        {"vat_pence", -1},
        {"recoverable_vat_pence", 201},
        {"original_currency", "usd"},
        {"original_currency", "US"},
        {"paid_date", "2026-03-05"},
        {"original_gross_amount", -1},
        {"original_gross_amount", 1.234},
    };
    const BackendClient operatorClient = admin.client();
    for (const Case& c : expenseCases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.dump());
        Json row = expenseRow(newId());
        row[c.column] = c.value;
        // Exactly 400 is expected, the answer to a failed check. Missing rights would give a
        // different status, so they could not pass for a working check.
        EXPECT_EQ(operatorClient.post(QStringLiteral("/rest/v1/platform_accounting_expenses"), row).status, 400);
    }
    // The valid side of two cases above: a paid date together with is_paid, and recoverable VAT
    // equal to the VAT of 200.
    Json paid = expenseRow(newId());
    paid["is_paid"] = true;
    paid["paid_date"] = "2026-03-05";
    paid["recoverable_vat_pence"] = 200;
    EXPECT_EQ(operatorClient.post(QStringLiteral("/rest/v1/platform_accounting_expenses"), paid).status, 201);

    // A pot key is either one of a fixed set or custom_ followed by a UUID, so both an unknown
    // word and a custom key without a UUID fail.
    const QList<Case> potCases = {
        {"pot_key", "savings"},
        {"pot_key", "custom_not-a-uuid"},
        {"label", " "},
        {"scope", "family"},
        {"target_pence", -1},
        {"recorded_balance_pence", -1},
    };
    // A new id and a new key on every call, so a refusal cannot come from a key that is already
    // taken.
    const auto pot = [] {
        return Json{{"id", newId().toStdString()}, {"pot_key", ("custom_" + newId()).toStdString()},
                    {"label", "Rainy day"}, {"scope", "company"}};
    };
    for (const Case& c : potCases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.dump());
        Json row = pot();
        row[c.column] = c.value;
        EXPECT_EQ(operatorClient.post(QStringLiteral("/rest/v1/platform_accounting_reserve_pots"), row).status, 400);
    }
    // The dividend tax pot depends on its scope: refused under company, then accepted as the same
    // row once the scope is personal.
    Json dividend = pot();
    dividend["pot_key"] = "dividend_tax";
    EXPECT_EQ(operatorClient.post(QStringLiteral("/rest/v1/platform_accounting_reserve_pots"), dividend).status, 400);
    dividend["scope"] = "personal";
    EXPECT_EQ(operatorClient.post(QStringLiteral("/rest/v1/platform_accounting_reserve_pots"), dividend).status, 201);
    // An unaltered pot is accepted, so the refusals in the loop were due to the changed column.
    EXPECT_EQ(operatorClient.post(QStringLiteral("/rest/v1/platform_accounting_reserve_pots"), pot()).status, 201);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
