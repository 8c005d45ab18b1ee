/*
 * Drives the pricing steps EtapeDebut, EtapeTick and EtatTarif directly, one call per case,
 * without the monitor. Lance builds the test tariff for an option, an allowance from the case's
 * remainder and a connection whose running price is preset to 1,00 and whose duration is D
 * seconds. It wraps the time of day, option, weekday, date and that year's holiday table in a
 * ContexteTarif, then runs one step. Verifie repeats each case for every option it lists and
 * compares price, icon (tick step only), remainder and exhaustion flag, while Attendu turns the
 * Prix outcome into the amount expected.
 */
#include "base/dates.h"
#include "core/cout.h"
#include "tarifs_test.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The Monday, Saturday and Sunday of the first full week of 2000, so cases can compare a working
// day with the weekend.
const QDate kLundi(2000, 1, 3);
const QDate kSamedi(2000, 1, 8);
const QDate kDimanche(2000, 1, 9);
const QDate kFerie(2000, 4, 24); // Easter Monday: a working day that is a holiday

// What a step does to a price that was 1,00 before it.
enum class Prix {
    Inchange,
    // Base, QuinzeDemi, Plein and Demi replace the 1,00 rather than add to it, because the step
    // sets the price outright; the others leave it or add to it.
    Base,
    PlusPlein,
    PlusDemi,
    // A second at 0,07 F a minute, half the reduced rate, which option 2 adds while it consumes
    // allowance.
    PlusDemiSurDeux,
    // The Minute outcomes add a whole minute at once: 1,00 + 0,28 = 1,28 and 1,00 + 0,14 = 1,14.
    PlusMinutePleine,
    PlusMinuteDemi,
    QuinzeDemi,
    Plein,
    Demi
};

// Builds each outcome from per-second amounts, so a second at 0,28 F a minute is compared without
// rounding to centimes.
Montant Attendu(Prix p) {
    const Montant un = Montant::Centimes(100);
    switch (p) {
    case Prix::Inchange:
        return un;
    case Prix::Base:
        return Montant::Centimes(74);
    case Prix::PlusPlein:
        return un + Montant::Centimes(28).ParSeconde();
    case Prix::PlusDemi:
        return un + Montant::Centimes(14).ParSeconde();
    case Prix::PlusDemiSurDeux:
        return un + Montant::Centimes(7).ParSeconde();
    case Prix::PlusMinutePleine:
        return Montant::Centimes(128);
    case Prix::PlusMinuteDemi:
        return Montant::Centimes(114);
    case Prix::QuinzeDemi:
        return Montant::Centimes(14).ParSeconde() * 15; // the 30 s dated back, at half rate
    case Prix::Plein:
        return Montant::Centimes(28);
    case Prix::Demi:
        return Montant::Centimes(14);
    }
    // Reached only by a value outside the enumerators, so that every path returns.
    return {};
}

// One row gives the options it applies to, the day, the time as hh:mm and the duration D in
// seconds. It also gives the remainder before and after, the price outcome, the tick icon and
// whether the exhaustion flag ends up set.
struct Cas {
    const char* nom;
    std::vector<int> options;
    QDate jour;
    const char* T;
    int D;
    const char* reste; // HReste before
    Prix prix;
    const char* icone;      // tick step only
    const char* resteApres; // HReste after
    bool depasse;
};

struct Resultat {
    Montant prix;
    QString icone, reste;
    int depasse;
};

// Returns the state after a single step: debut picks EtapeDebut, whose icon is not used, over
// EtapeTick, which returns the icon text.
Resultat Lance(const Cas& c, int k, bool debut) {
    Reglages r = TarifsTest(k);
    EtatComptage f = ComptageTest(c.reste);
    EtatConnexion e;
    // Preset to 1,00 so that an added second shows as a difference and an untouched price stays
    // 1,00.
    e.PrixTemps = Montant::Centimes(100);
    e.DureeConnexion = c.D;
    // Holidays for the case's year; the context keeps a pointer to this table, which lives until
    // the step returns.
    const TableFeries feries = CalculFeries(c.jour.year());
    const ContexteTarif ctx{c.T, k, JourSemaine(c.jour), c.jour, &feries};
    QString icone;
    if (debut)
        EtapeDebut(ctx, r, f, e);
    else
        icone = EtapeTick(ctx, r, f, e);
    return {e.PrixTemps, icone, FormatDuree(f.HReste), int(e.DepasseAnnonce)};
}

