/*
 * Unit tests for the parsing side of internet time, fed fixed bytes with no network. They cover
 * how text is cleaned, how a daytime line is read, how an HTTP Date field is read, and which of
 * the two a reply is read from depending on its URL scheme. Each test walks a table of inputs
 * through one function (NettoieTexte, LitReponseHeure, LitDateHttp or InstantDeReponse) and
 * compares the result with an expected UTC instant or an empty optional.
 */
#include "clock/requete_heure.h"
#include "clock/temps_internet.h"

#include <gtest/gtest.h>

namespace {

// Builds every expected instant in UTC, so the comparisons line up with the UTC instants the
// parsers are checked to return.
QDateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

// Control characters become spaces first and only then are the edges trimmed, so a control inside
// the text leaves a space: tab and NUL in "a\tb\0c" give "a b c".
TEST(NettoieTexte, ControlesDevenusBlancsPuisBordsOtes) {
    const std::vector<std::pair<QString, QString>> cas = {
        {"\n51589 00-02-15\r\n", "51589 00-02-15"},
        {QString("a\tb") + QChar(0) + "c", "a b c"},
        {"\x1f\x01 x \x7f", QString("x ") + QChar(0x7f)}, // 127 is not a control here
        {"   ", ""},
        {"", ""},
        {QString(QChar(0xa0)) + "x", QString(QChar(0xa0)) + "x"}, // only spaces are trimmed
    };
    // Structured bindings walk (input, expected) pairs; the input is printed on failure because
    // some cases hold invisible characters.
    for (const auto& [entree, attendu] : cas)
        EXPECT_EQ(NettoieTexte(entree), attendu) << entree.toStdString();
}

// Two-digit years are read as 20YY here: 00 gives 2000, 24 gives 2024, 99 gives 2099. Leading and
// trailing blanks, CR and LF are accepted, and the five-digit first field is not compared with the
// date, since 99999 still yields 2099-01-01.
TEST(LitReponseHeure, LigneDaytimeDonneLInstantUtc) {
    const std::vector<std::pair<QByteArray, QDateTime>> cas = {
        {"\n51589 00-02-15 14:05:09 00 0 0  50.0 UTC(NIST) * \n", Utc(2000, 2, 15, 14, 5, 9)},
        {"51589 00-02-15 14:05:09", Utc(2000, 2, 15, 14, 5, 9)},
        {"\r\n61021 25-12-31 23:59:59 00 0 0 0.0 UTC(NIST) *\r\n", Utc(2025, 12, 31, 23, 59, 59)},
        {"60369 24-02-29 00:00:00", Utc(2024, 2, 29, 0, 0, 0)},
        {"\t\t99999 99-01-01 12:00:00", Utc(2099, 1, 1, 12, 0, 0)},
    };
    for (const auto& [reponse, attendu] : cas) {
        const auto t = LitReponseHeure(reponse);
        ASSERT_TRUE(t.has_value()) << reponse.toStdString();
        EXPECT_EQ(*t, attendu) << reponse.toStdString();
        // Equal instants compare equal across time specs, so the UTC spec is checked on its own.
        EXPECT_EQ(t->timeSpec(), Qt::UTC);
    }
}

// Any malformed field rejects the whole line: wrong digit count, impossible calendar dates,
// out-of-range times, wrong separators, signs or letters in number fields, and non-text bytes.
TEST(LitReponseHeure, CeQuiNeSeLitPasNEstPasUneReponse) {
    const QByteArray cas[] = {
        "",
        "\n\n",
        "51589 00-02-15 14:05",                              // cut short
        "<html><body>503 Service Unavailable</body></html>", // an error page
        "5158 00-02-15 14:05:09 00 0 0",                     // four-digit day number
        "51589 00-02-30 14:05:09",                           // 30 February
        "51589 00-13-01 14:05:09",                           // month 13
        "51589 00-00-10 14:05:09",                           // month 0
        "51589 00-02-15 24:00:00",                           // hour 24
        "51589 00-02-15 14:60:09",                           // minute 60
        "51589 00-02-15 14:05:60",                           // leap second
        "51589 00/02/15 14:05:09",                           // other separators
        "51589 00-02-15 14.05.09",
        "51589 0a-02-15 14:05:09", // not digits
        "51589 00-02-15 +4:05:09",
        "51589 -0-02-15 14:05:09",
        "\xff\xfe\x00\x01garbage garbage garbage garbage",
    };
    for (const QByteArray& r : cas)
        EXPECT_FALSE(LitReponseHeure(r).has_value()) << r.toStdString();
}

// Only the fixed "Day, DD Mon YYYY HH:MM:SS GMT" form is accepted. Second 60 rolls over into the
// next minute, so 2016-12-31 23:59:60 becomes 2017-01-01 00:00:00. The weekday must match the
// date, and names, widths, spacing and the GMT suffix are matched exactly.
TEST(LitDateHttp, SeulLeFormatFixeSeLit) {
    const std::vector<std::pair<QByteArray, QDateTime>> bons = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
        {"Tue, 15 Dec 2026 20:35:58 GMT", Utc(2026, 12, 15, 20, 35, 58)},
        {"Thu, 29 Feb 2024 00:00:00 GMT", Utc(2024, 2, 29, 0, 0, 0)},
        {"Sat, 31 Dec 2016 23:59:60 GMT", Utc(2017, 1, 1, 0, 0, 0)}, // a leap second
    };
    for (const auto& [valeur, attendu] : bons) {
        const auto t = LitDateHttp(valeur);
        ASSERT_TRUE(t.has_value()) << valeur.toStdString();
        EXPECT_EQ(*t, attendu) << valeur.toStdString();
    }
    // Each of these differs from a valid date in one respect, so each rejection tests one rule.
    const QByteArray mauvais[] = {
        "",
        "Sunday, 06-Nov-94 08:49:37 GMT", // the obsolete forms
        "Sun Nov  6 08:49:37 1994",
        "Mon, 06 Nov 1994 08:49:37 GMT", // not a Monday
        "sun, 06 Nov 1994 08:49:37 GMT", // names are case-sensitive
        "Sun, 06 nov 1994 08:49:37 GMT",
        "Sun, 06 Nov 1994 08:49:37 UTC",
        "Sun, 06 Nov 1994 08:49:37 +0000",
        "Sun, 6 Nov 1994 08:49:37 GMT",
        "Sun,  06 Nov 1994 08:49:37 GMT",
        "Sun, 06 Nov 1994 08:49:37 GMT ",
        "Sun, 06 Nov 94 08:49:37 GMT",
        "Thu, 30 Feb 2023 08:49:37 GMT",
        "Sun, 06 Nov 1994 24:00:00 GMT",
        "Sun, 06 Nov 1994 08:61:37 GMT",
        "Sun, 06 Nov 1994 08:49:61 GMT",
        "Sun, 06 Xyz 1994 08:49:37 GMT",
        "Sun, 06 Nov 1994 08-49-37 GMT",
        "Sun, 0x Nov 1994 08:49:37 GMT",
        "Sun, 06 Nov 19a4 08:49:37 GMT",
        "\xff\xfe, 06 Nov 1994 08:49:37 GMT",
    };
    for (const QByteArray& v : mauvais)
        EXPECT_FALSE(LitDateHttp(v).has_value()) << v.toStdString();
}

