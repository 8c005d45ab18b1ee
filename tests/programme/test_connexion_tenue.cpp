// The program on the link NetworkManager marks as metered, through the real link probe and
// the real NetworkManager client, in a network namespace of its own: NetworkManager failing,
// stopped and started again in the middle of a connection leaves it one connection, with
// one opening charge and one record, exactly as a link NetworkManager never troubled.
#include "base/generale.h"
#include "core/lien_mesure_nm.h"
#include "core/sonde.h"
#include "mock/network_manager.h"
#include "programme/banc.h"
#include "resources/ressources.h"
#include "settings/magasin.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool g_reseauPrive = false; // the whole test program runs in a network namespace of its own

// A tun interface named `nom`, up and running while its descriptor is open; -1 on failure.
int OuvreTun(const char* nom) {
    const int fd = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    struct ifreq req {};
    req.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(req.ifr_name, nom, IFNAMSIZ - 1);
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    bool ok = ioctl(fd, TUNSETIFF, &req) == 0 && s >= 0 && ioctl(s, SIOCGIFFLAGS, &req) == 0;
    req.ifr_flags |= IFF_UP;
    ok = ok && ioctl(s, SIOCSIFFLAGS, &req) == 0;
    if (s >= 0) close(s);
    if (!ok) close(fd);
    return ok ? fd : -1;
}

// The options of both runs: a time allowance, which each opening charges 30 s of.
void EcritOptions(Magasin& magasin) {
    magasin.Ecrit("Options", "Lien", "mesuree");
    magasin.Ecrit("Options", "OptTarif", "1");
    magasin.Ecrit("Options", "HReste1", "06:00:00");
    magasin.Ecrit("Options", "DateValide", "vendredi 31 mars 2000");
}

QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QDateTime kDepart(QDate(2000, 3, 15), QTime(10, 0, 0));

struct ConnexionTenue : ::testing::Test, BancProgramme {
    QTemporaryDir dossier;
    NetworkManagerFaux nm;
    std::unique_ptr<Magasin> magasin;
    std::unique_ptr<LienMesureNM> lien;
    std::unique_ptr<SondeLinux> vraie;
    int tun = -1;

    void SetUp() override {
        if (!g_reseauPrive || access("/dev/net/tun", R_OK | W_OK) != 0)
            GTEST_SKIP() << "a network namespace and a tun interface need root";
        if (!NetworkManagerFaux::Installe()) GTEST_SKIP() << "python3-dbusmock is not installed";
        const QString erreur = nm.OuvreBus();
        ASSERT_TRUE(erreur.isEmpty()) << qPrintable(erreur);
        regleur.accepte = false;
    }
    void TearDown() override {
        p.reset();
        if (tun >= 0) close(tun);
    }

    // The program as main() makes it: the probe watches what the options in force choose,
    // told by NetworkManager.
    void LanceAvecLeSysteme() {
        magasin = std::make_unique<Magasin>(dossier.filePath("reel/Horavox.ini"));
        EcritOptions(*magasin);
        lien = std::make_unique<LienMesureNM>(nm.adresse);
        vraie = std::make_unique<SondeLinux>([this]() -> std::optional<QString> {
            return p ? InterfaceVoulue(p->Options(), lien.get()) : QString();
        });
        horloge.t = kDepart;
        p = std::make_unique<Programme>(Parties{horloge, *vraie, audio, requete, regleur,
                                                &dialogues, &reveil, &notifications, lien.get()},
                                        *magasin, dossier.filePath("reel/data"),
                                        dossier.filePath("reel/etat"));
        p->Demarre();
    }
    bool Attend(const EtatLienMesure& e) {
        return QTest::qWaitFor([&] { return lien->Etat() == e; }, NetworkManagerFaux::kDelai);
    }
    // The devices asked for twice more: a failed reading was answered, and read again.
    bool RelitApresEchec(int avant) {
        return QTest::qWaitFor([&] { return nm.Listes() >= avant + 2; },
                               NetworkManagerFaux::kDelai);
    }
    // `n` seconds of the real link, one tick each.
    void Tique(int n) {
        for (int i = 0; i < n; ++i) {
            horloge.t = horloge.t.addSecs(1);
            p->TickConnexion();
        }
    }
};

