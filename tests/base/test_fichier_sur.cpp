// The writer that replaces a file whole: what it leaves on disk when it succeeds, when it
// cannot start, and when it fails halfway.
#include "base/fichier_sur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Pose(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
    ASSERT_EQ(f.write(octets), octets.size());
}

QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

QStringList Noms(const QString& dossier) {
    return QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t Droits(const QString& chemin) {
    struct stat st;
    return ::stat(QFile::encodeName(chemin).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The kind of what stands at `chemin` (file, folder, FIFO...), 0 when nothing does.
mode_t Type(const QString& chemin) {
    struct stat st;
    return ::lstat(QFile::encodeName(chemin).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

class FichierSurTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        m_umask = ::umask(022);
    }
    void TearDown() override { ::umask(m_umask); }
    QString d() const { return tmp.path(); }
    QTemporaryDir tmp;

  private:
    mode_t m_umask = 022;
};

TEST_F(FichierSurTest, NewFileAndReplacedFileLeaveNothingElse) {
    const QString f = d() + "/releve.txt";
    ASSERT_EQ(EcritFichierSur(f, "premier", 0600), "");
    EXPECT_EQ(Contenu(f), "premier");
    EXPECT_EQ(Droits(f), 0600u);

    // A replaced file keeps its own permissions, not those given for a new one.
    ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_EQ(EcritFichierSur(f, "second, plus long", 0600), "");
    EXPECT_EQ(Contenu(f), "second, plus long");
    EXPECT_EQ(Droits(f), 0640u);
    ASSERT_EQ(EcritFichierSur(f, ""), "");
    EXPECT_EQ(Contenu(f), "");

    const QString g = d() + "/autre.csv";
    ASSERT_EQ(EcritFichierSur(g, "x", 0666, FichierSur::Temporaire::Unique), "");
    EXPECT_EQ(Droits(g), 0644u); // the umask applies to a new file
    EXPECT_EQ(Noms(d()), QStringList({"autre.csv", "releve.txt"}));
}

// Each way the writing cannot start: a French sentence naming the file and the cause,
// whatever stood there left as it was, no temporary file left behind.
TEST_F(FichierSurTest, RefusalsAreToldInFrenchAndTouchNothing) {
    struct Cas {
        const char* nom;
        std::function<QString(const QString& dossier)> pose; // returns the path to write
        QString raison;                                      // with %1 for the folder
        bool sansRoot = false; // root writes over read-only files: ctest runs this as a user
    } cas[] = {
        {"dossier absent", [](const QString& r) { return r + "/absent/f.txt"; },
         "le dossier « %1/absent » n'existe pas"},
        {"dossier qui est un fichier",
         [](const QString& r) {
             Pose(r + "/fichier", "ancien");
             return r + "/fichier/f.txt";
         },
         "« %1/fichier » n'est pas un dossier"},
        {"cible qui est un dossier",
         [](const QString& r) {
             QDir(r).mkpath("f.txt/dedans");
             return r + "/f.txt";
         },
         "c'est un dossier"},
        {"cible qui est une FIFO",
         [](const QString& r) {
             ::mkfifo(QFile::encodeName(r + "/f.txt").constData(), 0600);
             return r + "/f.txt";
         },
         "ce n'est pas un fichier ordinaire"},
        {"temporaire pris par un dossier",
         [](const QString& r) {
             Pose(r + "/f.txt", "ancien");
             QDir(r).mkpath("f.txt.tmp/dedans");
             return r + "/f.txt";
         },
         "le fichier temporaire « %1/f.txt.tmp » ne peut pas être créé ("},
        {"cible en lecture seule",
         [](const QString& r) {
             Pose(r + "/f.txt", "ancien");
             QFile::setPermissions(r + "/f.txt", QFile::ReadOwner);
             return r + "/f.txt";
         },
         "il est en lecture seule", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.sansRoot && ::geteuid() == 0) continue;
        QTemporaryDir dossier;
        const QString chemin = c.pose(dossier.path());
        const QStringList avant = Noms(dossier.path());
        const QByteArray ancien = QFileInfo(chemin).isFile() ? Contenu(chemin) : QByteArray();
        const mode_t type = Type(chemin);

        FichierSur f(chemin);
        EXPECT_FALSE(f.Ok());
        EXPECT_FALSE(f.Ecrit("neuf"));
        EXPECT_FALSE(f.Termine());
        const QString debut = "Impossible d'écrire le fichier « " + chemin + " » : ";
        EXPECT_TRUE(f.Erreur().startsWith(debut + QString(c.raison).replace("%1", dossier.path())))
            << f.Erreur().toStdString();
        EXPECT_TRUE(f.Erreur().endsWith('.'));
        EXPECT_EQ(EcritFichierSur(chemin, "neuf"), f.Erreur());

        EXPECT_EQ(Noms(dossier.path()), avant);
        if (QFileInfo(chemin).isFile()) {
            EXPECT_EQ(Contenu(chemin), ancien);
        }
        if (QFileInfo(chemin).isDir()) {
            EXPECT_TRUE(QFileInfo(chemin + "/dedans").isDir());
        }
        EXPECT_EQ(Type(chemin), type);
    }
}

// A folder where nothing can be created: made read-only by its permissions, or, for root
// who passes over them, by a file system mounted read-only.
class DossierFige {
  public:
    explicit DossierFige(const QString& chemin) : m_chemin(chemin) { QDir().mkpath(chemin); }
    // Holds `contenu` in `nom`, then refuses any change. False when that cannot be had.
    bool Fige(const QString& nom, const QByteArray& contenu) {
        const QByteArray c = QFile::encodeName(m_chemin);
        if (::geteuid() == 0) {
            if (::mount("tmpfs", c.constData(), "tmpfs", 0, "size=64k") != 0) return false;
            m_monte = true;
            Pose(m_chemin + '/' + nom, contenu);
            return ::mount(nullptr, c.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        }
        Pose(m_chemin + '/' + nom, contenu);
        return QFile::setPermissions(m_chemin, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~DossierFige() {
        if (m_monte)
            ::umount2(QFile::encodeName(m_chemin).constData(), MNT_DETACH);
        else
            QFile::setPermissions(m_chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

  private:
    QString m_chemin;
    bool m_monte = false;
};

TEST_F(FichierSurTest, ReadOnlyFolderLeavesTheOldFile) {
    DossierFige fige(d() + "/fige");
    if (!fige.Fige("f.txt", "ancien")) GTEST_SKIP() << "no read-only folder to be had here";
    const QString chemin = d() + "/fige/f.txt";
    for (const auto t : {FichierSur::Temporaire::Fixe, FichierSur::Temporaire::Unique}) {
        const QString e = EcritFichierSur(chemin, "neuf", 0666, t);
        EXPECT_TRUE(e.startsWith("Impossible d'écrire le fichier « " + chemin +
                                 " » : le fichier temporaire « " + chemin + '.'))
            << e.toStdString();
        EXPECT_TRUE(e.contains(" » ne peut pas être créé (")) << e.toStdString();
    }
    EXPECT_EQ(Contenu(chemin), "ancien");
    EXPECT_EQ(Noms(d() + "/fige"), QStringList{"f.txt"});
}

// The file as it was until Termine() succeeds; a writer given up removes its temporary.
TEST_F(FichierSurTest, PiecesReplaceTheFileOnlyWhenFinished) {
    const QString chemin = d() + "/Horavox.dat";
    Pose(chemin, "ancien historique");
    {
        FichierSur f(chemin, 0644, FichierSur::Temporaire::Fixe, "Horavox.tmp");
        ASSERT_TRUE(f.Ok()) << f.Erreur().toStdString();
        EXPECT_EQ(f.CheminTemporaire(), d() + "/Horavox.tmp");
        EXPECT_TRUE(f.Ecrit("abandon"));
        EXPECT_EQ(Contenu(chemin), "ancien historique");
    }
    EXPECT_EQ(Contenu(chemin), "ancien historique");
    EXPECT_EQ(Noms(d()), QStringList{"Horavox.dat"});

    FichierSur f(chemin, 0644, FichierSur::Temporaire::Fixe, "Horavox.tmp");
    QByteArray tout;
    for (int i = 0; i < 200; ++i) {
        const QByteArray morceau = QByteArray::number(i).rightJustified(72, '.');
        ASSERT_TRUE(f.Ecrit(morceau));
        tout += morceau;
    }
    EXPECT_EQ(Contenu(chemin), "ancien historique");
    ASSERT_TRUE(f.Termine()) << f.Erreur().toStdString();
    EXPECT_TRUE(f.Termine()); // once done, done
    EXPECT_EQ(f.Erreur(), "");
    EXPECT_EQ(Contenu(chemin), tout);
    EXPECT_EQ(Noms(d()), QStringList{"Horavox.dat"});
}

// A write that fails halfway (here the size limit of the process, as a full disk would):
// the old file whole, the temporary gone, the reason told.
TEST_F(FichierSurTest, FailureHalfwayLeavesTheOldFileWhole) {
    const QString chemin = d() + "/f.txt";
    Pose(chemin, "ancien");
    struct rlimit avant;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit petite = avant;
    petite.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &petite), 0);
    {
        FichierSur f(chemin);
        const bool premier = f.Ecrit(QByteArray(600, 'a'));
        const bool second = f.Ecrit(QByteArray(600, 'b'));
        const bool fin = f.Termine();
        ::setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signalAvant);
        EXPECT_TRUE(premier);
        EXPECT_FALSE(second);
        EXPECT_FALSE(fin);
        EXPECT_EQ(f.Erreur(), "Impossible d'écrire le fichier « " + chemin +
                                  " » : " + QString::fromLocal8Bit(std::strerror(EFBIG)) + '.');
        EXPECT_FALSE(f.Ecrit("c")); // nothing more after a failure
    }
    ::setrlimit(RLIMIT_FSIZE, &avant);
    EXPECT_EQ(Contenu(chemin), "ancien");
    EXPECT_EQ(Noms(d()), QStringList{"f.txt"});
}

// What a stop left at the fixed temporary's place is replaced, never followed or waited on;
// a unique temporary never takes a name that is already there.
TEST_F(FichierSurTest, LeftoversAndNeighboursAreSafe) {
    const QString chemin = d() + "/f.txt";
    Pose(d() + "/victime", "à garder");
    const struct {
        const char* nom;
        std::function<void(const QString&)> pose;
    } restes[] = {
        {"copie plus longue", [](const QString& t) { Pose(t, QByteArray(5000, 'x')); }},
        {"FIFO", [](const QString& t) { ::mkfifo(QFile::encodeName(t).constData(), 0600); }},
        {"lien", [&](const QString& t) { QFile::link(d() + "/victime", t); }},
    };
    for (const auto& r : restes) {
        SCOPED_TRACE(r.nom);
        r.pose(chemin + ".tmp");
        ASSERT_EQ(EcritFichierSur(chemin, "neuf"), "");
        EXPECT_EQ(Contenu(chemin), "neuf");
        EXPECT_EQ(Contenu(d() + "/victime"), "à garder");
        EXPECT_EQ(Noms(d()), QStringList({"f.txt", "victime"}));
    }

    Pose(chemin + ".tmp", "un fichier de l'utilisateur");
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(
            EcritFichierSur(chemin, QByteArray::number(i), 0666, FichierSur::Temporaire::Unique),
            "");
    EXPECT_EQ(Contenu(chemin), "19");
    EXPECT_EQ(Contenu(chemin + ".tmp"), "un fichier de l'utilisateur");
    EXPECT_EQ(Noms(d()), QStringList({"f.txt", "f.txt.tmp", "victime"}));
}

// A link in the file's place is followed: the file it leads to is replaced, in its own
// folder, and the link stays a link.
TEST_F(FichierSurTest, LinkIsFollowedAndKept) {
    ASSERT_TRUE(QDir(d()).mkdir("vrai"));
    Pose(d() + "/vrai/reglages.ini", "ancien");
    ASSERT_TRUE(QFile::link("vrai/reglages.ini", d() + "/lien.ini"));
    ASSERT_TRUE(QFile::link("lien.ini", d() + "/lien2.ini"));
    for (const auto t : {FichierSur::Temporaire::Fixe, FichierSur::Temporaire::Unique}) {
        const QByteArray neuf = t == FichierSur::Temporaire::Fixe ? "fixe" : "unique";
        ASSERT_EQ(EcritFichierSur(d() + "/lien2.ini", neuf, 0666, t), "");
        EXPECT_EQ(Contenu(d() + "/vrai/reglages.ini"), neuf);
        EXPECT_TRUE(QFileInfo(d() + "/lien2.ini").isSymLink());
        EXPECT_TRUE(QFileInfo(d() + "/lien.ini").isSymLink());
        EXPECT_EQ(Noms(d()), QStringList({"lien.ini", "lien2.ini", "vrai"}));
        EXPECT_EQ(Noms(d() + "/vrai"), QStringList{"reglages.ini"});
    }
}

} // namespace
