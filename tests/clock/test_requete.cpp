// The real request against small servers on loopback, read and handed to a fake setter.
#include "clock/temps_internet.h"
#include "mock/temps_internet.h"
#include "outils.h"
#include "serveur_test.h"
#include "settings/magasin.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr qsizetype Mo = 1024 * 1024;
const DelaisRequete Courts{1000ms, 1500ms};

struct Cas {
    const char* nom;
    std::optional<ServeurTest::Conduite> serveur; // none: the connection is refused
    std::optional<QDateTime> attendu;             // none: the clock is left alone
};

ServeurTest::Conduite LigneEtSilence() {
    return [](ServeurTest& s, int fd) {
        ServeurTest::Envoie(fd, LigneNist);
        ServeurTest::Bloque()(s, fd);
    };
}

} // namespace

TEST(RequeteReelle, ChaqueServeurDonneLInstantOuRien) {
    Appli();
    const Cas cas[] = {
        {"ligne daytime", ServeurTest::EnvoieEtFerme(LigneNist), InstantNist},
        {"même ligne en HTTP", ServeurTest::Http(LigneNist), InstantNist},
        {"HTTP sans saut de ligne",
         ServeurTest::Http("51589 00-02-15 14:05:09 00 0 0  50.0 UTC(NIST) *"), InstantNist},
        {"réponse vide", ServeurTest::EnvoieEtFerme(""), std::nullopt},
        {"connexion refusée", std::nullopt, std::nullopt},
        {"serveur muet", ServeurTest::Bloque(), std::nullopt},
        {"un mégaoctet", ServeurTest::EnvoieSansFin("", Mo), std::nullopt},
        {"un mégaoctet après la ligne", ServeurTest::EnvoieSansFin(LigneNist, Mo), InstantNist},
        {"n'importe quoi", ServeurTest::EnvoieEtFerme("\x01\x02Bonjour, ceci n'est pas l'heure\n"),
         std::nullopt},
        {"page d'erreur HTTP", ServeurTest::HttpStatut("404 Not Found", LigneNist), std::nullopt},
        {"page HTML", ServeurTest::Http("<html><body>Heure : 14:05:09</body></html>\n"),
         std::nullopt},
    };
    const auto requete = CreeRequeteHeure(Courts);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<ServeurTest> serveur;
        if (c.serveur) serveur.emplace(*c.serveur);
        const int port = serveur ? serveur->Port() : ServeurTest::PortFerme();

        QElapsedTimer duree;
        duree.start();
        const Reglage r = RegleDepuis(*requete, QString("http://127.0.0.1:%1/").arg(port));
        const qint64 ecoule = duree.elapsed();
        ASSERT_TRUE(r.fini);
        if (c.attendu) {
            ASSERT_EQ(r.instants.size(), 1u);
            // The real time spent after the reply came (reading it, on a busy machine) is
            // added to the line's instant: at most what the whole setting took.
            const qint64 apres = c.attendu->msecsTo(r.instants[0]);
            EXPECT_GE(apres, 0);
            EXPECT_LE(apres, ecoule);
            EXPECT_EQ(r.clips, QStringList{"HORLOGEBON"});
        } else {
            EXPECT_TRUE(r.instants.empty());
            EXPECT_EQ(r.clips, QStringList{"HORLOGEPASBON"});
        }
    }
}

