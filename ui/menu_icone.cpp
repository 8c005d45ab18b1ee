#include "ui/menu_icone.h"

#include "base/dialogues.h"
#include "core/etat.h"
#include "ui/entree_notification.h"
#include "ui/lancement_session.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>

QString TexteAPropos() {
    const QString version = QString("%1.%2.%3")
                                .arg(HORAVOX_VERSION_MAJEURE)
                                .arg(HORAVOX_VERSION_MINEURE)
                                .arg(HORAVOX_VERSION_REVISION);
    // Line ends are this desktop's: one line feed where Windows put CR or CR LF.
    return QCoreApplication::translate(
               "MenuIcone",
               "\nPour désinstaller Horavox, passez par le gestionnaire de paquets, par exemple "
               "\"apt remove horavox\"\n\nHoravox est un compteur Internet qui parle, qui tiens "
               "compte des jours fériés, qui met à l'heure votre ordinateur et qui crée un "
               "historique de vos connections.\n\nHoravox pour Linux, par l'équipe Horavox, "
               "décembre 2026.          Version : %1")
        .arg(version);
}

namespace {
// Clears the busy flag however the handler ends.
struct Occupation {
    bool& drapeau;
    explicit Occupation(bool& d) : drapeau(d) { drapeau = true; }
    ~Occupation() { drapeau = false; }
};
} // namespace

MenuIcone::MenuIcone(AffichagePage affichePage, const EtatConnexion& e, Dialogues& d,
                     QObject* parent)
    : QObject(parent), m_affichePage(std::move(affichePage)), m_e(e), m_d(d),
      m_menu(std::make_unique<QMenu>()), m_dossier(QCoreApplication::applicationDirPath()),
      m_programme(QCoreApplication::applicationFilePath()) {
    m_menu->setObjectName("MenuIcone");
    m_menu->setWindowTitle("Horavox");
    const char* pages[] = {QT_TR_NOOP("&Connections..."), QT_TR_NOOP("&Options..."),
                           QT_TR_NOOP("&Sons..."), QT_TR_NOOP("Fé&riés...")};
    for (int i = 0; i < 4; ++i)
        m_afficher[i] = m_menu->addAction(tr(pages[i]));
    m_fermer = m_menu->addAction(tr("&Fermer ce menu"));
    m_menu->addSeparator();
    m_ditSomme = m_menu->addAction(tr("&Dire la somme actuelle"));
    m_ditSomme->setEnabled(false);
    m_metHeure = m_menu->addAction(tr("&Mettre à l'heure maintenant..."));
    m_lancement = m_menu->addAction(tr("Lancer à l'&ouverture de session"));
    m_lancement->setCheckable(true);
    m_menu->addSeparator();
    m_apropos = m_menu->addAction(tr("&A propos de..."));
    m_menu->addSeparator();
    m_quitter = m_menu->addAction(tr("&Quitter..."));
    connect(m_menu.get(), &QMenu::aboutToShow, this, &MenuIcone::MetAJour);
}

MenuIcone::~MenuIcone() {
    FermeImage();
}

void MenuIcone::Evenement(GesteIcone geste) {
    if (m_occupee) return;
    Occupation occupee(m_occupee);
    if (geste == GesteIcone::DoubleClicGauche) {
        DoubleClic();
    } else if (geste == GesteIcone::BoutonDroitRelache) {
        // The chosen entry runs once the menu has closed, still under the busy flag.
        Choisit(ExecuteMenu(QCursor::pos()));
    }
}

void MenuIcone::OuvreMenuA(QPoint position) {
    if (m_occupee) return;
    Occupation occupee(m_occupee);
    Choisit(ExecuteMenu(position));
}

