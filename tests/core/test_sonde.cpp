#include "core/sonde.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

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
