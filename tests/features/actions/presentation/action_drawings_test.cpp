/*
 * Drives the project actions page through its snag list and site survey sections, where drawings
 * are added, renamed and deleted and records are handed to the overviews. Clicks go to the page's
 * widgets, a fake file dialog answers the file requests, and results are read from the snack bar,
 * the tiles of the drawings dialog and the stored rows. A test opens a section first, because the
 * other helpers look up widgets under the page this shows. Actions finish asynchronously, so the
 * tests wait for a visible or stored result before they go on.
 */
#include "project_actions_page_fixture.h"

#include "features/actions/presentation/action_drawing_picker.h"
#include "features/actions/presentation/desktop_site_survey_overview.h"
#include "features/actions/presentation/desktop_snag_overview.h"
#include "features/actions/presentation/drawing_tile.h"
#include "features/actions/presentation/drawings_dialog.h"
#include "support/platform/fake_file_dialogs.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::async::runToCompletion;
using corvane::testing::FakeFileOpenDialog;
using corvane::testing::FaultProxy;
using corvane::testing::waitFor;

// A PDF whose pages have the given sizes in points, each filled with its colour.
QByteArray pdfWithPages(const QList<std::pair<QSizeF, QColor>>& pages) {
    // Declared first so that it outlives the buffer, writer and painter that write into it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageMargins(QMarginsF());
    // The first size is set before the painter starts, because painting opens the first page with
    // the size known by then. The list must not be empty, since front() is taken here.
    writer.setPageSize(QPageSize(pages.front().first, QPageSize::Point));
    QPainter painter(&writer);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        if (index > 0) {
            // The size applies to the page opened next, so it has to come before newPage. The
            // writer's width and height below then belong to the new page.
            writer.setPageSize(QPageSize(pages[index].first, QPageSize::Point));
            writer.newPage();
        }
        // Only the top-left quarter is painted and the rest stays white. A rendered picture
        // therefore shows which page it came from and whether it is the right way up.
        painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height() / 2), pages[index].second);
    }
    // Ending the painter finishes the document; before this the bytes are an incomplete PDF.
    painter.end();
    return bytes;
}

// The result is a real encoded picture, so it gets past a check that decodes the file's content.
QByteArray imageBytes(const char* format) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage pictureOf(const QString& dataUrl) {
    // Everything after the first comma is the base64 part, as that alphabet has no comma of its
    // own. The format is then detected from the bytes.
    return QImage::fromData(QByteArray::fromBase64(dataUrl.section(QLatin1Char(','), 1).toLatin1()));
}

class ActionDrawingsTest : public ProjectActionsPageTest {
protected:
    void SetUp() override {
        ProjectActionsPageTest::SetUp();
        // The fake is in place before a test opens its first page, so the file requests made by
        // that page reach it.
        m_files = FakeFileOpenDialog::install();
    }

