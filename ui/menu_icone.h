// The notification icon's actions: the double-click opens the main window (or, with
// Shift held in certain combinations, a hidden picture or the companion program), the
// right-button release opens the icon menu.
#pragma once

#include "ui/entree_notification.h"
#include "ui/porte_image.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class Dialogues;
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
    // `affichePage(i)` brings the main window up on page i (0 "&Connections" … 3 "Fériés").
    using AffichagePage = std::function<void(int)>;
    MenuIcone(AffichagePage affichePage, const EtatConnexion& e, Dialogues& d,
              QObject* parent = nullptr);
    ~MenuIcone() override;

    // A mouse action on the icon; one that comes while another is being handled is ignored.
    void Evenement(GesteIcone geste);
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
    // The entry that shows page `page` (0 "&Connections..." … 3 "Fé&riés...").
    QAction* mnuAfficher(int page) const { return m_afficher.at(page); }
    QAction* mnuFermer() const { return m_fermer; }
    QAction* mnuDitSomme() const { return m_ditSomme; }
    QAction* mnuMetHeure() const { return m_metHeure; }
    QAction* mnuLancement() const { return m_lancement; }
    QAction* mnuApropos() const { return m_apropos; }
    QAction* mnuQuitter() const { return m_quitter; }
    // A mouse action or a menu is being handled.
    bool IconeOccupee() const { return m_occupee; }
    // Where the hidden pictures' sequence stands: 0 none, 1 "EMAIL" shown, 2 "ZELI2" shown.
    int EtatImage() const { return m_etatImage; }
    PorteImage* Image() const { return m_porte; }

  signals:
    void ditSomme();
    void metHeure();
    void quitter();
    void lancementChoisi(bool actif); // the session-start entry was checked or cleared

  private:
    void DoubleClic();
    QAction* ExecuteMenu(QPoint position);
    void Choisit(QAction* a);
    void AfficheImage(const QString& nom);
    void LanceCompagnon();

    AffichagePage m_affichePage;
    const EtatConnexion& m_e;
    Dialogues& m_d;
    std::unique_ptr<QMenu> m_menu;
    std::array<QAction*, 4> m_afficher{};
    QAction *m_fermer, *m_ditSomme, *m_metHeure, *m_lancement, *m_apropos, *m_quitter;
    bool m_occupee = false;
    int m_etatImage = 0;
    QPointer<PorteImage> m_porte;
    LectureTouches m_touches = TouchesTenues;
    QString m_dossier;
    QString m_programme;
};