// Each case runs once per listed option on state that Lance builds anew, and the trace names case
// and option when a check fails.
void Verifie(const std::vector<Cas>& cas, bool debut) {
    for (const Cas& c : cas)
        for (int k : c.options) {
            SCOPED_TRACE(std::string(c.nom) + ", option " + std::to_string(k));
            const Resultat res = Lance(c, k, debut);
            EXPECT_EQ(res.prix, Attendu(c.prix));
            if (!debut) {
                EXPECT_EQ(res.icone, c.icone);
            }
            // Empty: no allowance, none left.
            EXPECT_EQ(res.reste, FormatDuree(LitDuree(c.resteApres).value_or(0)));
            EXPECT_EQ(res.depasse, c.depasse ? 1 : 0);
        }
}

// In the cases below, red while the base charge or the full rate applies, green once the reduced
// rate or allowance applies.
constexpr const char* R = "TELROUGEDEC";
constexpr const char* V = "TELVERTDEC";

} // namespace

// Option 0 charges the base while D runs from 30 to 179. From 180, each tick adds a full second on
// working days from 08:00 through the minute 19:00, and a reduced second outside those hours, at
// weekends and on the holiday. The base still shows red on a Saturday.
TEST(EtapeTick, TarifNormal) {
    // clang-format off
    const std::vector<Cas> cas = {
        {"base au début", {0}, kLundi, "10:00", 30, "01:00:00", Prix::Base, R, "01:00:00", false},
        {"base jusqu'à 179", {0}, kLundi, "10:00", 179, "01:00:00", Prix::Base, R, "01:00:00", false},
        {"plein à 180", {0}, kLundi, "10:00", 180, "01:00:00", Prix::PlusPlein, R, "01:00:00", false},
        {"plein à 08:00", {0}, kLundi, "08:00", 500, "", Prix::PlusPlein, R, "", false},
        {"plein toute la minute 19:00", {0}, kLundi, "19:00", 500, "", Prix::PlusPlein, R, "", false},
        {"réduit dès 19:01", {0}, kLundi, "19:01", 500, "", Prix::PlusDemi, V, "", false},
        {"réduit à 07:59", {0}, kLundi, "07:59", 500, "", Prix::PlusDemi, V, "", false},
        {"base le samedi", {0}, kSamedi, "10:00", 100, "", Prix::Base, R, "", false},
        {"réduit le samedi", {0}, kSamedi, "10:00", 500, "", Prix::PlusDemi, V, "", false},
        {"réduit le dimanche", {0}, kDimanche, "10:00", 500, "", Prix::PlusDemi, V, "", false},
        {"réduit un férié", {0}, kFerie, "10:00", 500, "", Prix::PlusDemi, V, "", false},
        {"base un férié", {0}, kFerie, "10:00", 60, "", Prix::Base, R, "", false},
    };
    // clang-format on
    Verifie(cas, false);
}

// Options 1 and 4 charge full-rate hours like option 0, while elsewhere a tick takes one second of
// allowance and leaves the price. The last second (00:00:01) reaches zero without the flag. A zero
// or unreadable remainder such as 24:00:00 charges the reduced rate, sets the flag and stays
// stored as it was.
TEST(EtapeTick, ForfaitLocalEtAutreForfait) {
    // clang-format off
    const std::vector<Cas> cas = {
        {"base en heures pleines", {1, 4}, kLundi, "10:00", 100, "01:00:00", Prix::Base, R, "01:00:00", false},
        {"plein en heures pleines", {1, 4}, kLundi, "10:00", 500, "01:00:00", Prix::PlusPlein, R, "01:00:00", false},
        {"forfait le soir", {1, 4}, kLundi, "20:00", 100, "01:00:00", Prix::Inchange, V, "00:59:59", false},
        {"forfait le samedi", {1, 4}, kSamedi, "10:00", 500, "00:00:01", Prix::Inchange, V, "00:00:00", false},
        {"forfait un férié", {1, 4}, kFerie, "10:00", 500, "00:00:10", Prix::Inchange, V, "00:00:09", false},
        {"forfait épuisé", {1, 4}, kSamedi, "10:00", 500, "00:00:00", Prix::PlusDemi, V, "00:00:00", true},
        {"reste illisible", {1, 4}, kDimanche, "10:00", 500, "24:00:00", Prix::PlusDemi, V, "24:00:00", true},
    };
    // clang-format on
    Verifie(cas, false);
}

