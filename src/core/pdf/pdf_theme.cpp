/*
 * Loads the bundled regular and bold fonts once, registers them with Qt and adds the fallback
 * families found on the system. The result, or the failure, is kept for the rest of the run.
 * QFontDatabase needs the GUI application object, so that must exist before the first call.
 */
#include "core/pdf/pdf_theme.h"

#include <QFile>
#include <QFontDatabase>

#include <exception>
#include <optional>
#include <stdexcept>

// Stays outside the namespaces because Q_INIT_RESOURCE declares a function that must resolve at
// global scope.
static void initialisePdfFontResources() {
    Q_INIT_RESOURCE(pdf_fonts);
}

namespace corvane {
namespace {

QByteArray readFontAsset(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Unable to load font asset " + path.toStdString());
    }
    return file.readAll();
}

// Qt returns a negative id for data it cannot load. The family name comes from the font data
// itself, and an empty list is treated as the same failure.
QString registerFont(const QByteArray& data, const QString& path) {
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        throw std::runtime_error("Font asset is not a TrueType font: " + path.toStdString());
    }
    return families.first();
}

// Noto faces first (scripts/packages.txt installs them), then others often present. Colour emoji
// faces are left out: their bitmaps do not embed as outlines, so a monochrome face draws emoji.
QStringList installedFallbackFamilies() {
    static const QStringList preferred = {
        QStringLiteral("Noto Sans"),         QStringLiteral("Noto Sans Arabic"),  QStringLiteral("Noto Sans Hebrew"),
        QStringLiteral("Noto Sans CJK SC"),  QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Sans Thai"),
        QStringLiteral("Noto Sans Armenian"), QStringLiteral("Noto Sans Georgian"), QStringLiteral("Noto Sans Symbols2"),
        QStringLiteral("Noto Sans Symbols"), QStringLiteral("Symbola"),          QStringLiteral("DejaVu Sans")};
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    // Walking the preferred list, not the installed one, keeps the order of preference.
    for (const QString& family : preferred) {
        if (installed.contains(family)) {
            families.append(family);
        }
    }
    return families;
}

pdf::PdfTheme loadTheme() {
    initialisePdfFontResources();
    const QString regularPath = QStringLiteral(":/corvane/fonts/Roboto-Regular.ttf");
    const QString boldPath = QStringLiteral(":/corvane/fonts/Roboto-Bold.ttf");
    pdf::PdfTheme theme;
    theme.regularFont = readFontAsset(regularPath);
    theme.boldFont = readFontAsset(boldPath);
    theme.regularFamily = registerFont(theme.regularFont, regularPath);
    theme.boldFamily = registerFont(theme.boldFont, boldPath);
    theme.fallbackFamilies = installedFallbackFamilies();
    return theme;
}

} // namespace

// A failed load is not tried again: later calls rethrow the stored exception. The theme is
// dereferenced only after that check, when it is known to hold a value.
const pdf::PdfTheme& corvanePdfTheme() {
    static std::optional<pdf::PdfTheme> theme;
    static std::exception_ptr failure;
    static bool attempted = false;
    if (!attempted) {
        attempted = true;
        try {
            theme = loadTheme();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return *theme;
}

} // namespace corvane
