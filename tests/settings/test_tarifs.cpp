/*
 * Checks ChargeOptionTarif, which fills a Reglages and an EtatComptage for one tariff option from
 * the settings store and returns which fields may be edited. With an empty store, each option's
 * defaults come back: hours and prices as text, plus per-second rates and a base price parsed from
 * that text. Values saved under kOptions override the defaults, except unreadable ones.
 * OptionsTarif holds the captions, EditablesOption gives each option's expected editable flags,
 * and an index out of range falls back to option 0.
 */
#include "base/generale.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"
#include "settings/tarifs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected state for one option: strings as held in Reglages, HReste in the form FormatDuree
// prints, and the editable flags.
struct Attendu {
    int indice;
    const char *HrDeb, *HrFin, *HForfait, *HReste, *Plein, *Demi, *Base;
    Editables editables;
};

// Lets gtest name a failing case by its option number.
void PrintTo(const Attendu& a, std::ostream* os) {
    *os << "option " << a.indice;
}

class OptionSansSauvegarde : public ::testing::TestWithParam<Attendu> {};

// Each option is loaded from a fresh, empty store, so every value checked must be that option's
// default; DValide is set beforehand to show that loading leaves it alone.
TEST_P(OptionSansSauvegarde, ShowsItsDefaultsAndEditableStates) {
    const Attendu& a = GetParam();
    QTemporaryDir dir;
    Magasin m(dir.path() + "/Horavox.ini");
    Reglages r;
    EtatComptage f;
    f.DValide = QDate(2000, 4, 1);
    r.Unite = "F";
    const Editables e = ChargeOptionTarif(m, r, f, a.indice);
    EXPECT_EQ(r.OptTarif, a.indice);
    EXPECT_EQ(r.HrDeb, a.HrDeb);
    EXPECT_EQ(r.HrFin, a.HrFin);
    EXPECT_EQ(r.HForfait, a.HForfait);
    EXPECT_EQ(FormatDuree(f.HReste), a.HReste);
    EXPECT_EQ(r.Plein, a.Plein);
    EXPECT_EQ(r.Demi, a.Demi);
    EXPECT_EQ(r.Base, a.Base);
    // The per-second rates and base price must equal what LitMontant parses from the
    // comma-separated text, so text and numbers always agree.
    EXPECT_EQ(r.PleinSeconde, LitMontant(a.Plein, ",")->ParSeconde());
    EXPECT_EQ(r.DemiSeconde, LitMontant(a.Demi, ",")->ParSeconde());
    EXPECT_EQ(r.PrixBase, LitMontant(a.Base, ","));
    EXPECT_EQ(f.DValide, QDate(2000, 4, 1)); // not reloaded
    EXPECT_EQ(e.Base, a.editables.Base);
    EXPECT_EQ(e.HForfait, a.editables.HForfait);
    EXPECT_EQ(e.HReste, a.editables.HReste);
    EXPECT_EQ(e.DValide, e.HReste); // the validity date follows the remaining allowance
    EXPECT_EQ(e, EditablesOption(a.indice));
}

// The default remaining allowance is 0 for options 0 and 3, and 6, 20 and 10 hours for options 1,
// 2 and 4. Option 3 alone has one price, 0,22, for both full and half rate, and 00:00 for both
// hours.
INSTANTIATE_TEST_SUITE_P(Tarifs, OptionSansSauvegarde,
                         ::testing::Values(
                             // Option 0 is priced with the base charge, so its base stays editable.
                             Attendu{0,
                                     "08:00",
                                     "19:00",
                                     "06:00",
                                     "00:00:00",
                                     "0,28",
                                     "0,14",
                                     "0,74",
                                     {true, false, false, false}},
                             Attendu{1,
                                     "08:00",
                                     "18:00",
                                     "06:00",
                                     "06:00:00",
                                     "0,28",
                                     "0,14",
                                     "0,74",
                                     {true, false, true, true}},
                             Attendu{2,
                                     "08:00",
                                     "19:00",
                                     "06:00",
                                     "20:00:00",
                                     "0,28",
                                     "0,14",
                                     "0,74",
                                     {true, false, true, true}},
                             Attendu{3,
                                     "00:00",
                                     "00:00",
                                     "06:00",
                                     "00:00:00",
                                     "0,22",
                                     "0,22",
                                     "0,74",
                                     {false, false, false, false}},
                             Attendu{4,
                                     "08:00",
                                     "19:00",
                                     "06:00",
                                     "10:00:00",
                                     "0,28",
                                     "0,14",
                                     "0,74",
                                     {true, true, true, true}}));

// Captions and tooltips are matched against their exact French text.
TEST(Tarifs, CaptionsAndTooltips) {
    EXPECT_EQ(OptionsTarif[0].Libelle, "Tarif normal");
    EXPECT_EQ(OptionsTarif[3].Libelle, "Tarif spécial (voir info bulle)");
    EXPECT_EQ(OptionsTarif[1].InfoBulle, "Tarif normal dans la fourchette des heures indiqués.");
    EXPECT_TRUE(OptionsTarif[3].InfoBulle.endsWith("credit temps et de jours particuliers)."));
}

// HFin1 and TarifReduit1 apply only to option 1, while HForfait has no number and is shared with
// option 3. f.HReste stays at option 1's default of 6 h (21600 s), although HForfait is saved as
// 12:00.
TEST(Tarifs, SavedValuesWinOverDefaultsAndSharedAllowanceLength) {
    QTemporaryDir dir;
    Magasin m(dir.path() + "/Horavox.ini");
    m.Ecrit(kOptions, "HFin1", "17:30");
    m.Ecrit(kOptions, "TarifReduit1", "0,09");
    m.Ecrit(kOptions, "HForfait", "12:00");
    m.Ecrit(kOptions, "HFin3", "n'importe quoi");
    Reglages r;
    EtatComptage f;
    ChargeOptionTarif(m, r, f, 1);
    EXPECT_EQ(r.HrFin, "17:30");
    EXPECT_EQ(r.Demi, "0,09");
    EXPECT_EQ(r.HForfait, "12:00");
    EXPECT_EQ(f.HReste, 6 * 3600);
    // The same r and f are reused; option 3's saved end hour can't be read, so its default
    // replaces option 1's 17:30.
    ChargeOptionTarif(m, r, f, 3);
    EXPECT_EQ(r.HrFin, "00:00"); // unreadable: the option's default
    EXPECT_EQ(r.HForfait, "12:00");
}

// Index 9 is past the five options, so both the returned flags and r.OptTarif are those of option
// 0.
TEST(Tarifs, IndexOutOfRangeReadsAsOptionZero) {
    QTemporaryDir dir;
    Magasin m(dir.path() + "/Horavox.ini");
    Reglages r;
    EtatComptage f;
    EXPECT_EQ(ChargeOptionTarif(m, r, f, 9), EditablesOption(0));
    EXPECT_EQ(r.OptTarif, 0);
}

} // namespace
