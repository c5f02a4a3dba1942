// The parts the signed-out pages are built from, where they save work: what they show must be
// what Qt's own widgets would show.
#include "core/theme/corvane_theme.h"
#include "features/auth/presentation/auth_form_parts.h"
#include "features/auth/presentation/wrapped_label.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::auth {
namespace {
namespace CORVANE_UNIT_ID {

const QString kLongText = QStringLiteral("Live project control for programme, commercial position and site evidence.");

TEST(AuthPageParts, aWrappedLabelAnswersQLabelsHeightsAfterItsTextFontOrSheetChanged) {
    // Side by side, changed alike: the wrapped label and a plain QLabel as the reference.
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* label = new WrappedLabel(kLongText, &host);
    auto* reference = new QLabel(kLongText, &host);
    reference->setWordWrap(true);
    layout->addWidget(label);
    layout->addWidget(reference);
    struct Change {
        const char* what;
        std::function<void(QLabel*)> apply;
    };
    const Change changes[] = {
        {"as built", [](QLabel*) {}},
        {"shorter text", [](QLabel* l) { l->setText(QStringLiteral("Open your Corvane project dashboard.")); }},
        {"longer text", [](QLabel* l) { l->setText(kLongText + QLatin1Char(' ') + kLongText); }},
        {"larger font",
         [](QLabel* l) {
             QFont font = l->font();
             font.setPixelSize(28);
             l->setFont(font);
         }},
        {"a sheet's padding and font", [](QLabel* l) { l->setStyleSheet(QStringLiteral("padding: 6px 10px; font-size: 17px;")); }},
        {"its parent's sheet", [&host](QLabel*) { host.setStyleSheet(QStringLiteral("QLabel { border: 3px solid red; }")); }},
        {"a margin", [](QLabel* l) { l->setMargin(7); }},
        {"an indent", [](QLabel* l) { l->setIndent(12); }},
        {"a minimum width", [](QLabel* l) { l->setMinimumWidth(300); }},
    };
    host.show();
    for (const Change& change : changes) {
        change.apply(label);
        change.apply(reference);
        QApplication::processEvents();
        for (const int width : {120, 257, 504, 560, 257, 120}) {
            EXPECT_EQ(label->heightForWidth(width), reference->heightForWidth(width)) << change.what << " at " << width;
        }
    }
}

// The field's leading icon drawn straight onto a pixmap, as a QIcon of it would show.
QImage referenceGlyph(const QString& glyph) {
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#64748B")));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    painter.end();
    return QIcon(pixmap).pixmap(QSize(40, 40)).toImage();
}

TEST(AuthPageParts, aFieldGlyphHasThePixelsOfOnePaintedOnAPixmapWhetherDrawnOnAWorkerOrNot) {
    // Drawn on a worker after the theme's faces: "@" and the asterisk; in place: the ring.
    CorvaneTheme::prepareFonts();
    prepareFieldGlyphs({QStringLiteral("@"), QStringLiteral("\u2731")});
    for (const QString& glyph : {QStringLiteral("@"), QStringLiteral("\u2731"), QStringLiteral("\u25C9")}) {
        QWidget form;
        QLineEdit* field = authField(QStringLiteral("hint"), QStringLiteral("field"), glyph, &form);
        ASSERT_EQ(field->actions().size(), 1);
        const QImage shown = field->actions().first()->icon().pixmap(QSize(40, 40)).toImage();
        EXPECT_EQ(shown, referenceGlyph(glyph)) << glyph.toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::auth
