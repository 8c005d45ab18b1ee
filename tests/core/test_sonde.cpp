#include "core/sonde.h"

#include "base/horloge.h"
#include "core/volume.h"
#include "mock/lien_mesure.h"
#include "settings/catalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A /sys/class/net of its own: each interface's hardware type.
bool EcritTypes(const QString& sys,
                std::initializer_list<std::pair<const char*, const char*>> types) {
    for (const auto& [nom, type] : types) {
        QDir(sys).mkpath(nom);
        QFile f(sys + '/' + nom + "/type");
        if (!f.open(QIODevice::WriteOnly) || f.write(type) < 0) return false;
    }
    return true;
}

// A tun interface named `nom`, up or not; -1 when it cannot be made.
int OuvreTun(const char* nom, bool leve) {
    const int fd = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    struct ifreq req {};
    req.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(req.ifr_name, nom, IFNAMSIZ - 1);
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    bool ok = ioctl(fd, TUNSETIFF, &req) == 0 && s >= 0 && ioctl(s, SIOCGIFFLAGS, &req) == 0;
    if (ok && leve) {
        req.ifr_flags |= IFF_UP;
        ok = ioctl(s, SIOCSIFFLAGS, &req) == 0;
    }
    if (s >= 0) close(s);
    if (!ok) {
        close(fd);
        return -1;
    }
    return fd;
}

