#include "clock/temps_internet.h"

#include <gtest/gtest.h>

namespace {

QDateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

TEST(NettoieTexte, ControlesDevenusBlancsPuisBordsOtes) {
    const std::vector<std::pair<QString, QString>> cas = {
        {"\n51589 00-02-15\r\n", "51589 00-02-15"},
        {QString("a\tb") + QChar(0) + "c", "a b c"},
        {"\x1f\x01 x \x7f", QString("x ") + QChar(0x7f)}, // 127 is not a control here
        {"   ", ""},
        {"", ""},
        {QString(QChar(0xa0)) + "x", QString(QChar(0xa0)) + "x"}, // only spaces are trimmed
    };
    for (const auto& [entree, attendu] : cas)
        EXPECT_EQ(NettoieTexte(entree), attendu) << entree.toStdString();
}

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
        EXPECT_EQ(t->timeSpec(), Qt::UTC);
    }
}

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