// A server that sends its line and keeps the connection open: the line is read at once,
// not after the 60 s timeout, which would leave the clock that much behind.
TEST(RequeteReelle, LigneLueDesSonArrivee) {
    ServeurTest serveur(LigneEtSilence());
    const auto requete = CreeRequeteHeure({30s, 60s});
    auto r =
        std::async(std::launch::async, [&] { return requete->Demande(serveur.Url(), {}).corps; });
    ASSERT_EQ(r.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(r.get(), LigneNist);
}

TEST(RequeteReelle, EnvoieLAgentEtRefuseLeCache) {
    ServeurTest serveur(ServeurTest::Http(LigneNist));
    const QByteArray r = CreeRequeteHeure(Courts)->Demande(serveur.Url(), {}).corps;
    EXPECT_EQ(r, LigneNist);
    const QByteArray requete = serveur.Requete();
    EXPECT_TRUE(requete.startsWith("GET / HTTP/")) << requete.toStdString();
    EXPECT_TRUE(requete.contains("\r\nUser-Agent: Horavox\r\n")) << requete.toStdString();
    EXPECT_TRUE(requete.contains("\r\nCache-Control: no-cache\r\n")) << requete.toStdString();
}

TEST(RequeteReelle, GardeAuPlus1024Octets) {
    const auto requete = CreeRequeteHeure(Courts);
    for (const QByteArray& debut : {QByteArray(), QByteArray("51589 00-02-15 14:05:09 ")}) {
        ServeurTest serveur(ServeurTest::EnvoieSansFin(debut, Mo));
        const QByteArray r = requete->Demande(serveur.Url(), {}).corps;
        EXPECT_EQ(r.size(), RequeteHeure::TailleMax);
        EXPECT_TRUE(r.startsWith(debut));
    }
    // With no line break, the first 1024 bytes are read as the original single read did.
    ServeurTest serveur(ServeurTest::EnvoieSansFin("51589 00-02-15 14:05:09 ", Mo));
    EXPECT_EQ(LitReponseHeure(requete->Demande(serveur.Url(), {}).corps), InstantNist);
}

TEST(RequeteReelle, AdresseIllisibleOuAutreProtocoleNeDonneRien) {
    const auto requete = CreeRequeteHeure(Courts);
    for (const char* url : {"", "pas une adresse", "file:///etc/hostname", "ftp://127.0.0.1:1/"})
        EXPECT_TRUE(requete->Demande(url, {}).corps.isEmpty()) << url;
}

TEST(RequeteReelle, ArretDemandeInterrompUnServeurMuet) {
    ServeurTest serveur(ServeurTest::Bloque());
    const auto requete = CreeRequeteHeure({30s, 60s});
    std::stop_source source;
    // Stopped once the server holds the request.
    std::jthread arret([&] {
        while (serveur.Connexions() == 0)
            std::this_thread::yield();
        source.request_stop();
    });
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_TRUE(requete->Demande(serveur.Url(), source.get_token()).corps.isEmpty());
    EXPECT_LT(chrono.elapsed(), 30000); // far below the 60 s it would otherwise wait
}

// Hostile services: each ends empty within the stated timeouts, keeps no more than 1 KB and
// follows no redirect; the clock is never set from them.
TEST(RequeteReelle, ServicesHostilesNeDonnentRien) {
    Appli();
    const auto goutte = [](ServeurTest& s, int fd) { // one byte a second, never a line
        s.LitRequete(fd);
        for (char c : QByteArray("51589 00-02-15 14:05:09 00 0 0  50.0 UTC(NIST) *"))
            if (!ServeurTest::Envoie(fd, QByteArray(1, c)) || !s.Attend(fd, 1000)) return;
    };
    const auto flot = [](ServeurTest&, int fd) { // a gigabyte, a block at a time
        const QByteArray bloc(64 * 1024, 'x');
        for (qsizetype envoye = 0; envoye < 1024 * Mo && ServeurTest::Envoie(fd, bloc);
             envoye += bloc.size()) {
        }
    };
    struct Hostile {
        const char* nom;
        ServeurTest::Conduite conduite;
        const char* schema;
    } cas[] = {
        {"un gigaoctet sans saut de ligne", flot, "http"},
        {"un octet par seconde", goutte, "http"},
        {"redirection vers un fichier",
         ServeurTest::HttpStatut("302 Found\r\nLocation: file:///etc/hostname", ""), "http"},
        {"redirection vers un autre protocole",
         ServeurTest::HttpStatut("301 Moved\r\nLocation: ftp://127.0.0.1:1/", ""), "http"},
        {"échec TLS", ServeurTest::EnvoieEtFerme(LigneNist), "https"},
    };
    const auto requete = CreeRequeteHeure(Courts);
    for (const Hostile& c : cas) {
        SCOPED_TRACE(c.nom);
        ServeurTest serveur(c.conduite);
        QElapsedTimer chrono;
        chrono.start();
        const QByteArray r =
            requete->Demande(QString("%1://127.0.0.1:%2/").arg(c.schema).arg(serveur.Port()), {})
                .corps;
        // Cut by the total timeout (1.5 s): the drip would last 48 s, the flood far longer.
        EXPECT_LT(chrono.elapsed(), 20000);
        EXPECT_LE(r.size(), RequeteHeure::TailleMax);
        EXPECT_FALSE(LitReponseHeure(r)) << r.toStdString();

        const Reglage reglage =
            RegleDepuis(*requete, QString("%1://127.0.0.1:%2/").arg(c.schema).arg(serveur.Port()));
        ASSERT_TRUE(reglage.fini);
        EXPECT_TRUE(reglage.instants.empty());
        EXPECT_EQ(reglage.clips, QStringList{"HORLOGEPASBON"});
    }
}

// libcurl and its TLS libraries are mapped at the first request, not before (each test runs
// in a process of its own).
TEST(RequeteReelle, LibcurlChargeeALaPremiereDemande) {
    Appli();
    auto charge = [](const char* nom) {
        QFile cartes("/proc/self/maps");
        return cartes.open(QIODevice::ReadOnly) && cartes.readAll().contains(nom);
    };
    const auto requete = CreeRequeteHeure(Courts);
    EXPECT_FALSE(charge("libcurl"));
    EXPECT_FALSE(charge("libhoravox_heure"));
    ServeurTest serveur(ServeurTest::EnvoieEtFerme(LigneNist));
    EXPECT_EQ(LitReponseHeure(requete->Demande(serveur.Url(), {}).corps), InstantNist);
    EXPECT_TRUE(charge("libcurl"));
    EXPECT_TRUE(charge("libhoravox_heure"));
}
