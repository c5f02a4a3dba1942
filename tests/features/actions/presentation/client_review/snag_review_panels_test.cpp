// The snag review panels offscreen, as a reviewer sees and presses them: the trade filter, the
// completion photo panel, the evidence grid and the full plan at the widths they switch at.
#include "features/actions/presentation/client_review/snag_review_evidence_panels.h"
#include "features/actions/presentation/client_review/snag_review_plan_panels.h"
#include "features/actions/presentation/client_review/trade_review_panels.h"

#include "core/json/json.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Encodes a solid image of the given size as PNG in memory and returns it as a data URL, so the
// panels get an entry that really decodes. The size matters to callers that check placement: 400
// by 200 gives a picture twice as wide as it is high.
QString panelPngUrl(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The fixed keys are written after the caller's fields, so they win over any passed in. The id
// follows from the reference ("SG-004" becomes "id-SG-004"), which keeps snags distinct in maps
// keyed by id.
ProjectActionItem panelSnag(const char* reference, Json fields = Json::object()) {
    fields["id"] = std::string("id-") + reference;
    fields["project_id"] = "p1";
    fields["reference"] = reference;
    fields["category"] = "Snag";
    return ProjectActionItem::fromJson(fields);
}

TEST(TradeSnagFilterPanel, offersAllTradesFirstAndReportsTheChosenTrade) {
    QStringList chosen;
    // Feeds the filter a blank option and a selected trade that is not on the list. The blank is
    // dropped and the selection falls back to the first entry.
    TradeSnagFilter filter({"__all_trades__", "Electrical", " ", "Joinery"}, QStringLiteral("Roofing"),
                           [&](const QString& value) { chosen << value; });
    filter.resize(720, 120);
    filter.show();
    QStringList offered;
    for (int index = 0; index < filter.dropDown()->count(); ++index) {
        offered << filter.dropDown()->itemText(index);
    }
    EXPECT_EQ(offered, (QStringList{"All trades", "Electrical", "Joinery"}));
    EXPECT_EQ(filter.dropDown()->currentText(), QStringLiteral("All trades")) << "a trade no longer offered";
    EXPECT_TRUE(filter.isRow());
    EXPECT_EQ(filter.dropDown()->width(), 300);
    filter.dropDown()->setFocus();
    // Down moves from the first entry to Electrical and Up moves back. The callback receives the
    // stored value "__all_trades__" and not the visible "All trades". Exactly two reports also
    // show that falling back from the unknown trade at construction reported nothing.
    QTest::keyClick(filter.dropDown(), Qt::Key_Down);
    QTest::keyClick(filter.dropDown(), Qt::Key_Up);
    EXPECT_EQ(chosen, (QStringList{"Electrical", "__all_trades__"}));
    filter.resize(719, 160);
    EXPECT_FALSE(filter.isRow());
}

TEST(TradeCompletionUploadPanelTest, showsOnlyPicturesAndRemovesTheEntryBehindEachCloseButton) {
    const QString photo = panelPngUrl(60, 40);
    int adds = 0;
    QList<qsizetype> removed;
    // Entry 0 is a stored path with no picture data, entry 1 a picture, and entry 2 the same
    // picture with a trailing space, which still counts. Buttons are named by position in this
    // full list, so the first visible thumbnail belongs to index 1, not 0.
    TradeCompletionUploadPanel panel({"project-media/snags/reference.jpg", photo, photo + QStringLiteral(" ")}, [&] { ++adds; },
                                     [&](qsizetype index) { removed << index; });
    panel.resize(600, 260);
    panel.show();
    EXPECT_EQ(panel.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^tradeCompletionRemove-"))).size(), 2);
    // The callback here only records the index and leaves the entries alone, so the button for
    // entry 2 is still there for the next click.
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("tradeCompletionRemove-1")), Qt::LeftButton);
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("tradeCompletionRemove-2")), Qt::LeftButton);
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("tradeCompletionAddPhotos")), Qt::LeftButton);
    EXPECT_EQ(removed, (QList<qsizetype>{1, 2}));
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(panel.findChild<QWidget*>(QStringLiteral("tradeCompletionThumbnail-1"))->size(), QSize(112, 86));
}

