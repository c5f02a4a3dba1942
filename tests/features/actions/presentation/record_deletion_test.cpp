/*
 * Deletes records through the project page and checks both the stored rows and what the page shows
 * or keeps selected afterwards. A test inserts rows with known creation times, opens the page,
 * starts a delete flow and answers its dialog, then compares titles with references to see which
 * record got which number. Requests pass through a proxy that can refuse a chosen one, to show
 * where a flow stops. Single records are looked up among those on the page, so it must have loaded
 * them first.
 */
#include "site_diary_fixture.h"

#include "core/async/completion.h"
#include "features/actions/presentation/action_row_card.h"
#include "support/contrast.h"

#include <QToolButton>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FaultProxy;
using corvane::testing::waitFor;

class RecordDeletionTest : public SiteDiaryPageTest {
protected:
    // Inserts records of one category, created a minute apart in the order given.
    QList<ProjectActionItem> insertSeries(const QString& category, const QList<Json>& records) {
        QList<ProjectActionItem> out;
        int minute = 0;
        for (Json extra : records) {
            // The padded minute gives 09:00, 09:01 and so on, so list order is creation order,
            // which decides between equal numbers. The fixed day also ends up in the key of a
            // survey report.
            extra["created_at"] = QStringLiteral("2026-02-01T09:%1:00+00:00").arg(minute++, 2, 10, QLatin1Char('0')).toStdString();
            if (!extra.contains("category")) {
                extra["category"] = category.toStdString();
            }
            extra["project_id"] = m_projectId.toStdString();
            if (!extra.contains("title")) {
                // A record without a title is named after its first reference, so RFI-003=RFI-002
                // reads as the record that was 003 and is now 002.
                extra["title"] = extra["reference"].is_string() ? extra["reference"] : Json("Untitled");
            }
            // Built from the inserted row and not from the input, so it carries the id that the
            // database knows.
            out << ProjectActionItem::fromJson(m_company.fixture.insert(QStringLiteral("project_action_items"), extra));
        }
        return out;
    }
    // References by title, in title order.
    QStringList referencesByTitle() const {
        QStringList out;
        for (const Json& row : rows()) {
            out << QString::fromStdString(text(row, "title") + "=" + text(row, "reference"));
        }
        out.sort();
        return out;
    }
    // Kept as text, so two readings can be compared exactly.
    QString updatedAt(const QString& id) const {
        return m_company.fixture.sqlValue(QStringLiteral("SELECT updated_at::text FROM project_action_items WHERE id = $1"), {id});
    }
    // A record that isn't shown fails the test but doesn't end it, and the caller goes on with an
    // empty item.
    ProjectActionItem shownRecord(const QString& id) {
        for (const ProjectActionItem& item : shownRecords()) {
            if (item.id == id) {
                return item;
            }
        }
        ADD_FAILURE() << "not shown: " << id.toStdString();
        return {};
    }
    // Runs `flow`, answers its confirmation named `dialogName` with `button` and waits for it to end.
    void answer(QCoro::Task<void> flow, const char* dialogName, const char* button) {
        // The flow has to be running before its dialog can be found. Names share one stem:
        // deleteActionItem gives deleteActionItemDialog and deleteActionItemCancel. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        Completion<void> done;
        detail::settleFrom(std::move(flow), done);
        QDialog* dialog = corvane::testing::waitForDialog(&m_host, (QByteArray(dialogName) + "Dialog").constData());
        ASSERT_TRUE(dialog) << dialogName;
        press(dialog, (QByteArray(dialogName) + button).constData());
        ASSERT_TRUE(waitFor([&] { return done.isSettled(); }));
    }
};

