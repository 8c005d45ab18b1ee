// A child that writes the history and is killed at a chosen step of the writing.
//   enfant_coupe ajoute FOLDER [N]    appends one record with its volumes, N minutes after
//                                     15/02/2000 09:00:00 (received 123456789 + N, sent 987654)
//   enfant_coupe supprime FOLDER ROWS deletes the rows of ROWS ("date<TAB>start" lines)
// The history code's write, pwrite, fsync, fdatasync, close and rename are routed here by
// the linker (--wrap) in this program only. Every step is a point before and after the
// call, and halfway through a write of more than one byte. With HORAVOX_COUPE=N the child
// sends itself SIGKILL at point N; without it, it prints the number of points it passed.
#include "history/historique.h"
#include "history/suppression.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
int g_point = 0;
int g_cible = 0;

void Point() {
    if (++g_point == g_cible) ::kill(::getpid(), SIGKILL);
}

template <typename F> auto Etape(F&& appel) {
    Point();
    const auto r = appel();
    Point();
    return r;
}
} // namespace

extern "C" {
ssize_t __real_write(int fd, const void* octets, size_t n);
ssize_t __real_pwrite(int fd, const void* octets, size_t n, off_t position);
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_close(int fd);
int __real_rename(const char* de, const char* vers);

ssize_t __wrap_write(int fd, const void* octets, size_t n) {
    if (n < 2) return Etape([&] { return __real_write(fd, octets, n); });
    // Half the bytes, a point, then the rest: a kill in the middle of a write.
    const ssize_t a = Etape([&] { return __real_write(fd, octets, n / 2); });
    if (a <= 0) return a;
    const ssize_t b = __real_write(fd, static_cast<const char*>(octets) + a, n - size_t(a));
    Point();
    return b < 0 ? a : a + b;
}
ssize_t __wrap_pwrite(int fd, const void* octets, size_t n, off_t position) {
    return Etape([&] { return __real_pwrite(fd, octets, n, position); });
}
int __wrap_fsync(int fd) {
    return Etape([&] { return __real_fsync(fd); });
}
int __wrap_fdatasync(int fd) {
    return Etape([&] { return __real_fdatasync(fd); });
}
int __wrap_close(int fd) {
    return Etape([&] { return __real_close(fd); });
}
int __wrap_rename(const char* de, const char* vers) {
    return Etape([&] { return __real_rename(de, vers); });
}
}

int main(int argc, char** argv) {
    if (const char* c = std::getenv("HORAVOX_COUPE")) g_cible = std::atoi(c);
    if (argc < 3) return 2;
    const QString mode = argv[1], dossier = QString::fromLocal8Bit(argv[2]);
    bool ok = false;
    if (mode == "ajoute") {
        const int n = argc > 3 ? std::atoi(argv[3]) : 0;
        const QDateTime debut = QDateTime(QDate(2000, 2, 15), QTime(9, 0)).addSecs(60 * n);
        Historique h(dossier);
        ok = h.Ecris(HistoriqueDe(debut, 3605, MontantDe(12.5f)),
                     Volumes{quint64(123456789 + n), 987654}) &&
             h.ErreurVolumes().isEmpty();
    } else if (mode == "supprime" && argc == 4) {
        QFile f(QString::fromLocal8Bit(argv[3]));
        if (!f.open(QIODevice::ReadOnly)) return 2;
        std::vector<LigneASupprimer> lignes;
        for (const QByteArray& l : f.readAll().split('\n')) {
            const QList<QByteArray> c = l.split('\t');
            if (c.size() == 2)
                lignes.push_back({QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), true});
        }
        const Suppression s = SupprimeHistorique(dossier, lignes);
        ok = s.Ok && s.Supprimes > 0 && s.ErreurVolumes.isEmpty();
    }
    std::printf("%d\n", g_point);
    return ok ? 0 : 1;
}
