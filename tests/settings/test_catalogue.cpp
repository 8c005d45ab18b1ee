/*
 * Tests the settings file that LitIni and SauveIni share through a Magasin, an INI store on disk.
 * LitIni fills a Reglages (the options) and an EtatComptage (the running counters), taking per key
 * a default, with dates defaulting to the day it is given. SauveIni writes both back in the order
 * of the key table ClesIni and reports failure. The tests cover the defaults, round trips, the
 * file's plain-text form, per-tariff-option keys, case-blind key names, damaged values, the data
 * allowance, the budget and byte-stable re-saves. Expected amounts use a comma because a global
 * test environment sets that separator.
 */
#include "base/dates.h"
#include "base/generale.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"
#include "settings/tarifs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The fixed day passed to every LitIni, a Wednesday, so that each date default comes out as
// "mercredi 15 mars 2000".
const QDate kAujourdhui(2000, 3, 15);

// Each test gets a fresh temporary folder; chemin names a file that does not exist yet, so m
// starts as an empty store.
class Catalogue : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before its path is read here and
    // before m opens chemin.
    QString chemin = dir.path() + "/Horavox.ini";
    Magasin m{chemin};
    // Both start default-constructed, and LitIni overwrites them field by field.
    Reglages r;
    EtatComptage c;
};

TEST_F(Catalogue, EmptyStoreLoadsEveryDefault) {
    LitIni(m, r, c, kAujourdhui);
    EXPECT_EQ(r.OptTarif, 0);
    EXPECT_EQ(r.HrDeb, "08:00");
    EXPECT_EQ(r.HrFin, "19:00");
    EXPECT_EQ(r.HForfait, "06:00");
    EXPECT_EQ(c.HReste, 6 * 3600);
    EXPECT_EQ(r.Plein, "0,28");
    EXPECT_EQ(r.Demi, "0,14");
    EXPECT_EQ(r.Base, "0,74");
    EXPECT_EQ(r.Unite, "F");
    EXPECT_EQ(c.DValide, kAujourdhui);
    EXPECT_EQ(r.DateDeb, "mercredi 15 mars 2000");
    EXPECT_EQ(r.DateFin, "mercredi 15 mars 2000");
    EXPECT_EQ(r.OptSonAlb, 0);
    EXPECT_EQ(r.ListSounds[0], 0);
    EXPECT_EQ(r.ListSounds[1], 1);
    EXPECT_EQ(r.FileSound[0], "");
    EXPECT_EQ(r.FileSound[1], "");
    EXPECT_FALSE(r.CkDitNbre);
    EXPECT_FALSE(r.CkHeure);
    EXPECT_EQ(r.NbMinute, "10");
    EXPECT_EQ(r.NbConnect, "10");
    EXPECT_EQ(r.ServeurHeure, ""); // the default service, not written down
    EXPECT_EQ(r.ServeurHeureControle, "");
    EXPECT_EQ(r.PleinSeconde, Montant::Brut(28 * 100)); // 1/6000 centime units
    EXPECT_EQ(r.DemiSeconde, Montant::Brut(14 * 100));
    EXPECT_FALSE(QFile::exists(chemin)); // loading never writes
}

// Every value differs from its default, so a field that silently fell back on reload would fail
// the comparison; the sound paths hold a comma, an '=' and an accented letter to show they travel
// unquoted.
Reglages Exemple() {
    Reglages r;
    r.OptTarif = 2;
    r.HrDeb = "07:30";
    r.HrFin = "21:15";
    r.HForfait = "10:00";
    r.Plein = "1,05";
    r.Demi = "0,50";
    r.Base = "0,99";
    r.Unite = "€";
    r.DateDeb = "lundi 3 janvier 2000";
    r.DateFin = "vendredi 31 mars 2000";
    r.OptSonAlb = 1;
    r.ListSounds[0] = 1;
    r.ListSounds[1] = -1;
    r.FileSound[0] = "/home/moi/sons/début, du son.wav";
    r.FileSound[1] = "/tmp/fin=son.wav";
    r.CkDitNbre = true;
    r.NbMinute = "5";
    r.CkHeure = true;
    r.NbConnect = "3";
    r.ServeurHeure = "http://time.nist.gov:13/";
    r.ServeurHeureControle = "https://heure.exemple.fr/date?format=http";
    return r;
}

// 12:34:56 left on the allowance is 45296 seconds; the validity date is written to the file as
// "samedi 1 avril 2000".
EtatComptage ExempleComptage() {
    EtatComptage c;
    c.HReste = 12 * 3600 + 34 * 60 + 56;
    c.DValide = QDate(2000, 4, 1);
    c.ComptNbConnect = 2;
    return c;
}

