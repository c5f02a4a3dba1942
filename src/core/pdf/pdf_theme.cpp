#include "core/pdf/pdf_theme.h"

#include <QFile>
#include <QFontDatabase>

#include <exception>
#include <optional>
#include <stdexcept>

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

QString registerFont(const QByteArray& data, const QString& path) {
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        throw std::runtime_error("Font asset is not a TrueType font: " + path.toStdString());
    }
    return families.first();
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
    return theme;
}

} // namespace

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