// Option 2 has three periods. The full rate runs through 19:00, then an evening with its own base
// charge and reduced rate runs through the minute 22:00. From 22:01 to 07:59 and at the weekend,
// allowance is consumed and half the reduced rate is added. On the holiday the daytime is
// allowance, but the evening still has base and reduced rate.
TEST(EtapeTick, Primaliste) {
    // clang-format off
    const std::vector<Cas> cas = {
        {"base en heures pleines", {2}, kLundi, "10:00", 100, "01:00:00", Prix::Base, R, "01:00:00", false},
        {"plein en heures pleines", {2}, kLundi, "19:00", 500, "01:00:00", Prix::PlusPlein, R, "01:00:00", false},
        {"base le soir", {2}, kLundi, "19:01", 100, "01:00:00", Prix::Base, R, "01:00:00", false},
        {"réduit le soir", {2}, kLundi, "19:01", 500, "01:00:00", Prix::PlusDemi, V, "01:00:00", false},
        {"réduit à 22:00", {2}, kLundi, "22:00", 500, "01:00:00", Prix::PlusDemi, V, "01:00:00", false},
        {"forfait à 22:01", {2}, kLundi, "22:01", 500, "01:00:00", Prix::PlusDemiSurDeux, V, "00:59:59", false},
        {"forfait avant 08:00", {2}, kLundi, "07:59", 100, "01:00:00", Prix::PlusDemiSurDeux, V, "00:59:59", false},
        {"forfait le samedi soir", {2}, kSamedi, "20:00", 100, "01:00:00", Prix::PlusDemiSurDeux, V, "00:59:59", false},
        {"forfait un férié en journée", {2}, kFerie, "10:00", 100, "01:00:00", Prix::PlusDemiSurDeux, V, "00:59:59", false},
        {"base un férié le soir", {2}, kFerie, "19:30", 100, "01:00:00", Prix::Base, R, "01:00:00", false},
        {"réduit un férié le soir", {2}, kFerie, "20:00", 500, "01:00:00", Prix::PlusDemi, V, "01:00:00", false},
        {"forfait épuisé", {2}, kSamedi, "10:00", 500, "00:00:00", Prix::PlusDemi, V, "00:00:00", true},
    };
    // clang-format on
    Verifie(cas, false);
}

// Option 3 charges a whole minute when D is a multiple of 60 and nothing in between; Saturday and
// the holiday at 19:00 keep the full rate, since this option treats no day apart.
TEST(EtapeTick, TarifSpecialMinuteEntamee) {
    // clang-format off
    const std::vector<Cas> cas = {
        {"minute pleine", {3}, kLundi, "10:00", 60, "", Prix::PlusMinutePleine, R, "", false},
        {"pleine entamée", {3}, kLundi, "10:00", 61, "", Prix::Inchange, R, "", false},
        {"minute réduite", {3}, kLundi, "20:00", 120, "", Prix::PlusMinuteDemi, V, "", false},
        {"réduite entamée", {3}, kLundi, "20:00", 121, "", Prix::Inchange, V, "", false},
        {"aucun jour particulier", {3}, kSamedi, "10:00", 180, "", Prix::PlusMinutePleine, R, "", false},
        {"ni férié", {3}, kFerie, "19:00", 240, "", Prix::PlusMinutePleine, R, "", false},
    };
    // clang-format on
    Verifie(cas, false);
}