// Deletes the second of four RFIs with the button on its card. The days are expanded and all four
// cards awaited before the right one is looked up by id.
TEST_F(RecordDeletionTest, deletingFromTheRegisterAsksThenClosesTheGapInTheSeries) {
    const QList<ProjectActionItem> series =
        insertSeries(QStringLiteral("RFI"), {Json{{"reference", "RFI-001"}}, Json{{"reference", "RFI-002"}}, Json{{"reference", "RFI-003"}},
                                             Json{{"reference", "RFI-004"}}});
    // Read before the delete, to show later that the record ahead of the gap was left alone.
    const QString firstUpdated = updatedAt(series[0].id);
    open(QStringLiteral("/projects/%1/actions?section=RFIs").arg(m_projectId));
    ASSERT_TRUE(waitFor([&] { return loaded() && !m_page->findChildren<RecordDateHeader*>().isEmpty(); }));
    expandAllDays();
    ASSERT_TRUE(waitFor([&] { return m_page->findChildren<ActionRowCard*>().size() == 4; }));
    ActionRowCard* card = nullptr;
    for (ActionRowCard* candidate : m_page->findChildren<ActionRowCard*>()) {
        card = candidate->item().id == series[1].id ? candidate : card;
    }
    ASSERT_TRUE(card);
    QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("deleteRecordButton")), Qt::LeftButton);
    QDialog* dialog = corvane::testing::waitForDialog(&m_host, "deleteActionItemDialog");
    ASSERT_TRUE(dialog);
    // The question names the record's own kind.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("deleteActionItemTitle"))->text(), QStringLiteral("Delete RFI?"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("deleteActionItemMessage"))->text(),
              QStringLiteral("This will permanently remove RFI-002 from the action register."));
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("deleteActionItemConfirm"));
    EXPECT_EQ(confirm->text(), QStringLiteral("Delete"));
    // Drawn as the destructive step: a red fill.
    {
        const QImage drawn = confirm->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor fill = corvane::testing::dominantColour(drawn, drawn.rect().adjusted(4, 4, -4, -4));
        EXPECT_GT(fill.red(), 180) << fill.name().toStdString();
        EXPECT_LT(fill.green(), 90) << fill.name().toStdString();
    }
    press(dialog, "deleteActionItemConfirm");
    const QStringList wanted = {QStringLiteral("RFI-001=RFI-001"), QStringLiteral("RFI-003=RFI-002"), QStringLiteral("RFI-004=RFI-003")};
    // The later records are renumbered one write after another: on a loaded machine they take
    // longer together than the usual ten seconds.
    ASSERT_TRUE(waitFor([&] { return referencesByTitle() == wanted; }, 30000)) << referencesByTitle().join(u' ').toStdString();
    EXPECT_EQ(updatedAt(series[0].id), firstUpdated);
    // The page shows the renumbered list.
    ASSERT_TRUE(waitFor([&] {
        // The page catches up in its own time, so it is awaited apart from the stored rows.
        // References and the number of cards have to match in the same pass.
        QStringList shown;
        for (const ProjectActionItem& item : shownRecords()) {
            shown << item.title + u'=' + item.displayReference();
        }
        shown.sort();
        return shown == wanted && m_page->findChildren<ActionRowCard*>().size() == 3;
    }));

    // Cancelling leaves everything as it was.
    answer(m_page->deleteItem(shownRecord(series[0].id)), "deleteActionItem", "Cancel");
    EXPECT_EQ(referencesByTitle(), wanted);
}