// An https service is read from its one Date field, half a second (the field is cut to the
// second) and half the round trip added; any other from the daytime line of its body,
// whatever its headers say.
TEST(InstantDeReponse, SelonLeService) {
    // One instant written twice, as an HTTP Date and as a daytime line, so either path can be
    // compared with the same expected value.
    const QByteArray date = "Tue, 15 Feb 2000 14:05:09 GMT";
    const QByteArray ligne = "\n51589 00-02-15 14:05:09 00 0 0  50.0 UTC(NIST) * \n";
    const QDateTime instant = Utc(2000, 2, 15, 14, 5, 9);
    struct Cas {
        const char* nom;
        QString url;
        QByteArray corps;
        QList<QByteArray> dates;
        qint64 allerRetourMs;
        // Empty when the reply must not set the clock.
        std::optional<QDateTime> attendu;
    } cas[] = {
        {"https", "https://heure.example/", {}, {date}, -1, instant.addMSecs(500)},
        {"schéma en capitales", "HTTPS://heure.example/", {}, {date}, 0, instant.addMSecs(500)},
        {"demi aller-retour", "https://heure.example/", {}, {date}, 801, instant.addMSecs(900)},
        {"sans Date", "https://heure.example/", ligne, {}, 10, std::nullopt},
        {"deux Date", "https://heure.example/", {}, {date, date}, 10, std::nullopt},
        {"Date illisible", "https://heure.example/", {}, {"hier"}, 10, std::nullopt},
        {"daytime", "http://heure.example:13/", ligne, {}, 10, instant},
        {"http ignore Date", "http://heure.example/", {}, {date}, 10, std::nullopt},
    };
    // A ReponseHeure is filled by hand here, with no request behind it.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ReponseHeure r;
        r.corps = c.corps;
        r.dates = c.dates;
        r.allerRetourMs = c.allerRetourMs;
        // With round trip 801 ms the result is 500 + 801/2 = 900 ms after the Date, the half
        // rounded down. With -1 it is 500 ms, the same as 0. Two Date fields or an unreadable one
        // give nothing, and plain http ignores Date.
        EXPECT_EQ(InstantDeReponse(c.url, r), c.attendu);
    }
}