// The opening step runs with D = 30 for the seconds dated back. With 30 s or more of allowance,
// options 1 and 4 take those 30 s; with fewer, they charge the base, keep the remainder and set
// the flag. Option 2 in its allowance hours takes 30 s and sets the price to 30 s at half the
// reduced rate.
TEST(EtapeDebut, ParOption) {
    // clang-format off
    const std::vector<Cas> cas = {
        {"normal: rien", {0}, kLundi, "10:00", 30, "01:00:00", Prix::Inchange, nullptr, "01:00:00", false},
        {"heures pleines", {1, 2, 4}, kLundi, "10:00", 30, "01:00:00", Prix::Base, nullptr, "01:00:00", false},
        {"trente secondes de forfait", {1, 4}, kSamedi, "10:00", 30, "01:00:00", Prix::Inchange, nullptr, "00:59:30", false},
        {"exactement trente secondes", {1, 4}, kLundi, "23:00", 30, "00:00:30", Prix::Inchange, nullptr, "00:00:00", false},
        {"moins de trente secondes", {1, 2, 4}, kSamedi, "10:00", 30, "00:00:29", Prix::Base, nullptr, "00:00:29", true},
        {"primaliste le soir", {2}, kLundi, "19:01", 30, "01:00:00", Prix::Base, nullptr, "01:00:00", false},
        {"primaliste à 22:00", {2}, kLundi, "22:00", 30, "01:00:00", Prix::Base, nullptr, "01:00:00", false},
        {"primaliste à 22:01", {2}, kLundi, "22:01", 30, "01:00:00", Prix::QuinzeDemi, nullptr, "00:59:30", false},
        {"primaliste le samedi", {2}, kSamedi, "10:00", 30, "00:00:30", Prix::QuinzeDemi, nullptr, "00:00:00", false},
        // Option 3 opens at the price of a minute, whatever the day.
        {"spécial en heures pleines", {3}, kSamedi, "10:00", 30, "", Prix::Plein, nullptr, "", false},
        {"spécial hors heures pleines", {3}, kLundi, "07:00", 30, "", Prix::Demi, nullptr, "", false},
    };
    // clang-format on
    Verifie(cas, true);
}

// Spoils the amount a step would use at that D (the base, or option 3's minute at D = 60) with
// empty, alphabetic, overflowing and doubly separated text: the price stays 1,00 and the icon
// stays red.
TEST(EtapeTick, ValeurIllisibleLaissePrixEtIcone) {
    const TableFeries feries = CalculFeries(2000);
    struct Illisible {
        int k;
        int D;
        // Member pointer naming the settings text to spoil, assigned through r.*c.champ.
        QString Reglages::*champ;
        const char* icone;
    };
    const Illisible cas[] = {
        {0, 100, &Reglages::Base, R},
        {3, 60, &Reglages::Plein, R},
        {1, 100, &Reglages::Base, R},
    };
    for (const auto& c : cas) {
        for (const char* texte : {"", "abc", "1e39", "0,2,8"}) {
            SCOPED_TRACE(std::to_string(c.k) + " " + texte);
            Reglages r = TarifsTest(c.k);
            r.*c.champ = texte;
            // Recomputes the derived amounts from the spoiled text, as TarifsTest did from the
            // good one.
            CalculeMontants(r);
            EtatComptage f = ComptageTest();
            EtatConnexion e;
            e.PrixTemps = Montant::Centimes(100);
            e.DureeConnexion = c.D;
            // The weekday is passed as a number: 2 goes with the Monday here, as 7 goes with the
            // Saturday below.
            const ContexteTarif ctx{"10:00", c.k, 2, kLundi, &feries};
            EXPECT_EQ(EtapeTick(ctx, r, f, e), c.icone);
            EXPECT_EQ(e.PrixTemps, Montant::Centimes(100));
        }
    }
}

// Fewer than 30 s of allowance with an unreadable base leave the price at zero, yet the exhaustion
// is still flagged.
TEST(EtapeDebut, BaseIllisibleAnnonceQuandMeme) {
    const TableFeries feries = CalculFeries(2000);
    Reglages r = TarifsTest(4);
    r.Base = "n/a";
    CalculeMontants(r);
    EtatComptage f = ComptageTest("00:00:10");
    EtatConnexion e;
    e.DureeConnexion = 30;
    EtapeDebut({"10:00", 4, 7, kSamedi, &feries}, r, f, e);
    EXPECT_EQ(e.PrixTemps, Montant());
    EXPECT_TRUE(e.DepasseAnnonce);
}

