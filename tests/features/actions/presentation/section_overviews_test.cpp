/*
 * Opens the snag list and site survey sections of a project page and checks their counts, cards,
 * open lists and drawings dialogs against records inserted beforehand. Helpers insert rows whose
 * ids end in the project id, then find the section's widgets again on each call, because the page
 * replaces them when it rebuilds. Tests therefore insert first, open the section, wait for a state
 * and only then read texts or click. Deletes and renames are confirmed by reading the table as
 * well as the page, and a proxy between page and backend lets one test refuse a request.
 */
#include "project_actions_page_fixture.h"

#include "features/actions/presentation/action_row_card.h"
#include "features/actions/presentation/desktop_site_survey_overview.h"
#include "features/actions/presentation/desktop_site_survey_reports.h"
#include "features/actions/presentation/desktop_snag_lists.h"
#include "features/actions/presentation/desktop_snag_overview.h"
#include "features/actions/presentation/drawing_tile.h"
#include "features/actions/presentation/drawings_dialog.h"
#include "features/actions/presentation/overview_pieces.h"
#include "site_diary_fixture.h"
#include "support/contrast.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLineEdit>

// The Snag List and Site Survey sections as a user sees them, with their records on the local
// backend.
namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FaultProxy;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::waitFor;

// Builds a small one-colour picture as a data URL, so a record can carry an image that decodes
// without a stored object behind it.
QString overviewPng(const QColor& colour) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Returns an array with one entry, the shape client_journal takes. The completion photo matters
// for the counts: a closed snag that has one and no client sign-off is expected under "Ready for
// sign-off".
Json overviewSnagMeta(const char* title, const char* date, bool completionPhoto = false) {
    Json meta{{"type", "snag-meta"}, {"list_title", title}, {"list_date", date}};
    if (completionPhoto) {
        meta["completion_photos"] = Json::array({overviewPng(Qt::green).toStdString()});
    }
    return Json::array({meta});
}

// Label and value are joined, so one comparison covers the order, the wording and the numbers of
// the cards.
QStringList overviewMetricTexts(const QList<SnagMetricCard*>& cards) {
    QStringList texts;
    for (const SnagMetricCard* card : cards) {
        texts << card->label() + QStringLiteral("=") + card->value();
    }
    return texts;
}

