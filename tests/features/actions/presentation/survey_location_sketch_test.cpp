/*
 * Drives two dialogs through real widgets: the picker that marks a point on a plan drawing, and
 * the action editor for a site survey that opens it. Each fixture starts its dialog from a shown
 * parent window, lets the pending answer settle into a `Completion`, finds the dialog by object
 * name and works it with mouse events. The survey fixture also inserts a row in the test backend,
 * saves the editor's result through the record repository and reads the row back with SQL.
 * Drawings are PNG data URLs built in memory, so no picture files are needed.
 */
#include "features/actions/presentation/action_edit_dialog.h"
#include "features/actions/presentation/plan_location_picker_dialog.h"

#include "backend/support/backend_fixture.h"
#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/desktop_photo_markup_dialog.h"
#include "features/actions/presentation/editor_form_pieces.h"
#include "features/auth/data/auth_providers.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::waitFor;

// Encodes a single-colour PNG in memory and wraps it as a data URL. The tests depend on the
// proportions: 800 by 400 gives an aspect of 2, for example. `bytes` is declared before `buffer`
// because the buffer writes into it and must not outlive it.
QString plainPlanDataUrl(int width, int height, QColor colour = QColor(0xDD, 0xE6, 0xF0)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Gives the drawing exactly one photo, which is the picture the tests expect to see in the picker.
// `id` and `title` are read as Latin-1, so other characters need a different conversion.
ProjectActionItem planDrawing(const char* id, const char* title, QString picture) {
    ProjectActionItem drawing;
    drawing.id = QString::fromLatin1(id);
    drawing.title = QString::fromLatin1(title);
    drawing.category = QStringLiteral("Drawing");
    drawing.photoUrls = {std::move(picture)};
    return drawing;
}

// Base64 contains no comma, so the first one ends the data URL header. A string without a comma is
// decoded whole, since -1 + 1 starts at 0. A payload that is no picture gives a null image.
QImage decodedDataUrl(const QString& dataUrl) {
    const qsizetype comma = dataUrl.indexOf(u',');
    return QImage::fromData(QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1()));
}

// QTest reads a press at (0, 0) as one at the centre, so edges are pressed directly.
void pressAt(QWidget* widget, QPointF at) {
    // The event goes straight to the widget without hit testing, so `at` may lie outside it.
    // `sendEvent` returns after the handler has run, so callers can read the new location at once,
    // and the event can live on the stack.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &press);
}

// The picker opened over a 1280 wide window, as the editor opens it.
class PlanLocationPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(1280, 900);
        m_window.show();
    }

    // Starts the picker and returns while it is still open; the answer arrives later in
    // `m_outcome`. The result is null if no dialog of this type turns up, so callers assert on it
    // before use.
    PlanLocationPickerDialog* open(const ProjectActionItem& drawing, std::optional<QPointF> initial = std::nullopt) {
        // A test may open several pickers in turn, and each needs an unsettled completion or
        // `outcome()` would return the previous answer.
        m_outcome = Completion<std::optional<QPointF>>();
        detail::settleFrom(pickPlanLocation(&m_window, drawing, initial, kSurveyMarkerColour), m_outcome);
        auto* dialog = qobject_cast<PlanLocationPickerDialog*>(
            corvane::testing::waitForDialog(&m_window, "planLocationPickerDialog"));
        // Runs the event loop briefly so pending layout and paint events are handled before a test
        // measures the picture.
        QTest::qWait(30);
        return dialog;
    }
    // Waits for the picker to finish. A cancelled picker and one that never settles both give an
    // empty value, but the second also records a failure. `EXPECT` is used because gtest's
    // `ASSERT` macros cannot return from a function with a result.
    std::optional<QPointF> outcome() {
        EXPECT_TRUE(waitFor([&] { return m_outcome.isSettled(); }));
        return m_outcome.isSettled() ? m_outcome.get() : std::nullopt;
    }

    QWidget m_window;
    Completion<std::optional<QPointF>> m_outcome;
};