// A client status such as Reviewed on a sibling keeps all numbers, while pending, even with blanks
// around it, doesn't count, nor does client activity on the deleted record. The rest are sorted by
// number, then by creation, and those without digits come last: after deleting 2 from 1, 2, X, 3,
// record 3 becomes RFI-002 and X becomes RFI-003.
TEST_F(RecordDeletionTest, aSeriesIsRenumberedInNumberOrderUnlessTheClientHasSeenIt) {
    // The third record is the first to need a new number. Refusing its write shows that the fourth
    // isn't renumbered either, although the delete before it stands.
    enum class Refused { Nothing, TheDelete, TheThirdRecordsWrite };
    const struct Case {
        const char* name;
        QList<Json> series; // the second record is the one deleted
        Refused refused;
        // In the snag list, the tagged action holds place 2 but keeps ACT-003, so SG-004 becomes
        // SG-003 and not SG-002.
        QStringList wanted; // title=reference, by title
    } cases[] = {
        {"a client status on a sibling stops it",
         {Json{{"reference", "RFI-001"}}, Json{{"reference", "RFI-002"}}, Json{{"reference", "RFI-003"}},
          Json{{"reference", "RFI-004"}, {"client_status", "Reviewed"}}},
         Refused::Nothing,
         {"RFI-001=RFI-001", "RFI-003=RFI-003", "RFI-004=RFI-004"}},
        {"client activity only on the deleted record does not",
         {Json{{"reference", "RFI-001"}}, Json{{"reference", "RFI-002"}, {"client_comment", "Seen on site"}, {"client_status", "Answered"}},
          Json{{"reference", "RFI-003"}}, Json{{"reference", "RFI-004"}, {"client_status", " pending "}}},
         Refused::Nothing,
         {"RFI-001=RFI-001", "RFI-003=RFI-002", "RFI-004=RFI-003"}},
        {"a reference without digits sorts last",
         {Json{{"title", "a"}, {"reference", "RFI-001"}}, Json{{"title", "b"}, {"reference", "RFI-002"}},
          Json{{"title", "c"}, {"reference", "RFI-X"}}, Json{{"title", "d"}, {"reference", "RFI-003"}}},
         Refused::Nothing,
         {"a=RFI-001", "c=RFI-003", "d=RFI-002"}},
        {"two records numbered 3 go by creation",
         {Json{{"title", "a"}, {"reference", "RFI-001"}}, Json{{"title", "b"}, {"reference", "RFI-002"}},
          Json{{"title", "c earlier"}, {"reference", "RFI-003"}}, Json{{"title", "d later"}, {"reference", "RFI-003"}}},
         Refused::Nothing,
         {"a=RFI-001", "c earlier=RFI-002", "d later=RFI-003"}},
        {"a snag list keeps an action's reference but counts its place",
         {Json{{"title", "a"}, {"category", "Snag"}, {"reference", "SG-001"}},
          Json{{"title", "b"}, {"category", "Snag"}, {"reference", "SG-002"}},
          Json{{"title", "c"}, {"category", "Action"}, {"reference", "ACT-003"}, {"tags", Json::array({"snag-list"})}},
          Json{{"title", "d"}, {"category", "Snag"}, {"reference", "SG-004"}}},
         Refused::Nothing,
         {"a=SG-001", "c=ACT-003", "d=SG-003"}},
        {"a drawing renumbers nothing",
         {Json{{"title", "a"}, {"category", "Project drawing"}, {"reference", "DRG-001"}, {"tags", Json::array({"project-drawing"})}},
          Json{{"title", "b"}, {"category", "Project drawing"}, {"reference", "DRG-002"}, {"tags", Json::array({"project-drawing"})}},
          Json{{"title", "c"}, {"category", "Project drawing"}, {"reference", "DRG-003"}, {"tags", Json::array({"project-drawing"})}}},
         Refused::Nothing,
         {"a=DRG-001", "c=DRG-003"}},
        {"a refused delete stops there",
         {Json{{"reference", "RFI-001"}}, Json{{"reference", "RFI-002"}}, Json{{"reference", "RFI-003"}}},
         Refused::TheDelete,
         {"RFI-001=RFI-001", "RFI-002=RFI-002", "RFI-003=RFI-003"}},
        {"a refused renumbering write leaves the rest as they were",
         {Json{{"reference", "RFI-001"}}, Json{{"reference", "RFI-002"}}, Json{{"reference", "RFI-003"}}, Json{{"reference", "RFI-004"}}},
         Refused::TheThirdRecordsWrite,
         {"RFI-001=RFI-001", "RFI-003=RFI-003", "RFI-004=RFI-004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_company.fixture.sql(QStringLiteral("DELETE FROM project_action_items WHERE project_id = $1::uuid RETURNING id"), {m_projectId});
        const QList<ProjectActionItem> series = insertSeries(QStringLiteral("RFI"), c.series);
        // The rows were written without the page's knowledge, so the cached result must be dropped
        // before the page is opened again.
        m_container.invalidate(projectActionItemsProvider(m_projectId));
        openRecords();
        QStringList ids;
        for (const ProjectActionItem& item : series) {
            ids << item.id;
        }
        // Without this wait, shownRecord could still see the records of the previous round.
        ASSERT_TRUE(waitUntilShown(ids));
        const QByteArray third = series.size() > 2 ? series[2].id.toUtf8() : QByteArray();
        // The lambda holds its own copies of the fault and the id, so it doesn't depend on the
        // loop's variables. The id in the request target tells the third record's PATCH from those
        // of its siblings.
        m_company.proxy.setRule([refused = c.refused, third](const FaultProxy::Request& request) {
            const bool records = request.isTable("project_action_items");
            const bool refuse = (refused == Refused::TheDelete && records && request.method == "DELETE") ||
                                (refused == Refused::TheThirdRecordsWrite && records && request.method == "PATCH" && request.target.contains(third));
            return refuse ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
        });
        // The helper waits for the flow to end, also after a refused request, so the rows can be
        // read without another wait.
        answer(m_page->deleteItem(shownRecord(series[1].id)), "deleteActionItem", "Confirm");
        m_company.proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::None; });
        EXPECT_EQ(referencesByTitle(), c.wanted) << referencesByTitle().join(u' ').toStdString();
    }
}