class SectionOverviewsTest : public ProjectActionsPageTest {
protected:
    // Waits for either overview, so it serves both sections. It does not wait for records, which
    // is why tests with data follow it with a wait of their own.
    void openSection(const char* path) {
        open(QStringLiteral("/projects/%1/%2").arg(m_projectId, QLatin1String(path)));
        ASSERT_TRUE(waitFor([&] { return snags() || surveys(); }));
    }
    // Looked up afresh on each call, and null while the page holds no such overview. Waits after a
    // click therefore test the pointer before using it.
    DesktopSnagOverview* snags() const { return m_page->findChild<DesktopSnagOverview*>(); }
    DesktopSiteSurveyOverview* surveys() const { return m_page->findChild<DesktopSiteSurveyOverview*>(); }
    // A missing parent or target fails with the name that was looked for instead of crashing. The
    // ASSERT returns from this helper alone, so the calling test runs on.
    void click(QWidget* within, const char* name) {
        ASSERT_TRUE(within) << name;
        auto* target = within->findChild<QWidget*>(QLatin1String(name));
        ASSERT_TRUE(target) << name;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    DesktopSnagListCard* snagCard(const QString& key) const {
        for (auto* card : m_page->findChildren<DesktopSnagListCard*>()) {
            if (card->list().key == key) {
                return card;
            }
        }
        return nullptr;
    }
    // Keys come in the order the chooser shows its cards. Without an overview or a chooser the
    // list is empty, which makes this usable inside a wait while the page rebuilds.
    QStringList snagCardKeys() const {
        QStringList keys;
        if (auto* chooser = snags() ? snags()->chooser() : nullptr) {
            for (auto* card : chooser->cards()) {
                keys << card->list().key;
            }
        }
        return keys;
    }
    // Gives "title:number of cards" per panel, such as "Client signed off:1". The snag overview
    // must be present, as it is not checked here.
    QStringList groupTitles() const {
        QStringList titles;
        for (auto* panel : snags()->groupPanels()) {
            titles << panel->title() + QStringLiteral(":") + QString::number(panel->cards().size());
        }
        return titles;
    }
    // A missing label reads "(none)", which sets it apart from a label that is there with empty
    // text.
    QString labelText(QWidget* within, const char* name) const {
        auto* label = within ? within->findChild<QLabel*>(QLatin1String(name)) : nullptr;
        return label ? label->text() : QStringLiteral("(none)");
    }
    // Polls until the dialog exists and is visible, since it may open some time after the click.
    // The result is null when no dialog of that name has turned up by the end of the wait.
    QDialog* dialog(const char* name) const {
        QDialog* found = nullptr;
        waitFor([&] {
            found = m_page->findChild<QDialog*>(QLatin1String(name));
            return found && found->isVisible();
        });
        return found;
    }
    DrawingsDialog* openDrawings(QWidget* overview) {
        auto* panel = overview->findChild<DrawingsPanel*>();
        // An ASSERT cannot be used in a function that returns a value, hence EXPECT followed by an
        // explicit return.
        EXPECT_TRUE(panel);
        if (!panel) {
            return nullptr;
        }
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("drawingsPanelOpen")), Qt::LeftButton);
        // Looked up straight after the click without a wait, so the dialog has to exist by the
        // time the click returns.
        return m_page->findChild<DrawingsDialog*>();
    }
    QString column(const QString& id, const char* name) const {
        // A column name cannot be a bound parameter, so it is put into the statement text, while
        // the id is bound. The cast to text lets one helper read columns of different types, and
        // tests take an empty result for id to mean that the row is gone.
        return m_company.fixture.sqlValue(QStringLiteral("SELECT %1::text FROM project_action_items WHERE id = $1").arg(QLatin1String(name)),
                                          {id});
    }
    // What the page shows once its new build has been laid out and painted.
    QString screenshot(const char* name) {
        // The condition is never true, so this is a fixed pause during which events are still
        // handled.
        waitFor([] { return false; }, 300);
        return saveScreenshot(m_page, QLatin1String(name));
    }
    // The project id makes the record ids distinct between projects, as the records share one
    // table. For instance "plan" becomes "plan-" followed by the project id.
    QString rid(const char* name) const { return QLatin1String(name) + u'-' + m_projectId; }
    void insertSnag(const char* id, const char* title, Json extra) {
        extra["id"] = rid(id).toStdString();
        insertRecord(QString::fromUtf8(title), QStringLiteral("Snag"), std::move(extra));
    }
    // The survey flag sets the category and the tag together, so a drawing is not marked for one
    // section by its category and for the other by its tag.
    void insertDrawing(const char* id, const char* reference, const char* title, const QString& photo, bool survey) {
        insertRecord(QString::fromUtf8(title), survey ? QStringLiteral("Site survey drawing") : QStringLiteral("Project drawing"),
                     Json{{"id", rid(id).toStdString()},
                          {"reference", reference},
                          {"status", "Closed"},
                          {"tags", Json::array({survey ? "site-survey-drawing" : "project-drawing"})},
                          {"photo_urls", Json::array({photo.toStdString()})}});
    }
    // The raised date is the same for each survey, so differing dates on the report cards can only
    // come from report_date in the meta entry.
    void insertSurvey(const char* id, const char* title, Json meta, Json photos = Json::array()) {
        insertRecord(QString::fromUtf8(title), QStringLiteral("Site survey"),
                     Json{{"id", rid(id).toStdString()},
                          {"raised_at", "2026-04-20T09:00:00Z"},
                          {"photo_urls", std::move(photos)},
                          {"client_journal", Json::array({std::move(meta)})}});
    }
};

TEST_F(SectionOverviewsTest, aProjectWithoutSnagsShowsZeroCountsTheDrawingsAndTheNoSnagsText) {
    openSection("snag-list");
    EXPECT_EQ(overviewMetricTexts(snags()->metricCards()),
              (QStringList{"Total snags=0", "Ready for sign-off=0", "Open=0", "Client signed off=0", "Completion evidence=0"}));
    ASSERT_TRUE(snags()->drawingManager());
    EXPECT_EQ(snags()->drawingManager()->lineText(), QStringLiteral("0 uploaded - floor plan locations live inside this section."));
    EXPECT_TRUE(labelText(snags(), "snagOverviewEmpty").startsWith(QStringLiteral("No snags have been captured yet.")));
    // With no snags the chooser is absent altogether, not shown empty.
    EXPECT_FALSE(snags()->chooser());
}

