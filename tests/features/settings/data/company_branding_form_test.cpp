// What the settings page shows of the stored defaults and what it saves back.
#include "features/settings/data/company_branding_form.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::settings;

// Each stored name goes through cleanLegacyCompanyName. The padded product name must also come
// back empty, so the spaces have to go before the name is compared, and a name of the user's own
// loses its outer spaces.
TEST(CompanyBrandingForm, theProductAndFormerSampleNamesShowEmptyAndOtherNamesTrimmed) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"Corvane", ""}, {"  Corvane ", ""}, {"Northgate Build Ltd", ""}, {" Harbour Build Ltd ", "Harbour Build Ltd"}, {"", ""}};
    for (const auto& example : cases) {
        EXPECT_EQ(cleanLegacyCompanyName(QString::fromLatin1(example.stored)), QString::fromLatin1(example.shown)) << example.stored;
    }
}

TEST(CompanyBrandingForm, blankFieldsSaveTheBuiltInTextsNoLogoSavesEmptyAndOtherFieldsAreKept) {
    programme::ProgrammeTitleDefaults stored;
    stored.revisionReference = QStringLiteral("Rev B");
    stored.companyLogoBase64 = QStringLiteral("iVBORw==");
    CompanyBrandingForm form = CompanyBrandingForm::fromDefaults(stored);
    EXPECT_EQ(form.companyName, QString());
    EXPECT_EQ(form.logo, QByteArray::fromBase64("iVBORw=="));

    // Three spaces count as blank, so applyTo writes "Programme of Works" and not the spaces.
    form.programmeTitle = QStringLiteral("   ");
    form.firstContactTitle = QStringLiteral(" Contracts Manager ");
    // The stored defaults still hold a logo here, so the empty string expected below proves that a
    // reset logo clears the stored one instead of falling back to it.
    form.logo.reset();
    form.showTradeKey = false;
    // applyTo starts from the stored defaults, which is how "Rev B", a value this test never sets
    // on the form, survives the save.
    const programme::ProgrammeTitleDefaults saved = form.applyTo(stored);
    EXPECT_EQ(saved.companyName, QStringLiteral("Corvane"));
    EXPECT_EQ(saved.subtitle, QStringLiteral("Programme of Works"));
    EXPECT_EQ(saved.projectManagerTitle, QStringLiteral("Contracts Manager"));
    EXPECT_EQ(saved.siteManagerTitle, QStringLiteral("Site Manager"));
    EXPECT_EQ(saved.companyLogoBase64, QString());
    EXPECT_FALSE(saved.hasCompanyLogo());
    EXPECT_FALSE(saved.showTradeKey);
    EXPECT_EQ(saved.revisionReference, QStringLiteral("Rev B"));
}
