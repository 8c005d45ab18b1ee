// The three doors to the modules (the sound output, the time request, the page's bilan): a
// module missing or of another version is refused with its reason where the program shows
// it, and the next sound, request or bilan looks for it again.
#include "clock/serveur_test.h"
#include "history/fixtures.h"
#include "mock/dialogues.h"
#include "mock/horloge.h"

#include "base/module.h"
#include "clock/requete_heure.h"
#include "history/module_bilan.h"
#include "history/page_connexions.h"
#include "settings/reglages.h"
#include "voice/clips.h"
#include "voice/lecteur_son.h"
#include "voice/sortie_audio.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A global, because the handler given to qInstallMessageHandler is a plain function with no state
// of its own; Retient appends here.
QStringList avertissements;

// Keeps warnings only; other message types are dropped and never passed on to the previous
// handler.
void Retient(QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (type == QtWarningMsg) avertissements << texte;
}

// The warnings given while this lives.
class Avertissements {
  public:
    // Clearing at construction limits the count to warnings given while this object lives; the
    // destructor puts back whichever handler was installed before.
    Avertissements() {
        avertissements.clear();
        m_avant = qInstallMessageHandler(Retient);
    }
    ~Avertissements() { qInstallMessageHandler(m_avant); }
    QString Tout() const { return avertissements.join('\n'); }
    qsizetype Nombre() const { return avertissements.size(); }

  private:
    QtMessageHandler m_avant;
};

// True once a library has been loaded from `chemin`, found by searching this process's memory map
// for the path; false when the map cannot be read.
bool Projete(const QString& chemin) {
    QFile cartes("/proc/self/maps");
    return cartes.open(QIODevice::ReadOnly) && cartes.readAll().contains(chemin.toUtf8());
}

class PortesTest : public ::testing::Test {
  protected:
    // Each test searches one empty temporary folder, so no module is found until Installe copies
    // one there; TearDown hands back an empty list.
    void SetUp() override {
        AssureApplication();
        ASSERT_TRUE(modules.isValid());
        RemplaceDossiersModules({modules.path()});
    }
    void TearDown() override { RemplaceDossiersModules({}); }

    // Puts `source` in the modules' folder as the module `construit` is named.
    QString Installe(const QString& source, const QString& construit) {
        // Only the file name of `construit` is kept, so a stale module lands exactly where the
        // real one is looked for; the old file is removed first because QFile::copy does not
        // overwrite.
        const QString cible = modules.filePath(QFileInfo(construit).fileName());
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(source, cible)) << qPrintable(cible);
        return cible;
    }
    // The refusal expected for the stale test module, which reports interface 0 against the
    // version `attendue`.
    static QString Perime(const QString& chemin, int attendue) {
        return QStringLiteral("Le module %1 est d'une autre version de Horavox (interface 0, "
                              "attendue %2) ; réinstallez Horavox.")
            .arg(chemin)
            .arg(attendue);
    }

    QTemporaryDir modules;
};

TEST_F(PortesTest, SoundOutputLooksAgainAtTheNextSound) {
    Avertissements avert;
    SortieAudioQt sortie;
    const QByteArray clip = *ChargeClip("01");
    // With the folder empty, the output cannot load its module, so the sound fails and a warning
    // names the module.
    EXPECT_FALSE(sortie.JoueMemoire(clip));
    EXPECT_FALSE(sortie.ModuleCharge());
    EXPECT_TRUE(avert.Tout().contains("le module de son libhoravox_son.so ne se charge pas"))
        << qPrintable(avert.Tout());
    // The same reason is not told again at every sound.
    const qsizetype dits = avert.Nombre();
    EXPECT_FALSE(sortie.JoueMemoire(clip));
    EXPECT_EQ(avert.Nombre(), dits) << qPrintable(avert.Tout());

    // The same output, still without a module, looks again at the next sound and now reports the
    // version mismatch instead of the missing file.
    const QString perime = Installe(MODULE_ESSAI_PERIME, MODULE_SON);
    EXPECT_FALSE(sortie.JoueMemoire(clip));
    EXPECT_FALSE(sortie.ModuleCharge());
    EXPECT_TRUE(avert.Tout().contains(Perime(perime, kVersionLecteurSon)))
        << qPrintable(avert.Tout());

    const QString module = Installe(MODULE_SON, MODULE_SON);
    sortie.JoueMemoire(clip); // heard or not: no sound server is needed here
    EXPECT_TRUE(sortie.ModuleCharge());
    // Confirms the module really comes from the temporary folder, not from another folder the
    // program knows.
    EXPECT_TRUE(Projete(module));
}