TEST_F(PlanLocationPickerTest, thePictureKeepsItsShapeWithinTheRoomAndIsNeverTallerThan590) {
    const struct Case {
        const char* name;
        int width;
        int height;
    } cases[] = {{"square", 400, 400}, {"twice as wide", 800, 400}, {"tall", 300, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanLocationPickerDialog* dialog = open(planDrawing("d1", "Ground floor", plainPlanDataUrl(c.width, c.height)));
        ASSERT_TRUE(dialog && dialog->picture());
        EXPECT_LE(dialog->width(), 980);
        const QSize shown = dialog->picture()->size();
        // The room is measured from the picture's parent, so the expectation does not depend on
        // the dialog's margins.
        const int room = dialog->picture()->parentWidget()->width();
        const double aspect = double(c.width) / c.height;
        // Either the height cap or the room decides the width. Square: 590 * 1 = 590. Twice as
        // wide: 590 * 2 = 1180, more than the dialog's 980, so the room wins. Tall: 590 / 3 rounds
        // to 197.
        EXPECT_EQ(shown.width(), std::min(room, int(std::lround(590 * aspect))));
        // Rounding the width needs the one pixel of tolerance: 197 wide at an aspect of 1/3 works
        // out at 591 high, while the height may not pass 590.
        EXPECT_NEAR(shown.height(), shown.width() / aspect, 1.0);
        EXPECT_LE(shown.height(), 590);
        if (c.width == c.height) {
            EXPECT_EQ(shown, QSize(590, 590));
        }
        if (c.width == 2 * c.height) {
            EXPECT_EQ(shown.width(), room);
        }
        // Each picker is closed and its answer awaited before the next round replaces `m_outcome`
        // and looks for a dialog of the same name.
        dialog->reject();
        EXPECT_EQ(outcome(), std::nullopt);
    }
}

TEST_F(PlanLocationPickerTest, aPressPlacesTheMarkerClampedToThePictureAndUseLocationAnswersIt) {
    PlanLocationPickerDialog* dialog = open(planDrawing("d1", "Level 1 GA", plainPlanDataUrl(800, 400)));
    ASSERT_TRUE(dialog && dialog->picture());
    auto* use = dialog->findChild<QPushButton*>(QStringLiteral("planLocationUse"));
    // No earlier location was passed in, so there is nothing to answer until the first press.
    EXPECT_FALSE(use->isEnabled());
    PlanLocationPicture* picture = dialog->picture();
    // The last pixel is one short of the full size, so its fraction stays just below 1. At a width
    // of 800 it would be 799 / 800 = 0.99875. The location is the press position divided by the
    // picture's size, not by size minus one.
    const QPoint farCorner(picture->width() - 1, picture->height() - 1);
    const struct Press {
        QPoint at;
        QPointF expected;
    } presses[] = {{QPoint(0, 0), QPointF(0, 0)},
                   {farCorner, QPointF(double(farCorner.x()) / picture->width(), double(farCorner.y()) / picture->height())}};
    for (const Press& press : presses) {
        pressAt(picture, press.at);
        ASSERT_TRUE(dialog->location());
        EXPECT_DOUBLE_EQ(dialog->location()->x(), press.expected.x());
        EXPECT_DOUBLE_EQ(dialog->location()->y(), press.expected.y());
    }
    // A press reported past the edge still gives 0..1.
    pressAt(picture, QPointF(picture->width() + 30, -12));
    // The axes are clamped separately: x beyond the width becomes 1 and the negative y becomes 0.
    EXPECT_EQ(*dialog->location(), QPointF(1, 0));

    // A later press replaces the earlier location, so this one is what the dialog answers. Integer
    // division can lose part of a pixel, for instance 930 / 4 = 232 and 232 / 930 = 0.2495, hence
    // the 0.01 tolerance below.
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(picture->width() / 4, picture->height() / 2));
    EXPECT_TRUE(use->isEnabled());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("planLocationDrawingTitle"))->text(), QStringLiteral("Level 1 GA"));
    // Taken while the picker is still open, because the click on the use button ends it.
    EXPECT_FALSE(corvane::testing::saveScreenshotOver(&m_window, dialog, QStringLiteral("plan_location_picker")).isEmpty());
    QTest::mouseClick(use, Qt::LeftButton);
    const std::optional<QPointF> chosen = outcome();
    ASSERT_TRUE(chosen);
    EXPECT_NEAR(chosen->x(), 0.25, 0.01);
    EXPECT_NEAR(chosen->y(), 0.5, 0.01);
}

