#include "base/dates.h"
#include "core/moniteur.h"
#include "mock/actions.h"
#include "settings/magasin.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A monitor driven second by second by the test, as TimerConnection would drive it.
struct Banc : ::testing::Test {
    QTemporaryDir dossier;
    Magasin magasin{dossier.filePath("Horavox.ini")};
    Reglages r;
    EtatConnexion e;
    ActionsFausses a{e};
    Moniteur m{r, e, a, magasin};
    QDateTime t{QDate(2000, 3, 15), QTime(10, 0, 0)}; // a Wednesday

    void Secondes(int n, bool lien) {
        for (int i = 0; i < n; ++i) {
            t = t.addSecs(1);
            m.Tick(t, lien);
        }
    }
};

} // namespace

TEST_F(Banc, OuvertureDateeTrenteSecondesPlusTot) {
    Secondes(3, false);
    EXPECT_EQ(a.infobulle, "En attente de connection");
    EXPECT_TRUE(a.appels.isEmpty()) << a.appels.join(',').toStdString();

    Secondes(1, true);
    EXPECT_EQ(e.DebutConnexion, "15/03/2000 09:59:34");
    EXPECT_EQ(e.DureeConnexion, 30);
    EXPECT_TRUE(e.EnConnexion);
    EXPECT_FALSE(e.FinTraitee);
    EXPECT_EQ(a.appels, QStringList({"DitSonDeb", "LitIni", "CacheFenetre", "Verrouille"}));
    EXPECT_TRUE(a.infobulle.startsWith("Connection : 00:00:30 *** ")) << a.infobulle.toStdString();

    Secondes(60, true);
    EXPECT_EQ(e.DureeConnexion, 90);
    EXPECT_TRUE(a.infobulle.startsWith("Connection : 00:01:30 *** "));
    EXPECT_EQ(a.Compte("DitSonDeb"), 1);
}

TEST_F(Banc, FermetureEcritUnEnregistrementEtSauve) {
    Secondes(100, true);
    e.PrixConnexion = 3.47f; // the closing tick prices nothing
    a.appels.clear();
    Secondes(1, false);
    EXPECT_EQ(a.appels, QStringList({"DitSonFin", "Ecris", "Deverrouille", "SauveIni"}));
    ASSERT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.ecritures[0].debut, "15/03/2000 09:59:31");
    EXPECT_EQ(a.ecritures[0].fin, "15/03/2000 10:01:41");
    EXPECT_FLOAT_EQ(a.ecritures[0].prix, 3.47f);
    EXPECT_EQ(a.infobulle, "En attente de connection");
    EXPECT_TRUE(a.icone == "TELVERTRAC" || a.icone == "TELROUGERAC");
    EXPECT_EQ(e.PrixConnexion, 0.0f);
    EXPECT_EQ(e.DureeConnexion, 0);
    EXPECT_TRUE(e.DebutConnexion.isEmpty());
    EXPECT_FALSE(e.EnConnexion);

    Secondes(10, false);
    EXPECT_EQ(a.ecritures.size(), 1u); // closed once
}

TEST_F(Banc, ConnexionAPresMinuitGardeSaDate) {
    t = QDateTime(QDate(2000, 3, 15), QTime(23, 59, 50));
    Secondes(1, true);
    Secondes(29, true); // past midnight
    EXPECT_EQ(t.date(), QDate(2000, 3, 16));
    EXPECT_EQ(e.DebutConnexion, "15/03/2000 23:59:21");
    EXPECT_EQ(e.DureeConnexion, 59);
    Secondes(1, false);
    ASSERT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.ecritures[0].fin, "16/03/2000 00:00:21");
}

TEST_F(Banc, LienQuiTombeEtRevientEntreDeuxTicksPasseInapercu) {
    Secondes(1, true);
    const QString debut = e.DebutConnexion;
    Secondes(5, true); // the link flapped in between: the probe never saw it down
    EXPECT_EQ(e.DebutConnexion, debut);
    EXPECT_EQ(a.Compte("DitSonDeb"), 1);
    EXPECT_TRUE(a.ecritures.empty());
}

TEST_F(Banc, SondeEnEchecFermeLaConnexionEtUneNouvelleSOuvre) {
    Secondes(10, true);
    Secondes(1, false); // a failed probe counts as a link that is down
    Secondes(1, true);
    EXPECT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.Compte("DitSonDeb"), 2);
    EXPECT_EQ(e.DureeConnexion, 30);
}