// Run in a network namespace of its own: the probe, started before the link exists,
// follows it as it appears, rises, goes and comes back. Returns the step that failed.
int SuitLeLien(const QString& sys) {
    if (unshare(CLONE_NEWNET) != 0) return 77;
    SondeLinux sonde({}, sys);
    const auto connecte = [&sonde](bool attendu) {
        const auto r = sonde.ModemConnecte();
        return r.erreur == 0 && r.connecte == attendu;
    };
    // The news of the links wake whoever waits on them, and are read by the next probe.
    const auto nouvelles = [&sonde](int attenteMs) {
        pollfd p{sonde.Nouvelles(), POLLIN, 0};
        return poll(&p, 1, attenteMs) == 1;
    };
    if (sonde.Nouvelles() < 0) return 6;
    if (!connecte(false) || !connecte(false) || nouvelles(0)) return 1;
    int tun = OuvreTun("hvxppp0", false);
    if (tun < 0) return 77;
    if (!nouvelles(60'000)) return 7;
    if (!connecte(false)) return 2; // there, but not up
    close(tun);
    tun = OuvreTun("hvxppp0", true);
    if (tun < 0 || !connecte(true) || !connecte(true)) return 3;
    close(tun); // a tun that is not persistent goes with its descriptor
    if (!nouvelles(60'000) || !connecte(false)) return 4;
    tun = OuvreTun("hvxppp0", true);
    if (tun < 0 || !connecte(true)) return 5;
    return 0;
}

// Sends `n` UDP datagrams of `taille` bytes from `source` to `destination` (network order).
bool EnvoieUdp(in_addr_t source, in_addr_t destination, int n, int taille) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in de{}, vers{};
    de.sin_family = vers.sin_family = AF_INET;
    de.sin_addr.s_addr = source;
    vers.sin_addr.s_addr = destination;
    vers.sin_port = htons(9);
    bool ok = s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&de), sizeof de) == 0;
    const std::vector<char> donnees(size_t(taille), 'v');
    for (int i = 0; ok && i < n; ++i)
        ok = sendto(s, donnees.data(), donnees.size(), 0, reinterpret_cast<sockaddr*>(&vers),
                    sizeof vers) == taille;
    if (s >= 0) close(s);
    return ok;
}

// The checksum of an IPv4 header.
uint16_t SommeIp(const unsigned char* entete) {
    uint32_t somme = 0;
    for (int i = 0; i < 20; i += 2)
        somme += uint32_t(entete[i] << 8 | entete[i + 1]);
    while (somme >> 16)
        somme = (somme & 0xffff) + (somme >> 16);
    return uint16_t(~somme);
}

// Hands the tun `n` IPv4/UDP packets of `taille` bytes of data, from `source` to
// `destination` (network order), as if they came in from the link.
bool RecoitUdp(int tun, in_addr_t source, in_addr_t destination, int n, int taille) {
    std::vector<unsigned char> p(size_t(28 + taille), 'r');
    std::memset(p.data(), 0, 28);
    p[0] = 0x45;
    p[2] = uint8_t(p.size() >> 8);
    p[3] = uint8_t(p.size());
    p[8] = 64;
    p[9] = IPPROTO_UDP;
    std::memcpy(&p[12], &source, 4);
    std::memcpy(&p[16], &destination, 4);
    const uint16_t somme = SommeIp(p.data());
    p[10] = uint8_t(somme >> 8);
    p[11] = uint8_t(somme);
    p[21] = p[23] = 9; // ports 9 to 9, no UDP checksum
    p[24] = uint8_t((8 + taille) >> 8);
    p[25] = uint8_t(8 + taille);
    for (int i = 0; i < n; ++i)
        if (write(tun, p.data(), p.size()) != ssize_t(p.size())) return false;
    return true;
}

// Reads from the tun what the system sent out through it: `n` packets of `longueur` bytes.
bool LitEmis(int tun, int n, int longueur) {
    std::vector<char> p(65536);
    for (int i = 0; i < n; ++i) {
        pollfd attente{tun, POLLIN, 0};
        if (poll(&attente, 1, 60'000) != 1 || read(tun, p.data(), p.size()) != longueur)
            return false;
    }
    return true;
}

// A tun up, with its address and its peer's; -1 when it cannot be made.
int OuvreTunAdresse(const char* nom, in_addr_t locale, in_addr_t pair) {
    const int tun = OuvreTun(nom, true);
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    struct ifreq req {};
    std::strncpy(req.ifr_name, nom, IFNAMSIZ - 1);
    auto* adresse = reinterpret_cast<sockaddr_in*>(&req.ifr_addr);
    adresse->sin_family = AF_INET;
    adresse->sin_addr.s_addr = locale;
    bool ok = tun >= 0 && s >= 0 && ioctl(s, SIOCSIFADDR, &req) == 0;
    adresse->sin_addr.s_addr = pair;
    ok = ok && ioctl(s, SIOCSIFDSTADDR, &req) == 0;
    if (s >= 0) close(s);
    if (!ok && tun >= 0) close(tun);
    return ok ? tun : -1;
}

// Run in a network namespace of its own: bytes sent and received through a real interface
// are counted, and so are those of the interface made again under the same name within the
// same connection. Returns the step that failed.
int CompteLeVolume() {
    if (unshare(CLONE_NEWNET) != 0) return 77;
    // Nothing but the test's packets: no IPv6 chatter on the new interface.
    if (FILE* f = fopen("/proc/sys/net/ipv6/conf/default/disable_ipv6", "w")) {
        fputs("1", f);
        fclose(f);
    }
    const in_addr_t ici = inet_addr("10.77.0.1"), pair = inet_addr("10.77.0.2");
    int tun = OuvreTunAdresse("hvxvol0", ici, pair);
    if (tun < 0) return 77;
    SondeLinux sonde([] { return QString("hvxvol0"); });
    CompteurVolume volume;
    const auto releve = [&] {
        if (!sonde.ModemConnecte().connecte) return false;
        const auto c = sonde.Compteurs();
        volume.Releve(c, SystemClock().monotonicMs());
        return c && c->interface == if_nametoindex("hvxvol0");
    };
    if (!releve()) return 1;
    // 20 datagrams of 1000 bytes out, 30 of 500 in; 28 bytes of IPv4 and UDP headers each.
    if (!EnvoieUdp(ici, pair, 20, 1000) || !LitEmis(tun, 20, 1028)) return 2;
    if (!RecoitUdp(tun, pair, ici, 30, 500)) return 3;
    if (!releve()) return 4;
    const auto dansLesEntetes = [](quint64 v, quint64 donnees, quint64 paquets) {
        return v >= donnees && v <= donnees + 28 * paquets;
    };
    if (!dansLesEntetes(volume.Volume().Envoyes, 20'000, 20) ||
        !dansLesEntetes(volume.Volume().Recus, 15'000, 30))
        return 5;
    const Volumes avant = volume.Volume();

    // The interface goes and is made again: its counters start afresh, under another index.
    const unsigned index = if_nametoindex("hvxvol0");
    close(tun);
    if (sonde.ModemConnecte().connecte) return 6;
    volume.Releve(sonde.Compteurs(), SystemClock().monotonicMs());
    tun = OuvreTunAdresse("hvxvol0", ici, pair);
    if (tun < 0 || if_nametoindex("hvxvol0") == index || !releve()) return 7;
    if (!EnvoieUdp(ici, pair, 10, 300) || !LitEmis(tun, 10, 328)) return 8;
    if (!RecoitUdp(tun, pair, ici, 5, 100) || !releve()) return 9;
    if (!dansLesEntetes(volume.Volume().Envoyes - avant.Envoyes, 3000, 10) ||
        !dansLesEntetes(volume.Volume().Recus - avant.Recus, 500, 5))
        return 10;
    return 0;
}

// Sets an interface up or down.
bool Leve(const char* nom, bool leve) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    struct ifreq req {};
    std::strncpy(req.ifr_name, nom, IFNAMSIZ - 1);
    bool ok = s >= 0 && ioctl(s, SIOCGIFFLAGS, &req) == 0;
    req.ifr_flags = short(leve ? req.ifr_flags | IFF_UP : req.ifr_flags & ~IFF_UP);
    ok = ok && ioctl(s, SIOCSIFFLAGS, &req) == 0;
    if (s >= 0) close(s);
    return ok;
}

// NetworkManager's answers, in turn: "!" a call that failed, "-" gone from the bus, any
// other text the devices read, naming the metered one's interface ("" for none).
EtatLienMesure Lit(EtatLienMesure e, const std::vector<const char*>& reponses) {
    for (const char* r : reponses) {
        if (r == std::string_view("!"))
            e = EtatApres(e, {ReponseNM::Echec, {}});
        else if (r == std::string_view("-"))
            e = EtatApres(e, {ReponseNM::Parti, {}});
        else
            e = EtatApres(e, {ReponseNM::Appareils, r});
    }
    return e;
}

// The interface the probe looked at last, by its counters; none when it looked at none.
std::optional<QString> Regardee(SondeLinux& sonde) {
    const auto c = sonde.Compteurs();
    char nom[IF_NAMESIZE] = {};
    if (!c || !if_indextoname(c->interface, nom)) return std::nullopt;
    return QString(nom);
}

// A connection begun on the link chosen after NetworkManager's answers `avant`, then its
// answers `pendant`: the link the probe watches while it is up (the connection's), and the
// one it watches once that link has gone down.
struct Tenue {
    std::vector<const char*> avant, pendant;
    const char* ouverte; // the interface the connection begins on
    std::optional<QString> apres;
};

// Run in a network namespace of its own, with three links up: hvxa0, hvxb0 and the PPP
// hvxp0. Returns 10 × the row + the step that failed.
int TientLeLien(const QString& sys, const std::vector<Tenue>& cas) {
    if (unshare(CLONE_NEWNET) != 0) return 77;
    for (const char* nom : {"hvxa0", "hvxb0", "hvxp0"})
        if (OuvreTun(nom, true) < 0) return 77;
    Reglages r;
    r.Lien = LienSurveille::Mesuree;
    for (size_t i = 0; i < cas.size(); ++i) {
        const Tenue& c = cas[i];
        const int rang = 10 * int(i + 1);
        LienMesureFaux systeme;
        systeme.Annonce(Lit({}, c.avant));
        SondeLinux sonde([&] { return InterfaceVoulue(r, &systeme); }, sys);
        if (!sonde.ModemConnecte().connecte || Regardee(sonde) != c.ouverte) return rang + 1;
        systeme.Annonce(Lit(systeme.Etat(), c.pendant));
        for (int tick = 0; tick < 2; ++tick)
            if (!sonde.ModemConnecte().connecte || Regardee(sonde) != c.ouverte) return rang + 2;
        if (!Leve(c.ouverte, false)) return rang + 3;
        if (sonde.ModemConnecte().connecte || Regardee(sonde) != c.ouverte) return rang + 4;
        sonde.ModemConnecte(); // the connection has ended: the system's choice again
        if (Regardee(sonde) != c.apres || !Leve(c.ouverte, true)) return rang + 5;
    }
    return 0;
}

} // namespace

// The loopback interface exists on every machine and is up and running.
TEST(Sonde, InterfaceNommee) {
    SondeLinux lo([] { return QString("lo"); });
    const auto r = lo.ModemConnecte();
    EXPECT_EQ(r.erreur, 0);
    EXPECT_TRUE(r.connecte);

    SondeLinux absente([] { return QString("hvx-absente0"); });
    const auto a = absente.ModemConnecte();
    EXPECT_EQ(a.erreur, 0);
    EXPECT_FALSE(a.connecte);
}

// Without a name, the first interface whose hardware type is PPP is watched.
TEST(Sonde, PremiereInterfacePpp) {
    QTemporaryDir sys;
    ASSERT_TRUE(EcritTypes(sys.path(), {{"lo", "772"}, {"eth0", "1"}}));
    SondeLinux aucune({}, sys.path());
    EXPECT_FALSE(aucune.ModemConnecte().connecte);

    QFile f(sys.filePath("lo/type"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("512\n");
    f.close();
    SondeLinux ppp([] { return QString("  "); }, sys.path());
    EXPECT_TRUE(ppp.ModemConnecte().connecte);
}

// The interfaces are not listed at every tick, yet a link that comes and goes between two
// ticks is seen at the next one.
TEST(Sonde, LienQuiApparaitSeLeveEtDisparait) {
    if (geteuid() != 0 || access("/dev/net/tun", R_OK | W_OK) != 0)
        GTEST_SKIP() << "a network namespace and a tun interface need root";
    QTemporaryDir sys;
    ASSERT_TRUE(EcritTypes(sys.path(), {{"lo", "772"}, {"hvxppp0", "512"}}));
    const pid_t enfant = fork();
    if (enfant == 0) _exit(SuitLeLien(sys.path()));
    int statut = 0;
    ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut));
    if (WEXITSTATUS(statut) == 77) GTEST_SKIP() << "no network namespace or tun here";
    EXPECT_EQ(WEXITSTATUS(statut), 0) << "failed at step " << WEXITSTATUS(statut);
}

// The counters of the interface probed last; none before a probe, none for an absent link.
TEST(Sonde, CompteursDeLInterface) {
    SondeLinux lo([] { return QString("lo"); });
    EXPECT_FALSE(lo.Compteurs());
    ASSERT_TRUE(lo.ModemConnecte().connecte);
    const auto avant = lo.Compteurs();
    ASSERT_TRUE(avant);
    EXPECT_EQ(avant->interface, if_nametoindex("lo"));
    const in_addr_t boucle = htonl(INADDR_LOOPBACK);
    ASSERT_TRUE(EnvoieUdp(boucle, boucle, 10, 1000));
    const auto apres = lo.Compteurs();
    ASSERT_TRUE(apres);
    // Others may use the loopback too: at least the test's own bytes, each way.
    EXPECT_GE(apres->octets.Recus - avant->octets.Recus, 10'000u);
    EXPECT_GE(apres->octets.Envoyes - avant->octets.Envoyes, 10'000u);

    SondeLinux absente([] { return QString("hvx-absente0"); });
    EXPECT_FALSE(absente.ModemConnecte().connecte);
    EXPECT_FALSE(absente.Compteurs());

    QTemporaryDir sys;
    ASSERT_TRUE(EcritTypes(sys.path(), {{"lo", "772"}}));
    SondeLinux sansPpp({}, sys.path());
    EXPECT_FALSE(sansPpp.ModemConnecte().connecte);
    EXPECT_FALSE(sansPpp.Compteurs());
}

// Real bytes through a real interface, which goes and comes back within the connection.
TEST(Sonde, VolumeDUneInterfaceReelle) {
    if (geteuid() != 0 || access("/dev/net/tun", R_OK | W_OK) != 0)
        GTEST_SKIP() << "a network namespace and a tun interface need root";
    const pid_t enfant = fork();
    if (enfant == 0) _exit(CompteLeVolume());
    int statut = 0;
    ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut));
    if (WEXITSTATUS(statut) == 77) GTEST_SKIP() << "no network namespace or tun here";
    EXPECT_EQ(WEXITSTATUS(statut), 0) << "failed at step " << WEXITSTATUS(statut);
}

// Which interface the keys Lien and Interface choose, with what the system says of its
// metered connection. Until NetworkManager answers, and without it, the first PPP.
TEST(Sonde, LienChoisiParLesOptions) {
    const EtatLienMesure inconnu, absent{EtatLienMesure::Absent, {}},
        aucun{EtatLienMesure::Connu, {}}, wwan{EtatLienMesure::Connu, "wwan0"};
    const struct {
        const char *lien, *interface;
        EtatLienMesure systeme;
        std::optional<QString> attendu; // "": the first PPP; none: nothing watched
    } cas[] = {
        {"", "", wwan, ""},
        {"", "wwan1", wwan, "wwan1"}, // a file from before the key Lien
        {"ppp", "wwan1", wwan, ""},
        {" PPP ", "", wwan, ""},
        {"interface", "wwan1", wwan, "wwan1"},
        {"interface", "", wwan, ""}, // no name: the first PPP
        {"n'importe", "", wwan, ""}, // unknown: as if absent
        {"n'importe", "tun0", wwan, "tun0"},
        {"mesuree", "tun0", wwan, "wwan0"},
        {"Mesurée", "", wwan, "wwan0"},
        {"mesuree", "tun0", aucun, std::nullopt}, // nothing marked metered
        {"mesuree", "tun0", inconnu, ""},
        {"mesuree", "tun0", absent, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.lien) + " / " + c.interface);
        Reglages r;
        r.Interface = c.interface;
        r.Lien = LitLien(c.lien, r.Interface);
        LienMesureFaux systeme;
        systeme.Annonce(c.systeme);
        EXPECT_EQ(InterfaceVoulue(r, &systeme), c.attendu);
    }
    Reglages r;
    r.Lien = LienSurveille::Mesuree;
    EXPECT_EQ(InterfaceVoulue(r, nullptr), QString());
}

// When nothing is marked metered, nothing is watched, not even a PPP interface.
TEST(Sonde, AucuneInterfaceVoulue) {
    QTemporaryDir sys;
    ASSERT_TRUE(EcritTypes(sys.path(), {{"lo", "512"}}));
    SondeLinux ppp({}, sys.path());
    ASSERT_TRUE(ppp.ModemConnecte().connecte);
    SondeLinux aucune([]() -> std::optional<QString> { return std::nullopt; }, sys.path());
    const auto r = aucune.ModemConnecte();
    EXPECT_EQ(r.erreur, 0);
    EXPECT_FALSE(r.connecte);
    EXPECT_FALSE(aucune.Compteurs());
}

// What is known of the metered device after NetworkManager's answers, and the interface it
// makes the next connection looked for on: a failed call keeps the device last known.
TEST(Sonde, LienChoisiApresLesReponsesDuSysteme) {
    const struct {
        std::vector<const char*> reponses;
        std::optional<QString> attendu; // "": the first PPP; none: nothing watched
    } cas[] = {
        {{}, ""},    // not answered yet
        {{"!"}, ""}, // nothing known: absent
        {{"-"}, ""},
        {{"wwan0"}, "wwan0"},
        {{"wwan0", "!"}, "wwan0"}, // kept through a failed call
        {{"wwan0", "!", "!"}, "wwan0"},
        {{"wwan0", "-"}, ""}, // gone from the bus: absent
        {{"wwan0", "-", "!"}, ""},
        {{"wwan0", ""}, std::nullopt}, // no longer metered, or no longer listed
        {{"", "!"}, std::nullopt},
        {{"wwan0", "usb0"}, "usb0"},
        {{"wwan0", "!", "usb0"}, "usb0"},
        {{"!", "wwan0"}, "wwan0"},
        {{"wwan0", "-", "", "!", "wwan0"}, "wwan0"}, // a restart
    };
    Reglages r;
    r.Lien = LienSurveille::Mesuree;
    for (const auto& c : cas) {
        LienMesureFaux systeme;
        systeme.Annonce(Lit({}, c.reponses));
        EXPECT_EQ(InterfaceVoulue(r, &systeme), c.attendu)
            << "answers: "
            << QStringList(c.reponses.begin(), c.reponses.end()).join(' ').toStdString();
    }
}

// A connection holds the interface it began on whatever NetworkManager says meanwhile (a
// failure, its absence, its restart, another device or none); what it says chooses the
// interface of the next connection only.
TEST(Sonde, ConnexionTientSonLien) {
    if (geteuid() != 0 || access("/dev/net/tun", R_OK | W_OK) != 0)
        GTEST_SKIP() << "a network namespace and a tun interface need root";
    QTemporaryDir sys;
    ASSERT_TRUE(EcritTypes(sys.path(), {{"hvxp0", "512"}}));
    const std::vector<Tenue> cas = {
        {{"hvxa0"}, {"!"}, "hvxa0", "hvxa0"},
        {{"hvxa0"}, {"-"}, "hvxa0", "hvxp0"},
        {{"hvxa0"}, {""}, "hvxa0", std::nullopt},
        {{"hvxa0"}, {"hvxb0"}, "hvxa0", "hvxb0"},
        {{"hvxa0"}, {"!", "-", "", "!"}, "hvxa0", std::nullopt}, // restarted, no device yet
        {{"hvxa0"}, {"-", "hvxb0"}, "hvxa0", "hvxb0"},
        {{"-"}, {"hvxa0"}, "hvxp0", "hvxa0"}, // begun on the first PPP, NetworkManager away
        {{}, {"hvxb0"}, "hvxp0", "hvxb0"},
    };
    const pid_t enfant = fork();
    if (enfant == 0) _exit(TientLeLien(sys.path(), cas));
    int statut = 0;
    ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut));
    if (WEXITSTATUS(statut) == 77) GTEST_SKIP() << "no network namespace or tun here";
    EXPECT_EQ(WEXITSTATUS(statut), 0)
        << "failed at row " << WEXITSTATUS(statut) / 10 << ", step " << WEXITSTATUS(statut) % 10;
}
