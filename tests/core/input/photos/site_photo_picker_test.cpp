/*
 * Runs the site photo flow with a scripted picker in place of the system dialog and checks the
 * JPEG data URLs and messages that come out. A test queues picked files on the picker, starts the
 * flow on a window and runs it to completion. It then decodes the URLs to check size, orientation
 * and compression, and reads the window's snack bars for what the user was told. Only one flow may
 * be open at a time, and the tests check that this state is cleared after success and after
 * failure.
 */
#include "core/input/photos/site_photo_picker.h"

#include "core/async/run_to_completion.h"

#include <QBuffer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// A picker that hands back scripted library picks, or fails when told to.
class ScriptedImagePicker final : public ImagePicker {
public:
    // Used from the front, one entry for each opening of the library. When none is left the result
    // is empty, as if the user had cancelled.
    std::deque<std::vector<PickedImage>> picks;
    bool fail = false;
    int calls = 0;

    bool supportsCamera() const override { return false; }
    // Goes through pickMultiImage, so it counts as a call and uses up a whole scripted pick even
    // though only the first image is returned.
    QCoro::Task<std::optional<PickedImage>> pickImage(ImageSource, std::optional<int>) override {
        auto images = co_await pickMultiImage();
        if (images.empty()) {
            co_return std::nullopt;
        }
        co_return images.front();
    }
    QCoro::Task<std::vector<PickedImage>> pickMultiImage() override {
        // Counted before the failure check, so an attempt that fails is counted too.
        ++calls;
        if (fail) {
            // Thrown inside a coroutine, so it reaches the caller when the task is awaited and not
            // at the call itself.
            throw std::runtime_error("access denied");
        }
        // Stays open across a turn of the event loop, as a real dialog does.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (picks.empty()) {
            co_return {};
        }
        auto next = picks.front();
        picks.pop_front();
        co_return next;
    }
};

QByteArray jpegOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x40, 0x80, 0xC0));
    // A mark in the top-left corner shows which way up the pixels are.
    for (int y = 0; y < height / 10; ++y) {
        for (int x = 0; x < width / 10; ++x) {
            image.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// Inserts an EXIF block whose orientation tag says the camera was turned (6: rotate 90° clockwise).
QByteArray withOrientation(QByteArray jpeg, quint16 orientation) {
    QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);                                   // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);                 // orientation, SHORT, 1
    // The two-byte value sits at the start of a four-byte field, high byte first to match the "MM"
    // byte order; the two zero bytes after it fill the field.
    tiff += char(orientation >> 8);
    tiff += char(orientation & 0xFF);
    tiff += QByteArray("\0\0", 2);
    tiff += QByteArray("\0\0\0\0", 4);                                 // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes but not the marker: a payload of 6 + 26 = 32
    // bytes gives 34.
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    // Offset 2 is just after the start-of-image marker, ahead of the other segments.
    jpeg.insert(2, segment);
    return jpeg;
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value. A length that is a
// multiple of 4 shows that the base64 is padded.
QByteArray jpegFromDataUrl(const QString& dataUrl) {
    const QString prefix = QStringLiteral("data:image/jpeg;base64,");
    EXPECT_TRUE(dataUrl.startsWith(prefix));
    const QString base64 = dataUrl.mid(prefix.size());
    EXPECT_EQ(base64.size() % 4, 0);
    return QByteArray::fromBase64(base64.toLatin1());
}

// The first luminance quantiser of an IJG-style table: 10 at quality 68 (8 at 75, 3 at 90).
int firstLuminanceQuantiser(const QByteArray& jpeg) {
    // The marker and the length take two bytes each and the table's precision and id take one, so
    // the first quantiser is at offset 5. At quality 68 the scale is 200 - 2 * 68 = 64 per cent,
    // and (16 * 64 + 50) / 100 gives 10 in whole numbers.
    const qsizetype table = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
    return table < 0 ? -1 : quint8(jpeg.at(table + 5));
}

// The files reach the flow through the installed picker, not as an argument, so the picker passed
// here must be the one SetUp installed.
QStringList pickFiles(QWidget& page, std::shared_ptr<ScriptedImagePicker> picker, std::vector<PickedImage> files) {
    picker->picks.push_back(std::move(files));
    return async::runToCompletion(pickSitePhotoDataUrls(&page));
}

// Gives one text for each bar, so comparing the whole list also checks how many messages were
// shown.
QStringList snackBarTexts(QWidget& window) {
    QStringList texts;
    for (auto* bar : window.findChildren<QFrame*>(QStringLiteral("snackBar"))) {
        texts << bar->findChild<QLabel*>(QStringLiteral("snackBarText"))->text();
    }
    return texts;
}

class SitePhotoPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flow is given only a page, so the scripted picker has to be installed before any
        // test starts one.
        ImagePicker::install(picker);
        window.resize(800, 600);
        window.show();
    }
    void TearDown() override { ImagePicker::install(nullptr); }

    std::shared_ptr<ScriptedImagePicker> picker = std::make_shared<ScriptedImagePicker>();
    QWidget window;
};