TEST_F(PlanLocationPickerTest, anUndecodableDrawingShowsTheNoticeAndOnlyGivesBackAnEarlierLocation) {
    const ProjectActionItem broken = planDrawing("d2", "Scan", QStringLiteral("data:image/png;base64,bm90IGFuIGltYWdl"));
    // Runs once without an earlier location and once with (0.3, 0.6). The braced list lives until
    // the loop ends, so the reference to its elements stays valid.
    for (const std::optional<QPointF>& earlier : {std::optional<QPointF>(), std::optional<QPointF>(QPointF(0.3, 0.6))}) {
        PlanLocationPickerDialog* dialog = open(broken, earlier);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->picture(), nullptr);
        auto* notice = dialog->findChild<QLabel*>(QStringLiteral("planLocationUnavailable"));
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->text(), QStringLiteral("This drawing preview is not available."));
        auto* use = dialog->findChild<QPushButton*>(QStringLiteral("planLocationUse"));
        // Without a picture no new point can be pressed, so the button is enabled just to hand
        // back the location the picker was opened with.
        EXPECT_EQ(use->isEnabled(), earlier.has_value());
        if (earlier) {
            QTest::mouseClick(use, Qt::LeftButton);
            EXPECT_EQ(outcome(), earlier);
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("planLocationCancel")), Qt::LeftButton);
            EXPECT_EQ(outcome(), std::nullopt);
        }
    }
}

