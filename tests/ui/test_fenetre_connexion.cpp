// The main window while a connection is metered: the whole program with its real monitor,
// driven second by second by a fake clock and link.
#include "base/dates.h"
#include "base/generale.h"
#include "outils.h"
#include "programme/banc.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"
#include "settings/page_options.h"
#include "ui/horavox.h"
#include "ui/programme.h"
#include "voice/file_sons.h"
#include "voice/page_sons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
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
        Lance(m, dossier.filePath("donnees"), dossier.filePath("etat"));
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
    EXPECT_EQ(FormatDuree(p->Comptage().HReste), reste);

    Secondes(10, true);
    Secondes(1, false); // the link drops: the connection closes and the options are saved
    EXPECT_FALSE(p->Etat().EnConnexion);
    EXPECT_EQ(m.Lit(kOptions, "HReste2"), "19:49:20");
}

TEST_F(FenetreEnConnexion, ReloadsNeverTouchTheTariffInUse) {
    Secondes(60, true);
    const Reglages enCours = p->Options();
    const EtatComptage comptageEnCours = p->Comptage();
    // The saved file changes under the running connection (another copy, an editor).
    m.Ecrit(kOptions, "OptTarif", "3");
    m.Ecrit(kOptions, "TarifPlein2", "0,90");
    m.Ecrit(kOptions, "HReste2", "20:00:00");
    m.Ecrit(kOptions, "DateValide", "samedi 1 janvier 2000");
    m.Ecrit(kSons, "CkDitNbre", "1");
    f().MarqueModifie(true);
    for (auto recharge : {&Horavox::Annule, &Horavox::Minimise}) {
        (f().*recharge)();
        const Reglages& r = p->Options();
        EXPECT_EQ(r.OptTarif, enCours.OptTarif);
        EXPECT_TRUE(o().OptTarif(2)->isChecked());
        EXPECT_EQ(p->Comptage().HReste, comptageEnCours.HReste);
        EXPECT_EQ(p->Comptage().DValide, comptageEnCours.DValide);
        for (auto [apres, avant] : {std::pair{r.Plein, enCours.Plein},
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
    f().Annule();
    EXPECT_EQ(p->Options().OptTarif, 3);
}

TEST_F(FenetreEnConnexion, TheStartDropsUnsavedEditsAndTheirMark) {
    o().ChoisitOption(4);
    EXPECT_TRUE(f().Modifie());
    Secondes(1, true);
    EXPECT_TRUE(p->Etat().EnConnexion);
    EXPECT_TRUE(o().OptTarif(2)->isChecked());
    EXPECT_FALSE(f().Modifie());
    EXPECT_FALSE(f().Cde_Annuler()->isEnabled());
}

// The connection's sounds are those of the options in force. The start sound is the one
// the window shows when the link comes up, saved or not, as the opening second is priced
// under the tariff option shown; the opening brings back the saved options, and with them
// the end sound.
TEST_F(FenetreEnConnexion, ConnectionSoundsAreThoseOfTheOptionsInForce) {
    f().AffichePage(2);
    for (int i : {0, 1}) { // the start's and the end's sounds swapped, not saved
        f().Sons().ListSounds(i)->setCurrentIndex(1 - i);
        emit f().Sons().ListSounds(i)->activated(1 - i);
    }
    ASSERT_TRUE(f().Modifie());
    Secondes(1, true);
    EXPECT_EQ(p->Sons().Entrees(), QStringList({"*CONNECTION_TERMINEE"}));
    EXPECT_EQ(p->Options().ListSounds[1], 1);
    EXPECT_EQ(f().Sons().ListSounds(1)->currentIndex(), 1);
    const qsizetype avant = p->Sons().Entrees().size();
    Secondes(1, false);
    EXPECT_EQ(p->Sons().Entrees().mid(avant), QStringList({"*CONNECTION_TERMINEE"}));
}

const QString kVerrouillee = "La page est verrouillée pendant une connexion : la modification "
                             "n'a pas été prise en compte.";

// An editor of the pages "&Options" and "&Sons": how it opens, what the test answers, where
// the value lands in the options and on the page.
struct CasEditeur {
    const char* nom;
    int page;
    std::function<void(Horavox&)> ouvre;
    QString reponse, attendu; // for the file chooser: a file's name in the test's folder
    std::function<QString(const Reglages&, const EtatComptage&)> valeur;
    std::function<QString(Horavox&)> affiche;
};

void PrintTo(const CasEditeur& c, std::ostream* os) {
    *os << c.nom;
}

QString NombreEtCase(const QString& n, bool coche) {
    return n + (coche ? "/oui" : "/non");
}

const CasEditeur kEditeurs[] = {
    {"HrDeb", 1, [](Horavox& f) { QTest::mouseDClick(f.Options().HrDeb(), Qt::LeftButton); },
     "06:30", "06:30", [](const Reglages& r, const EtatComptage&) { return r.HrDeb; },
     [](Horavox& f) { return f.Options().HrDeb()->text(); }},
    {"HReste", 1, [](Horavox& f) { QTest::mouseDClick(f.Options().HReste(), Qt::LeftButton); },
     "99:00:00", "99:00:00",
     [](const Reglages&, const EtatComptage& c) { return FormatDuree(c.HReste); },
     [](Horavox& f) { return f.Options().HReste()->text(); }},
    {"Plein", 1, [](Horavox& f) { QTest::mouseDClick(f.Options().Plein(), Qt::LeftButton); },
     "9,99", "9,99", [](const Reglages& r, const EtatComptage&) { return r.Plein; },
     [](Horavox& f) { return f.Options().Plein()->text(); }},
    {"Base", 1, [](Horavox& f) { QTest::mouseDClick(f.Options().Base(), Qt::LeftButton); }, "5,00",
     "5,00", [](const Reglages& r, const EtatComptage&) { return r.Base; },
     [](Horavox& f) { return f.Options().Base()->text(); }},
    {"DValide", 1, [](Horavox& f) { QTest::mouseDClick(f.Options().DValide(), Qt::LeftButton); },
     "01/01/2001", "lundi 1 janvier 2001",
     [](const Reglages&, const EtatComptage& c) { return DateLongue(c.DValide); },
     [](Horavox& f) { return f.Options().DValide()->text(); }},
    {"NbMinute", 2, [](Horavox& f) { QTest::mouseDClick(f.Sons().NbMinute(), Qt::LeftButton); },
     "3", "3/oui",
     [](const Reglages& r, const EtatComptage&) { return NombreEtCase(r.NbMinute, r.CkDitNbre); },
     [](Horavox& f) {
         return NombreEtCase(f.Sons().NbMinute()->text(), f.Sons().CkDitNbre()->isChecked());
     }},
    {"NbConnect", 2, [](Horavox& f) { QTest::mouseDClick(f.Sons().NbConnect(), Qt::LeftButton); },
     "2", "2/oui",
     [](const Reglages& r, const EtatComptage&) { return NombreEtCase(r.NbConnect, r.CkHeure); },
     [](Horavox& f) {
         return NombreEtCase(f.Sons().NbConnect()->text(), f.Sons().CkHeure()->isChecked());
     }},
    {"FileSound", 2, [](Horavox& f) { f.Sons().BoutonFichier(0)->click(); }, "debut.wav",
     "debut.wav", [](const Reglages& r, const EtatComptage&) { return r.FileSound[0]; },
     [](Horavox& f) { return f.Sons().FileSound(0)->text(); }},
};

// When the editor closes: while the link stayed down, once a connection has begun, or once a
// whole connection has begun and ended while it was open.
enum class Fermeture { AuRepos, EnConnexion, ApresUneConnexion };

// Every editor of the locked pages, closed at each of those moments.
class EditeurOuvert : public FenetreEnConnexion,
                      public ::testing::WithParamInterface<std::tuple<CasEditeur, Fermeture>> {
  protected:
    void SetUp() override {
        m.Ecrit(kSons, "OptSon", "1"); // the user's files: the chooser's button is shown
        FenetreEnConnexion::SetUp();
    }
};

TEST_P(EditeurOuvert, ALockedPageTakesNothingFromItsEditor) {
    const auto& [cas, fermeture] = GetParam();
    const bool connexion = fermeture != Fermeture::AuRepos;
    QString reponse = cas.reponse, attendu = cas.attendu;
    if (cas.nom == std::string("FileSound")) {
        reponse = attendu = dossier.filePath(cas.reponse);
        QFile son(reponse);
        ASSERT_TRUE(son.open(QIODevice::WriteOnly));
        dialogues.fichierSon = reponse;
    }
    dialogues.reponses = {reponse};
    f().AffichePage(cas.page);
    Reglages enVigueur = p->Options();
    EtatComptage comptageEnVigueur = p->Comptage();
    dialogues.pendantEditeur = [&, fermeture = fermeture](const QString&) {
        if (fermeture == Fermeture::AuRepos) return;
        Secondes(1, true); // the link comes up while the editor is open
        if (fermeture == Fermeture::ApresUneConnexion) Secondes(1, false); // and goes down
        enVigueur = p->Options();
        comptageEnVigueur = p->Comptage();
    };
    cas.ouvre(f());
    ASSERT_FALSE(dialogues.appels.empty()) << "no editor opened";
    ASSERT_EQ(p->Etat().EnConnexion, fermeture == Fermeture::EnConnexion);
    if (fermeture == Fermeture::ApresUneConnexion) {
        // The allowance used, the tariff metered: nothing typed before may undo them.
        EXPECT_EQ(cas.valeur(p->Options(), p->Comptage()),
                  cas.valeur(enVigueur, comptageEnVigueur));
        EXPECT_EQ(cas.affiche(f()), cas.valeur(enVigueur, comptageEnVigueur));
        EXPECT_EQ(dialogues.Compte("Avertissement"), 1) << dialogues.Tout().toStdString();
    } else if (connexion) {
        EXPECT_EQ(cas.valeur(p->Options(), p->Comptage()),
                  cas.valeur(enVigueur, comptageEnVigueur));
        EXPECT_EQ(cas.affiche(f()), cas.valeur(enVigueur, comptageEnVigueur));
        EXPECT_EQ(dialogues.Textes("Avertissement", true),
                  QStringList({QString(cas.page == 1 ? "Options" : "Sons") + '|' + kVerrouillee}));
        EXPECT_FALSE(f().Modifie());
        // The connection ends: what is saved is what was metered, without the edit.
        Secondes(1, false);
        Reglages relu;
        EtatComptage reluC;
        LitIni(m, relu, reluC, horloge.t.date());
        EXPECT_EQ(cas.valeur(relu, reluC), cas.valeur(enVigueur, comptageEnVigueur));
    } else {
        EXPECT_EQ(cas.valeur(p->Options(), p->Comptage()), attendu);
        EXPECT_EQ(cas.affiche(f()), attendu);
        EXPECT_EQ(dialogues.Compte("Avertissement"), 0) << dialogues.Tout().toStdString();
        EXPECT_TRUE(f().Modifie());
    }
}

std::string NomEditeur(const ::testing::TestParamInfo<std::tuple<CasEditeur, Fermeture>>& info) {
    static const char* const moments[] = {"_FermeAuRepos", "_FermeEnConnexion",
                                          "_FermeApresUneConnexion"};
    return std::string(std::get<0>(info.param).nom) + moments[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Editeurs, EditeurOuvert,
                         ::testing::Combine(::testing::ValuesIn(kEditeurs),
                                            ::testing::Values(Fermeture::AuRepos,
                                                              Fermeture::EnConnexion,
                                                              Fermeture::ApresUneConnexion)),
                         NomEditeur);

// The choices made by a click cannot be left open, but one that reaches a locked page (a
// direct call) is refused the same way.
TEST_F(FenetreEnConnexion, ClicksOnALockedPageChangeNothing) {
    f();
    Secondes(1, true);
    const Reglages enVigueur = p->Options();
    o().ChoisitOption(4);
    emit f().Sons().OptSonAlb(2)->clicked();
    emit f().Sons().ListSounds(0)->activated(1);
    EXPECT_EQ(p->Options().OptTarif, 2);
    EXPECT_TRUE(o().OptTarif(2)->isChecked());
    EXPECT_EQ(p->Options().OptSonAlb, enVigueur.OptSonAlb);
    EXPECT_TRUE(f().Sons().OptSonAlb(enVigueur.OptSonAlb)->isChecked());
    EXPECT_EQ(p->Options().ListSounds[0], enVigueur.ListSounds[0]);
    EXPECT_EQ(f().Sons().ListSounds(0)->currentIndex(), enVigueur.ListSounds[0]);
    EXPECT_EQ(dialogues.Textes("Avertissement"), QStringList(3, kVerrouillee));
    EXPECT_FALSE(f().Modifie());
}

} // namespace
