/*
 * Writes a file through a temporary sibling. The constructor follows links, checks what stands at
 * the target and opens the temporary with O_EXCL. Ecrit appends to it, and Termine fsyncs, closes
 * and renames it over the target, then fsyncs the folder. Any failure goes through Echoue, which
 * records the reason, closes the descriptor and removes the temporary, after which Ecrit and
 * Termine return false. m_cree tells the destructor whether the temporary is still there to
 * remove.
 */
#include "base/fichier_sur.h"

#include "base/fichiers.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The folder part of a path: "a/b" gives "a", "/b" gives "/", and "b" gives ".".
QString Dossier(const QString& chemin) {
    const qsizetype i = chemin.lastIndexOf(u'/');
    return i < 0 ? QStringLiteral(".") : i == 0 ? QStringLiteral("/") : chemin.left(i);
}

// The file a chain of symbolic links leads to, existing or not. A loop is given back as
// it is: opening it then tells what is wrong.
QString SuitLiens(const QString& chemin) {
    QString c = chemin;
    // Follows at most 40 hops; a longer chain or a loop gives back the path as it was passed.
    for (int i = 0; i < 40; ++i) {
        const QByteArray nom = QFile::encodeName(c);
        struct stat st;
        if (::lstat(nom.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return c;
        char cible[PATH_MAX];
        const ssize_t n = ::readlink(nom.constData(), cible, sizeof cible);
        // A target that fills the whole buffer may be cut off, so the chain stops there.
        if (n <= 0 || size_t(n) >= sizeof cible) return c;
        const QString suite = QFile::decodeName(QByteArray(cible, n));
        // A relative target is resolved from the folder of the link that holds it.
        c = suite.startsWith(u'/') ? suite : Dossier(c) + u'/' + suite;
    }
    return chemin;
}

// Why nothing can be created in the folder of `chemin`; empty when the folder is there.
QString FauteDuDossier(const QString& chemin) {
    const QString dossier = Dossier(chemin);
    struct stat st;
    if (::stat(QFile::encodeName(dossier).constData(), &st) != 0) {
        // Saved at once, before translate or arg can overwrite errno.
        const int err = errno;
        return err == ENOENT || err == ENOTDIR
                   ? QCoreApplication::translate("Fichiers", "le dossier « %1 » n'existe pas")
                         .arg(dossier)
                   : QCoreApplication::translate("Fichiers",
                                                 "le dossier « %1 » est inaccessible (%2)")
                         .arg(dossier, TexteErreur(err));
    }
    if (!S_ISDIR(st.st_mode))
        return QCoreApplication::translate("Fichiers", "« %1 » n'est pas un dossier").arg(dossier);
    return {};
}

int Ouvre(const QByteArray& nom, mode_t mode) {
    // O_EXCL refuses any existing name, a link included, so the descriptor is always a newly
    // created file. EINTR retries the open.
    int fd;
    do
        fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

QString NomUnique(const QString& chemin) {
    static const char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString nom = chemin + u'.';
    // Six characters drawn from 62 with the process-wide generator; the caller retries on a taken
    // name.
    for (int i = 0; i < 6; ++i)
        nom += QChar(lettres[QRandomGenerator::global()->bounded(int(sizeof lettres) - 1)]);
    return nom;
}
} // namespace

FichierSur::FichierSur(const QString& chemin, mode_t mode, Temporaire temporaire,
                       const QString& nomFixe)
    : m_chemin(chemin), m_final(SuitLiens(chemin)) {
    const QByteArray final = QFile::encodeName(m_final);
    struct stat st;
    bool existe = false;
    if (::stat(final.constData(), &st) == 0) {
        // A file the user made read-only is not written over either.
        const bool seul = ::access(final.constData(), W_OK) != 0 && errno == EACCES;
        m_raison =
            S_ISDIR(st.st_mode) ? QCoreApplication::translate("Fichiers", "c'est un dossier")
            : !S_ISREG(st.st_mode)
                ? QCoreApplication::translate("Fichiers", "ce n'est pas un fichier ordinaire")
            : seul ? QCoreApplication::translate("Fichiers", "il est en lecture seule")
                   : QString();
        if (!m_raison.isEmpty()) return;
        existe = true;
    } else if (errno != ENOENT) {
        // Any failure other than a missing file: a missing or wrong folder gets its own reason,
        // otherwise the system's reason is used.
        const int err = errno;
        const QString dossier = FauteDuDossier(m_final);
        m_raison = dossier.isEmpty() ? TexteErreur(err) : dossier;
        return;
    }

    // Until it has the old file's permissions, the copy is the user's alone.
    const mode_t depart = existe ? 0600 : mode;
    int err = 0;
    if (temporaire == Temporaire::Fixe) {
        m_temporaire = nomFixe.isEmpty() ? m_final + QStringLiteral(".tmp")
                                         : Dossier(m_final) + u'/' + nomFixe;
        // unlink removes whatever holds the fixed name, a link included, without following it; the
        // O_EXCL open that follows then always makes a new file.
        const QByteArray t = QFile::encodeName(m_temporaire);
        // A copy left by a stop, whatever it is, is replaced and never followed.
        if (::unlink(t.constData()) != 0 && errno != ENOENT)
            err = errno;
        else if ((m_fd = Ouvre(t, depart)) < 0)
            err = errno;
    } else {
        // Tries up to 100 names. Only EEXIST moves on to another name; any other failure stops at
        // once.
        for (int essai = 0; essai < 100; ++essai) {
            m_temporaire = NomUnique(m_final);
            m_fd = Ouvre(QFile::encodeName(m_temporaire), depart);
            err = m_fd < 0 ? errno : 0;
            if (err != EEXIST) break;
        }
    }
    if (m_fd < 0) {
        // ENOENT or ENOTDIR usually comes from the folder, so the folder's reason is preferred
        // when FauteDuDossier finds one.
        if (err == ENOENT || err == ENOTDIR) m_raison = FauteDuDossier(m_final);
        if (m_raison.isEmpty())
            m_raison = QCoreApplication::translate(
                           "Fichiers", "le fichier temporaire « %1 » ne peut pas être créé (%2)")
                           .arg(m_temporaire, TexteErreur(err));
        return;
    }
    m_cree = true;
    // The mask 07777 keeps the permission, set-id and sticky bits and drops the file-type bits of
    // st_mode.
    if (existe) ::fchmod(m_fd, st.st_mode & 07777);
}

FichierSur::~FichierSur() {
    if (m_fd >= 0) ::close(m_fd);
    // Unless Termine succeeded, the temporary is removed and the target stays as it was.
    if (m_cree) ::unlink(QFile::encodeName(m_temporaire).constData());
}

void FichierSur::Echoue(const QString& raison) {
    m_raison = raison;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (m_cree) ::unlink(QFile::encodeName(m_temporaire).constData());
    m_cree = false;
}

bool FichierSur::Ecrit(const char* octets, qint64 n) {
    // m_fd is also -1 after Termine, so nothing can be appended once the rename is done.
    if (!Ok() || m_fd < 0) return false;
    while (n > 0) {
        const ssize_t e = ::write(m_fd, octets, size_t(n));
        if (e < 0 && errno == EINTR) continue;
        if (e <= 0) {
            // A write that returns 0 would loop forever, so it is turned into EIO.
            const int err = e == 0 ? EIO : errno;
            Echoue(TexteErreur(err));
            return false;
        }
        octets += e;
        n -= e;
    }
    return true;
}

bool FichierSur::Termine() {
    // A second call changes nothing and reports success again.
    if (m_termine) return true;
    if (!Ok() || m_fd < 0) return false;
    if (::fsync(m_fd) != 0) {
        const int err = errno;
        Echoue(TexteErreur(err));
        return false;
    }
    const int fd = m_fd;
    // m_fd is cleared before close, so neither Echoue nor the destructor closes it a second time,
    // even when close fails.
    m_fd = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        Echoue(TexteErreur(err));
        return false;
    }
    if (::rename(QFile::encodeName(m_temporaire).constData(),
                 QFile::encodeName(m_final).constData()) != 0) {
        const int err = errno;
        Echoue(
            QCoreApplication::translate("Fichiers", "il ne peut pas être remplacé par « %1 » (%2)")
                .arg(m_temporaire, TexteErreur(err)));
        return false;
    }
    // The temporary's name now belongs to the target, so nothing is removed after this point.
    m_cree = false;
    m_termine = true;
    // The rename itself reaches the disk with the folder.
    const int dossier =
        ::open(QFile::encodeName(Dossier(m_final)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures here are ignored: the rename is done, and Termine reports success.
    if (dossier >= 0) {
        ::fsync(dossier);
        ::close(dossier);
    }
    return true;
}

QString FichierSur::Erreur() const {
    return Ok() ? QString()
                : QCoreApplication::translate("Fichiers",
                                              "Impossible d'écrire le fichier « %1 » : %2.")
                      .arg(m_chemin, m_raison);
}

QString EcritFichierSur(const QString& chemin, const QByteArray& octets, mode_t mode,
                        FichierSur::Temporaire temporaire) {
    // Each step does nothing once an earlier one failed, so Erreur reports the first reason.
    FichierSur f(chemin, mode, temporaire);
    f.Ecrit(octets);
    f.Termine();
    return f.Erreur();
}