    ProjectActionsPage* openSection(const char* path) {
        ProjectActionsPage* page = open(QStringLiteral("/projects/%1/%2").arg(m_projectId, QLatin1String(path)));
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. A section that does not appear is reported, and the page is
        // still returned.
        EXPECT_TRUE(waitFor([&] { return overview() != nullptr; }));
        return page;
    }
    // Lets the shared helpers work in either section. Null means that no overview is shown yet,
    // which is what openSection polls for.
    QWidget* overview() const {
        if (auto* snags = m_page->findChild<DesktopSnagOverview*>()) {
            return snags;
        }
        return m_page->findChild<DesktopSiteSurveyOverview*>();
    }
    // Null until the overview exists, so it can serve in a wait condition. Tests call it again
    // after a change to read the inputs then in force.
    const DesktopSnagOverviewInputs* snagInputs() const {
        auto* shown = m_page->findChild<DesktopSnagOverview*>();
        return shown ? &shown->inputs() : nullptr;
    }
    // The site survey counterpart of snagInputs(), with the same null result while that overview
    // is not shown.
    const DesktopSiteSurveyOverviewInputs* siteSurveyInputs() const {
        auto* shown = m_page->findChild<DesktopSiteSurveyOverview*>();
        return shown ? &shown->inputs() : nullptr;
    }
    // The open drawings dialog, opened from the section's panel when none is.
    DrawingsDialog* drawingsDialog() {
        // A dialog that is already open is used again, so repeated lookups do not press the
        // panel's button twice.
        auto* shown = m_page->findChild<DrawingsDialog*>();
        if (!shown) {
            auto* panel = overview()->findChild<DrawingsPanel*>();
            EXPECT_TRUE(panel);
            if (!panel) {
                return nullptr;
            }
            QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("drawingsPanelOpen")), Qt::LeftButton);
            // There is no waiting here, so the dialog has to exist by the time the click returns;
            // otherwise the result is null.
            shown = m_page->findChild<DrawingsDialog*>();
        }
        return shown;
    }
    // The click sets off the file request, so the answer has to be queued on m_files beforehand. A
    // request with no answer queued counts as a cancelled dialog.
    void addDrawing() { click(drawingsDialog(), "drawingsDialogAdd"); }
    // Null when no tile has the id, which makes it usable as a wait condition. The lookup opens
    // the dialog if it is closed, and so needs a section to be shown. Tests look the tile up again
    // for each click instead of keeping it while the list reloads.
    DrawingTile* drawingRow(const QString& id) {
        for (DrawingTile* tile : drawingsDialog()->tiles()) {
            if (tile->drawing().id == id) {
                return tile;
            }
        }
        return nullptr;
    }
    // One string for each tile in the order shown, with two spaces between reference and title. A
    // single comparison then covers numbering, names, order and count.
    QStringList shownDrawings() {
        QStringList titles;
        for (DrawingTile* tile : drawingsDialog()->tiles()) {
            titles << tile->referenceText() + QStringLiteral("  ") + tile->titleText();
        }
        return titles;
    }
    void click(QWidget* within, const char* name) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // checks still run and may fail as a consequence.
        ASSERT_TRUE(within) << name;
        auto* target = within->findChild<QWidget*>(QLatin1String(name));
        ASSERT_TRUE(target) << name;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QString snackBar() const {
        // The search starts at the window, because the bar need not lie below the page. Without a
        // bar the text is empty, so wait conditions can compare it without a null check.
        auto* bar = m_page->window()->findChild<QLabel*>(QStringLiteral("snackBarText"));
        return bar ? bar->text() : QString();
    }
    // Existence is not enough: the wait goes on until the dialog is visible, so that clicks and
    // keys can reach it. Null means that none was found, and the tests assert on the result before
    // using it.
    QDialog* dialog(const char* name) const {
        QDialog* found = nullptr;
        waitFor([&] {
            found = m_page->findChild<QDialog*>(QLatin1String(name));
            return found && found->isVisible();
        });
        return found;
    }
    // The kind of a drawing is carried by its category and its tag together, so both are chosen
    // from the same flag. The caller sets id and reference, because other records may link to a
    // drawing by either.
    Json insertDrawing(const QString& id, const QString& reference, const QString& title, bool survey) {
        return insertRecord(title, survey ? QStringLiteral("Site survey drawing") : QStringLiteral("Project drawing"),
                            Json{{"id", id.toStdString()},
                                 {"reference", reference.toStdString()},
                                 {"status", "Closed"},
                                 {"tags", Json::array({survey ? "site-survey-drawing" : "project-drawing"})},
                                 {"photo_urls", Json::array({"data:image/png;base64,iVBORw0KGgo="})}});
    }
    // Reads through the repository, so the records look as they do to the application. column()
    // reads the row itself, and the two can differ, as they do for photo_urls.
    QList<ProjectActionItem> storedRecords() {
        const auto repository = m_container.read(projectActionItemsRepositoryProvider);
        return runToCompletion(repository->listForProject(m_projectId));
    }
    // The column name is placed in the SQL text because an identifier cannot be a bound parameter;
    // the id is bound. The cast to text lets one helper read ids, timestamps and JSON. The tests
    // take an empty result as a deleted row when the column is id, and as a cleared link when it
    // is linked_commercial_reference.
    QString column(const QString& id, const char* name) const {
        return m_company.fixture.sqlValue(QStringLiteral("SELECT %1::text FROM project_action_items WHERE id = $1").arg(QLatin1String(name)),
                                          {id});
    }
    // Counts drawings together with the snags and surveys of the project, since they share one
    // table.
    int recordCount() const {
        return m_company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1::uuid"),
                                          {m_projectId})
            .toInt();
    }
    // The counting metadata entry of a stored record.
    Json storedMeta(const QString& id, const char* type) const {
        // The loop does not stop at a match, so the last entry of the type wins. Without a match
        // the default value is returned.
        Json found;
        for (const Json& entry : json::parse(column(id, "client_journal"))) {
            if (json::textOr(json::member(entry, "type")) == QLatin1String(type)) {
                found = entry;
            }
        }
        return found;
    }

    // Record ids are unique across the backend's projects.
    QString rid(const char* name) const { return QLatin1String(name) + u'-' + m_projectId; }

    // Takes the answers for coming file requests and keeps the requests made, so a test can check
    // what the page asked for.
    std::shared_ptr<FakeFileOpenDialog> m_files;
    corvane::testing::InstalledDialogs m_installed;
};