TEST_F(Catalogue, SaveThenLoadGivesBackEveryField) {
    const Reglages avant = Exemple();
    const EtatComptage comptage = ExempleComptage();
    ASSERT_TRUE(SauveIni(m, avant, comptage));
    // A second Magasin on the same path sees only what reached the file, not what m holds in
    // memory.
    Magasin relu(chemin); // a fresh reader of the file, as at the next start
    LitIni(relu, r, c, kAujourdhui);
    EXPECT_EQ(r.OptTarif, 2);
    EXPECT_EQ(r.HrDeb, avant.HrDeb);
    EXPECT_EQ(r.HrFin, avant.HrFin);
    EXPECT_EQ(r.HForfait, avant.HForfait);
    EXPECT_EQ(c, comptage);
    EXPECT_EQ(r.Plein, avant.Plein);
    EXPECT_EQ(r.Demi, avant.Demi);
    EXPECT_EQ(r.Base, avant.Base);
    EXPECT_EQ(r.Unite, avant.Unite);
    EXPECT_EQ(r.DateDeb, avant.DateDeb);
    EXPECT_EQ(r.DateFin, avant.DateFin);
    EXPECT_EQ(r.OptSonAlb, 1);
    EXPECT_EQ(r.ListSounds[0], 1);
    EXPECT_EQ(r.ListSounds[1], -1);
    EXPECT_EQ(r.FileSound[0], avant.FileSound[0]);
    EXPECT_EQ(r.FileSound[1], avant.FileSound[1]);
    EXPECT_TRUE(r.CkDitNbre);
    EXPECT_TRUE(r.CkHeure);
    EXPECT_EQ(r.NbMinute, "5");
    EXPECT_EQ(r.NbConnect, "3");
    EXPECT_EQ(r.ServeurHeure, avant.ServeurHeure);
    EXPECT_EQ(r.ServeurHeureControle, avant.ServeurHeureControle);
    // PleinSeconde is derived from Plein at load, on the same scale as the defaults: "1,05" gives
    // Brut(105 * 100), as "0,28" gives Brut(28 * 100).
    EXPECT_EQ(r.PleinSeconde, Montant::Brut(105 * 100));
    EXPECT_EQ(r.DemiSeconde, Montant::Brut(50 * 100));
    // PrixBase is not stored; it is Base read through LitMontant.
    EXPECT_EQ(r.PrixBase, LitMontant(r.Base));
}

TEST_F(Catalogue, FileIsPlainTextWithUnquotedValues) {
    ASSERT_TRUE(SauveIni(m, Exemple(), ExempleComptage()));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texte.contains("[Options]\n"));
    EXPECT_TRUE(texte.contains("\nTarifPlein2=1,05\n"));
    // The counting state's date is saved in its long French form, not as given in memory.
    EXPECT_TRUE(texte.contains("\nDateValide=samedi 1 avril 2000\n"));
    EXPECT_TRUE(texte.contains("\nSonDebutPerso=/home/moi/sons/début, du son.wav\n"));
    EXPECT_TRUE(texte.contains("\nCkDitNbre=1\n"));
    EXPECT_TRUE(texte.contains("\nServeurHeure=http://time.nist.gov:13/\n"));
    EXPECT_TRUE(
        texte.contains("\nServeurHeureControle=https://heure.exemple.fr/date?format=http\n"));
    EXPECT_FALSE(texte.contains("HDebut0")); // only the selected option's keys
}

// The watched interface is set by hand in the file: loaded, never written over.
TEST_F(Catalogue, InterfaceIsLoadedButNeverSaved) {
    // kOptions is the "Options" section; the key is put in the store as a user editing the file
    // would.
    m.Ecrit(kOptions, "Interface", "ppp1");
    LitIni(m, r, c, kAujourdhui);
    EXPECT_EQ(r.Interface, "ppp1");
    Reglages autre = Exemple();
    autre.Interface = "ppp9";
    ASSERT_TRUE(SauveIni(m, autre, c));
    // A fresh reader proves the save left the hand-written key as it was, whatever Interface held
    // in memory.
    EXPECT_EQ(Magasin(chemin).Lit(kOptions, "Interface"), "ppp1");
}

// A service left empty means "the default" (or "no check"): the file says so by an empty
// key, so that a later default is followed; a service cleared by the user is cleared.
TEST_F(Catalogue, EmptyTimeServicesStayEmptyInTheFile) {
    // Saving untouched Reglages writes both time-service keys with an empty value and never the
    // default service's address.
    ASSERT_TRUE(SauveIni(m, r, c));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texte.contains("\nServeurHeure=\n")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("\nServeurHeureControle=\n"));
    EXPECT_FALSE(texte.contains(Cle::ServeurHeureParDefaut));

    ASSERT_TRUE(SauveIni(m, Exemple(), ExempleComptage()));
    Reglages efface = Exemple();
    // Blank text counts as cleared: it is trimmed and saved as an empty key.
    efface.ServeurHeure = "  ";
    efface.ServeurHeureControle.clear();
    ASSERT_TRUE(SauveIni(m, efface, c));
    Magasin relu(chemin);
    // The "absent" fallback shows the key is present with an empty value rather than removed.
    EXPECT_EQ(relu.Lit(kOptions, "ServeurHeure", "absent"), "");
    EXPECT_EQ(relu.Lit(kOptions, "ServeurHeureControle", "absent"), "");
    LitIni(relu, r, c, kAujourdhui);
    EXPECT_EQ(r.ServeurHeure, "");
    EXPECT_EQ(r.ServeurHeureControle, "");
}