TEST_F(SectionOverviewsTest, snagsFormListsByKeyNewestFirstWithTheirCountsOnEachCard) {
    // Fixes the zone, because snag e has no list date and its day is taken from raised_at; the
    // expected key should not depend on the zone of the machine.
    const corvane::testing::ZoneScope london("Europe/London");
    // Snags a, b and c share one list although b spells the title differently: case and
    // punctuation drop out of the key, so each gives "level-2-snags-2026-03-14".
    insertSnag("a", "Cracked tile", Json{{"raised_at", "2026-03-14T08:00:00Z"}, {"client_journal", overviewSnagMeta("Level 2 Snags", "2026-03-14")}});
    insertSnag("b", "Loose handle",
               Json{{"raised_at", "2026-03-14T09:00:00Z"}, {"status", "Closed"}, {"client_journal", overviewSnagMeta("level 2 snags!", "2026-03-14", true)}});
    insertSnag("c", "Paint run",
               Json{{"raised_at", "2026-03-14T10:00:00Z"}, {"status", "Closed"}, {"client_status", "Signed off"},
                    {"client_journal", overviewSnagMeta("Level 2 Snags", "2026-03-14", true)}});
    // The title "?!" leaves nothing for a key, so "snag-list" takes its place, while the card
    // order still uses the title itself.
    insertSnag("d", "Gap at skirting", Json{{"raised_at", "2026-03-12T10:00:00Z"}, {"client_journal", overviewSnagMeta("?!", "2026-03-12")}});
    // Without a meta entry this snag falls into the "Handover snag list", dated 12 March like its
    // raised_at.
    insertSnag("e", "Missing cover", Json{{"raised_at", "2026-03-12T11:00:00Z"}, {"source", "MOBILE Snag List"}});
    insertSnag("f", "Blocked drain", Json{{"raised_at", "2026-03-14T11:00:00Z"}, {"client_journal", overviewSnagMeta("basement", "2026-03-14")}});
    insertSnag("g", "Door closer", Json{{"raised_at", "2026-03-14T12:00:00Z"}, {"client_journal", overviewSnagMeta("Zone B", "2026-03-14")}});
    openSection("snag-list");
    ASSERT_TRUE(waitFor([&] { return snagCardKeys().size() == 5; })) << snagCardKeys().join(u',').toStdString();
    // Within a date by title as plain text: capitals before lower case, "?!" before letters.
    EXPECT_EQ(snagCardKeys(), (QStringList{"zone-b-2026-03-14", "basement-2026-03-14", "level-2-snags-2026-03-14", "snag-list-2026-03-12",
                                           "handover-snag-list-2026-03-12"}));
    // Seven snags split into b as ready (closed with a photo), c as signed off, and a, d, e, f and
    // g as open: 1 + 1 + 5 = 7. Completion evidence counts b and c, so it overlaps the other
    // groups.
    EXPECT_EQ(overviewMetricTexts(snags()->metricCards()),
              (QStringList{"Total snags=7", "Ready for sign-off=1", "Open=5", "Client signed off=1", "Completion evidence=2"}));
    EXPECT_EQ(snags()->chooser()->countText(), QStringLiteral("5 lists"));

    DesktopSnagListCard* level2 = snagCard(QStringLiteral("level-2-snags-2026-03-14"));
    ASSERT_TRUE(level2);
    // Named as the last of its snags in the page's order: open ones first, then the newest created.
    EXPECT_EQ(level2->titleText(), QStringLiteral("level 2 snags!"));
    EXPECT_EQ(level2->createdText(), QStringLiteral("Created 14 Mar 2026"));
    EXPECT_EQ(level2->pillTexts(), (QStringList{"3 total", "1 ready", "1 client signed off", "2 completion photos"}));
    EXPECT_EQ(snagCard(QStringLiteral("handover-snag-list-2026-03-12"))->titleText(), QStringLiteral("Handover snag list"));
    EXPECT_EQ(snagCard(QStringLiteral("snag-list-2026-03-12"))->pillTexts().last(), QStringLiteral("0 completion photos"));
    EXPECT_EQ(snagCard(QStringLiteral("basement-2026-03-14"))->pillTexts().first(), QStringLiteral("1 total"));
    EXPECT_FALSE(screenshot("snag-close-out-overview").isEmpty());
}