TEST_F(ActionDrawingsTest, aChosenPdfOrPictureBecomesADrawingOfItsKind) {
    openSection("snag-list");
    // The second page is 842 by 595 and blue, so a picture made from the wrong page would differ
    // in both size and colour.
    const QSizeF firstPage(420, 595);
    m_files->answer({{QStringLiteral("Level 1.PDF"), QStringLiteral("/plans/Level 1.PDF"),
                      pdfWithPages({{firstPage, Qt::red}, {QSizeF(842, 595), Qt::blue}})}});
    addDrawing();
    ASSERT_TRUE(waitFor([&] { return snackBar() == u"Level 1.PDF added to Project drawings."; }));
    ASSERT_EQ(m_files->requests().size(), 1u);
    EXPECT_EQ(m_files->requests().front().extensions, (QStringList{"pdf", "png", "jpg", "jpeg", "webp"}));
    EXPECT_FALSE(m_files->requests().front().extensions.contains(QStringLiteral("gif")));
    EXPECT_FALSE(m_files->requests().front().allowMultiple);
    // The tile is waited for on its own, because the message and the reloaded list need not arrive
    // together.
    ASSERT_TRUE(waitFor([&] { return shownDrawings() == QStringList{QStringLiteral("DRG-001  Level 1.PDF")}; }))
        << shownDrawings().join(u'|').toStdString();

    QList<ProjectActionItem> records = storedRecords();
    // Two pages still make one record with one picture.
    ASSERT_EQ(records.size(), 1);
    const ProjectActionItem plan = records.front();
    EXPECT_EQ(plan.title, QStringLiteral("Level 1.PDF"));
    EXPECT_EQ(plan.category, QStringLiteral("Project drawing"));
    EXPECT_EQ(plan.workspaceId, m_company.workspaceId);
    ASSERT_EQ(plan.photoUrls.size(), 1);
    ASSERT_TRUE(plan.photoUrls.front().startsWith(QStringLiteral("data:image/png;base64,")));
    // The 420 by 595 point page becomes 840 by 1190 pixels. The point (10, 10) lies in the painted
    // quarter, and the point 10 pixels in from the opposite corner lies outside it.
    const QImage picture = pictureOf(plan.photoUrls.front());
    // 144 dpi is twice the page's size in points; page 1's red corner on white paper.
    EXPECT_EQ(picture.size(), (firstPage * 2).toSize());
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(picture.width() - 10, picture.height() - 10), QColor(Qt::white));

    // A picture is kept byte for byte, typed by its extension whatever its case.
    openSection("site-survey");
    const QByteArray jpeg = imageBytes("JPEG");
    m_files->answer({{QStringLiteral("plan.JPEG"), QStringLiteral("/plans/plan.JPEG"), jpeg}});
    addDrawing();
    ASSERT_TRUE(waitFor([&] { return snackBar() == u"plan.JPEG added to Site Survey drawings."; }));
    // Numbering runs separately for each kind: this is SSD-001 although the project already holds
    // DRG-001.
    ASSERT_TRUE(waitFor([&] { return shownDrawings() == QStringList{QStringLiteral("SSD-001  plan.JPEG")}; }));
    records = storedRecords();
    ASSERT_EQ(records.size(), 2);
    // Found by its title, so the test does not depend on the order in which records are listed.
    const auto survey = std::find_if(records.cbegin(), records.cend(), [](const auto& r) { return r.title == u"plan.JPEG"; });
    ASSERT_NE(survey, records.cend());
    EXPECT_EQ(survey->category, QStringLiteral("Site survey drawing"));
    EXPECT_EQ(survey->photoUrls, QStringList{QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64())});
    // The row holds a storage link while the repository gives the same picture back as a data URL.
    // The two checks together show that the upload went to storage and comes back unchanged.
    EXPECT_TRUE(column(survey->id, "photo_urls").contains(QStringLiteral("storage://project-media/")));

    // Cancelling the dialog does nothing at all.
    const QString before = snackBar();
    addDrawing();
    // Two uploads came before, so the third request is the cancelled one.
    waitFor([&] { return m_files->requests().size() == 3u; });
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(snackBar(), before);
}