TEST_F(Catalogue, TimeServicesAreTrimmedBothWays) {
    // Section and key in lower case and values padded with whitespace: LitIni still finds them and
    // trims the values.
    m.Ecrit("options", "serveurheure", "\t https://a.exemple.fr/ ");
    m.Ecrit(kOptions, "ServeurHeureControle", " http://b.exemple.fr:13/");
    LitIni(m, r, c, kAujourdhui);
    EXPECT_EQ(r.ServeurHeure, "https://a.exemple.fr/");
    EXPECT_EQ(r.ServeurHeureControle, "http://b.exemple.fr:13/");
    r.ServeurHeure = " https://c.exemple.fr/ ";
    ASSERT_TRUE(SauveIni(m, r, c));
    // The save trims as well, so surrounding spaces never reach the file.
    EXPECT_EQ(Magasin(chemin).Lit(kOptions, "ServeurHeure"), "https://c.exemple.fr/");
}

TEST(ServiceHeure, OnlyAnHttpsAddressIsAuthenticated) {
    const std::pair<const char*, bool> cas[] = {
        {"", true}, // the default service, over HTTPS
        {"   ", true},
        {"https://www.cloudflare.com/cdn-cgi/trace", true},
        {"HTTPS://heure.exemple.fr", true},
        {"HttpS://heure.exemple.fr:8443/date", true},
        {" https://heure.exemple.fr/ ", true},
        {"http://time.nist.gov:13/", false},
        {"http://heure.exemple.fr/", false},
        {"daytime://time.nist.gov", false},
        {"time.nist.gov:13", false},
        {"heure.exemple.fr", false},
        {"https://", false},
        {"https:heure.exemple.fr", false},
        {"httpsx://heure.exemple.fr", false},
        {"ftp://heure.exemple.fr", false},
        {"n'importe quoi", false},
    };
    for (const auto& [url, attendu] : cas)
        EXPECT_EQ(ServiceHeureAuthentifie(QString::fromUtf8(url)), attendu) << url;
}

// Seeds all five options' keys with values that name their option, so keys overwritten by the save
// can be told from keys left alone.
TEST_F(Catalogue, SaveUnderOptionThreeLeavesTheOtherOptionsKeys) {
    const char* bases[] = {"HDebut", "HFin", "HReste", "TarifPlein", "TarifReduit", "TarifBase"};
    const char* valeurs[] = {"09:0", "20:0", "01:0", "0,3", "0,1", "0,7"};
    for (int n = 0; n < 5; ++n)
        for (int b = 0; b < 6; ++b) {
            // For option 2 the base HDebut gives "09:02" and TarifPlein gives "0,32".
            QString v = QString(valeurs[b]) + QString::number(n);
            // Base index 2 is HReste, a duration that needs seconds: "01:02:00" for option 2.
            if (b == 2) v += ":00";
            m.Ecrit(kOptions, ClePerOption(bases[b], n), v);
        }
    Reglages r3;
    r3.OptTarif = 3;
    r3.HrDeb = "00:00";
    r3.HrFin = "23:59";
    r3.Plein = r3.Demi = r3.Base = "0,22";
    ASSERT_TRUE(SauveIni(m, r3, EtatComptage{}));

    // Only option 3's keys take the new values; options 0, 1, 2 and 4 keep their seeded text.
    Magasin relu(chemin);
    EXPECT_EQ(relu.Lit(kOptions, "OptTarif"), "3");
    EXPECT_EQ(relu.Lit(kOptions, "HFin3"), "23:59");
    EXPECT_EQ(relu.Lit(kOptions, "TarifBase3"), "0,22");
    for (int n : {0, 1, 2, 4}) {
        EXPECT_EQ(relu.Lit(kOptions, ClePerOption("HDebut", n)), "09:0" + QString::number(n));
        EXPECT_EQ(relu.Lit(kOptions, ClePerOption("HReste", n)),
                  "01:0" + QString::number(n) + ":00");
        EXPECT_EQ(relu.Lit(kOptions, ClePerOption("TarifPlein", n)), "0,3" + QString::number(n));
    }
    // Going back to option 0 shows option 0's own saved values.
    ChargeOptionTarif(relu, r, c, 0);
    // Option 0's seeds were "09:00", "20:00", "01:00:00" (3600 seconds), "0,30", "0,10" and
    // "0,70".
    EXPECT_EQ(r.HrDeb, "09:00");
    EXPECT_EQ(r.HrFin, "20:00");
    EXPECT_EQ(c.HReste, 3600);
    EXPECT_EQ(r.Plein, "0,30");
    EXPECT_EQ(r.Demi, "0,10");
    EXPECT_EQ(r.Base, "0,70");
}