// Both group deletes use the deleteProjectRecords dialog and differ in its title. Once confirmed,
// each also has to clear the page's selection, since the open list or report is gone.
TEST_F(RecordDeletionTest, deletingAWholeSnagListOrSurveyReportShowsAllOfThemAgain) {
    // Both snags carry the same list title, which puts them in one list. Its key is the title in
    // lower case with hyphens.
    const Json listMeta = Json::array({Json{{"type", "snag-meta"}, {"list_title", "Level 1 handover"}}});
    const QList<ProjectActionItem> snags = insertSeries(
        QStringLiteral("Snag"), {Json{{"reference", "SG-001"}, {"client_journal", listMeta}}, Json{{"reference", "SG-002"}, {"client_journal", listMeta}}});
    const QList<ProjectActionItem> others =
        insertSeries(QStringLiteral("Site survey"), {Json{{"reference", "SS-001"}, {"tags", Json::array({"site-survey"})}}});
    openRecords();

    m_page->openSnagList(QStringLiteral("level-1-handover"));
    Completion<void> done;
    // Started here and not with answer(), because the title must be read while the dialog is still
    // open.
    detail::settleFrom(m_page->deleteSnagList(QStringLiteral("Level 1 handover"), snags), done);
    QDialog* dialog = corvane::testing::waitForDialog(&m_host, "deleteProjectRecordsDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("deleteProjectRecordsTitle"))->text(), QStringLiteral("Delete this list?"));
    press(dialog, "deleteProjectRecordsConfirm");
    ASSERT_TRUE(waitFor([&] { return done.isSettled(); }));
    EXPECT_EQ(m_page->selectedSnagListKey(), std::nullopt);
    // The survey record is in the same project and must survive the deletion of the list.
    EXPECT_EQ(referencesByTitle(), QStringList{QStringLiteral("SS-001=SS-001")});

    // Cancelled, the report stays open; confirmed, it is gone and closed.
    m_page->openSiteSurveyReport(QStringLiteral("2026-02-01-site-survey"));
    answer(m_page->deleteSiteSurveyReport(QStringLiteral("Site Survey"), others), "deleteProjectRecords", "Cancel");
    EXPECT_EQ(m_page->selectedSiteSurveyReportKey(), std::optional<QString>(QStringLiteral("2026-02-01-site-survey")));
    Completion<void> reportDone;
    // The same records serve again, as the cancelled round deleted nothing.
    detail::settleFrom(m_page->deleteSiteSurveyReport(QStringLiteral("Site Survey"), others), reportDone);
    dialog = corvane::testing::waitForDialog(&m_host, "deleteProjectRecordsDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("deleteProjectRecordsTitle"))->text(), QStringLiteral("Delete this report?"));
    press(dialog, "deleteProjectRecordsConfirm");
    ASSERT_TRUE(waitFor([&] { return reportDone.isSettled(); }));
    EXPECT_EQ(m_page->selectedSiteSurveyReportKey(), std::nullopt);
    EXPECT_TRUE(rows().isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