TEST_F(ActionDrawingsTest, aFileThatCannotBecomeADrawingSaysWhyAndMakesNoRecord) {
    // The cases fail for different reasons: a PDF header with no document behind it, an oversized
    // page, no bytes at all, content that does not fit its .png name, and an extension that is not
    // offered. At 144 dpi the 14000 point page would need 28000 by 28000 pixels, which is 784
    // million.
    const struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"broken.pdf", QByteArray("%PDF-1.4\nnot really a document"), QStringLiteral("Drawing upload failed: The PDF could not be read")},
        {"huge.pdf", pdfWithPages({{QSizeF(14000, 14000), Qt::black}}),
         QStringLiteral("Drawing upload failed: The PDF page is too large to render")},
        {"empty.png", QByteArray(), QStringLiteral("Drawing upload failed: The file is empty")},
        {"notes.png", QByteArray("meeting notes, not a picture"),
         QStringLiteral("Drawing upload failed: The file is not an image that can be read")},
        {"plan.gif", QByteArray("GIF89a\x01\x00\x01\x00"), QStringLiteral("Drawing upload failed: Choose a PDF, PNG, JPG or WEBP file")},
    };
    openSection("snag-list");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_files->answer({{QLatin1String(c.name), QStringLiteral("/plans/") + QLatin1String(c.name), c.bytes}});
        addDrawing();
        // The five messages differ from one another, so a message left from the case before cannot
        // satisfy this wait.
        EXPECT_TRUE(waitFor([&] { return snackBar() == c.message; })) << snackBar().toStdString();
    }
    // A create the backend refuses is reported the same way.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        // Only inserts into this table are refused. Reads still pass, so the section can load and
        // the upload gets as far as creating the record.
        return request.isTable("project_action_items") && request.method == "POST" ? FaultProxy::Fault::Refuse
                                                                                   : FaultProxy::Fault::None;
    });
    openSection("site-survey");
    m_files->answer({{QStringLiteral("plan.png"), QStringLiteral("/plans/plan.png"), imageBytes("PNG")}});
    addDrawing();
    // The prefix is 30 characters long, so a longer text means that a reason follows it.
    EXPECT_TRUE(waitFor([&] { return snackBar().startsWith(QStringLiteral("Survey drawing upload failed: ")) && snackBar().size() > 30; }))
        << snackBar().toStdString();
    // Covers the five rejected files as well as the refused insert.
    EXPECT_EQ(recordCount(), 0);
}

TEST_F(ActionDrawingsTest, renamingStoresTheTrimmedNewNameAndOtherwiseWritesNothing) {
    insertDrawing(rid("drg-1"), QStringLiteral("DRG-001"), QStringLiteral("Level 1"), false);
    insertDrawing(rid("ssd-1"), QStringLiteral("SSD-001"), QStringLiteral("Ground floor"), true);
    // Kept to show that no write happened at all; a write of the same title could leave the title
    // check satisfied.
    const QString stamp = column(rid("drg-1"), "updated_at");
    openSection("snag-list");
    ASSERT_TRUE(waitFor([&] { return drawingRow(rid("drg-1")) != nullptr; }));

    // The last case trims to the name the drawing already has, so it counts as no change even
    // though the typed text differs.
    const struct Case {
        const char* name;
        QString typed; // none: cancelled
        bool cancel;
    } unchanged[] = {
        {"cancelled", QStringLiteral("Something else"), true},
        {"blank", QStringLiteral("   "), false},
        {"same name", QStringLiteral(" Level 1 "), false},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        click(drawingRow(rid("drg-1")), "renameDrawing");
        QDialog* asked = dialog("renameDrawingDialog");
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("renameDrawingTitle"))->text(), QStringLiteral("Rename plan drawing"));
        EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("renameDrawingNameLabel"))->text(), QStringLiteral("Drawing name"));
        auto* field = asked->findChild<QLineEdit*>(QStringLiteral("renameDrawingName"));
        EXPECT_EQ(field->text(), QStringLiteral("Level 1"));
        EXPECT_TRUE(waitFor([&] { return field->hasFocus(); }));
        // The field starts with the current name, so it is selected first and the typed text
        // replaces it instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        click(asked, c.cancel ? "renameDrawingCancel" : "renameDrawingConfirm");
        ASSERT_TRUE(waitFor([&] { return !m_page->findChild<QDialog*>(QStringLiteral("renameDrawingDialog")); }));
        // The condition is never true, so this is a plain pause. It gives a write that should not
        // happen time to arrive before the row is checked.
        waitFor([] { return false; }, 200);
        EXPECT_EQ(column(rid("drg-1"), "title"), QStringLiteral("Level 1"));
        EXPECT_EQ(column(rid("drg-1"), "updated_at"), stamp);
    }

    click(drawingRow(rid("drg-1")), "renameDrawing");
    QDialog* asked = dialog("renameDrawingDialog");
    ASSERT_TRUE(asked);
    auto* field = asked->findChild<QLineEdit*>(QStringLiteral("renameDrawingName"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("  Level 1 rev B  "));
    click(asked, "renameDrawingConfirm");
    EXPECT_TRUE(waitFor([&] { return column(rid("drg-1"), "title") == u"Level 1 rev B"; }));
    // The stored title and the shown tile are waited for separately, as the list has to reload
    // after the write.
    EXPECT_TRUE(waitFor([&] { return shownDrawings() == QStringList{QStringLiteral("DRG-001  Level 1 rev B")}; }));

    openSection("site-survey");
    ASSERT_TRUE(waitFor([&] { return drawingRow(rid("ssd-1")) != nullptr; }));
    click(drawingRow(rid("ssd-1")), "renameDrawing");
    asked = dialog("renameDrawingDialog");
    ASSERT_TRUE(asked);
    // The dialog has the same object name in both sections, and its title follows the kind of
    // drawing.
    EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("renameDrawingTitle"))->text(), QStringLiteral("Rename survey drawing"));
    // Closes the dialog without renaming, so it is not left open when the test ends.
    asked->reject();
}

