// The main window while a connection is metered: the whole program with its real monitor,
// driven second by second by a fake clock and link.
#include "outils.h"
#include "programme/banc.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"
#include "settings/page_options.h"
#include "ui/horavox.h"
#include "ui/programme.h"
#include "voice/page_sons.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FenetreEnConnexion : public ::testing::Test, protected BancProgramme {
  protected:
    QTemporaryDir dossier;
    Magasin m{dossier.filePath("Horavox.ini")};

    // Saturday 18 March 2000 at 10:00, "Primaliste" with its 20 hours untouched.
    void SetUp() override {
        horloge.t = QDateTime(QDate(2000, 3, 18), QTime(10, 0, 0));
        m.Ecrit(kOptions, "OptTarif", "2");
        m.Ecrit(kOptions, "HReste2", "20:00:00");
        m.Ecrit(kOptions, "DateValide", "lundi 17 avril 2000");
        Lance(m, dossier.filePath("donnees"));
    }
    Horavox& f() { return p->Fenetre(); }
    PageOptions& o() { return p->Fenetre().Options(); }
};

TEST_F(FenetreEnConnexion, MinimiserKeepsTheAllowanceUsedSoFar) {
    Secondes(600, true);
    ASSERT_TRUE(p->Etat().EnConnexion);
    const QString reste = o().HReste()->text();
    EXPECT_EQ(reste, "19:49:30") << "600 s after a start dated 30 s back";
    f().AffichePage(0);
    QTest::mouseClick(f().Cde_Minimise(), Qt::LeftButton);
    EXPECT_FALSE(f().isVisible());
    EXPECT_EQ(o().HReste()->text(), reste);
    EXPECT_EQ(p->Options().HReste, reste);

    Secondes(10, true);
    Secondes(1, false); // the link drops: the connection closes and the options are saved
    EXPECT_FALSE(p->Etat().EnConnexion);
    EXPECT_EQ(m.Lit(kOptions, "HReste2"), "19:49:20");
}

TEST_F(FenetreEnConnexion, ReloadsNeverTouchTheTariffInUse) {
    Secondes(60, true);
    const Reglages enCours = p->Options();
    // The saved file changes under the running connection (another copy, an editor).
    m.Ecrit(kOptions, "OptTarif", "3");
    m.Ecrit(kOptions, "TarifPlein2", "0,90");
    m.Ecrit(kOptions, "HReste2", "20:00:00");
    m.Ecrit(kOptions, "DateValide", "samedi 1 janvier 2000");
    m.Ecrit(kSons, "CkDitNbre", "1");
    f().MarqueModifie(true);
    for (auto recharge : {&Horavox::Cde_Annuler_Click, &Horavox::Cde_Minimise_Click}) {
        (f().*recharge)();
        const Reglages& r = p->Options();
        EXPECT_EQ(r.OptTarif, enCours.OptTarif);
        EXPECT_TRUE(o().OptTarif(2)->isChecked());
        for (auto [apres, avant] : {std::pair{r.HReste, enCours.HReste},
                                    {r.DValide, enCours.DValide},
                                    {r.Plein, enCours.Plein},
                                    {r.Demi, enCours.Demi},
                                    {r.Base, enCours.Base},
                                    {r.HrDeb, enCours.HrDeb},
                                    {r.HrFin, enCours.HrFin}})
            EXPECT_EQ(apres, avant);
        EXPECT_EQ(r.PleinSeconde, enCours.PleinSeconde);
        EXPECT_EQ(r.DemiSeconde, enCours.DemiSeconde);
        EXPECT_TRUE(f().Sons().CkDitNbre()->isChecked()); // what is not metering reloads
    }
    // Once the connection has ended, the saved options come back whole.
    Secondes(1, false);
    m.Ecrit(kOptions, "OptTarif", "3");
    f().Cde_Annuler_Click();
    EXPECT_EQ(p->Options().OptTarif, 3);
}

TEST_F(FenetreEnConnexion, TheStartDropsUnsavedEditsAndTheirMark) {
    o().OptTarif_Click(4);
    EXPECT_TRUE(f().Modifie());
    Secondes(1, true);
    EXPECT_TRUE(p->Etat().EnConnexion);
    EXPECT_TRUE(o().OptTarif(2)->isChecked());
    EXPECT_FALSE(f().Modifie());
    EXPECT_FALSE(f().Cde_Annuler()->isEnabled());
}

} // namespace
