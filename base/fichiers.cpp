/*
 * Opens files without blocking on FIFOs or devices and rejects anything but regular files. It also
 * reads a whole file within a size limit, sets a path aside under a free name, and reads or writes
 * exact byte counts at an offset. The failing functions leave errno set for callers and build
 * French messages through TexteErreur. Descripteur closes its descriptor when it leaves scope.
 */
#include "base/fichiers.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString PasOrdinaire(const QString& chemin) {
    return QCoreApplication::translate("Fichiers", "« %1 » n'est pas un fichier ordinaire")
        .arg(chemin);
}

// "« chemin » : <the system's reason>".
QString Echec(const QString& chemin, int err) {
    return QCoreApplication::translate("Fichiers", "« %1 » : %2").arg(chemin, TexteErreur(err));
}
} // namespace

int OuvreFichierOrdinaire(const QString& chemin, int drapeaux, QString& erreur, mode_t mode) {
    const QByteArray c = QFile::encodeName(chemin);
    // O_NONBLOCK keeps open from waiting on a FIFO's other end or a device; it is cleared again
    // once the file proves regular.
    int fd;
    do
        fd = ::open(c.constData(), drapeaux | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        // A FIFO with no reader (ENXIO) or a folder opened for writing (EISDIR).
        erreur = err == ENXIO || err == EISDIR ? PasOrdinaire(chemin) : Echec(chemin, err);
        // Restored after the message is built, which may change errno, so LitFichierOrdinaire can
        // still test for ENOENT.
        errno = err;
        return -1;
    }
    struct stat st;
    // Checks the opened descriptor rather than the path, so the file kept is the one that was
    // checked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        erreur = PasOrdinaire(chemin);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    erreur.clear();
    return fd;
}

bool ExisteSansEtreOrdinaire(const QString& chemin) {
    struct stat st;
    // stat follows links, so a missing path or a dangling link gives false.
    return ::stat(QFile::encodeName(chemin).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::optional<QByteArray> LitFichierOrdinaire(const QString& chemin, qint64 tailleMax,
                                              QString& erreur) {
    const int fd = OuvreFichierOrdinaire(chemin, O_RDONLY, erreur);
    if (fd < 0) {
        // A missing file is not an error: the result is nullopt with an empty message.
        if (errno == ENOENT) erreur.clear();
        return std::nullopt;
    }
    struct stat st;
    // A failed fstat gives -1, which passes the size test; its errno then becomes the error below.
    const qint64 taille = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
    if (taille > tailleMax) {
        ::close(fd);
        erreur = QCoreApplication::translate("Fichiers",
                                             "« %1 » fait %2 octets, bien plus qu'il ne devrait")
                     .arg(chemin, QString::number(taille));
        return std::nullopt;
    }
    // What the file held when it was looked at, no more: one that grows is not followed.
    QByteArray octets(std::max<qint64>(taille, 0), Qt::Uninitialized);
    qint64 lus = 0;
    int err = taille < 0 ? errno : 0;
    while (err == 0 && lus < octets.size()) {
        const ssize_t n = ::pread(fd, octets.data() + lus, size_t(octets.size() - lus), lus);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        // A read of 0 means the file ended early; the loop stops, and the buffer is shortened
        // below.
        if (n <= 0) break;
        lus += n;
    }
    ::close(fd);
    if (err != 0) {
        erreur = Echec(chemin, err);
        return std::nullopt;
    }
    octets.truncate(lus); // shortened meanwhile
    return octets;
}

QString MetDeCote(const QString& chemin, const QString& suffixe) {
    const QByteArray source = QFile::encodeName(chemin);
    for (int i = 1; i < 1000; ++i) {
        // With the suffix ".old", tries "f.old", then "f.old-2" and "f.old-3", up to "f.old-999".
        const QString cote = chemin + suffixe + (i > 1 ? '-' + QString::number(i) : QString());
        const QByteArray cible = QFile::encodeName(cote);
        // RENAME_NOREPLACE fails with EEXIST instead of replacing a copy set aside earlier.
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(),
                        RENAME_NOREPLACE) == 0)
            return cote;
        if (errno == EEXIST) continue;
        // EINVAL means the flag is unsupported; any other failure returns with renameat2's errno.
        if (errno != EINVAL) return {};
        // A file system that cannot refuse to replace: looked at first.
        struct stat st;
        // lstat does not follow links, so even a dangling link counts as a taken name.
        if (::lstat(cible.constData(), &st) == 0) continue;
        if (::rename(source.constData(), cible.constData()) == 0) return cote;
        return {};
    }
    // All 999 names are taken.
    errno = EEXIST;
    return {};
}

QString TexteErreur(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

QString ErreurSysteme(const QString& quoi, int err) {
    return QCoreApplication::translate("Fichiers", "%1 : %2.").arg(quoi, TexteErreur(err));
}

bool LitA(int fd, char* octets, qint64 n, qint64 position) {
    while (n > 0) {
        const ssize_t r = ::pread(fd, octets, size_t(n), position);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            // The file ended before `n` bytes were read.
            if (r == 0) errno = EIO; // shortened meanwhile
            return false;
        }
        octets += r;
        n -= r;
        position += r;
    }
    return true;
}

bool EcritA(int fd, const char* octets, qint64 n, qint64 position, qint64* ecrits) {
    if (ecrits) *ecrits = 0;
    while (n > 0) {
        const ssize_t r = ::pwrite(fd, octets, size_t(n), position);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (r == 0) errno = EIO;
            return false;
        }
        octets += r;
        n -= r;
        position += r;
        // Counts partial progress, so the caller knows how much reached the file before a failure.
        if (ecrits) *ecrits += r;
    }
    return true;
}

bool SynchroniseDonnees(int fd) {
    return ::fdatasync(fd) == 0;
}

qint64 TailleDe(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

Descripteur::~Descripteur() {
    if (m_fd >= 0) ::close(m_fd);
}

bool Descripteur::Ferme() {
    const int fd = m_fd;
    m_fd = -1;
    // m_fd is cleared first so the destructor never closes it again; with nothing open, the call
    // returns true.
    return fd < 0 || ::close(fd) == 0;
}