TEST_F(SectionOverviewsTest, anOpenListShowsItsGroupsHidesTheDrawingsAndDeletingItShowsTheListsAgain) {
    const Json ready = overviewSnagMeta("Level 1 handover", "2026-03-14", true);
    // The later due date is inserted first, so the order checked in the ready panel below cannot
    // come from the order of insertion.
    insertSnag("ready-late", "Ready later", Json{{"status", "Closed"}, {"due_at", "2026-03-20"}, {"client_journal", ready}});
    insertSnag("ready-early", "Ready earlier", Json{{"status", "Closed"}, {"due_at", "2026-03-16"}, {"client_journal", ready}});
    // Lower case here and "Signed off" in the test before: both spellings have to count as signed
    // off.
    insertSnag("signed", "Signed", Json{{"status", "Closed"}, {"client_status", "signed off"}, {"client_journal", ready}});
    insertSnag("open", "Still open", Json{{"client_journal", overviewSnagMeta("Level 1 handover", "2026-03-14")}});
    insertSnag("other", "Other list", Json{{"status", "Closed"}, {"client_journal", overviewSnagMeta("Roof", "2026-03-14", true)}});
    openSection("snag-list");
    ASSERT_TRUE(waitFor([&] { return snagCard(QStringLiteral("level-1-handover-2026-03-14")) != nullptr; }));
    click(snagCard(QStringLiteral("level-1-handover-2026-03-14")), "snagListOpen");
    ASSERT_TRUE(waitFor([&] { return snags() && snags()->detailHeader(); }));
    EXPECT_EQ(m_page->selectedSnagListKey(), QStringLiteral("level-1-handover-2026-03-14"));
    EXPECT_FALSE(snags()->drawingManager());
    EXPECT_FALSE(snags()->chooser());
    EXPECT_EQ(labelText(snags()->detailHeader(), "snagListSummary"),
              QStringLiteral("4 snags | 2 ready for sign-off | 1 client signed off"));
    // The four snags fall into two ready, one signed off and one left over. The panel for the
    // remainder carries the title of the list itself.
    EXPECT_EQ(groupTitles(), (QStringList{"Ready for client sign-off:2", "Client signed off:1", "Level 1 handover:1"}));
    const auto* readyPanel = snags()->groupPanels().front();
    EXPECT_EQ(readyPanel->snags().front().id, rid("ready-early"));
    EXPECT_TRUE(readyPanel->cards().front()->snagCard());
    // Counts stay those of every snag, not of the open list.
    EXPECT_EQ(snags()->metricCards().front()->value(), QStringLiteral("5"));
    EXPECT_FALSE(screenshot("snag-close-out-open-list").isEmpty());

    click(snags()->detailHeader(), "snagListBack");
    // Both were absent while the list was open, so waiting for both shows that the section has
    // fully switched back.
    ASSERT_TRUE(waitFor([&] { return snags() && snags()->chooser() && snags()->drawingManager(); }));
    EXPECT_EQ(m_page->selectedSnagListKey(), std::nullopt);

    // A list whose snags are all ready shows that panel only.
    click(snagCard(QStringLiteral("roof-2026-03-14")), "snagListOpen");
    ASSERT_TRUE(waitFor([&] { return snags() && snags()->detailHeader(); }));
    // The other two panels are left out, not shown with a count of zero.
    EXPECT_EQ(groupTitles(), QStringList{"Ready for client sign-off:1"});

    // A key that matches nothing shows the lists and stays.
    m_page->openSnagList(QStringLiteral("gone-2026-01-01"));
    ASSERT_TRUE(waitFor([&] { return snags() && snags()->chooser(); }));
    EXPECT_TRUE(snags()->drawingManager());
    // A selected key is thus no proof that a list is open; detailHeader() is what tells.
    EXPECT_EQ(m_page->selectedSnagListKey(), QStringLiteral("gone-2026-01-01"));

    m_page->openSnagList(QStringLiteral("level-1-handover-2026-03-14"));
    ASSERT_TRUE(waitFor([&] { return snags() && snags()->detailHeader(); }));
    click(snags()->detailHeader(), "snagListDelete");
    QDialog* asked = dialog("deleteProjectRecordsDialog");
    ASSERT_TRUE(asked);
    click(asked, "deleteProjectRecordsConfirm");
    // Waits for the key to be cleared as well as for the cards, since the deleted list must not
    // stay selected. The one card left is Roof.
    ASSERT_TRUE(waitFor([&] { return !m_page->selectedSnagListKey() && snags() && snags()->chooser() && snagCardKeys().size() == 1; }))
        << snagCardKeys().join(u',').toStdString();
    // Deleting a list deletes its snags, whichever panel they stood in.
    for (const char* id : {"ready-late", "ready-early", "signed", "open"}) {
        EXPECT_EQ(column(rid(id), "id"), QString()) << id;
    }
    EXPECT_EQ(column(rid("other"), "id"), rid("other"));
}

