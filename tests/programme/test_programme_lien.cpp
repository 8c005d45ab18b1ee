// The program with the link the system marks as metered: followed only when the options
// choose it, its news wake the idle program, and NetworkManager's absence is said once.
#include "mock/lien_mesure.h"
#include "programme/banc.h"
#include "settings/magasin.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct LienProgramme : ::testing::Test, BancProgramme {
    QTemporaryDir dossier;
    std::unique_ptr<Magasin> magasin;
    LienMesureFaux systeme;

    void SetUp() override {
        magasin = std::make_unique<Magasin>(dossier.filePath("Horavox.ini"));
        regleur.accepte = false;
        sonde.AvecNouvelles();
        horloge.t = QDateTime(QDate(2000, 5, 2), QTime(10, 0));
    }
    void Demarre(const QString& lien) {
        magasin->Ecrit("Options", "Lien", lien);
        p = std::make_unique<Programme>(Parties{horloge, sonde, audio, requete, regleur, &dialogues,
                                                &reveil, nullptr, &systeme},
                                        *magasin, dossier.filePath("data"),
                                        dossier.filePath("etat"));
        p->Demarre();
        p->TickConnexion();
    }
    bool Endormi() const { return !p->Minuterie().isActive() && reveil.arme.has_value(); }
    QStringList Avertissements() const { return dialogues.Textes("Avertissement"); }
};

} // namespace

// Absent NetworkManager is said once in a run, however often it is found absent, and the
// program goes on; present, it says nothing.
TEST_F(LienProgramme, AbsenceDeNetworkManagerDiteUneFois) {
    Demarre("mesuree");
    ASSERT_EQ(systeme.suivis, 1);
    systeme.Annonce({EtatLienMesure::Connu, "wwan0"});
    EXPECT_TRUE(Avertissements().isEmpty());
    for (int i = 0; i < 3; ++i) {
        systeme.Annonce({EtatLienMesure::Absent, {}});
        systeme.Annonce({EtatLienMesure::Connu, {}});
    }
    ASSERT_EQ(Avertissements().size(), 1);
    EXPECT_TRUE(Avertissements()[0].contains("NetworkManager")) << qPrintable(Avertissements()[0]);
    EXPECT_TRUE(Avertissements()[0].contains("premier lien PPP"));
    Secondes(5, true);
    EXPECT_TRUE(p->Etat().EnConnexion);
    EXPECT_EQ(Avertissements().size(), 1);
}

// While idle, what the system says is looked at at once: the probe is asked, and the
// program sleeps again. During a connection the beat alone probes.
TEST_F(LienProgramme, NouvellesDuSystemeReveillentLeProgramme) {
    Demarre("mesuree");
    ASSERT_TRUE(Endormi());
    const int appels = sonde.appels;
    sonde.r.connecte = true;
    systeme.Annonce({EtatLienMesure::Connu, "wwan0"});
    EXPECT_EQ(sonde.appels, appels + 1);
    EXPECT_TRUE(p->Etat().EnConnexion);
    systeme.Annonce({EtatLienMesure::Connu, "usb0"});
    EXPECT_EQ(sonde.appels, appels + 1);
    Secondes(1, false);
    EXPECT_FALSE(p->Etat().EnConnexion);
    EXPECT_TRUE(Endormi());
}

// The other rules never reach the system bus; an opening reloads the options but follows
// the system once.
TEST_F(LienProgramme, SuiviSeulementQuandChoisi) {
    for (const char* lien : {"ppp", "interface", ""}) {
        Demarre(lien);
        Secondes(3, true);
        Secondes(1, false);
        EXPECT_EQ(systeme.suivis, 0) << lien;
        p.reset();
    }
    Demarre("mesuree");
    Secondes(3, true);
    EXPECT_TRUE(p->Etat().EnConnexion);
    EXPECT_GE(systeme.suivis, 1);
    systeme.Annonce({EtatLienMesure::Absent, {}});
    EXPECT_EQ(Avertissements().size(), 1);
}
