// The clock set from the Date field of an https service on loopback, whose certificate
// comes from an authority the test makes: only a certificate that the authority signed for
// this host, still valid, and a reply with one well-formed Date field set the clock.
#include "autorite_test.h"
#include "mock/temps_internet.h"
#include "outils.h"
#include "settings/magasin.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QByteArray DateNist = "Tue, 15 Feb 2000 14:05:09 GMT";

QByteArray Reponse(const QByteArray& statut, const QList<QByteArray>& champs) {
    QByteArray r = "HTTP/1.1 " + statut + "\r\n";
    for (const QByteArray& c : champs)
        r += c + "\r\n";
    return r + "Content-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\nheure";
}

struct HttpsBanc : ::testing::Test {
    HttpsBanc() { Appli(); }
    QTemporaryDir dossier;
    AutoriteTest autorite{"Autorité de test Horavox"};
    AutoriteTest autre{"Autre autorité"};
    const char* local = "DNS:localhost,IP:127.0.0.1";

    // What a setting of the clock from `serveur` sets, the authority of `autorites` trusted
    // (none: the system's authorities only).
    std::vector<QDateTime> Regle(ServeurTest& serveur, const AutoriteTest* autorites,
                                 QStringList* clips = nullptr) {
        QString fichier;
        if (autorites) {
            fichier = dossier.filePath("autorite.pem");
            EXPECT_TRUE(autorites->Ecrit(fichier));
        }
        const auto requete = CreeRequeteHeure({5000ms, 10000ms}, fichier);
        const Reglage r =
            RegleDepuis(*requete, QString("https://127.0.0.1:%1/heure").arg(serveur.Port()));
        EXPECT_TRUE(r.fini);
        EXPECT_GT(serveur.Connexions(), 0);
        if (clips) *clips = r.clips;
        return r.instants;
    }
};

} // namespace

TEST_F(HttpsBanc, UnBonServiceRegleLHorlogeASaDate) {
    for (const QByteArray& statut : {QByteArray("200 OK"), QByteArray("404 Not Found")}) {
        SCOPED_TRACE(statut.toStdString());
        ServeurTest serveur(
            Tls(autorite.Signe(local), Reponse(statut, {"Date: " + DateNist, "Server: test"})));
        QStringList clips;
        const auto instants = Regle(serveur, &autorite, &clips);
        ASSERT_EQ(instants.size(), 1u);
        // Half the round trip on loopback is added to the second the field gives.
        EXPECT_GE(instants[0], InstantNist);
        EXPECT_LT(instants[0], InstantNist.addSecs(5));
        EXPECT_EQ(clips, QStringList{"HORLOGEBON"});
    }
}

TEST_F(HttpsBanc, UnCertificatDouteuxNeRegleRien) {
    const QByteArray bonne = Reponse("200 OK", {"Date: " + DateNist});
    struct Cas {
        const char* nom;
        std::shared_ptr<CertificatTest> certificat;
        const AutoriteTest* confiance;
    } cas[] = {
        {"autorité inconnue du système", autorite.Signe(local), nullptr},
        {"signé par une autre autorité", autre.Signe(local), &autorite},
        {"autre nom d'hôte", autorite.Signe("DNS:heure.example"), &autorite},
        {"expiré", autorite.Signe(local, -10 * 86400, -86400), &autorite},
        {"pas encore valable", autorite.Signe(local, 86400, 10 * 86400), &autorite},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ServeurTest serveur(Tls(c.certificat, bonne));
        QStringList clips;
        EXPECT_TRUE(Regle(serveur, c.confiance, &clips).empty());
        EXPECT_EQ(clips, QStringList{"HORLOGEPASBON"});
    }
}

TEST_F(HttpsBanc, UnChampDateDouteuxNeRegleRien) {
    const QList<QList<QByteArray>> cas = {
        {},                                         // missing
        {"Date: " + DateNist, "Date: " + DateNist}, // twice, even the same
        {"Date: Tue, 15 Feb 2000 14:05:09 GMT", "date: Tue, 15 Feb 2000 14:05:10 GMT"},
        {"Date: Tuesday, 15-Feb-00 14:05:09 GMT"}, // an obsolete form
        {"Date: Tue Feb 15 14:05:09 2000"},
        {"Date: Mon, 15 Feb 2000 14:05:09 GMT"}, // the wrong day
        {"Date: 15 Feb 2000 14:05:09 GMT"},
        {"Date:"},
        {"X-Date: " + DateNist},
    };
    const auto certificat = autorite.Signe(local);
    for (const QList<QByteArray>& champs : cas) {
        SCOPED_TRACE(champs.join(" | ").toStdString());
        ServeurTest serveur(Tls(certificat, Reponse("200 OK", champs)));
        EXPECT_TRUE(Regle(serveur, &autorite).empty());
    }
}