TEST_F(SectionOverviewsTest, theDrawingsDialogShowsTilesAndEnlargesOnlyADecodablePicture) {
    // Of the three drawings just this one has a picture that can be shown. The second points at an
    // object missing from storage, and the third is a data URL that is expected to give no
    // picture.
    insertDrawing("plan", "DRG-001", "Level 1 GA", overviewPng(QColor(0x25, 0x63, 0xEB)), false);
    insertDrawing("stored", "DRG-002", "Level 2 GA", QStringLiteral("storage://project-media/missing/level-2.png"), false);
    insertDrawing("broken", "DRG-003", "Roof plan", QStringLiteral("data:image/png;base64,iVBORw0KGgo="), false);
    openSection("snag-list");
    // The line begins with the number of drawings, so a leading 3 means that all of them have
    // arrived.
    ASSERT_TRUE(waitFor([&] { return snags()->drawingManager()->lineText().startsWith(u'3'); }));
    DrawingsDialog* drawings = openDrawings(snags());
    ASSERT_TRUE(drawings);
    EXPECT_EQ(drawings->countText(), QStringLiteral("3 drawings uploaded"));
    ASSERT_EQ(drawings->tiles().size(), 3);
    EXPECT_FALSE(saveScreenshotOver(m_page->window(), drawings, QStringLiteral("snag-plan-drawings-dialog")).isEmpty());

    for (DrawingTile* tile : drawings->tiles()) {
        SCOPED_TRACE(tile->titleText().toStdString());
        const bool picture = tile->drawing().id == rid("plan");
        EXPECT_EQ(tile->hasPicture(), picture);
        EXPECT_EQ(tile->enlargeButton() != nullptr, picture);
        QTest::mouseClick(tile->preview(), Qt::LeftButton);
        QDialog* preview = nullptr;
        // The predicate stores what it finds, so the pointer is usable after the wait. Where no
        // preview is expected the wait must run out, hence the much shorter limit for those tiles.
        waitFor([&] { return (preview = m_page->findChild<QDialog*>(QStringLiteral("actionImagePreviewDialog"))) != nullptr; },
                picture ? 5000 : 300);
        EXPECT_EQ(preview != nullptr, picture);
        if (preview) {
            preview->reject();
            // The preview has to be gone before the next tile is clicked, or the next lookup would
            // find this one and take it for a new preview.
            waitFor([&] { return !m_page->findChild<QDialog*>(QStringLiteral("actionImagePreviewDialog")); });
        }
    }
    click(drawings, "drawingsDialogClose");
    // Closing is expected to destroy the dialog and not merely hide it, as the lookup would still
    // find a hidden one.
    EXPECT_TRUE(waitFor([&] { return !m_page->findChild<DrawingsDialog*>(); }));
}