// TarifsTest set the comma as separator, yet blanks around the base and a point inside it still
// read as 74 centimes.
TEST(EtapeTick, PrixLuAvecLePointAussi) {
    const TableFeries feries = CalculFeries(2000);
    Reglages r = TarifsTest(0);
    r.Base = " 0.74 ";
    CalculeMontants(r);
    EtatComptage f = ComptageTest();
    EtatConnexion e;
    e.DureeConnexion = 30;
    EtapeTick({"10:00", 0, 2, kLundi, &feries}, r, f, e);
    EXPECT_EQ(e.PrixTemps, Montant::Centimes(74));
}

// At rest, every option is at the full rate on a working day from 08:00 through 19:00. At weekends
// and on the holiday only option 3 keeps the full rate, and only until the minute 19:00.
TEST(EtatTarif, PeriodePleineAuRepos) {
    const TableFeries feries = CalculFeries(2000);
    struct CasEtat {
        std::vector<int> options;
        QDate jour;
        const char* T;
        bool plein;
    };
    const CasEtat cas[] = {
        {{0, 1, 2, 3, 4}, kLundi, "10:00", true},
        {{0, 1, 2, 3, 4}, kLundi, "08:00", true},
        {{0, 1, 2, 3, 4}, kLundi, "07:59", false},
        {{0, 1, 2, 3, 4}, kLundi, "19:00", true},
        {{0, 1, 2, 3, 4}, kLundi, "19:01", false},
        {{2}, kLundi, "18:00", true},
        {{2}, kLundi, "22:30", false},
        {{0, 1, 2, 4}, kSamedi, "10:00", false},
        {{0, 1, 2, 4}, kDimanche, "10:00", false},
        {{0, 1, 2, 4}, kFerie, "10:00", false},
        {{3}, kSamedi, "10:00", true},
        {{3}, kFerie, "18:30", true},
        {{3}, kDimanche, "19:01", false},
    };
    for (const auto& c : cas)
        for (int k : c.options) {
            const ContexteTarif ctx{c.T, k, JourSemaine(c.jour), c.jour, &feries};
            EXPECT_EQ(EtatTarif(ctx, TarifsTest(k)), c.plein)
                << k << " " << c.T << " " << c.jour.toString().toStdString();
        }
}

// The idle icon says what the connected icon would say once the base charge is over: red
// exactly when a connection would be charged at the full rate. Every minute of a week with
// a holiday, every option.
TEST(EtatTarif, MemeRegleQueLIconeConnectee) {
    // The week of 22 to 28 April 2000 contains Easter Monday; 5 options × 7 days × 1 440 minutes
    // give 50 400 comparisons.
    const TableFeries feries = CalculFeries(2000);
    for (int k = 0; k <= 4; ++k)
        for (QDate jour = QDate(2000, 4, 22); jour <= QDate(2000, 4, 28); jour = jour.addDays(1))
            for (int minute = 0; minute < 1440; ++minute) {
                const QString T = QTime(0, 0).addSecs(minute * 60).toString("hh:mm");
                const ContexteTarif ctx{T, k, JourSemaine(jour), jour, &feries};
                // Fresh settings, allowance and connection every minute, so no consumption carries
                // over from one comparison to the next.
                Reglages r = TarifsTest(k);
                EtatComptage f = ComptageTest();
                EtatConnexion e;
                // D = 600 is past the base charge, which ends at 179, so the tick's icon reflects
                // the rate alone.
                e.DureeConnexion = 600;
                const bool rouge = EtapeTick(ctx, r, f, e) == "TELROUGEDEC";
                // ASSERT stops at the first disagreement instead of reporting thousands of them.
                ASSERT_EQ(EtatTarif(ctx, TarifsTest(k)), rouge)
                    << k << " " << T.toStdString() << " " << jour.toString().toStdString();
            }
}