// A site survey in a signed-in company's project, edited as the records page opens it and saved
// through the record repository.
class SurveyEvidenceEditorTest : public ::testing::Test {
protected:
    // Builds the owner, workspace and project first, since each needs the one before, then signs
    // the client in as that owner. The overrides have to be in place before `savedMeta()` reads
    // the repository from the container.
    void SetUp() override {
        const auto owner = m_fixture.createUser(QStringLiteral("owner"));
        m_project = m_fixture.createProject(m_fixture.createWorkspace(owner));
        m_client = corvane::testing::makeClient();
        corvane::testing::callAs(*m_client, owner.token);
        // The container gets a raw pointer and `m_client` keeps ownership. `m_client` is declared
        // before `m_container`, so it is destroyed after it.
        m_container.overrideWithValue(auth::supabaseProvider, m_client.get());
        m_container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
        m_container.overrideWithValue(offlineActionQueueProvider, m_queue);
        m_container.overrideWithValue(connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
        m_window.resize(1280, 900);
        m_window.show();
    }
    // Covers a test that ends with the editor still open. Rejecting it and waiting lets the
    // pending call settle while `m_outcome` and the window still exist. After `savedMeta()` the
    // pointer is null and nothing is done.
    void TearDown() override {
        if (m_dialog) {
            m_dialog->reject();
            waitFor([&] { return m_outcome.isSettled(); });
        }
    }

    // Sets the project and category over whatever the caller passed, so the row is always a site
    // survey in this test's project. The item is built from what the insert returns, not from
    // `fields`.
    ProjectActionItem insertSurvey(Json fields) {
        fields["project_id"] = m_project.toStdString();
        fields["category"] = "Site survey";
        return ProjectActionItem::fromJson(m_fixture.insert(QStringLiteral("project_action_items"), fields));
    }
    // Takes `m_drawings` as it stands at the call, so a test that changes the drawings must do so
    // before opening the editor.
    void open(const ProjectActionItem& item) {
        ActionEditInputs inputs;
        inputs.item = item;
        inputs.drawings = m_drawings;
        m_outcome = Completion<std::optional<ActionEditResult>>();
        detail::settleFrom(showActionEditDialog(&m_window, std::move(inputs)), m_outcome);
        m_dialog = qobject_cast<ActionEditDialog*>(corvane::testing::waitForDialog(&m_window, "actionEditDialog"));
        ASSERT_TRUE(m_dialog);
    }
    // Looks a widget up by object name inside the open editor and gives null if there is none,
    // which lets tests wait for one to appear. It must not be called after `savedMeta()`, which
    // clears `m_dialog`.
    template<typename T = QWidget>
    T* part(const char* name) const {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }
    QPushButton* button(const char* name) const { return part<QPushButton>(name); }
    QComboBox* drawingField() const { return part<QComboBox>("actionEditDrawing"); }
    void chooseDrawing(const QString& title) const {
        const int index = drawingField()->findText(title);
        ASSERT_GE(index, 0);
        drawingField()->setCurrentIndex(index);
        // Qt emits `activated` for a user's choice, not for `setCurrentIndex`, so it is sent by
        // hand to make this count as a pick.
        emit drawingField()->activated(index);
    }
    // Searches from the window on each try, because the dialog may be created some time after the
    // click. It has to be visible too, so a hidden one is not returned; on a timeout the result is
    // null.
    QDialog* waitForMarkup() {
        QDialog* markup = nullptr;
        waitFor([&] {
            markup = m_window.findChild<QDialog*>(QStringLiteral("desktopPhotoMarkupDialog"));
            return markup && markup->isVisible();
        });
        return markup && markup->isVisible() ? markup : nullptr;
    }
    // `choice` is the object name of the button to press. The dialog may be deleted as it closes,
    // so it is watched through a `QPointer`, and either deletion or hiding counts as closed.
    void closeMarkup(QDialog* markup, const char* choice) {
        QPointer<QDialog> watched(markup);
        QTest::mouseClick(markup->findChild<QPushButton*>(QLatin1String(choice)), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
        // Lets work queued by the closing run before a test reads the editor's values. This
        // matters most after a cancel, where no change is expected that a test could wait for.
        QTest::qWait(20);
    }
    // Presses save, sends the resulting item through the repository and returns the survey entry
    // from the stored row's journal. It finishes the editor, so it belongs at the end of a test.
    // An empty object comes back when the journal has no such entry.
    Json savedMeta() {
        QTest::mouseClick(button("actionEditSave"), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return m_outcome.isSettled(); }));
        m_dialog = nullptr;
        const std::optional<ActionEditResult> result = m_outcome.get();
        EXPECT_TRUE(result && result->item);
        const auto repository = m_container.read(projectActionItemsRepositoryProvider);
        const ProjectActionItem saved = async::runToCompletion(repository->update(*result->item), 30s);
        // Reads the column directly, so the checks see what was stored and not the item held in
        // memory.
        const Json rows = m_fixture.sql(QStringLiteral("SELECT client_journal FROM project_action_items WHERE id = $1"), {saved.id});
        for (const Json& entry : rows.at(0).at("client_journal")) {
            if (entry.value("type", std::string()) == "site-survey-meta") {
                return entry;
            }
        }
        return Json::object();
    }

    const corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    corvane::testing::BackendFixture m_fixture;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::shared_ptr<OfflineActionQueue> m_queue = std::make_shared<OfflineActionQueue>();
    ProviderContainer m_container;
    QWidget m_window;
    QList<ProjectActionItem> m_drawings{planDrawing("drawing-a", "Ground floor", plainPlanDataUrl(400, 400)),
                                        planDrawing("drawing-b", "First floor", plainPlanDataUrl(800, 400))};
    // Becomes null by itself if the dialog is deleted, which the check in `TearDown()` relies on.
    QPointer<ActionEditDialog> m_dialog;
    Completion<std::optional<ActionEditResult>> m_outcome;
};