TEST_F(SectionOverviewsTest, aSectionWithoutSurveysShowsZeroCountsTheDrawingPanelAndTheMobileText) {
    openSection("site-survey");
    EXPECT_EQ(overviewMetricTexts(surveys()->metricCards()),
              (QStringList{"Survey records=0", "Dimensions / quantities=0", "Plan locations=0", "Photos & sketches=0"}));
    EXPECT_EQ(surveys()->metricCards().front()->labelColour(), QColor(Qt::black));
    ASSERT_TRUE(surveys()->drawingPanel());
    EXPECT_EQ(surveys()->drawingPanel()->lineText(), QStringLiteral("0 uploaded - survey plan locations live inside this section."));
    EXPECT_TRUE(labelText(surveys(), "surveyOverviewEmpty").startsWith(QStringLiteral("No mobile Site Survey records have been captured yet.")));
    // As with snags, no records means no chooser, while the drawing panel above stays available.
    EXPECT_FALSE(surveys()->chooser());
    DrawingsDialog* drawings = openDrawings(surveys());
    ASSERT_TRUE(drawings);
    EXPECT_EQ(drawings->countText(), QStringLiteral("0 drawings uploaded"));
    EXPECT_EQ(labelText(drawings, "drawingsDialogEmpty"), QStringLiteral("No Site Survey drawings have been uploaded yet."));
    drawings->reject();
}

TEST_F(SectionOverviewsTest, surveyReportsCountTheirRecordsAndOpenAsARegisterThatDeletesAsAReport) {
    const Json sketched{{"type", "site-survey-meta"}, {"report_title", "Pre-start"}, {"report_date", "2026-04-20"},
                        {"dimensions", "2.4m x 3.1m"}, {"location_x", 0.3}, {"location_y", 0.6},
                        {"sketch_image", overviewPng(Qt::white).toStdString()}};
    // Four images go in with this record: two data URLs, one address of a missing stored object
    // and the sketch in the meta entry. The metric and the pill below expect 3, not 4.
    insertSurvey("crack", "Crack in slab", sketched,
                 Json::array({overviewPng(Qt::gray).toStdString(), overviewPng(Qt::darkGray).toStdString(),
                              "storage://project-media/missing/photo.jpg"}));
    // Tests the near misses: dimensions made of spaces do not count as a measurement, and an x
    // without a y does not count as a location. Both metrics stay at 1, from the crack record.
    insertSurvey("damp", "Damp patch",
                 Json{{"type", "site-survey-meta"}, {"report_title", "Pre-start"}, {"report_date", "2026-04-20"}, {"dimensions", "   "},
                      {"location_x", 0.5}});
    insertSurvey("roof", "Roof void", Json{{"type", "site-survey-meta"}, {"report_title", "Roof check"}, {"report_date", "2026-04-18"}});
    openSection("site-survey");
    // Three records make two reports, as crack and damp share both title and date.
    ASSERT_TRUE(waitFor([&] { return surveys()->chooser() && surveys()->chooser()->cards().size() == 2; }));
    const QStringList metrics = overviewMetricTexts(surveys()->metricCards());
    EXPECT_EQ(metrics, (QStringList{"Survey records=3", "Dimensions / quantities=1", "Plan locations=1", "Photos & sketches=3"}));
    EXPECT_EQ(surveys()->chooser()->countText(), QStringLiteral("2 reports"));
    const QList<DesktopSiteSurveyReportCard*> cards = surveys()->chooser()->cards();
    // The report with the later date, 20 April, comes before the one of 18 April.
    EXPECT_EQ(cards[0]->titleText(), QStringLiteral("Pre-start"));
    EXPECT_EQ(cards[0]->createdText(), QStringLiteral("Created 20 Apr 2026"));
    EXPECT_EQ(cards[0]->pillTexts(), (QStringList{"2 records", "1 measurement", "1 location", "3 photo / sketch images"}));
    // Units follow the number: "1 record" but "0 measurements", where the other card has "1
    // measurement".
    EXPECT_EQ(cards[1]->pillTexts(), (QStringList{"1 record", "0 measurements", "0 locations", "0 photo / sketch images"}));
    EXPECT_FALSE(screenshot("site-survey-report-chooser").isEmpty());

    click(cards[1], "surveyReportOpen");
    ASSERT_TRUE(waitFor([&] { return surveys() && surveys()->detailHeader(); }));
    EXPECT_FALSE(surveys()->drawingPanel());
    EXPECT_FALSE(surveys()->chooser());
    // The date is that of the report, 18 April, although the record was raised on 20 April.
    EXPECT_EQ(labelText(surveys()->detailHeader(), "surveyReportHeading"), QStringLiteral("Roof check - 18.04.2026"));
    EXPECT_EQ(labelText(surveys()->detailHeader(), "surveyReportSummary"), QStringLiteral("1 survey record"));
    ASSERT_TRUE(surveys()->reportRegister());
    ASSERT_EQ(surveys()->reportRegister()->days().size(), 1);
    // Inside an open report the header of the day is expected to have no PDF button.
    EXPECT_EQ(surveys()->reportRegister()->days().front()->header()->pdfButton(), nullptr);

    click(surveys()->detailHeader(), "surveyReportBack");
    ASSERT_TRUE(waitFor([&] { return surveys() && surveys()->chooser(); }));
    EXPECT_EQ(m_page->selectedSiteSurveyReportKey(), std::nullopt);

    // A key whose report has gone shows the chooser and the drawings.
    m_page->openSiteSurveyReport(QStringLiteral("2026-01-01-gone"));
    ASSERT_TRUE(waitFor([&] { return surveys() && surveys()->chooser() && surveys()->drawingPanel(); }));

    // The key is taken from the card on show, so this has to run while the chooser is up. Card 0
    // is "Pre-start" with its two records.
    m_page->openSiteSurveyReport(surveys()->chooser()->cards()[0]->report().key);
    ASSERT_TRUE(waitFor([&] { return surveys() && surveys()->detailHeader(); }));
    EXPECT_EQ(labelText(surveys()->detailHeader(), "surveyReportSummary"), QStringLiteral("2 survey records"));
    EXPECT_FALSE(screenshot("site-survey-open-report").isEmpty());
    click(surveys()->detailHeader(), "surveyReportDelete");
    QDialog* asked = dialog("deleteProjectRecordsDialog");
    ASSERT_TRUE(asked);
    click(asked, "deleteProjectRecordsConfirm");
    // The section must drop the selected key and return to the chooser, where "Roof check" is the
    // one report left.
    ASSERT_TRUE(waitFor([&] { return !m_page->selectedSiteSurveyReportKey() && surveys() && surveys()->chooser() &&
                                     surveys()->chooser()->cards().size() == 1; }));
    EXPECT_EQ(surveys()->chooser()->countText(), QStringLiteral("1 report"));
    // Both records of the deleted report have to be gone from the table, and the record of the
    // other report has to remain.
    EXPECT_EQ(column(rid("crack"), "id"), QString());
    EXPECT_EQ(column(rid("damp"), "id"), QString());
    EXPECT_EQ(column(rid("roof"), "id"), rid("roof"));
}