TEST_F(PortesTest, TimeRequestLooksAgainAtTheNextRequest) {
    ServeurTest serveur(ServeurTest::Http("bonjour\r\n"));
    // Created before any module exists: each Demande looks for the module again.
    const auto requete = CreeRequeteHeure();
    {
        // The warnings are collected only around the failing requests; the previous handler is
        // back before the request that succeeds.
        Avertissements avert;
        EXPECT_TRUE(requete->Demande(serveur.Url(), {}).corps.isEmpty());
        EXPECT_TRUE(avert.Tout().contains("le module libhoravox_heure.so ne se charge pas"))
            << qPrintable(avert.Tout());

        const QString perime = Installe(MODULE_ESSAI_PERIME, MODULE_HEURE);
        EXPECT_TRUE(requete->Demande(serveur.Url(), {}).corps.isEmpty());
        EXPECT_TRUE(avert.Tout().contains(Perime(perime, kVersionRequeteHeure)))
            << qPrintable(avert.Tout());
    }
    // No connection reached the server, so a refused module stops the request before any network
    // use.
    EXPECT_EQ(serveur.Connexions(), 0);

    Installe(MODULE_HEURE, MODULE_HEURE);
    EXPECT_EQ(requete->Demande(serveur.Url(), {}).corps, "bonjour\r\n");
    EXPECT_EQ(serveur.Connexions(), 1);
}

TEST_F(PortesTest, PageTellsWhyTheBilanDoesNotShowAndLooksAgain) {
    QTemporaryDir donnees;
    Ecrit(donnees.path(), {{QDate(2000, 12, 1), QTime(8, 0), 60, 9.0f}});
    Reglages r;
    r.DateDeb = "vendredi 1 décembre 2000";
    r.DateFin = "vendredi 1 décembre 2000";
    r.Unite = "F";
    HorlogeFausse horloge{QDateTime(QDate(2000, 12, 31), QTime(12, 0))};
    FauxDialogues d;
    PageConnexions page(r, d, horloge, donnees.path());
    page.Lister();

    // The refusal reaches the user as one Avertissement dialog.
    page.MnuBilan();
    ASSERT_EQ(d.Compte("Avertissement"), 1) << d.Tout().toStdString();
    EXPECT_TRUE(d.Textes("Avertissement")[0].startsWith(
        "Le bilan ne peut pas s'afficher : le module libhoravox_bilan.so ne se charge pas."))
        << d.Tout().toStdString();

    const QString perime = Installe(MODULE_ESSAI_PERIME, MODULE_BILAN);
    page.MnuBilan();
    ASSERT_EQ(d.Compte("Avertissement"), 2) << d.Tout().toStdString();
    EXPECT_TRUE(d.Textes("Avertissement")[1].contains(Perime(perime, kVersionBilan)))
        << d.Tout().toStdString();
    // A refused module opens no bilan window.
    EXPECT_EQ(page.findChild<QDialog*>("FenetreBilan"), nullptr);

    Installe(MODULE_BILAN, MODULE_BILAN);
    page.MnuBilan();
    // Still two: once the module loads, no further Avertissement is shown.
    EXPECT_EQ(d.Compte("Avertissement"), 2) << d.Tout().toStdString();
    auto* f = page.findChild<QDialog*>("FenetreBilan");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    f->close();
}

} // namespace
