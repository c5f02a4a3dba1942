/*
 * Compares the decoder with Qt's strict one over well-formed and malformed texts, then checks the
 * function that works out a decoded size without decoding. The size function accepts fewer forms
 * than a lenient reader might: whole groups of four in the standard alphabet, padded at the end. A
 * large round trip covers texts far longer than the tables hold.
 */
#include "core/text/base64_text.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace corvane::text {
namespace {
namespace CORVANE_UNIT_ID {

// What Qt's decoder gives with errors refused, for comparison.
std::optional<QByteArray> qtDecoded(const QString& text) {
    // toLatin1 replaces characters it cannot hold, so a text outside Latin-1 is checked directly
    // and not through this helper.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::optional<QByteArray>(decoded.decoded) : std::nullopt;
}

TEST(Base64Text, readsEveryTextAsQtsDecoderDoes) {
    const char* texts[] = {
        "", "QQ==", "QUI=", "QUJD", "QUJDRA==", "SGVsbG8sIHdvcmxkIQ==", "+/+/", "QQ", "QUI", "Q===", "====", "QQ==QQ==",
        "QU JD", "QUJD\n", "QUJD*", "QU=D", "QR==", "QUJ=", "-_-_", "QUJDRA=",
    };
    for (const char* text : texts) {
        const QString written = QString::fromLatin1(text);
        EXPECT_EQ(decodeBase64(written), qtDecoded(written)) << text;
    }
    // A character outside Latin-1 is no Base64.
    EXPECT_EQ(decodeBase64(QStringLiteral("QUJ\u0100")), std::nullopt);
}

TEST(Base64Text, aTextInEncoderFormGivesItsSizeUndecodedAndAnyOtherNone) {
    const char* encoderForm[] = {"", "QQ==", "QUI=", "QUJD", "QUJDRA==", "SGVsbG8sIHdvcmxkIQ==", "+/+/", "QR==", "QUJ="};
    for (const char* text : encoderForm) {
        const QString written = QString::fromLatin1(text);
        ASSERT_TRUE(decodeBase64(written).has_value()) << text;
        // The size follows from length and padding: "QUJDRA==" has 8 characters, so 8 / 4 * 3 - 2
        // = 4 bytes.
        EXPECT_EQ(canonicalBase64Size(written), decodeBase64(written)->size()) << text;
    }
    const char* otherForms[] = {"QQ", "QUI", "Q===", "====", "QQ==QQ==", "QU JD", "QUJD\n", "QUJD*", "QU=D", "-_-_", "QUJDRA=", "QUJ*"};
    for (const char* text : otherForms) {
        EXPECT_EQ(canonicalBase64Size(QString::fromLatin1(text)), std::nullopt) << text;
    }
    EXPECT_EQ(canonicalBase64Size(QStringLiteral("QUJ\u0100")), std::nullopt);
}

TEST(Base64Text, givesBackTheBytesOfAPhotoSizedText) {
    // 3,145,730 bytes leave a remainder of 2 when divided by 3, so the text ends in a padded
    // group.
    QByteArray bytes(3 * 1024 * 1024 + 2, Qt::Uninitialized);
    // A fixed seed gives the same bytes in every run.
    QRandomGenerator random(7);
    for (char& byte : bytes) {
        byte = char(random.generate() & 0xFF);
    }
    const QString text = QString::fromLatin1(bytes.toBase64());
    // A plain comparison keeps a failure from printing megabytes of bytes.
    EXPECT_TRUE(decodeBase64(text) == std::optional<QByteArray>(bytes));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::text