TEST_F(SectionOverviewsTest, theSurveyReportChooserReadsOnItsPanelInTheDarkWindowTheUserWorksIn) {
    // The theme is set before the section opens, so its widgets are created under the dark theme
    // and not switched to it later.
    CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
    insertSurvey("roof", "Roof void", Json{{"type", "site-survey-meta"}, {"report_title", "Roof check"}, {"report_date", "2026-04-18"}});
    openSection("site-survey");
    ASSERT_TRUE(waitFor([&] { return surveys()->chooser() && surveys()->chooser()->cards().size() == 1; }));
    auto* count = surveys()->chooser()->findChild<SmallPill*>(QStringLiteral("surveyReportChooserCount"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text(), QStringLiteral("1 report"));
    // Waits until part of the pill is really exposed on screen, so that the readability check
    // below looks at a chooser that is showing.
    ASSERT_TRUE(waitFor([&] { return count->isVisible() && !count->visibleRegion().isEmpty(); }));
    // Comparing with an empty text puts the unreadable texts themselves into the failure message.
    EXPECT_EQ(corvane::testing::unreadableTexts(surveys()->chooser(), QStringLiteral("site-survey-report-chooser-dark")), "");
}

TEST_F(SectionOverviewsTest, theSurveyDrawingsDialogKeepsItsCopyThroughCancelledRenamesFailedDeletesAndLateAnswers) {
    insertDrawing("ground", "SSD-001", "Ground floor", overviewPng(Qt::darkCyan), true);
    insertDrawing("first", "SSD-002", "First floor", overviewPng(Qt::darkYellow), true);
    openSection("site-survey");
    ASSERT_TRUE(waitFor([&] { return surveys()->drawingPanel()->lineText().startsWith(u'2'); }));
    DrawingsDialog* drawings = openDrawings(surveys());
    ASSERT_TRUE(drawings);
    // Searches by record id on each call, since a title changes with a rename and a tile may be
    // replaced. The result is null when no tile has that id, and the lambda may be used only while
    // the drawings dialog exists.
    const auto tileFor = [&](const char* id) -> DrawingTile* {
        for (DrawingTile* tile : drawings->tiles()) {
            if (tile->drawing().id == rid(id)) {
                return tile;
            }
        }
        return nullptr;
    };

    click(tileFor("ground"), "renameDrawing");
    QDialog* asked = dialog("renameDrawingDialog");
    ASSERT_TRUE(asked);
    // A new name is typed before cancelling, so the check below shows that the typed text is
    // dropped.
    asked->findChild<QLineEdit*>(QStringLiteral("renameDrawingName"))->setText(QStringLiteral("Basement"));
    click(asked, "renameDrawingCancel");
    ASSERT_TRUE(waitFor([&] { return !m_page->findChild<QDialog*>(QStringLiteral("renameDrawingDialog")); }));
    EXPECT_EQ(tileFor("ground")->titleText(), QStringLiteral("Ground floor"));

    click(tileFor("ground"), "renameDrawing");
    asked = dialog("renameDrawingDialog");
    ASSERT_TRUE(asked);
    asked->findChild<QLineEdit*>(QStringLiteral("renameDrawingName"))->setText(QStringLiteral("Lower ground"));
    click(asked, "renameDrawingConfirm");
    ASSERT_TRUE(waitFor([&] { return tileFor("ground") && tileFor("ground")->titleText() == u"Lower ground"; }));
    // The rename replaces the entry in the dialog's copy and does not add a second one.
    EXPECT_EQ(drawings->workingCopy().size(), 2);

    // Refuses deletes on this one table and lets other requests through, so reads and renames go
    // on working while the rule is set.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_action_items") && request.method == "DELETE" ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
    });
    click(tileFor("first"), "deleteDrawing");
    asked = dialog("deleteDrawingDialog");
    ASSERT_TRUE(asked);
    click(asked, "deleteDrawingConfirm");
    // A refused delete should leave no visible change to wait for, so a fixed pause gives the
    // request time to fail before the tile is checked.
    waitFor([] { return false; }, 500);
    EXPECT_TRUE(tileFor("first"));
    EXPECT_EQ(drawings->countText(), QStringLiteral("2 drawings uploaded"));
    // Removes the fault again, so the rename that follows runs against a backend that answers
    // normally.
    m_company.proxy.setRule({});

    // A rename that ends after the dialog closed is saved, and the closed dialog drops it.
    click(tileFor("first"), "renameDrawing");
    asked = dialog("renameDrawingDialog");
    ASSERT_TRUE(asked);
    // The dialog is about to be destroyed and the plain pointer would then dangle; the guarded one
    // turns null and can be waited on.
    QPointer<DrawingsDialog> closing(drawings);
    // The drawings dialog closes while the rename dialog is still open, so the answer to the
    // rename arrives when its tiles are no longer in use.
    drawings->reject();
    asked->findChild<QLineEdit*>(QStringLiteral("renameDrawingName"))->setText(QStringLiteral("Mezzanine"));
    click(asked, "renameDrawingConfirm");
    EXPECT_TRUE(waitFor([&] { return column(rid("first"), "title") == u"Mezzanine"; }));
    EXPECT_TRUE(waitFor([&] { return closing.isNull(); }));
    // The page itself has to pick up the new title without help from the closed dialog. The
    // overview may be absent during a rebuild, so a null counts as not yet, and the size check
    // makes sure that neither drawing was lost or doubled.
    EXPECT_TRUE(waitFor([&] {
        if (!surveys()) {
            return false;
        }
        const QList<ProjectActionItem>& shown = surveys()->inputs().drawings.drawings;
        return shown.size() == 2 && std::any_of(shown.cbegin(), shown.cend(), [](const auto& d) { return d.title == u"Mezzanine"; });
    }));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