TEST_F(ActionDrawingsTest, deletingADrawingAsksWithItsCountsUnlinksItsRecordsAndRemovesIt) {
    insertDrawing(rid("drg-3"), QStringLiteral("DRG-003"), QStringLiteral("Level 3"), false);
    insertDrawing(rid("drg-4"), QStringLiteral("DRG-004"), QStringLiteral("Roof"), false);
    // This snag points to the drawing twice, in its link and in its metadata, yet the question
    // below must count it once. The contractor entry is there to show that unlinking leaves other
    // journal entries alone.
    insertRecord(QStringLiteral("Chipped tile"), QStringLiteral("Snag"),
                 Json{{"id", rid("snag-1").toStdString()},
                      {"linked_commercial_reference", rid("drg-3").toStdString()},
                      {"client_journal",
                       Json::array({{{"type", "contractor"}, {"status", "Trade link issued"}},
                                    {{"type", "snag-meta"},
                                     {"list_title", "Level 3 handover"},
                                     {"list_date", "2026-06-09"},
                                     {"drawing_id", rid("drg-3").toStdString()},
                                     {"drawing_title", "Level 3"},
                                     {"location_x", 0.25},
                                     {"location_y", 0.5},
                                     {"plan_image", "data:image/png;base64,iVBORw0KGgo="},
                                     {"plan_full_image", "data:image/png;base64,iVBORw0KGgpQ"},
                                     {"plan_marker_x", 0.5},
                                     {"plan_marker_y", 0.5},
                                     {"sketch_image", "data:image/png;base64,iVBORw0KGgpS"},
                                     {"completion_photos", Json::array({"data:image/jpeg;base64,/9j/4AAQ"})},
                                     {"completion_comment", "Replaced"}}})}});
    // Placed on the other drawing, this snag shows that unlinking stays with the deleted one.
    insertRecord(QStringLiteral("Scuffed door"), QStringLiteral("Snag"), Json{{"id", rid("snag-2").toStdString()}, {"linked_commercial_reference", rid("drg-4").toStdString()}});

    openSection("snag-list");
    ASSERT_TRUE(waitFor([&] { return drawingRow(rid("drg-3")) != nullptr; }));
    // Cancelling leaves everything in place.
    click(drawingRow(rid("drg-3")), "deleteDrawing");
    QDialog* asked = dialog("deleteDrawingDialog");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("deleteDrawingTitle"))->text(), QStringLiteral("Delete project drawing?"));
    // The question names the drawing by its reference, while the message after the deletion uses
    // its title.
    EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("deleteDrawingMessage"))->text(),
              QStringLiteral("This removes DRG-003 and unlinks it from 1 snag."));
    EXPECT_EQ(asked->findChild<QPushButton*>(QStringLiteral("deleteDrawingConfirm"))->text(), QStringLiteral("Delete"));
    click(asked, "deleteDrawingCancel");
    waitFor([] { return false; }, 200);
    // Two drawings and two snags.
    EXPECT_EQ(recordCount(), 4);
    EXPECT_EQ(column(rid("snag-1"), "linked_commercial_reference"), rid("drg-3"));

    // The tile is looked up afresh, and this time the question is confirmed.
    click(drawingRow(rid("drg-3")), "deleteDrawing");
    asked = dialog("deleteDrawingDialog");
    ASSERT_TRUE(asked);
    click(asked, "deleteDrawingConfirm");
    ASSERT_TRUE(waitFor([&] { return snackBar() == u"Level 3 deleted from Project drawings."; })) << snackBar().toStdString();
    EXPECT_EQ(column(rid("drg-3"), "id"), QString());
    // The link is cleared in the column as well as in the metadata; a leftover in either would
    // still point to a drawing that no longer exists.
    EXPECT_EQ(column(rid("snag-1"), "linked_commercial_reference"), QString());
    const Json meta = storedMeta(rid("snag-1"), "snag-meta");
    // These fields describe the snag itself and must survive, among them the sketch, which is not
    // tied to the drawing as the plan pictures are.
    for (const char* kept : {"list_title", "list_date", "sketch_image", "completion_photos", "completion_comment"}) {
        EXPECT_TRUE(meta.contains(kept)) << kept;
    }
    // These fields say where the snag lies on the deleted drawing or show a part of it, so they go
    // together. A place without its drawing would have no meaning.
    for (const char* dropped : {"drawing_id", "drawing_title", "location_x", "location_y", "plan_image", "plan_full_image",
                                "plan_marker_x", "plan_marker_y"}) {
        EXPECT_FALSE(meta.contains(dropped)) << dropped;
    }
    EXPECT_EQ(json::textOr(json::member(meta, "list_title")), QStringLiteral("Level 3 handover"));
    EXPECT_TRUE(column(rid("snag-1"), "client_journal").contains(QStringLiteral("Trade link issued")));
    // The link of the other snag is unchanged.
    EXPECT_EQ(column(rid("snag-2"), "linked_commercial_reference"), rid("drg-4"));
    EXPECT_TRUE(waitFor([&] { return shownDrawings() == QStringList{QStringLiteral("DRG-004  Roof")}; }));

}

