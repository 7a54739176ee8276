/*
 * Tests the table of consent texts, a semicolon-separated file with a key and one column for each
 * language. The country code chooses a column, InitializeFromText reads that column into the
 * controller, and GetText looks a key up. Bad lines are logged and skipped, and a key without a
 * text comes back as itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "services/LocalizationController.h"

namespace {

// Column 0 is the key, so Polish is 1, English 2, French 3 and German 4. The English policy has
// the tag twice, to show that replacing does not stop at the first.
constexpr const char* kConsentFile =
    "KEY;PL;EN;FR;DE\n"
    "TITLE;Zgoda;Consent;Consentement;Einwilligung\n"
    "POLICY;Polityka: $POLICY_URL;Policy: $POLICY_URL ($POLICY_URL);Politique : $POLICY_URL;Erklärung: $POLICY_URL\n";

struct CountryCase {
    const char* country;
    int column;
    const char* title;
};

class ConsentTextsCountryTest : public ::testing::TestWithParam<CountryCase> {};

TEST_P(ConsentTextsCountryTest, TheCountryChoosesTheColumn) {
    const CountryCase& test = GetParam();
    EXPECT_EQ(LocalizationController::GetLocIndex(test.country), test.column);
    LocalizationController texts;
    texts.InitializeFromText(kConsentFile, test.country);
    EXPECT_EQ(texts.GetText("TITLE"), test.title);
}

// Italy and an empty country have no column of their own and fall back to English, column 2.
INSTANTIATE_TEST_SUITE_P(Countries, ConsentTextsCountryTest,
                         ::testing::Values(CountryCase{"FR", 3, "Consentement"}, CountryCase{"PL", 1, "Zgoda"},
                                           CountryCase{"IT", 2, "Consent"}, CountryCase{"DE", 4, "Einwilligung"},
                                           CountryCase{"", 2, "Consent"}));

TEST(ConsentTextsTest, EveryPolicyTagIsReplacedByTheAddress) {
    LocalizationController texts;
    // Set before the file is read, so the address is there when the tags are replaced.
    texts.privacyPolicyUrl = "https://example.org/p";
    texts.InitializeFromText(kConsentFile, "GB");
    // Spaces around the key asked for are ignored.
    EXPECT_EQ(texts.GetText(" POLICY "), "Policy: https://example.org/p (https://example.org/p)");
    EXPECT_EQ(texts.GetText("MISSING"), "MISSING");
}

TEST(ConsentTextsTest, ShortLinesAndRepeatedKeysAreLoggedAndSkipped) {
    LocalizationController texts;
    engine::LogCapture log;
    texts.InitializeFromText(
        "KEY;PL;EN;FR;DE\n"
        "SHORT;Krótki;Short\n"
        "TWICE;Raz;Once;Une fois;Einmal\n"
        "TWICE;Dwa;Twice;Deux fois;Zweimal\n"
        "OK;Tak;Yes;Oui;Ja\n",
        "FR");
    EXPECT_TRUE(log.Contains("ADS - line 2 (SHORT) has no column 3; skipped"));
    EXPECT_TRUE(log.Contains("ADS - line 4 repeats the key TWICE; skipped"));
    EXPECT_EQ(texts.GetText("SHORT"), "SHORT");
    EXPECT_EQ(texts.GetText("TWICE"), "Une fois");
    EXPECT_EQ(texts.GetText("OK"), "Oui");
}

TEST(ConsentTextsTest, AnEmptyFileIsLoggedAndEveryTextIsItsKey) {
    LocalizationController texts;
    engine::LogCapture log;
    texts.InitializeFromText("", "PL");
    EXPECT_TRUE(log.Contains("ADS - Brak danych w pliku do wczytania!"));
    EXPECT_EQ(texts.GetText("TITLE"), "TITLE");
}

}  // namespace