TEST_F(SurveyEvidenceEditorTest, aMarkedLocationIsSavedAndAnotherDrawingOrNoneClearsIt) {
    open(insertSurvey(Json{{"title", "Drainage run"}}));
    EXPECT_EQ(drawingField()->currentText(), QStringLiteral("No drawing selected"));
    EXPECT_FALSE(button("actionEditMarkLocation")->isEnabled());

    chooseDrawing(QStringLiteral("Ground floor"));
    ASSERT_TRUE(button("actionEditMarkLocation")->isEnabled());
    EXPECT_EQ(button("actionEditMarkLocation")->text(), QStringLiteral("Mark location"));
    QTest::mouseClick(button("actionEditMarkLocation"), Qt::LeftButton);
    auto* picker = qobject_cast<PlanLocationPickerDialog*>(corvane::testing::waitForDialog(&m_window, "planLocationPickerDialog"));
    ASSERT_TRUE(picker && picker->picture());
    // Half across and a quarter down are different fractions on purpose: swapped axes would fail
    // the checks on the saved values.
    QTest::mousePress(picker->picture(), Qt::LeftButton, {}, QPoint(picker->picture()->width() / 2, picker->picture()->height() / 4));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("planLocationUse")), Qt::LeftButton);
    // The picker's answer reaches the editor asynchronously, and the changed button text shows
    // that it has arrived.
    ASSERT_TRUE(waitFor([&] { return button("actionEditMarkLocation")->text() == u"Update location"; }));

    // A location belongs to the drawing it was marked on. After a move to another drawing or to
    // none, the button offers a first marking again and the values hold no location.
    for (const char* next : {"First floor", "No drawing selected"}) {
        chooseDrawing(QStringLiteral("Ground floor"));
        m_dialog->findChild<QPushButton*>(QStringLiteral("actionEditMarkLocation"));
        chooseDrawing(QString::fromLatin1(next));
        EXPECT_EQ(button("actionEditMarkLocation")->text(), QStringLiteral("Mark location")) << next;
        EXPECT_FALSE(m_dialog->values().siteSurveyLocation) << next;
    }
    EXPECT_FALSE(button("actionEditMarkLocation")->isEnabled());

    chooseDrawing(QStringLiteral("Ground floor"));
    QTest::mouseClick(button("actionEditMarkLocation"), Qt::LeftButton);
    picker = qobject_cast<PlanLocationPickerDialog*>(corvane::testing::waitForDialog(&m_window, "planLocationPickerDialog"));
    ASSERT_TRUE(picker && picker->picture());
    QTest::mousePress(picker->picture(), Qt::LeftButton, {}, QPoint(picker->picture()->width() / 2, picker->picture()->height() / 4));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("planLocationUse")), Qt::LeftButton);
    // Waits for the value itself, since saving before the picker's answer arrives would store the
    // survey without a location.
    ASSERT_TRUE(waitFor([&] { return m_dialog->values().siteSurveyLocation.has_value(); }));
    const Json meta = savedMeta();
    EXPECT_EQ(meta.value("drawing_id", std::string()), "drawing-a");
    // The default of -1 lies outside 0..1, so a missing coordinate fails the check.
    EXPECT_NEAR(meta.value("location_x", -1.0), 0.5, 0.01);
    EXPECT_NEAR(meta.value("location_y", -1.0), 0.25, 0.01);
}

TEST_F(SurveyEvidenceEditorTest, aDisplayReferenceShowsItsDrawingWhileTheStoredIdStaysUntilAPick) {
    // Set before `open()`, which hands the drawings to the editor. The row then links to the
    // drawing by its display reference instead of by its id, "drawing-b".
    m_drawings[1].reference = QStringLiteral("DRG-002");
    const QString reference = m_drawings[1].displayReference();
    open(insertSurvey(Json{{"title", "Stair void"}, {"linked_commercial_reference", reference.toStdString()}}));
    EXPECT_EQ(drawingField()->currentText(), QStringLiteral("First floor"));
    // Showing the matching drawing must not rewrite the link: the values keep the stored text
    // until the user picks from the list.
    EXPECT_EQ(m_dialog->values().siteSurveyDrawingId, reference);
    EXPECT_TRUE(button("actionEditMarkLocation")->isEnabled());
}