TEST_F(ActionDrawingsTest, aSurveyDrawingIsTakenOffEverySurveyPlacedOnItWhileTheyKeepTheirPlanPicture) {
    insertDrawing(rid("ssd-1"), QStringLiteral("SSD-001"), QStringLiteral("Ground floor"), true);
    insertDrawing(rid("ssd-2"), QStringLiteral("SSD-002"), QStringLiteral("First floor"), true);
    // This survey names its drawing in the metadata and nowhere else. The next two use the link
    // column, one with the drawing's id and one with its reference, so the three ways of being
    // placed are each covered once.
    const Json placed = Json::array({{{"type", "site-survey-meta"},
                                      {"report_title", "Pre-start"},
                                      {"report_date", "2026-05-02"},
                                      {"drawing_id", rid("ssd-1").toStdString()},
                                      {"drawing_title", "Ground floor"},
                                      {"location_x", 0.3},
                                      {"location_y", 0.7},
                                      {"plan_image", "data:image/png;base64,iVBORw0KGgo="},
                                      {"plan_marker_x", 0.5},
                                      {"plan_marker_y", 0.5}}});
    insertRecord(QStringLiteral("Crack in slab"), QStringLiteral("Site survey"), Json{{"id", rid("survey-1").toStdString()}, {"client_journal", placed}});
    insertRecord(QStringLiteral("Damp patch"), QStringLiteral("Site survey"),
                 Json{{"id", rid("survey-2").toStdString()}, {"linked_commercial_reference", rid("ssd-1").toStdString()}});
    insertRecord(QStringLiteral("Old opening"), QStringLiteral("Site survey"),
                 Json{{"id", rid("survey-3").toStdString()}, {"linked_commercial_reference", "SSD-001"}});
    // On another drawing, so it is not among the 3 records the question counts.
    insertRecord(QStringLiteral("Elsewhere"), QStringLiteral("Site survey"), Json{{"id", rid("survey-4").toStdString()}, {"linked_commercial_reference", rid("ssd-2").toStdString()}});

    openSection("site-survey");
    ASSERT_TRUE(waitFor([&] { return drawingRow(rid("ssd-1")) != nullptr; }));
    click(drawingRow(rid("ssd-1")), "deleteDrawing");
    QDialog* asked = dialog("deleteDrawingDialog");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("deleteDrawingTitle"))->text(), QStringLiteral("Delete site survey drawing?"));
    EXPECT_TRUE(asked->findChild<QLabel*>(QStringLiteral("deleteDrawingMessage"))->text().endsWith(QStringLiteral("unlinks it from 3 survey records.")));
    click(asked, "deleteDrawingConfirm");
    ASSERT_TRUE(waitFor([&] { return snackBar() == u"Ground floor deleted from Site Survey."; })) << snackBar().toStdString();
    EXPECT_EQ(column(rid("ssd-1"), "id"), QString());
    // For the first survey the real proof is in its metadata, checked below, since it was inserted
    // without a link in this column.
    for (const char* id : {"survey-1", "survey-2", "survey-3"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(column(rid(id), "linked_commercial_reference"), QString());
    }
    const Json meta = storedMeta(rid("survey-1"), "site-survey-meta");
    // Unlike a snag, a survey loses the drawing id alone. Title, location and plan picture stay,
    // so the report can still show where the finding was.
    EXPECT_FALSE(meta.contains("drawing_id"));
    for (const char* kept : {"report_title", "report_date", "drawing_title", "location_x", "location_y", "plan_image", "plan_marker_x"}) {
        EXPECT_TRUE(meta.contains(kept)) << kept;
    }
    EXPECT_EQ(column(rid("survey-4"), "linked_commercial_reference"), rid("ssd-2"));

    // With nothing placed on it the question names the section instead.
    ASSERT_TRUE(waitFor([&] { return !drawingRow(rid("ssd-1")) && drawingRow(rid("ssd-2")); }));
    // Removed straight from the table, so the application does not know of it. The invalidation
    // below makes the provider read the records again.
    m_company.fixture.sql(QStringLiteral("DELETE FROM project_action_items WHERE id = $1 RETURNING id"), {rid("survey-4")});
    m_container.invalidate(projectActionItemsProvider(m_projectId));
    ASSERT_TRUE(waitFor([&] {
        const auto records = m_container.read(projectActionItemsProvider(m_projectId));
        // While a reload runs, a value that is present may still be the old one, so the wait goes
        // on until the provider is at rest and has data.
        if (records.isBusy() || !records.hasData()) {
            return false;
        }
        return std::none_of(records.value().begin(), records.value().end(),
                            [&](const ProjectActionItem& record) { return record.id == rid("survey-4"); });
    }));
    // A short pause after the provider has settled, so the page can take up the new records before
    // the question counts them.
    waitFor([] { return false; }, 100);
    click(drawingRow(rid("ssd-2")), "deleteDrawing");
    asked = dialog("deleteDrawingDialog");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("deleteDrawingMessage"))->text(),
              QStringLiteral("This removes SSD-002 from Site Survey drawings."));
    asked->reject();
}

