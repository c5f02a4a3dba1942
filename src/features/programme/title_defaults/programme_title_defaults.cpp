/*
 * Converts the defaults record to and from JSON, decodes its logo and makes rebranded copies.
 * Reading is lenient with texts, which fall back to the built-in value, and strict with flags, the
 * accent and the images, where a wrong type throws and no record is returned. The built-in values
 * come from the struct's own initialisers, so changing one there also changes what a missing text
 * reads as. The functions keep no state between calls.
 */
#include "features/programme/title_defaults/programme_title_defaults.h"

namespace corvane::programme {

namespace {

// The blank test comes after trimming, so "   " gives the fallback just as null does. A stored 12
// reads as "12" and true as "true".
QString textField(const Json& object, const char* key, const QString& fallback) {
    const Json& value = json::member(object, key);
    if (value.is_null()) {
        return fallback;
    }
    // Stored numbers and flags read as their text, as any other value converted to text would.
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()).trimmed()
                                           : QString::fromStdString(value.dump()).trimmed();
    return text.isEmpty() ? fallback : text;
}

// Null reads as true, which matches the initial value of both flags read through here. A flag that
// starts as false would need a fallback of its own.
bool flagField(const Json& object, const char* key) {
    const Json& value = json::member(object, key);
    if (value.is_null()) {
        return true;
    }
    if (!value.is_boolean()) {
        throw TitleDefaultsFormatError(std::string(key) + " is not a flag");
    }
    return value.get<bool>();
}

// Neither trimmed nor replaced when empty: "" (no logo) has to stay distinct from none (never
// set).
std::optional<QString> optionalText(const Json& object, const char* key) {
    const Json& value = json::member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw TitleDefaultsFormatError(std::string(key) + " is not a text");
    }
    return QString::fromStdString(value.get<std::string>());
}

// The way back for the optional texts: none becomes null and "" stays "", so the difference
// survives being stored.
Json optionalJson(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json(nullptr);
}

} // namespace

ProgrammeTitleDefaults ProgrammeTitleDefaults::fromJson(const Json& object) {
    const ProgrammeTitleDefaults builtIn;
    ProgrammeTitleDefaults result;
    result.companyName = textField(object, "companyName", builtIn.companyName);
    result.subtitle = textField(object, "subtitle", builtIn.subtitle);
    result.revisionReference = textField(object, "revisionReference", builtIn.revisionReference);
    result.defaultPageNote = textField(object, "defaultPageNote", builtIn.defaultPageNote);
    result.projectManagerTitle = textField(object, "projectManagerTitle", builtIn.projectManagerTitle);
    result.siteManagerTitle = textField(object, "siteManagerTitle", builtIn.siteManagerTitle);
    result.showProgrammeFocus = flagField(object, "showProgrammeFocus");
    result.showTradeKey = flagField(object, "showTradeKey");
    result.pageSize = textField(object, "pageSize", builtIn.pageSize);
    result.orientation = textField(object, "orientation", builtIn.orientation);
    const Json& accent = json::member(object, "accentColour");
    if (!accent.is_null()) {
        // A number with a fraction part, even 1.0, is not an integer to the JSON library and is
        // refused.
        if (!accent.is_number_integer()) {
            throw TitleDefaultsFormatError("accentColour is not an integer");
        }
        // Keeps the low 32 bits, so a colour stored as a signed number gives the same one:
        // -9673729 reads as 4285293567, which is 0xFF6C63FF.
        result.accentColour = quint32(accent.get<qint64>() & 0xFFFFFFFF);
    }
    result.companyLogoBase64 = optionalText(object, "companyLogoBase64");
    result.quantitySurveyorSignatureBase64 = optionalText(object, "quantitySurveyorSignatureBase64");
    return result;
}

Json ProgrammeTitleDefaults::toJson() const {
    // The JSON library builds an object from these braces because each element is a pair that
    // begins with a text. The accent is widened to 64 bits so that a colour with its top bit set
    // is written as a positive number. fromJson does not read the product-logo flag back.
    return Json{{"companyName", companyName.toStdString()},
                {"subtitle", subtitle.toStdString()},
                {"revisionReference", revisionReference.toStdString()},
                {"defaultPageNote", defaultPageNote.toStdString()},
                {"projectManagerTitle", projectManagerTitle.toStdString()},
                {"siteManagerTitle", siteManagerTitle.toStdString()},
                {"showCorvaneLogo", false},
                {"showProgrammeFocus", showProgrammeFocus},
                {"showTradeKey", showTradeKey},
                {"pageSize", pageSize.toStdString()},
                {"orientation", orientation.toStdString()},
                {"accentColour", qint64(accentColour)},
                {"companyLogoBase64", optionalJson(companyLogoBase64)},
                {"quantitySurveyorSignatureBase64", optionalJson(quantitySurveyorSignatureBase64)}};
}

// Decodes the text anew on each call, and hasCompanyLogo goes through here too, so keep the result
// when it is needed more than once.
std::optional<QByteArray> ProgrammeTitleDefaults::companyLogoBytes() const {
    if (!companyLogoBase64) {
        return std::nullopt;
    }
    const QByteArray text = companyLogoBase64->trimmed().toLatin1();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // By default Qt skips characters that are not Base64 and decodes the rest. Stopping at the
    // first error means damaged text gives no logo rather than wrong bytes; the trim above keeps
    // outer blanks or line ends from counting as such an error.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        return std::nullopt;
    }
    return decoded.decoded;
}

ProgrammeTitleDefaults ProgrammeTitleDefaults::withBranding(QString newCompanyName, QString newSubtitle,
                                                            QString newProjectManagerTitle, QString newSiteManagerTitle,
                                                            bool newShowProgrammeFocus, bool newShowTradeKey,
                                                            std::optional<QString> newCompanyLogoBase64) const {
    // Starting from a full copy is what carries over the fields not named here, such as the page
    // size and the signature, and a field added later is kept too. The new texts are taken as
    // given: a blank company name stays blank in the copy and turns into the default only when
    // read back through fromJson.
    ProgrammeTitleDefaults copy = *this;
    copy.companyName = std::move(newCompanyName);
    copy.subtitle = std::move(newSubtitle);
    copy.projectManagerTitle = std::move(newProjectManagerTitle);
    copy.siteManagerTitle = std::move(newSiteManagerTitle);
    copy.showProgrammeFocus = newShowProgrammeFocus;
    copy.showTradeKey = newShowTradeKey;
    copy.companyLogoBase64 = std::move(newCompanyLogoBase64);
    return copy;
}

} // namespace corvane::programme