TEST_F(Banc, ArretPendantUneConnexionLEnregistreUneFois) {
    Secondes(100, true);
    e.PrixConnexion = 1.25f;
    a.appels.clear();
    t = t.addMSecs(400);
    EXPECT_TRUE(m.Arret(t, true));
    EXPECT_EQ(a.appels, QStringList({"Ecris", "SauveIni"}));
    ASSERT_EQ(a.ecritures.size(), 1u);
    EXPECT_FLOAT_EQ(a.ecritures[0].prix, 1.25f);
    EXPECT_EQ(LitHorodatage(a.ecritures[0].fin).secsTo(LitHorodatage(a.ecritures[0].debut)), -129);
    EXPECT_FALSE(m.Arret(t, true)); // a second request finds nothing to record
    EXPECT_EQ(a.ecritures.size(), 1u);
}

TEST_F(Banc, ArretMoinsDUnTickApresLaChuteNEnregistreRien) {
    Secondes(100, true);
    EXPECT_FALSE(m.Arret(t.addMSecs(500), false));
    EXPECT_TRUE(a.ecritures.empty());
    EXPECT_EQ(a.Compte("DitSonFin"), 0);
}

TEST_F(Banc, AnnoncesPeriodiques) {
    r.CkDitNbre = true;
    r.NbMinute = "1";
    QList<int> durees;
    for (int i = 0; i < 200; ++i) {
        a.appels.clear();
        Secondes(1, true);
        if (a.appels.contains("Annonce:periodique")) durees << e.DureeConnexion;
    }
    EXPECT_EQ(durees, QList<int>({60, 120, 180}));
}

TEST_F(Banc, PeriodeIllisibleAnnonceAChaqueTick) {
    r.CkDitNbre = true;
    for (const QString& n : {QString("0"), QString("dix")}) {
        r.NbMinute = n;
        a.appels.clear();
        Secondes(3, true);
        EXPECT_EQ(a.Compte("Annonce:periodique"), 3) << n.toStdString();
    }
}

TEST_F(Banc, MiseAHeureToutesLesNbConnectConnexions) {
    r.CkHeure = true;
    const std::vector<std::pair<QString, QList<int>>> cas = {
        {"3", {3, 6}}, {"1", {1, 2, 3, 4, 5, 6}}, {"trois", {1, 2, 3, 4, 5, 6}}};
    for (const auto& [nb, attendu] : cas) {
        magasin.Ecrit("Sons", "ComptNbConnect", "0");
        r.NbConnect = nb;
        QList<int> miseAHeure;
        for (int c = 1; c <= 6; ++c) {
            a.appels.clear();
            Secondes(2, true);
            Secondes(1, false);
            if (a.appels.contains("MiseAHeure")) miseAHeure << c;
        }
        EXPECT_EQ(miseAHeure, attendu) << nb.toStdString();
    }
    r.CkHeure = false;
    a.appels.clear();
    Secondes(2, true);
    EXPECT_EQ(a.Compte("MiseAHeure"), 0);
}

TEST_F(Banc, OptionNonEnregistreeReprendLaValeurSauveeApresLitIni) {
    r.OptTarif = 3;
    a.surLitIni = [this] { r.OptTarif = 0; };
    Secondes(1, true);
    EXPECT_EQ(r.OptTarif, 0);
}

TEST_F(Banc, CompteurEndommageRepartDeZero) {
    r.CkHeure = true;
    r.NbConnect = "2";
    for (const QString& stocke : {QString("2147483647"), QString("-4"), QString("abc")}) {
        magasin.Ecrit("Sons", "ComptNbConnect", stocke);
        a.appels.clear();
        Secondes(2, true);
        Secondes(1, false);
        EXPECT_EQ(a.Compte("MiseAHeure"), 0) << stocke.toStdString();
        EXPECT_EQ(magasin.Lit("Sons", "ComptNbConnect"), "1");
        Secondes(2, true);
        Secondes(1, false);
        EXPECT_EQ(a.Compte("MiseAHeure"), 1);
        EXPECT_EQ(magasin.Lit("Sons", "ComptNbConnect"), "0");
    }
}