// Under Wayland a popup needs a window of the program that has the focus; asked by a
// notification area, the program has none and the menu would be an ordinary window, tiled
// over the workspace or centred. With a fixed size it is a small window that the
// compositor floats. Qt closes it, as a popup, once the focus goes elsewhere; "&Fermer ce
// menu" and Escape close it too.
QAction* MenuIcone::ExecuteMenu(QPoint position) {
    if (!SurWayland() || QGuiApplication::focusWindow()) return m_menu->exec(position);
    m_menu->ensurePolished();
    m_menu->setFixedSize(m_menu->sizeHint());
    QAction* a = m_menu->exec(position);
    m_menu->setMinimumSize(0, 0);
    m_menu->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return a;
}

void MenuIcone::ChoisitEntree(QAction* a) {
    if (m_occupee || !a || !a->isEnabled()) return;
    Occupation occupee(m_occupee);
    if (a->isCheckable()) a->toggle();
    Choisit(a);
}

// The sum can be said only while the link is up; the session entry shows whether the
// autostart entry is there, whoever made it.
void MenuIcone::MetAJour() {
    m_ditSomme->setEnabled(m_e.Connecte);
    m_lancement->setChecked(LancementSessionActif());
}

void MenuIcone::Choisit(QAction* a) {
    if (!a || !a->isEnabled()) return;
    for (int i = 0; i < 4; ++i)
        if (a == m_afficher[i]) m_affichePage(i);
    if (a == m_ditSomme) emit ditSomme();
    if (a == m_metHeure) emit metHeure();
    if (a == m_lancement) {
        const QString erreur = EcritLancementSession(a->isChecked(), m_programme);
        if (erreur.isEmpty())
            emit lancementChoisi(a->isChecked());
        else
            m_d.Avertissement(erreur, "Horavox");
        a->setChecked(LancementSessionActif());
    }
    if (a == m_apropos) m_d.Exclamation(TexteAPropos(), tr("A propos de Horavox"));
    if (a == m_quitter) emit quitter();
}

void Relie(EntreeNotification& entree, MenuIcone& menu) {
    entree.DefinitMenu(menu.mnuIcone());
    QObject::connect(&entree, &EntreeNotification::evenement, &menu, &MenuIcone::Evenement);
    QObject::connect(&entree, &EntreeNotification::menuDemande, &menu, &MenuIcone::OuvreMenuA);
    QObject::connect(&entree, &EntreeNotification::entreeChoisie, &menu, &MenuIcone::ChoisitEntree);
    QObject::connect(&entree, &EntreeNotification::menuAMettreAJour, &menu, &MenuIcone::MetAJour);
    menu.MetAJour();
}

void MenuIcone::VerrouillePages(bool verrou) {
    m_afficher[1]->setEnabled(!verrou);
    m_afficher[2]->setEnabled(!verrou);
}

void MenuIcone::DoubleClic() {
    const Qt::KeyboardModifiers k = m_touches();
    const bool shift = k & Qt::ShiftModifier, ctrl = k & Qt::ControlModifier,
               alt = k & Qt::AltModifier;
    if (shift && ctrl && !alt) {
        AfficheImage("EMAIL");
        m_etatImage = 1;
    } else if (shift && !ctrl && alt && m_etatImage == 1) {
        AfficheImage("ZELI2");
        m_etatImage = 2;
    } else if (shift && !ctrl && !alt) {
        LanceCompagnon();
        m_etatImage = 0;
    } else {
        m_affichePage(0);
        m_etatImage = 0;
    }
}

void MenuIcone::AfficheImage(const QString& nom) {
    if (!m_porte) {
        m_porte = new PorteImage([this] { return m_touches(); });
        connect(m_porte, &PorteImage::zeliAffiche, this, [this] { m_etatImage = 0; });
    }
    m_porte->Affiche(ImageRessource(nom));
}

// "ruzu" in the program's folder, started as it is, without a shell; a program that is
// missing or does not start is simply not there.
void MenuIcone::LanceCompagnon() {
    const QString chemin = QFileInfo(m_dossier + "/ruzu").absoluteFilePath();
    if (QFileInfo(chemin).isFile()) QProcess::startDetached(chemin, {}, m_dossier);
}

void MenuIcone::FermeImage() {
    if (m_porte) m_porte->close();
}
