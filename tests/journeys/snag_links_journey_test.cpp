// A snag list shared with a client and with a trade, each link opened in a Corvane of its own: the
// client signs off one snag and asks for further action on the other; the trade reports one done
// with a photo; both answers come back to the contractor's register, named and timed. The snags
// carry site photos, as those made on site do.
#include "journeys/support/journey_test.h"
#include "journeys/support/second_corvane.h"

#include "core/config/app_config.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/domain/client_review_links.h"
#include "support/qstring_printer.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;

// Encodes a small plain image in memory, so the same helper serves as an upload's body for the
// site photos and as the content of the trade's photo file.
QByteArray jpeg(const QColor& colour) {
    QImage image(QSize(64, 48), QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so the array holds the encoded image once save()
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// The position of an id in `snags` is how the test names a snag: card() and record() take the same
// index, so 0 is S-01 both on a review page and in the database.
class SnagLinksJourney : public testing::JourneyTest {
protected:
    // The order matters: addSnag uploads as `owner` and files under `project`, so both must be set
    // first. A braced list is evaluated left to right, which puts S-01 at index 0 and S-02 at
    // index 1.
    void SetUp() override {
        JourneyTest::SetUp();
        owner = fixture.createUser(QStringLiteral("snag-journey"));
        project = fixture.createProject(fixture.createWorkspace(owner), QStringLiteral("Harbour View Apartments"));
        snags = {addSnag("S-01", "Touch up paint at stair core"), addSnag("S-02", "Fit missing door stop")};
    }

    // A snag of the "Block A" list with a site photo filed under the project, as the site app files it.
    QString addSnag(const char* reference, const char* title) const {
        const QString object = project + QStringLiteral("/snags/") + QString::fromLatin1(reference) + QStringLiteral(".jpg");
        const testing::HttpReply uploaded = owner.client().post(QStringLiteral("/storage/v1/object/project-media/") + object,
                                                                jpeg(Qt::darkCyan), {{"Content-Type", "image/jpeg"}});
        // The function returns a value, so a fatal ASSERT can't be used; a refused upload is
        // recorded and the row is still written.
        EXPECT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
        const Json row{{"project_id", project.toStdString()}, {"reference", reference}, {"title", title}, {"category", "Snag"},
                       {"source", "Block A"}, {"tags", Json::array({"snag-list"})}, {"status", "Open"},
                       {"photo_urls", Json::array({("storage://project-media/" + object).toStdString()})}};
        return QString::fromStdString(fixture.insert(QStringLiteral("project_action_items"), row)["id"].get<std::string>());
    }

    // The list's link of `kind` as the register issues it.
    QString issuedLink(const QString& kind) const {
        // The ids are added as std::string because the JSON type doesn't take a QString by itself.
        Json ids = Json::array();
        for (const QString& id : snags) {
            ids.push_back(id.toStdString());
        }
        const testing::HttpReply token = owner.client().rpc(
            QStringLiteral("ensure_project_action_review_token"),
            Json{{"p_project_id", project.toStdString()}, {"p_kind", kind.toStdString()}, {"p_record_ids", ids}, {"p_snag_list", "block-a"}});
        EXPECT_EQ(token.status, 200) << token.body.toStdString();
        // Any reply that isn't a JSON string becomes an empty token, since get() would throw on
        // another type and hide the status recorded above.
        const QString text = token.json().is_string() ? QString::fromStdString(token.json().get<std::string>()) : QString();
        // The trade's kind gets the trade link; any other kind gets the client link titled "Snag
        // List". Both carry the key "block-a", the same one the token was asked for.
        return kind == actions::kTradeReviewLinkKind
                   ? actions::tradeSnagListLink(appConfig().webOrigin, project, text, QStringLiteral("block-a"))
                   : actions::clientReviewLink(appConfig().webOrigin, project, text, QStringLiteral("Snag List"), QStringLiteral("block-a"));
    }

    // Both cards hold controls of the same name, so the path starts with the card: index 0 and
    // "clientReviewStatus" give "clientReviewCard-", the first snag's id, then
    // "/clientReviewStatus".
    QString card(int index, const char* inside) const {
        return QStringLiteral("clientReviewCard-") + snags.at(index) + QLatin1Char('/') + QString::fromLatin1(inside);
    }

    // Reads the row from the database on every call, so it can be polled until an answer arrives.
    Json record(int index) const {
        return fixture.sql(QStringLiteral("SELECT * FROM public.project_action_items WHERE id = $1"), {snags.at(index)}).at(0);
    }

    TestUser owner;
    QString project;
    QStringList snags;
};

TEST_F(SnagLinksJourney, theClientSignsOffAndTheTradeCompletesThroughTheirLinksAndTheRegisterHasBothAnswers) {
    {
        // The block ends the client's Corvane before the trade's is started. No sign-in is made in
        // it: the link alone must bring up the cards.
        testing::SecondCorvane client({issuedLink(QStringLiteral("snag-list"))});
        ASSERT_TRUE(client.waitFor(card(1, "clientReviewStatus"), 30000))
            << client.text(QStringLiteral("clientReviewError")).toStdString() << client.log().toStdString();
        EXPECT_EQ(client.text(QStringLiteral("clientReviewTitle")), QStringLiteral("Snag List Client Sign-off"));
        ASSERT_TRUE(client.choose(card(0, "clientReviewStatus"), QStringLiteral("Signed off")));
        ASSERT_TRUE(client.choose(card(1, "clientReviewStatus"), QStringLiteral("Further action required")));
        ASSERT_TRUE(client.type(card(1, "clientReviewComment"), QStringLiteral("Door stop is the wrong finish")));
        ASSERT_TRUE(client.type(QStringLiteral("clientReviewResponder"), QStringLiteral("Harbour Homes Ltd")));
        ASSERT_TRUE(client.type(QStringLiteral("clientReviewSignatory"), QStringLiteral("Alex Client")));
        ASSERT_TRUE(client.click(QStringLiteral("clientReviewSubmit")));
        // Submitting brings up a question about the PDF, and the answers aren't sent until it is
        // answered.
        ASSERT_TRUE(client.waitFor(QStringLiteral("Submit without PDF")));
        ASSERT_TRUE(client.click(QStringLiteral("Submit without PDF")));
        // Waited for inside the block, so the client's Corvane isn't closed while its answer is
        // still on the way.
        ASSERT_TRUE(testing::waitFor([&] { return json::textOr(record(0)["client_responder"]) == QStringLiteral("Harbour Homes Ltd"); }, 30000))
            << client.shownTexts().join(" | ").toStdString();
    }
    EXPECT_EQ(json::textOr(record(0)["client_status"]), QStringLiteral("Signed off")) << record(0).dump();
    EXPECT_EQ(json::textOr(record(1)["client_status"]), QStringLiteral("Further action required")) << record(1).dump();

    // Declared outside the trade's block, so the photo's folder outlasts the Corvane that reads
    // from it.
    QTemporaryDir photos;
    const QString photo = QDir(photos.path()).filePath(QStringLiteral("done.jpg"));
    {
        // The file's own block closes it, and so flushes it, before another process opens it.
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg(Qt::darkGreen));
    }
    {
        testing::SecondCorvane trade({issuedLink(actions::kTradeReviewLinkKind)});
        ASSERT_TRUE(trade.waitFor(card(0, "tradeCompletionAddPhotos"), 30000))
            << trade.text(QStringLiteral("clientReviewError")).toStdString() << trade.log().toStdString();
        // As the button opens a file dialog, the answer has to be in place before the click.
        ASSERT_TRUE(trade.answerFileDialogsWith(photo));
        ASSERT_TRUE(trade.click(card(0, "tradeCompletionAddPhotos")));
        ASSERT_TRUE(trade.waitFor(card(0, "tradeCompletionThumbnail-1")));
        ASSERT_TRUE(trade.type(QStringLiteral("clientReviewResponder"), QStringLiteral("Brightcoat Decorators")));
        ASSERT_TRUE(trade.type(QStringLiteral("clientReviewSignatory"), QStringLiteral("Jo Painter")));
        ASSERT_TRUE(trade.click(QStringLiteral("clientReviewSubmit")));
        // The PDF question is optional here: it is answered if it comes within the shorter wait,
        // and the test goes on if it doesn't.
        if (trade.waitFor(QStringLiteral("Submit without PDF"), 3000)) {
            trade.click(QStringLiteral("Submit without PDF"));
        }
        // Searches the whole row as text, so the signatory is found whichever field holds the
        // trade's answer.
        ASSERT_TRUE(testing::waitFor([&] { return record(0).dump().find("Jo Painter") != std::string::npos; }, 30000))
            << trade.shownTexts().join(" | ").toStdString() << trade.log().toStdString();
    }

    // The contractor's register: the client's answers with who and when, the trade's completion.
    const Json signedOff = record(0);
    const Json further = record(1);
    // Checked a second time, after the trade has answered on the same snag, to show that the
    // trade's completion left the client's sign-off as it was.
    EXPECT_EQ(json::textOr(signedOff["client_status"]), QStringLiteral("Signed off")) << signedOff.dump();
    EXPECT_EQ(json::textOr(further["client_comment"]), QStringLiteral("Door stop is the wrong finish")) << further.dump();
    EXPECT_EQ(json::textOr(further["client_signature"]), QStringLiteral("Alex Client"));
    // The time is set while the test runs and can't be known beforehand, so it is checked for
    // being there and not for its value.
    EXPECT_FALSE(json::textOr(further["client_responded_at"]).isEmpty());
    const std::string trading = signedOff.dump();
    // This name was typed in the trade's link and nowhere else, so finding it ties the completion
    // to that answer.
    EXPECT_NE(trading.find("Brightcoat Decorators"), std::string::npos) << trading;
    EXPECT_NE(trading.find("storage://project-media/"), std::string::npos) << "the completion photo is filed with the snag";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
