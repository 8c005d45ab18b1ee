// The program's own boxes in English: the first start's question about the session, with
// its answers, through the real message box.
#include "mock/langue.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "ui/dialogues_qt.h"
#include "ui/lancement_session.h"
#include "ui/outils.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DialoguesAnglais, SessionQuestionWithItsAnswers) {
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    Magasin magasin(dir.filePath("Horavox.ini"));
    QString texte, titre;
    QStringList boutons;
    SurModal([&](QWidget* w) {
        auto* boite = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(boite);
        texte = boite->text();
        titre = boite->windowTitle();
        for (QAbstractButton* b : boite->buttons())
            boutons << b->text();
        Capture(*boite, "lancement_session_anglais");
        boite->button(QMessageBox::No)->click();
    });
    DialoguesQt d;
    ProposeLancementSession(magasin, d, "/usr/bin/horavox");
    EXPECT_EQ(titre, "Horavox");
    EXPECT_TRUE(texte.startsWith("Do you want Horavox to start every time you open a session?"))
        << texte.toStdString();
    boutons.sort();
    EXPECT_EQ(boutons, (QStringList{"&No", "&Yes"}));
    // The answer is written as in French.
    EXPECT_EQ(magasin.Lit(Cle::Options, Cle::LancementSession), "0");
    EXPECT_FALSE(LancementSessionActif());
}

} // namespace