TEST_F(ActionDrawingsTest, aRefusedDeleteKeepsTheDrawingAndItsSnagsKeepTheirDrawingAndPlace) {
    insertDrawing(rid("drg-1"), QStringLiteral("DRG-001"), QStringLiteral("Level 1"), false);
    // The snag holds both a link and a place, so a partial unlinking left behind by a failed
    // deletion would show in the checks below.
    const Json placed = Json::array({{{"type", "snag-meta"},
                                      {"drawing_id", rid("drg-1").toStdString()},
                                      {"drawing_title", "Level 1"},
                                      {"location_x", 0.25},
                                      {"location_y", 0.5}}});
    insertRecord(QStringLiteral("Chipped tile"), QStringLiteral("Snag"),
                 Json{{"id", rid("snag-1").toStdString()},
                      {"linked_commercial_reference", rid("drg-1").toStdString()},
                      {"client_journal", placed}});
    openSection("snag-list");
    // Refused for good, and then a backend that answers nothing (as offline).
    for (const FaultProxy::Fault fault : {FaultProxy::Fault::Refuse, FaultProxy::Fault::Unavailable}) {
        SCOPED_TRACE(int(fault));
        m_company.proxy.setRule([fault](const FaultProxy::Request& request) {
            // Only deletions get the fault. Updates to the same table go through, so a link
            // cleared on the way to the deletion would really be stored.
            return request.isTable("project_action_items") && request.method == "DELETE" ? fault : FaultProxy::Fault::None;
        });
        ASSERT_TRUE(waitFor([&] { return drawingRow(rid("drg-1")) != nullptr; }));
        click(drawingRow(rid("drg-1")), "deleteDrawing");
        QDialog* asked = dialog("deleteDrawingDialog");
        ASSERT_TRUE(asked);
        click(asked, "deleteDrawingConfirm");
        // Allows far more time than the other waits, as the failure has to be reported before the
        // next checks mean anything.
        ASSERT_TRUE(waitFor([&] { return snackBar().startsWith(u"Drawing delete failed: "); }, 20000))
            << snackBar().toStdString();
        // Leaves time for late writes, so the rows are checked in their final state.
        waitFor([] { return false; }, 300);
        // The drawing is still stored, and the snag still has its link, its drawing id and its
        // location.
        EXPECT_EQ(column(rid("drg-1"), "id"), rid("drg-1"));
        EXPECT_EQ(column(rid("snag-1"), "linked_commercial_reference"), rid("drg-1"));
        const Json meta = storedMeta(rid("snag-1"), "snag-meta");
        EXPECT_EQ(json::textOr(json::member(meta, "drawing_id")), rid("drg-1"));
        EXPECT_EQ(json::member(meta, "location_x"), Json(0.25));
        // The dialog keeps the tile of a drawing that is still there.
        EXPECT_EQ(shownDrawings(), QStringList{QStringLiteral("DRG-001  Level 1")});
        // The failure message starts the same way in both rounds. Without removing the bar, the
        // wait of the second round could be met by the text of the first.
        if (auto* bar = m_page->window()->findChild<QWidget*>(QStringLiteral("snackBar"))) {
            delete bar;
        }
    }
}

