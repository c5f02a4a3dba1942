#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::programme {

// A stored defaults record of the wrong shape (a text where a flag belongs, and so on).
class TitleDefaultsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The company's title-block and branding defaults, read by every document producer. One record
// per workspace; immutable once built.
struct ProgrammeTitleDefaults {
    QString companyName = QStringLiteral("Corvane");
    QString subtitle = QStringLiteral("Programme of Works");
    QString revisionReference = QStringLiteral("Draft 1");
    QString defaultPageNote = QStringLiteral("Current programme position");
    QString projectManagerTitle = QStringLiteral("Project Manager");
    QString siteManagerTitle = QStringLiteral("Site Manager");
    bool showProgrammeFocus = true;
    bool showTradeKey = true;
    QString pageSize = QStringLiteral("A3");
    QString orientation = QStringLiteral("Landscape");
    // 32-bit ARGB.
    quint32 accentColour = 0xFF6C63FF;
    // Standard Base64 of the image; "" means no logo, none means never set.
    std::optional<QString> companyLogoBase64;
    // Carried through unchanged.
    std::optional<QString> quantitySurveyorSignatureBase64;

    // Texts trimmed (blank or missing: the default); flags and the accent must be of their type
    // or null (else TitleDefaultsFormatError); the logo and signature as stored.
    static ProgrammeTitleDefaults fromJson(const Json& object);
    // All fourteen keys, in order; the product-logo flag always false.
    Json toJson() const;

    // The decoded logo; none when unset, blank or not valid Base64.
    std::optional<QByteArray> companyLogoBytes() const;
    bool hasCompanyLogo() const { return companyLogoBytes().has_value(); }

    // The seven branding fields replaced, every other field kept. The logo argument is the new
    // Base64 text ("" for no logo).
    ProgrammeTitleDefaults withBranding(QString companyName, QString subtitle, QString projectManagerTitle,
                                        QString siteManagerTitle, bool showProgrammeFocus, bool showTradeKey,
                                        std::optional<QString> companyLogoBase64) const;

    bool operator==(const ProgrammeTitleDefaults&) const = default;
};

} // namespace corvane::programme