TEST(SnagEvidenceGridPanel, standsInARowFrom980AndShowsACompletionTileOnlyForAPicture) {
    const ProjectActionItem snag = panelSnag("SG-001", {{"owner_type", "Electrical"}});
    const struct {
        int width;
        bool row;
    } widths[] = {{980, true}, {979, false}, {1200, true}};
    for (const auto& c : widths) {
        // The completion entry is a bare path, so it earns no tile at any width. The original tile
        // appears even though the snag carries no photo.
        ClientSnagReviewEvidenceGrid grid(snag, std::nullopt, {}, {"project-media/done.jpg"}, true);
        grid.resize(c.width, 600);
        grid.show();
        EXPECT_EQ(grid.isRow(), c.row) << c.width;
        QStringList tiles;
        for (QLabel* label : grid.findChildren<QLabel*>(QStringLiteral("clientSnagEvidenceTileLabel"))) {
            tiles << label->text();
        }
        EXPECT_EQ(tiles, (QStringList{"Original snag photo"})) << "references are never shown";
        EXPECT_EQ(grid.findChild<QLabel*>(QStringLiteral("clientSnagDetailOwner"))->text(), QStringLiteral("Electrical"));
    }
    // One original picture and two completion entries, of which only the second decodes, make two
    // tiles.
    ClientSnagStackedEvidencePanel withPhoto({panelPngUrl(30, 30)}, {"project-media/done.jpg", panelPngUrl(40, 30)});
    EXPECT_EQ(withPhoto.findChildren<QLabel*>(QStringLiteral("clientSnagEvidenceTileLabel")).size(), 2);
}

TEST(SnagFullPlanPanel, fitsTheDrawingAndPlacesMarkersWhereTheSnagsSit) {
    ProjectActionItem drawing = panelSnag("DRG-01");
    drawing.title = QStringLiteral("Ground floor");
    // The first entry is a PDF path, so the drawing's picture has to come from the second. The
    // canvas below dereferences the lookup result directly, which needs at least one decodable
    // entry here.
    drawing.photoUrls = {QStringLiteral("project-media/plan.pdf"), panelPngUrl(400, 200)};
    const ProjectActionItem placed = panelSnag("SG-004", {{"client_journal", Json::array({Json{{"type", "snag-meta"}, {"location_x", 0.5}, {"location_y", 0.5}}})}});
    const ProjectActionItem unplaced = panelSnag("SG-002");
    // Numbers are looked up by snag id. They run against the order in which the full plan below
    // receives the snags, so the key must sort to pass.
    const ActionPdfReportNumberMap numbers{{placed.id, 2}, {unplaced.id, 1}};

    ClientSnagFullPlanCanvas canvas(*clientSnagDrawingPicture(drawing), {unplaced, placed}, numbers, drawing.title, 260);
    canvas.resize(600, 300);
    canvas.show();
    // The last constructor argument sets the height of the drawing area, so it stays 260 inside a
    // widget 300 high.
    ASSERT_EQ(canvas.drawingArea()->size(), QSize(600, 260));
    const QList<ClientSnagPlanMarker*> markers = canvas.drawingArea()->findChildren<ClientSnagPlanMarker*>();
    ASSERT_EQ(markers.size(), 1) << "a snag without a location has no marker";
    EXPECT_EQ(markers[0]->number(), 2);
    // The 2:1 picture in 600 by 260 is limited by height: 520 wide with 40 free on each side. Its
    // centre is (300, 130), and the marker's corner lies 12 pixels up and left of that, at (288,
    // 118).
    EXPECT_EQ(markers[0]->pos(), QPoint(288, 118));

    const struct {
        int width;
        bool row;
        int height;
    } widths[] = {{900, true, 340}, {899, false, 260}};
    for (const auto& c : widths) {
        // A new plan for each width means each layout is reached from construction, not by
        // switching an existing one.
        ClientSnagFullPlan plan(drawing, {placed, unplaced}, numbers);
        plan.resize(c.width, 500);
        plan.show();
        EXPECT_EQ(plan.isRow(), c.row) << c.width;
        EXPECT_EQ(plan.findChild<ClientSnagFullPlanCanvas*>()->drawingArea()->height(), c.height) << c.width;
        QStringList key;
        for (QLabel* label : plan.findChildren<QLabel*>(QStringLiteral("clientSnagPlanKeyNumber"))) {
            key << label->text();
        }
        EXPECT_EQ(key, (QStringList{"<b>Item 1</b>", "<b>Item 2</b>"})) << "every snag in the key, by snag number";
    }
    ProjectActionItem wordy = panelSnag("SG-009", {{"owner_name", "Joinery"}});
    // The title is long enough to need more than two lines at a width of 260. The label text
    // itself holds the line break and the ellipsis, so one newline means exactly two lines.
    wordy.title = QStringLiteral("Adjust the door closer on the stair core door so it shuts fully without slamming and latches every time it is released");
    ClientSnagPlanKey key({wordy}, numbers);
    key.resize(260, 200);
    key.show();
    const QString shown = key.findChild<QLabel*>(QStringLiteral("clientSnagPlanKeyTitle"))->text();
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 1) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();

    ProjectActionItem broken = drawing;
    // The entry has the form of a PNG data URL but yields no picture. The plan then collapses to a
    // maximum size of zero, even though a snag with a location is passed.
    broken.photoUrls = {QStringLiteral("data:image/png;base64,bm90IGEgcGljdHVyZQ==")};
    ClientSnagFullPlan empty(broken, {placed}, numbers);
    EXPECT_EQ(empty.maximumSize(), QSize(0, 0));
}

} // namespace CORVANE_UNIT_ID
} // namespace