const EtatLienMesure kModem{EtatLienMesure::Connu, "hvxwwan0"};
const EtatLienMesure kAucun{EtatLienMesure::Connu, {}};
const EtatLienMesure kAbsent{EtatLienMesure::Absent, {}};

} // namespace

TEST_F(ConnexionTenue, NetworkManagerEnPanneArreteEtRelanceDuranteLaConnexion) {
    nm.Lance();
    const QString modem = nm.Appareil("modem", "cdc-wdm0", "hvxwwan0", 1);
    ASSERT_FALSE(modem.isEmpty());
    LanceAvecLeSysteme();
    ASSERT_TRUE(Attend(kModem));
    tun = OuvreTun("hvxwwan0");
    ASSERT_GE(tun, 0);
    Tique(5);
    ASSERT_TRUE(p->Etat().EnConnexion) << "the metered link, up, is a connection";

    // The modem's properties cannot be read.
    nm.ProprietesEnPanne(modem);
    int avant = nm.Listes();
    nm.Signale();
    EXPECT_TRUE(RelitApresEchec(avant));
    EXPECT_EQ(lien->Etat(), kModem) << "a failed reading keeps the device last known";
    Tique(3);
    EXPECT_TRUE(p->Etat().EnConnexion);

    // The devices cannot be listed.
    nm.ListeEnPanne();
    avant = nm.Listes();
    nm.Signale();
    EXPECT_TRUE(RelitApresEchec(avant));
    Tique(3);
    EXPECT_TRUE(p->Etat().EnConnexion);

    // Stopped, then started again with no device, then with the modem not metered yet.
    nm.Arrete();
    ASSERT_TRUE(Attend(kAbsent));
    Tique(3);
    EXPECT_TRUE(p->Etat().EnConnexion);
    nm.Lance();
    ASSERT_TRUE(Attend(kAucun));
    Tique(3);
    const QString deNouveau = nm.Appareil("modem", "cdc-wdm0", "hvxwwan0", 0);
    Tique(2);
    nm.Metered(deNouveau, 1);
    ASSERT_TRUE(Attend(kModem));
    Tique(2);
    EXPECT_TRUE(p->Etat().EnConnexion);

    close(tun); // the link itself goes down
    tun = -1;
    Tique(3);
    EXPECT_FALSE(p->Etat().EnConnexion);
    const QByteArray historique = Contenu(dossier.filePath("reel/data/Horavox.dat"));
    ASSERT_EQ(historique.size(), 72) << "one record";
    const QString reste = FormatDuree(p->Comptage().HReste);
    p.reset();

    // The same link NetworkManager never troubled, second by second.
    Magasin reference(dossier.filePath("reference/Horavox.ini"));
    EcritOptions(reference);
    horloge.t = kDepart;
    Lance(reference, dossier.filePath("reference/data"), dossier.filePath("reference/etat"));
    Secondes(5 + 3 + 3 + 3 + 3 + 2 + 2, true);
    Secondes(3, false);
    EXPECT_EQ(historique, Contenu(dossier.filePath("reference/data/Horavox.dat")))
        << "one connection, one opening charge, the same duration and price";
    EXPECT_EQ(reste, FormatDuree(p->Comptage().HReste)) << "the time allowance charged once";
    p.reset(); // before the options it reads
}

int main(int argc, char** argv) {
    // Before any thread: every one of the program's sockets is made in the namespace.
    g_reseauPrive = geteuid() == 0 && unshare(CLONE_NEWNET) == 0;
    if (g_reseauPrive)
        if (FILE* f = fopen("/proc/sys/net/ipv6/conf/default/disable_ipv6", "w")) {
            fputs("1", f); // the link carries nothing but what the test sends
            fclose(f);
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dossiers;
    qputenv("XDG_CONFIG_HOME", (dossiers.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (dossiers.path() + "/data").toUtf8());
    qputenv("XDG_STATE_HOME", (dossiers.path() + "/state").toUtf8());
    QApplication app(argc, argv);
    DefinitSepDecimal(",");
    InitRessources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