// Key lookup in the store ignores case whichever side writes and which side reads.
TEST_F(Catalogue, KeyNamesIgnoreCaseBothWays) {
    r.OptTarif = 2;
    c.HReste = 3 * 3600 + 20 * 60;
    ASSERT_TRUE(SauveIni(m, r, c)); // written as "HReste2"
    // 3 × 3600 + 20 × 60 = 12000 seconds, saved as "03:20:00" under option 2's key.
    EXPECT_EQ(m.Lit("options", "Hreste2"), "03:20:00");
    Reglages autre;
    EtatComptage autreC;
    ChargeOptionTarif(m, autre, autreC, 2); // reads "Hreste2"
    EXPECT_EQ(autreC.HReste, c.HReste);
}

// Values a person (or another program) may have left in the file: each loads as the
// default and the rest of the file still loads.
struct Abime {
    // One damaged entry: where it is written, the raw text stored, a reader that turns the loaded
    // field into text, and the text expected after loading.
    const char* section;
    const char* cle;
    const char* stocke;
    std::function<QString(const Reglages&, const EtatComptage&)> champ;
    const char* attendu;
};

// Lets GoogleTest print a parameter as key=value in its failure messages.
void PrintTo(const Abime& a, std::ostream* os) {
    *os << a.cle << "=" << a.stocke;
}

class ValeursAbimees : public Catalogue, public ::testing::WithParamInterface<Abime> {};

TEST_P(ValeursAbimees, LoadAsTheDefault) {
    const Abime& a = GetParam();
    // The damaged key is written first, then a sound Unite value; the last check shows the rest of
    // the file still loads after the bad key.
    m.Ecrit(a.section, a.cle, a.stocke);
    m.Ecrit(kOptions, "Unite", "EUR");
    LitIni(m, r, c, kAujourdhui);
    EXPECT_EQ(a.champ(r, c), a.attendu) << a.cle << "=" << a.stocke;
    EXPECT_EQ(r.Unite, "EUR");
}

// Readers for the integer fields, made text so every case compares strings.
QString Opt(const Reglages& r, const EtatComptage&) {
    return QString::number(r.OptTarif);
}
QString Compteur(const Reglages&, const EtatComptage& c) {
    return QString::number(c.ComptNbConnect);
}

// Cases worth noting: OptTarif accepts only 0 to 4 and trims " 4 "; "25:00" is out of range; a
// duration of "45:00:00" is kept though over a day; "0.35" reads with a point and comes back with
// a comma; "0,1" is padded to two decimals; "1/4/2000" reads day first; 31 February falls back to
// today; "007" becomes "7"; NbConnect "100" and ComptNbConnect "2147483647" go back to their
// defaults.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ValeursAbimees,
    ::testing::Values(
        Abime{"Options", "OptTarif", "7", Opt, "0"}, Abime{"Options", "OptTarif", "-1", Opt, "0"},
        Abime{"Options", "OptTarif", "deux", Opt, "0"},
        Abime{"Options", "OptTarif", "2,5", Opt, "0"},
        Abime{"Options", "OptTarif", " 4 ", Opt, "4"},
        Abime{"Options", "HDebut0", "8:00", [](auto& r, auto&) { return r.HrDeb; }, "08:00"},
        Abime{"Options", "HDebut0", "25:00", [](auto& r, auto&) { return r.HrDeb; }, "08:00"},
        Abime{"Options", "HFin0", "19h00", [](auto& r, auto&) { return r.HrFin; }, "19:00"},
        Abime{"Options", "HReste0", "6:00", [](auto&, auto& c) { return FormatDuree(c.HReste); },
              "06:00:00"},
        Abime{"Options", "HReste0", "45:00:00",
              [](auto&, auto& c) { return FormatDuree(c.HReste); }, "45:00:00"},
        Abime{"Options", "TarifPlein0", "cher", [](auto& r, auto&) { return r.Plein; }, "0,28"},
        Abime{"Options", "TarifPlein0", "-0,50", [](auto& r, auto&) { return r.Plein; }, "0,28"},
        Abime{"Options", "TarifPlein0", "0.35", [](auto& r, auto&) { return r.Plein; }, "0,35"},
        Abime{"Options", "TarifReduit0", "0,1", [](auto& r, auto&) { return r.Demi; }, "0,10"},
        Abime{"Options", "TarifBase0", "", [](auto& r, auto&) { return r.Base; }, "0,74"},
        Abime{"Options", "DateValide", "bientôt",
              [](auto&, auto& c) { return DateLongue(c.DValide); }, "mercredi 15 mars 2000"},
        Abime{"Options", "DateValide", "1/4/2000",
              [](auto&, auto& c) { return DateLongue(c.DValide); }, "samedi 1 avril 2000"},
        Abime{"Connections", "DateDebut", "lundi 31 février 2000",
              [](auto& r, auto&) { return r.DateDeb; }, "mercredi 15 mars 2000"},
        Abime{"Sons", "OptSon", "3", [](auto& r, auto&) { return QString::number(r.OptSonAlb); },
              "0"},
        Abime{"Sons", "SonFin", "9",
              [](auto& r, auto&) { return QString::number(r.ListSounds[1]); }, "1"},
        Abime{"Sons", "CkDitNbre", "oui",
              [](auto& r, auto&) { return QString::number(r.CkDitNbre); }, "0"},
        Abime{"Sons", "NbMinute", "dix", [](auto& r, auto&) { return r.NbMinute; }, "10"},
        Abime{"Sons", "NbMinute", "-5", [](auto& r, auto&) { return r.NbMinute; }, "10"},
        Abime{"Sons", "NbMinute", "007", [](auto& r, auto&) { return r.NbMinute; }, "7"},
        Abime{"Sons", "NbConnect", "100", [](auto& r, auto&) { return r.NbConnect; }, "10"},
        Abime{"Sons", "ComptNbConnect", "abc", Compteur, "0"},
        Abime{"Sons", "ComptNbConnect", "-4", Compteur, "0"},
        Abime{"Sons", "ComptNbConnect", "2147483647", Compteur, "0"},
        Abime{"Sons", "ComptNbConnect", " 7 ", Compteur, "7"},
        Abime{"Options", "Interface", " ppp1 ", [](auto& r, auto&) { return r.Interface; },
              "ppp1"}));

