// ChargeModule: the folders in order, the interface version checked before anything of the
// module is used, and no failure remembered.
#include "history/fixtures.h"

#include "base/module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Reponse = int (*)();
const QString kNom = QStringLiteral("libmodule_essai.so");

// Puts the module file `source` (or text, when `source` is empty) in `dossier` under kNom.
void Pose(const QString& dossier, const QString& source) {
    const QString cible = dossier + '/' + kNom;
    QFile::remove(cible);
    if (source.isEmpty()) {
        QFile f(cible);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas une bibliothèque\n");
    } else {
        ASSERT_TRUE(QFile::copy(source, cible)) << qPrintable(cible);
    }
}

class ChargementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(premier.isValid() && second.isValid());
        RemplaceDossiersModules({premier.path(), second.path()});
    }
    void TearDown() override { RemplaceDossiersModules({}); }

    Reponse Charge(QString& erreurs) {
        return reinterpret_cast<Reponse>(
            ChargeModule(kNom, "hv_essai_reponse", VERSION_ESSAI, erreurs));
    }

    QTemporaryDir premier, second;
};

TEST_F(ChargementTest, LoadsAModuleOfItsVersion) {
    Pose(second.path(), MODULE_ESSAI_BON);
    QString erreurs;
    const Reponse r = Charge(erreurs);
    ASSERT_NE(r, nullptr) << qPrintable(erreurs);
    EXPECT_EQ(r(), 42);
}

// Each module that cannot be used is told apart, in French, and the next folder is tried.
TEST_F(ChargementTest, RefusesWhatItCannotUseAndSaysWhy) {
    struct Cas {
        const char* quoi;
        QString source;
        QString raison; // %1: the module's path
    };
    const Cas cas[] = {
        {"another version", MODULE_ESSAI_PERIME,
         "Le module %1 est d'une autre version de Horavox (interface 0, attendue 3) ; "
         "réinstallez Horavox."},
        {"no version", MODULE_ESSAI_SANS_VERSION,
         "Le module %1 est d'une autre version de Horavox (interface inconnue, attendue 3) ; "
         "réinstallez Horavox."},
        {"not a library", QString(), "%1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QFile::remove(second.filePath(kNom));
        Pose(premier.path(), c.source);
        const QString raison = c.raison.arg(premier.filePath(kNom));
        QString erreurs;
        EXPECT_EQ(Charge(erreurs), nullptr);
        EXPECT_TRUE(erreurs.contains(raison)) << qPrintable(erreurs);

        // A good module further on is still found.
        Pose(second.path(), MODULE_ESSAI_BON);
        erreurs.clear();
        const Reponse r = Charge(erreurs);
        ASSERT_NE(r, nullptr) << qPrintable(erreurs);
        EXPECT_EQ(r(), 42);
    }
}

TEST_F(ChargementTest, SaysWhereItLookedWhenNoFolderHoldsIt) {
    QString erreurs = "avant";
    EXPECT_EQ(Charge(erreurs), nullptr);
    EXPECT_TRUE(erreurs.startsWith("avant\n  libmodule_essai.so ne se trouve dans aucun des "
                                   "dossiers " +
                                   premier.path() + ", " + second.path()))
        << qPrintable(erreurs);
}

// A failure is not kept: a module installed (or reinstalled over a stale one at the same
// place) is loaded at the next call.
TEST_F(ChargementTest, LooksAgainAfterAFailure) {
    QString erreurs;
    EXPECT_EQ(Charge(erreurs), nullptr);

    Pose(premier.path(), MODULE_ESSAI_PERIME);
    erreurs.clear();
    EXPECT_EQ(Charge(erreurs), nullptr);
    EXPECT_TRUE(erreurs.contains("interface 0, attendue 3")) << qPrintable(erreurs);

    Pose(premier.path(), MODULE_ESSAI_BON);
    erreurs.clear();
    const Reponse r = Charge(erreurs);
    ASSERT_NE(r, nullptr) << qPrintable(erreurs);
    EXPECT_EQ(r(), 42);
}

// Beside the program, then the installed layout; a build for the tests adds the folder where
// it lays out its modules, which its own program (in ui/) also reaches through ../lib/horavox.
TEST(DossiersModules, BesideTheProgramThenTheInstalledLayout) {
    AssureApplication();
    const QString ici = QCoreApplication::applicationDirPath();
    EXPECT_EQ(DossiersModules(), QStringList({ici, QDir::cleanPath(ici + "/../lib/horavox"),
                                              HV_CONSTRUCTION "/lib/horavox"}));
    EXPECT_TRUE(QFileInfo::exists(HV_CONSTRUCTION "/lib/horavox/libhoravox_son.so"));
}

} // namespace