TEST_F(SitePhotoPickerTest, photosComeOutAsQuality68JpegsWithTheirLongerSideAtMost1024) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize expected;
    };
    // The longer side is brought down to 1024 and the other follows: 3000 * 1024 / 4000 = 768. The
    // turned photo is measured upright, as 3000 x 4000, so it comes out as 768 x 1024.
    const Case cases[] = {
        {"landscape", jpegOf(4000, 3000), {1024, 768}},
        {"portrait", jpegOf(3000, 4000), {768, 1024}},
        {"square", jpegOf(2000, 2000), {1024, 1024}},
        {"small enough", jpegOf(1024, 500), {1024, 500}},
        {"turned camera", withOrientation(jpegOf(4000, 3000), 6), {768, 1024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto urls = pickFiles(window, picker, {PickedImage{QStringLiteral("photo.jpg"), c.bytes}});
        ASSERT_EQ(urls.size(), 1);
        const QByteArray jpeg = jpegFromDataUrl(urls.front());
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(jpeg, "JPEG"));
        EXPECT_EQ(decoded.size(), c.expected);
        // Reads the quality from the encoded file itself, since the decoded picture would not
        // reveal it.
        EXPECT_EQ(firstLuminanceQuantiser(jpeg), 10);
    }
}

TEST_F(SitePhotoPickerTest, aTurnedPhotoIsMadeUprightInItsPixels) {
    // The 40 x 30 mark becomes 30 wide and 40 tall at the right edge of a 300 x 400 picture, so
    // the sample at x = 295 is inside it.
    const auto urls = pickFiles(window, picker, {PickedImage{{}, withOrientation(jpegOf(400, 300), 6)}});
    ASSERT_EQ(urls.size(), 1);
    QImage upright;
    ASSERT_TRUE(upright.loadFromData(jpegFromDataUrl(urls.front()), "JPEG"));
    ASSERT_EQ(upright.size(), QSize(300, 400));
    // Turned a quarter clockwise, the red corner moves to the top right.
    EXPECT_GT(qRed(upright.pixel(upright.width() - 5, 5)), 200);
    EXPECT_LT(qRed(upright.pixel(5, 5)), 100);
    EXPECT_TRUE(snackBarTexts(window).isEmpty());
}

TEST_F(SitePhotoPickerTest, anUnreadableFileIsLeftOutAndReportedOnce) {
    const auto urls = pickFiles(window, picker,
                                {PickedImage{{}, jpegOf(50, 40)}, PickedImage{{}, QByteArray("not a photo at all")},
                                 PickedImage{{}, QByteArray("still not a photo")}, PickedImage{{}, jpegOf(40, 50)}});
    // Both readable photos are kept though they surround the bad ones, and two bad files still
    // lead to a single message.
    EXPECT_EQ(urls.size(), 2);
    EXPECT_EQ(snackBarTexts(window),
              QStringList{QStringLiteral("Some photos could not be read. The other selected photos have been kept.")});
}

TEST_F(SitePhotoPickerTest, anEmptyFileIsSkippedWithoutAMessage) {
    // A file with no bytes is treated differently from one whose bytes can't be read: it is
    // dropped silently.
    const auto urls = pickFiles(window, picker, {PickedImage{{}, {}}, PickedImage{{}, jpegOf(50, 40)}});
    EXPECT_EQ(urls.size(), 1);
    EXPECT_TRUE(snackBarTexts(window).isEmpty());
}

TEST_F(SitePhotoPickerTest, aSecondFlowWhileOneIsOpenReturnsNothingAtOnce) {
    picker->picks.push_back({PickedImage{{}, jpegOf(50, 40)}});
    // The flow starts running at the call and suspends in the picker's 5 ms sleep, so it is
    // already open when the second one starts.
    auto first = pickSitePhotoDataUrls(&window);
    EXPECT_TRUE(isSitePhotoPickerOpen());
    const auto second = async::runToCompletion(pickSitePhotoDataUrls(&window));
    EXPECT_TRUE(second.isEmpty());
    // One call shows that the second flow returned without reaching the picker, and so could not
    // take the first flow's queued photo.
    EXPECT_EQ(picker->calls, 1);
    EXPECT_EQ(async::runToCompletion(std::move(first)).size(), 1);
    EXPECT_FALSE(isSitePhotoPickerOpen());
}

TEST_F(SitePhotoPickerTest, aPickerThatCannotOpenShowsTheAccessMessage) {
    picker->fail = true;
    EXPECT_TRUE(async::runToCompletion(pickSitePhotoDataUrls(&window)).isEmpty());
    EXPECT_EQ(snackBarTexts(window), QStringList{QStringLiteral("Could not open the camera or photo library. Check "
                                                                "photo and camera access for Corvane in your device settings.")});
    // The open state must be cleared on the failure path too, or each later flow would return
    // nothing.
    EXPECT_FALSE(isSitePhotoPickerOpen());
}

TEST(QtImagePickerTest, reportsNoCameraSource) { EXPECT_FALSE(QtImagePicker().supportsCamera()); }

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
