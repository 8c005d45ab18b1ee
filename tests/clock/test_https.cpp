// The clock set from the Date field of an https service on loopback, whose certificate
// comes from an authority the test makes: only a certificate that the authority signed for
// this host, still valid, and a reply with one well-formed Date field set the clock.
#include "autorite_test.h"
#include "mock/temps_internet.h"
#include "outils.h"
#include "settings/magasin.h"

#include <QLocale>
#include <QTemporaryDir>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QByteArray DateNist = "Tue, 15 Feb 2000 14:05:09 GMT";

QByteArray Reponse(const QByteArray& statut, const QList<QByteArray>& champs) {
    QByteArray r = "HTTP/1.1 " + statut + "\r\n";
    for (const QByteArray& c : champs)
        r += c + "\r\n";
    return r + "Content-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\nheure";
}

// A wall clock that runs as real time does from a set instant, until the test freezes it.
// It notes its first reading off the thread that made it (a request's).
class HorlogeQuiAvance : public Clock {
  public:
    explicit HorlogeQuiAvance(const QDateTime& depart) : m_depart(depart.toMSecsSinceEpoch()) {}
    QDateTime now() const override {
        const qint64 ms = Ms();
        if (std::this_thread::get_id() != m_fil) {
            std::lock_guard l(m_verrou);
            if (m_luAilleurs < 0) m_luAilleurs = ms;
            m_cv.notify_all();
        }
        return QDateTime::fromMSecsSinceEpoch(ms);
    }
    qint64 monotonicMs() const override { return Ms(); }
    qint64 Ms() const {
        std::lock_guard l(m_verrou);
        if (m_gel >= 0) return m_gel;
        return m_depart + std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - m_debut)
                              .count();
    }
    void Gele(qint64 ms) {
        std::lock_guard l(m_verrou);
        m_gel = ms;
    }
    // The instant of that first reading elsewhere, waited for up to `delai`; -1 without one.
    qint64 LuAilleurs(std::chrono::milliseconds delai) const {
        std::unique_lock l(m_verrou);
        m_cv.wait_for(l, delai, [this] { return m_luAilleurs >= 0; });
        return m_luAilleurs;
    }

  private:
    const qint64 m_depart;
    const std::chrono::steady_clock::time_point m_debut = std::chrono::steady_clock::now();
    const std::thread::id m_fil = std::this_thread::get_id();
    mutable std::mutex m_verrou;
    mutable std::condition_variable m_cv;
    mutable qint64 m_luAilleurs = -1;
    qint64 m_gel = -1;
};

// A request that notes the test's clock when it is sent.
class RequeteNotee : public RequeteHeure {
  public:
    RequeteNotee(RequeteHeure& r, const HorlogeQuiAvance& h) : m_requete(r), m_horloge(h) {}
    std::atomic<qint64> envoi{-1};
    ReponseHeure Demande(const QString& url, std::stop_token arret) override {
        envoi = m_horloge.Ms();
        return m_requete.Demande(url, arret);
    }

  private:
    RequeteHeure& m_requete;
    const HorlogeQuiAvance& m_horloge;
};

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

// The correction is the service's time when the reply arrived, to a tenth of a second,
// though the Date field is cut to the second and the interface thread handles the reply 3 s
// later. The server stamps its reply from the test's clock, the service some 137 s ahead of
// it, at half past a second of the service's time (the lead chosen so). A busy machine may
// hold the request on its way to the stamp, or the reply on its way back to the reading of
// the clock: the time either took widens the margin by as much.
TEST_F(HttpsBanc, LaCorrectionEstCelleDeLArrivee) {
    HorlogeQuiAvance horloge(InstantNist.toLocalTime());
    constexpr qint64 kAvanceMs = 137'000;
    std::mutex verrou;
    qint64 tampon = -1, avance = 0; // when the server stamped, and the service's true lead
    ServeurTest serveur(Tls(autorite.Signe(local), [&] {
        const qint64 s = horloge.Ms();
        const qint64 service = s + kAvanceMs + (1500 - (s + kAvanceMs) % 1000) % 1000;
        const qint64 seconde = service - 500;
        {
            std::lock_guard l(verrou);
            tampon = s;
            avance = service - s;
        }
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(seconde, Qt::UTC);
        return Reponse(
            "200 OK",
            {"Date: " + QLocale::c().toString(date, "ddd, dd MMM yyyy hh:mm:ss").toLatin1() +
             " GMT"});
    }));
    const QString fichier = dossier.filePath("autorite.pem");
    ASSERT_TRUE(autorite.Ecrit(fichier));
    const auto vraie = CreeRequeteHeure({5000ms, 10000ms}, fichier);
    RequeteNotee requete(*vraie, horloge);
    Magasin magasin(dossier.filePath("Horavox.ini"));
    magasin.Ecrit("Options", "ServeurHeure", QString("https://127.0.0.1:%1/").arg(serveur.Port()));
    RegleurFaux regleur;
    Annonces annonces;
    FauxDialogues dialogues;
    MiseAHeureInternet m(magasin, requete, regleur, dialogues, horloge, annonces.Fonction());
    m.MiseAHeure();
    const qint64 lu = horloge.LuAilleurs(30s);
    ASSERT_GE(lu, 0) << "the clock was never read on the request's thread";
    const qint64 gel = horloge.Ms() + 3000;
    horloge.Gele(gel);
    ASSERT_TRUE(AttendFin(m));
    ASSERT_EQ(regleur.instants.size(), 1u);

    std::lock_guard l(verrou);
    ASSERT_GE(tampon, 0);
    const qint64 erreur = gel + avance - regleur.instants[0].toMSecsSinceEpoch();
    // On its way out the request was held s - envoi at most, half of which the program adds
    // to the field as half the round trip; the way back was at most lu - s.
    EXPECT_LE(erreur, 100 + (lu - tampon)) << "lu - tampon: " << lu - tampon;
    EXPECT_GE(erreur, -100 - (tampon - requete.envoi) / 2)
        << "tampon - envoi: " << tampon - requete.envoi;
    EXPECT_EQ(annonces.clips, QStringList{"HORLOGEBON"});
}
