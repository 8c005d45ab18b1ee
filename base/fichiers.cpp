#include "base/fichiers.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString PasOrdinaire(const QString& chemin) {
    return "« " + chemin + " » n'est pas un fichier ordinaire";
}
} // namespace

int OuvreFichierOrdinaire(const QString& chemin, int drapeaux, QString& erreur, mode_t mode) {
    const QByteArray c = QFile::encodeName(chemin);
    int fd;
    do
        fd = ::open(c.constData(), drapeaux | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        // A FIFO with no reader (ENXIO) or a folder opened for writing (EISDIR).
        erreur = err == ENXIO || err == EISDIR
                     ? PasOrdinaire(chemin)
                     : "« " + chemin + " » : " + QString::fromLocal8Bit(std::strerror(err));
        errno = err;
        return -1;
    }
    struct stat st;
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
    return ::stat(QFile::encodeName(chemin).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}