TEST_F(SurveyEvidenceEditorTest, twoDrawingsOfOneNameAreToldApartInThePlanDrawingList) {
    // The first pair shares a title and is given no reference, so the list numbers them (1) and
    // (2). The second pair gets references below, and those tell them apart instead.
    m_drawings = {planDrawing("drawing-a", "drawing-A301.png", plainPlanDataUrl(400, 400)),
                  planDrawing("drawing-b", "drawing-A301.png", plainPlanDataUrl(800, 400)),
                  planDrawing("drawing-c", "drawing-A302.png", plainPlanDataUrl(400, 400)),
                  planDrawing("drawing-d", "drawing-A302.png", plainPlanDataUrl(400, 400))};
    m_drawings[2].reference = QStringLiteral("DRG-003");
    m_drawings[3].reference = QStringLiteral("DRG-004");
    open(insertSurvey(Json{{"title", "Stair void"}}));
    QStringList shown;
    // Starts at 1 to skip the "No drawing selected" entry.
    for (int index = 1; index < drawingField()->count(); ++index) {
        shown << drawingField()->itemText(index);
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("drawing-A301.png (1)"), QStringLiteral("drawing-A301.png (2)"),
                                  QStringLiteral("drawing-A302.png \u00B7 DRG-003"), QStringLiteral("drawing-A302.png \u00B7 DRG-004")}));
    // Picking by the numbered label must lead to the id of the second drawing, not to the first
    // one with that title.
    chooseDrawing(QStringLiteral("drawing-A301.png (2)"));
    EXPECT_EQ(m_dialog->values().siteSurveyDrawingId, QStringLiteral("drawing-b"));
}

TEST_F(SurveyEvidenceEditorTest, aSketchIsCreatedOnABlankCanvasKeptWhenTheMarkupIsClosedAndRemovedForGood) {
    open(insertSurvey(Json{{"title", "Boundary wall"}}));
    EXPECT_EQ(button("actionEditSketchEdit")->text(), QStringLiteral("Create sketch"));
    EXPECT_EQ(button("actionEditSketchUpload")->text(), QStringLiteral("Upload sketch"));
    EXPECT_FALSE(button("actionEditSketchRemove")->isVisibleTo(m_dialog));

    QTest::mouseClick(button("actionEditSketchEdit"), Qt::LeftButton);
    QDialog* markup = waitForMarkup();
    ASSERT_TRUE(markup);
    EXPECT_EQ(markup->findChild<QLabel*>(QStringLiteral("markupTitle"))->text(), QStringLiteral("Survey sketch"));
    EXPECT_NEAR(DesktopPhotoMarkupDialog::imageAspectRatio(blankSketchDataUrl()), 1000.0 / 1400.0, 0.001);
    // Saves without drawing anything, so the result should be the blank canvas itself.
    closeMarkup(markup, "markupSave");
    ASSERT_TRUE(waitFor([&] { return m_dialog->values().siteSurveySketch.has_value(); }));
    const QImage drawn = decodedDataUrl(*m_dialog->values().siteSurveySketch);
    // White at the centre shows a blank canvas came back. A sketch that could not be decoded would
    // be a null image, whose pixel colour is invalid and so not equal to white.
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::white));
    EXPECT_EQ(button("actionEditSketchEdit")->text(), QStringLiteral("Edit sketch"));
    EXPECT_EQ(button("actionEditSketchUpload")->text(), QStringLiteral("Upload replacement"));
    // The preview appears after the value is set, and its mark-up and remove buttons are needed
    // below.
    ASSERT_TRUE(waitFor([&] { return part("photoEvidenceThumb") != nullptr; }));

    // Closing the markup without saving keeps the sketch, from the edit button and the preview alike.
    const QString kept = *m_dialog->values().siteSurveySketch;
    for (const char* opener : {"actionEditSketchEdit", "photoEvidenceMarkUp"}) {
        QTest::mouseClick(button(opener), Qt::LeftButton);
        markup = waitForMarkup();
        ASSERT_TRUE(markup) << opener;
        closeMarkup(markup, "markupCancel");
        // Compares the complete data URL, so even re-encoding the same picture on cancel would
        // fail.
        EXPECT_EQ(m_dialog->values().siteSurveySketch, kept) << opener;
    }

    // Removes through the preview's own button. The editor must return to its "Create sketch"
    // state, and the saved row must hold no sketch either.
    QTest::mouseClick(button("photoEvidenceRemove"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_dialog->values().siteSurveySketch.has_value(); }));
    EXPECT_EQ(button("actionEditSketchEdit")->text(), QStringLiteral("Create sketch"));
    const Json meta = savedMeta();
    EXPECT_FALSE(meta.contains("sketch_image"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