TEST_F(ActionDrawingsTest, eachOverviewIsHandedItsSectionsRecordsItsOwnDrawingsAndThePagesSelection) {
    insertDrawing(rid("drg-1"), QStringLiteral("DRG-001"), QStringLiteral("Level 1"), false);
    insertDrawing(rid("ssd-1"), QStringLiteral("SSD-001"), QStringLiteral("Ground floor"), true);
    insertRecord(QStringLiteral("Chipped tile"), QStringLiteral("Snag"));
    insertRecord(QStringLiteral("Crack in slab"), QStringLiteral("Site survey"), Json{{"id", rid("survey-1").toStdString()}});
    // Belongs to neither section, so it must be absent from the records of both overviews.
    insertRecord(QStringLiteral("Issue drawing"), QStringLiteral("Action"));

    openSection("snag-list");
    // The overview may appear before its drawings have loaded, so the wait covers the drawings as
    // well as the widget.
    ASSERT_TRUE(waitFor([&] { return snagInputs() && snagInputs()->drawings.drawings.size() == 1; }));
    const DesktopSnagOverviewInputs& snags = *snagInputs();
    ASSERT_EQ(snags.records.size(), 1);
    EXPECT_EQ(snags.records.front().title, QStringLiteral("Chipped tile"));
    EXPECT_EQ(snags.drawings.drawings.front().id, rid("drg-1"));
    EXPECT_EQ(snags.selectedListKey, std::nullopt);
    // Calls the overview's callback directly. The page holds the selection and hands it back
    // through the inputs, so both are checked.
    snags.onSelectList(QStringLiteral("handover-snag-list-2026-06-09"));
    EXPECT_EQ(m_page->selectedSnagListKey(), QStringLiteral("handover-snag-list-2026-06-09"));
    EXPECT_EQ(snagInputs()->selectedListKey, QStringLiteral("handover-snag-list-2026-06-09"));
    // Going back clears the selection held by the page.
    snagInputs()->onBack();
    EXPECT_EQ(m_page->selectedSnagListKey(), std::nullopt);

    openSection("site-survey");
    ASSERT_TRUE(waitFor([&] { return siteSurveyInputs() != nullptr; }));
    const DesktopSiteSurveyOverviewInputs& surveys = *siteSurveyInputs();
    ASSERT_EQ(surveys.records.size(), 1);
    ASSERT_EQ(surveys.drawings.drawings.size(), 1);
    EXPECT_EQ(surveys.drawings.drawings.front().id, rid("ssd-1"));
    // The survey was inserted without metadata and still forms a report group. The groups are kept
    // in a local list, so the one passed on for deletion does not depend on the overview's own
    // records.
    const QList<SiteSurveyReportGroup> reports = siteSurveyReportGroups(surveys.records);
    ASSERT_EQ(reports.size(), 1);
    surveys.onSelectReport(reports.front().key);
    ASSERT_EQ(m_page->selectedSiteSurveyReportKey(), reports.front().key);

    // Deleting the open report asks as a report and, once deleted, shows every report again.
    siteSurveyInputs()->onDeleteReport(reports.front());
    // The callback only asks; nothing is removed until the question is confirmed.
    QDialog* asked = dialog("deleteProjectRecordsDialog");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("deleteProjectRecordsTitle"))->text(), QStringLiteral("Delete this report?"));
    click(asked, "deleteProjectRecordsConfirm");
    // The selection has to be cleared once the report is gone, or the page would go on pointing to
    // a key with no records.
    EXPECT_TRUE(waitFor([&] { return !m_page->selectedSiteSurveyReportKey().has_value(); }));
    EXPECT_EQ(column(rid("survey-1"), "id"), QString());
    // Deleting a report takes its survey records and leaves the section's drawings in place.
    EXPECT_EQ(column(rid("ssd-1"), "id"), rid("ssd-1"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
