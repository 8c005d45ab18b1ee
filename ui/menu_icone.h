// The notification icon's actions: the double-click opens the main window (or, with
// Shift held in certain combinations, a hidden picture or the companion program), the
// right-button release opens the icon menu.
#pragma once

#include "ui/porte_image.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>

class Dialogues;
class EntreeNotification;
class QAction;
class QMenu;
struct EtatConnexion;

// The About box's text, in its order, ending with "Version : 1.2.0".
QString TexteAPropos();

class MenuIcone;
// The icon's actions go to the menu, and the menu is exported to the notification area.
void Relie(EntreeNotification& entree, MenuIcone& menu);

class MenuIcone : public QObject {
    Q_OBJECT
  public:
    static constexpr int DoubleClicGauche = 515;
    static constexpr int BoutonDroitRelache = 517;

    // `affichePage(i)` brings the main window up on page i (0 "&Connections" … 3 "Fériés").
    using AffichagePage = std::function<void(int)>;
    MenuIcone(AffichagePage affichePage, const EtatConnexion& e, Dialogues& d,
              QObject* parent = nullptr);
    ~MenuIcone() override;

    // A mouse action on the icon: 515 left double-click, 517 right-button release; any
    // other is ignored, and so is any action that comes while one is being handled.
    void Evenement(int message);
    // The menu opened at `position` (a StatusNotifierItem host asked for it there).
    void OuvreMenuA(QPoint position);
    // An entry chosen in the menu a StatusNotifierItem host drew: done as if chosen here.
    void ChoisitEntree(QAction* a);
    // Sets the entries that follow the program's state (the sum, the session start).
    void MetAJour();
    // Greys "&Options..." and "&Sons..." during a connection.
    void VerrouillePages(bool verrou);
    // Closes the picture window (shutdown).
    void FermeImage();

    // For tests: the keys held, the folder where "ruzu" is looked for, the program that
    // the session's autostart entry starts.
    void DefinitTouches(LectureTouches touches) { m_touches = std::move(touches); }
    void DefinitDossier(const QString& dossier) { m_dossier = dossier; }
    void DefinitProgramme(const QString& programme) { m_programme = programme; }

    QMenu* mnuIcone() const { return m_menu.get(); }
    QAction* mnuAfficher[4];
    QAction *mnuFermer, *mnuDitSomme, *mnuMetHeure, *mnuLancement, *mnuApropos, *mnuQuitter;
    bool IconeOccupee = false;
    int EtatImage = 0;
    PorteImage* Image() const { return m_porte; }

  signals:
    void ditSomme();
    void metHeure();
    void quitter();
    void lancementChoisi(bool actif); // the session-start entry was checked or cleared

  private:
    void DoubleClic();
    void Choisit(QAction* a);
    void AfficheImage(const QString& nom);
    void LanceCompagnon();

    AffichagePage m_affichePage;
    const EtatConnexion& m_e;
    Dialogues& m_d;
    std::unique_ptr<QMenu> m_menu;
    QPointer<PorteImage> m_porte;
    LectureTouches m_touches = TouchesTenues;
    QString m_dossier;
    QString m_programme;
};