// The data allowance: none by default; its state comes back to the byte after a restart.
TEST_F(Catalogue, DataAllowanceDefaultsAndRoundTrip) {
    // With nothing stored there is no allowance: no size, day 1, no price and no renewal date.
    LitIni(m, r, c, kAujourdhui);
    EXPECT_EQ(r.ForfaitDonnees, "");
    EXPECT_FALSE(r.TailleDonnees);
    EXPECT_EQ(r.JourDonnees, 1);
    EXPECT_FALSE(r.DonneesRecuesSeules);
    EXPECT_EQ(r.PrixMo, "0,00");
    EXPECT_EQ(r.PrixMoMontant, Montant());
    EXPECT_EQ(c.ResteDonnees, 0u);
    EXPECT_FALSE(c.RenouvellementDonnees.isValid());
    EXPECT_EQ(c.AlerteDonnees, 0);

    Reglages avant = Exemple();
    EtatComptage comptage = ExempleComptage();
    // "12,5" reads as 12'500'000'000 bytes, as "2" reads as 2'000'000'000 elsewhere in this file.
    avant.ForfaitDonnees = "12,5";
    avant.JourDonnees = 31;
    avant.DonneesRecuesSeules = true;
    avant.PrixMo = "0,02";
    // One byte under the allowance and beyond 32 bits, so the round trip must keep the full 64-bit
    // count.
    comptage.ResteDonnees = 12'499'999'999;
    comptage.RenouvellementDonnees = QDate(2000, 1, 31);
    comptage.AlerteDonnees = 80;
    ASSERT_TRUE(SauveIni(m, avant, comptage));
    EXPECT_EQ(Magasin(chemin).Lit(kOptions, "RenouvellementDonnees"), "lundi 31 janvier 2000");
    Magasin relu(chemin);
    LitIni(relu, r, c, kAujourdhui);
    EXPECT_EQ(r.ForfaitDonnees, "12,5");
    EXPECT_EQ(r.TailleDonnees, 12'500'000'000u);
    EXPECT_EQ(r.JourDonnees, 31);
    EXPECT_TRUE(r.DonneesRecuesSeules);
    EXPECT_EQ(r.PrixMo, "0,02");
    // "0,02" per unit reads as an amount of 2 centimes.
    EXPECT_EQ(r.PrixMoMontant, Montant::Centimes(2));
    EXPECT_EQ(c, comptage);
}

// What does not read loads as a safe value: no allowance, day 1, nothing given, and bytes
// left never more than the allowance (the whole of it when unreadable).
TEST_F(Catalogue, DataAllowanceDamagedValues) {
    // Cases for the data keys: the key, its stored text, a reader of the field and the text
    // expected.
    const struct {
        const char *cle, *stocke;
        std::function<QString(const Reglages&, const EtatComptage&)> champ;
        const char* attendu;
    } cas[] = {
        {"ForfaitDonnees", "beaucoup", [](auto& r, auto&) { return r.ForfaitDonnees; }, ""},
        {"ForfaitDonnees", "-2", [](auto& r, auto&) { return r.ForfaitDonnees; }, ""},
        {"ForfaitDonnees", "3.5", [](auto& r, auto&) { return r.ForfaitDonnees; }, "3.5"},
        {"JourForfaitDonnees", "32", [](auto& r, auto&) { return QString::number(r.JourDonnees); },
         "1"},
        {"JourForfaitDonnees", "0", [](auto& r, auto&) { return QString::number(r.JourDonnees); },
         "1"},
        {"JourForfaitDonnees", " 15 ",
         [](auto& r, auto&) { return QString::number(r.JourDonnees); }, "15"},
        {"PrixMoDonnees", "gratuit", [](auto& r, auto&) { return r.PrixMo; }, "0,00"},
        {"PrixMoDonnees", "0.5", [](auto& r, auto&) { return r.PrixMo; }, "0,50"},
        {"RenouvellementDonnees", "le 31",
         [](auto&, auto& c) { return DateLongue(c.RenouvellementDonnees); }, ""},
        {"AlerteDonnees", "50", [](auto&, auto& c) { return QString::number(c.AlerteDonnees); },
         "0"},
        {"AlerteDonnees", "100", [](auto&, auto& c) { return QString::number(c.AlerteDonnees); },
         "100"},
        {"ResteDonnees", "-1", [](auto&, auto& c) { return QString::number(c.ResteDonnees); },
         "2000000000"},
        {"ResteDonnees", "1 Go", [](auto&, auto& c) { return QString::number(c.ResteDonnees); },
         "2000000000"},
        {"ResteDonnees", "99999999999999999999999",
         [](auto&, auto& c) { return QString::number(c.ResteDonnees); }, "2000000000"},
        {"ResteDonnees", "5000000000",
         [](auto&, auto& c) { return QString::number(c.ResteDonnees); }, "2000000000"},
        {"ResteDonnees", "12345", [](auto&, auto& c) { return QString::number(c.ResteDonnees); },
         "12345"},
    };
    // Each case starts from no file and a new store, so no earlier case's keys remain.
    for (const auto& cas1 : cas) {
        QFile::remove(chemin);
        Magasin s(chemin);
        // Every case except the size's own gets a 2'000'000'000-byte allowance, which is the cap
        // seen in the ResteDonnees cases: "5000000000" and unreadable text both load as
        // 2000000000, while "12345" is kept.
        if (QString(cas1.cle) != "ForfaitDonnees") s.Ecrit(kOptions, "ForfaitDonnees", "2");
        s.Ecrit(kOptions, cas1.cle, cas1.stocke);
        LitIni(s, r, c, kAujourdhui);
        EXPECT_EQ(cas1.champ(r, c), cas1.attendu) << cas1.cle << "=" << cas1.stocke;
    }
}

// The budget: none by default; an amount that does not read, 0 or below is none; read to
// the centime with either separator.
TEST_F(Catalogue, BudgetValues) {
    // No budget by default: empty text, no amount, day 1, no alert and no period.
    LitIni(m, r, c, kAujourdhui);
    EXPECT_EQ(r.Budget, "");
    EXPECT_FALSE(r.MontantBudget);
    EXPECT_EQ(r.JourBudget, 1);
    EXPECT_EQ(c.AlerteBudget, 0);
    EXPECT_FALSE(c.PeriodeBudget.isValid());
    const struct {
        const char *stocke, *texte;
        // Cases in order: the raw text, the text loaded back, and the amount in rounded centimes;
        // "12,345" rounds to 1235, and "1000000000,01" is refused as no budget.
        qint64 centimes; // -1: none
    } cas[] = {{"45", "45,00", 4500},
               {"45.5", "45,50", 4550},
               {" 0,01 ", "0,01", 1},
               {"12,345", "12,35", 1235},
               {"0", "", -1},
               {"-5", "", -1},
               {"beaucoup", "", -1},
               {"", "", -1},
               {"1000000000,01", "", -1}};
    // As with the data keys, each case loads from a file holding only the Budget key.
    for (const auto& b : cas) {
        QFile::remove(chemin);
        Magasin s(chemin);
        s.Ecrit(kOptions, "Budget", b.stocke);
        LitIni(s, r, c, kAujourdhui);
        EXPECT_EQ(r.Budget, b.texte) << b.stocke;
        EXPECT_EQ(r.MontantBudget ? r.MontantBudget->CentimesArrondis() : -1, b.centimes)
            << b.stocke;
    }
}

// While a connection is open, the data allowance is the metering's; its state is kept apart.
TEST(GardeTarification, KeepsTheDataAllowance) {
    // CalculeMontants derives TailleDonnees and PrixMoMontant from the texts; GardeTarification
    // then carries the allowance fields of the running settings into the reloaded ones, which held
    // none.
    Reglages en_cours;
    en_cours.ForfaitDonnees = "2";
    en_cours.JourDonnees = 12;
    en_cours.DonneesRecuesSeules = true;
    en_cours.PrixMo = "0,03";
    CalculeMontants(en_cours);
    Reglages recharge;
    CalculeMontants(recharge);
    GardeTarification(en_cours, recharge);
    EXPECT_EQ(recharge.ForfaitDonnees, "2");
    EXPECT_EQ(recharge.TailleDonnees, 2'000'000'000u);
    EXPECT_EQ(recharge.JourDonnees, 12);
    EXPECT_TRUE(recharge.DonneesRecuesSeules);
    EXPECT_EQ(recharge.PrixMoMontant, Montant::Centimes(3));
}

// A new size keeps what the period has used; garbage or empty is no allowance.
TEST(ChangeTailleDonnees, KeepsWhatWasUsed) {
    // The remaining bytes follow the used amount: used = old size − remaining, new remaining = new
    // size − used, floored at zero. Traced: 2 to 3 with 0.5 G left uses 1.5 G and leaves 1.5 G; 2
    // to 1 uses more than 1 G and leaves 0; 2 to 1,5 with 1.9 G left uses 0.1 G and leaves 1.4 G.
    const struct {
        const char *avant, *apres;
        quint64 resteAvant, resteApres;
    } cas[] = {
        {"2", "3", 500'000'000, 1'500'000'000},
        {"2", "1", 500'000'000, 0},
        {"2", "1,5", 1'900'000'000, 1'400'000'000},
        {"", "2", 0, 2'000'000'000},
        {"2", "", 500'000'000, 0},
        {"2", "n'importe", 500'000'000, 0},
    };
    for (const auto& c : cas) {
        Reglages r;
        r.ForfaitDonnees = c.avant;
        CalculeMontants(r);
        EtatComptage f;
        f.ResteDonnees = c.resteAvant;
        ChangeTailleDonnees(r, f, c.apres);
        EXPECT_EQ(f.ResteDonnees, c.resteApres) << c.avant << " → " << c.apres;
        EXPECT_EQ(r.TailleDonnees, TailleForfaitDonnees(c.apres)) << c.apres;
        // A size that does not read clears the text as well, leaving no allowance at all.
        EXPECT_EQ(r.ForfaitDonnees, r.TailleDonnees ? QString(c.apres) : QString());
    }
}

// A folder at the file's path makes the save fail; the store reports an error, and the values it
// holds can still be loaded from it.
TEST_F(Catalogue, UnwritableFileIsReportedAndKeptInMemory) {
    QFile::remove(chemin);
    ASSERT_TRUE(QDir().mkpath(chemin)); // a folder where the file should be
    Magasin bloque(chemin);
    EXPECT_FALSE(SauveIni(bloque, Exemple(), ExempleComptage()));
    EXPECT_FALSE(bloque.DerniereErreur().isEmpty());
    LitIni(bloque, r, c, kAujourdhui);
    EXPECT_EQ(r.HrDeb, "07:30");
}

// The whole file as a load then a save leave it: every key of the table in the file's
// order, each value checked (a damaged one back to its default, in its range, in the form
// the program writes), the per-option keys under the option in force, and the keys only the
// user writes (Interface, Lien) left out of a new file.
TEST_F(Catalogue, LoadThenSaveWritesTheFileAsTheProgramWritesIt) {
    // Each case pairs the raw text of a file with the exact bytes one load then one save produce:
    // amounts rewritten with a comma, dates in long form, sections separated by a blank line,
    // absent keys written with their defaults, and Interface and Lien not carried over.
    const struct {
        const char* nom;
        const char* stocke;
        const char* ecrit;
    } cas[] = {
        {"every key",
         "[Options]\nOptTarif=2\nHDebut2=07:30\nHFin2=21:15\nHForfait=10:00\nHReste2=12:34:56\n"
         "TarifPlein2=1,05\nTarifReduit2=0.5\nTarifBase2=0,99\nDateValide=1/4/2000\nUnite=€\n"
         "ForfaitDonnees=12,5\nJourForfaitDonnees=31\nDonneesRecuesSeules=1\n"
         "PrixMoDonnees=0,02\nResteDonnees=12499999999\n"
         "RenouvellementDonnees=lundi 31 janvier 2000\nAlerteDonnees=80\n"
         "Budget= 45.5 \nJourBudget=31\nAlerteBudget=1\nPeriodeBudget=31/1/2000\n"
         "ServeurHeure= http://time.nist.gov:13/ \nServeurHeureControle=https://x\n"
         "Interface=ppp1\nLien=mesuree\n"
         "[Connections]\nDateDebut=lundi 3 janvier 2000\nDateFin=bientot\n"
         "[Sons]\nOptSon=1\nSonDebut=1\nSonFin=-1\nSonDebutPerso=/home/moi/début, du son.wav\n"
         "SonFinPerso=/tmp/fin=son.wav\nCkDitNbre=1\nNbMinute=007\nCkDitVolume=1\nCkDitPrevu=1\n"
         "CkHeure=oui\nNbConnect=3\nComptNbConnect=2\n",
         "[Options]\nOptTarif=2\nHDebut2=07:30\nHFin2=21:15\nHForfait=10:00\nHReste2=12:34:56\n"
         "TarifPlein2=1,05\nTarifReduit2=0,50\nTarifBase2=0,99\n"
         "DateValide=samedi 1 avril 2000\nUnite=€\nForfaitDonnees=12,5\n"
         "JourForfaitDonnees=31\nDonneesRecuesSeules=1\nPrixMoDonnees=0,02\n"
         "ResteDonnees=12499999999\nRenouvellementDonnees=lundi 31 janvier 2000\n"
         "AlerteDonnees=80\nBudget=45,50\nJourBudget=31\nAlerteBudget=1\n"
         "PeriodeBudget=lundi 31 janvier 2000\nServeurHeure=http://time.nist.gov:13/\n"
         "ServeurHeureControle=https://x\n\n"
         "[Connections]\nDateDebut=lundi 3 janvier 2000\nDateFin=mercredi 15 mars 2000\n\n"
         "[Sons]\nOptSon=1\nSonDebut=1\nSonFin=-1\nSonDebutPerso=/home/moi/début, du son.wav\n"
         "SonFinPerso=/tmp/fin=son.wav\nCkDitNbre=1\nNbMinute=7\nCkDitVolume=1\nCkDitPrevu=1\n"
         "CkHeure=0\nNbConnect=3\nComptNbConnect=2\n\n"},
        {"damaged values",
         "[Options]\nOptTarif=7\nHDebut0=25:00\nHFin0=19h00\nHForfait=6:00\n"
         "HReste0=45:00:00\nTarifPlein0=-0,5\nTarifReduit0=cher\nTarifBase0=\n"
         "DateValide=bientôt\nUnite=\nForfaitDonnees=2\nJourForfaitDonnees=40\n"
         "PrixMoDonnees=gratuit\nResteDonnees=5000000000\nRenouvellementDonnees=le 31\n"
         "AlerteDonnees=50\nBudget=-3\nJourBudget=0\nAlerteBudget=50\nPeriodeBudget=le 1er\n"
         "[Sons]\nOptSon=3\nSonDebut=5\nSonFin=x\nNbMinute=-5\n"
         "NbConnect=100\nComptNbConnect=-4\n",
         "[Options]\nOptTarif=0\nHDebut0=08:00\nHFin0=19:00\nHForfait=06:00\n"
         "HReste0=45:00:00\nTarifPlein0=0,28\nTarifReduit0=0,14\nTarifBase0=0,74\n"
         "DateValide=mercredi 15 mars 2000\nUnite=\nForfaitDonnees=2\nJourForfaitDonnees=1\n"
         "DonneesRecuesSeules=0\nPrixMoDonnees=0,00\nResteDonnees=2000000000\n"
         "RenouvellementDonnees=\nAlerteDonnees=0\nBudget=\nJourBudget=1\nAlerteBudget=0\n"
         "PeriodeBudget=\nServeurHeure=\nServeurHeureControle=\n\n"
         "[Connections]\nDateDebut=mercredi 15 mars 2000\nDateFin=mercredi 15 mars 2000\n\n"
         "[Sons]\nOptSon=0\nSonDebut=0\nSonFin=1\nSonDebutPerso=\nSonFinPerso=\nCkDitNbre=0\n"
         "NbMinute=10\nCkDitVolume=0\nCkDitPrevu=0\nCkHeure=0\nNbConnect=10\nComptNbConnect=0\n\n"},
    };
    // The source is read through a temporary store, and the target file is removed first, so the
    // output holds only what SauveIni writes.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString source = dir.filePath("source.ini");
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.stocke);
        f.close();
        Reglages lu;
        EtatComptage luC;
        LitIni(Magasin(source), lu, luC, kAujourdhui);
        QFile::remove(chemin);
        Magasin neuf(chemin);
        ASSERT_TRUE(SauveIni(neuf, lu, luC));
        QFile ecrit(chemin);
        ASSERT_TRUE(ecrit.open(QIODevice::ReadOnly));
        EXPECT_EQ(ecrit.readAll().toStdString(), c.ecrit);
    }
}

// Under each tariff option, a save writes exactly the keys the table says, once each and in
// its order, and what it wrote loads back to the same options and state: a second save
// writes the same bytes.
TEST_F(Catalogue, EveryKeyOfTheTableIsWrittenOnceAndReadsBack) {
    // Runs every tariff option, since each writes its own per-option keys.
    for (int option = 0; option <= 4; ++option) {
        SCOPED_TRACE(option);
        QFile::remove(chemin);
        Reglages avant = Exemple();
        avant.OptTarif = option;
        EtatComptage comptage = ExempleComptage();
        // 7 bytes left under a "1" allowance stays below the cap, so the counters compare equal
        // after reloading.
        comptage.ResteDonnees = 7;
        comptage.RenouvellementDonnees = QDate(2000, 4, 5);
        comptage.AlerteDonnees = 100;
        avant.ForfaitDonnees = "1";
        {
            Magasin premier(chemin);
            ASSERT_TRUE(SauveIni(premier, avant, comptage));
        }
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray premier = f.readAll();
        f.close();
        QStringList cles, attendues;
        QString section;
        // Rebuilds section/key from each line: a bracketed line sets the section, and any other
        // line gives the text before '='; blank separator lines are skipped.
        for (const QString& ligne : QString::fromUtf8(premier).split('\n', Qt::SkipEmptyParts))
            if (ligne.startsWith('['))
                section = ligne.mid(1, ligne.size() - 2);
            else
                cles << section + '/' + ligne.left(ligne.indexOf('='));
        // The expected keys are the table's entries for this option that are marked as written, in
        // the table's order.
        for (const CleIni& c : ClesIni(option))
            if (c.ecrite) attendues << c.section + '/' + c.cle;
        EXPECT_EQ(cles, attendues);

        Reglages relu;
        EtatComptage reluC;
        LitIni(Magasin(chemin), relu, reluC, kAujourdhui);
        EXPECT_EQ(reluC, comptage);
        EXPECT_EQ(relu.OptTarif, option);
        // Saving what was just loaded to a new file must reproduce the first file byte for byte.
        QFile::remove(chemin);
        {
            Magasin second(chemin);
            ASSERT_TRUE(SauveIni(second, relu, reluC));
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), premier);
    }
}

} // namespace
