// The notification icon's actions: the double-click opens the main window (or, with
// Shift held in certain combinations, a hidden picture or the companion program), the
// right-button release opens the icon menu.
#pragma once

#include "ui/porte_image.h"

#include <QObject>
#include <QPointer>
#include <memory>

class Dialogues;
class Horavox;
class QAction;
class QMenu;
struct EtatConnexion;

// The About box's text, in its order, ending with "Version : 1.2.0".
QString TexteAPropos();

class MenuIcone : public QObject {
    Q_OBJECT
  public:
    static constexpr int DoubleClicGauche = 515;
    static constexpr int BoutonDroitRelache = 517;

    MenuIcone(Horavox& fenetre, const EtatConnexion& e, Dialogues& d, QObject* parent = nullptr);
    ~MenuIcone() override;

    // A mouse action on the icon: 515 left double-click, 517 right-button release; any
    // other is ignored, and so is any action that comes while one is being handled.
    void Evenement(int message);
    // Greys "&Options..." and "&Sons..." during a connection.
    void VerrouillePages(bool verrou);
    // Closes the picture window (shutdown).
    void FermeImage();

    // For tests: the keys held, the folder where "ruzu" is looked for.
    void DefinitTouches(LectureTouches touches) { m_touches = std::move(touches); }
    void DefinitDossier(const QString& dossier) { m_dossier = dossier; }

    QMenu* mnuIcone() const { return m_menu.get(); }
    QAction* mnuAfficher[4];
    QAction *mnuFermer, *mnuDitSomme, *mnuMetHeure, *mnuApropos, *mnuQuitter;
    bool IconeOccupee = false;
    int EtatImage = 0;
    PorteImage* Image() const { return m_porte; }

  signals:
    void ditSomme();
    void metHeure();
    void quitter();

  private:
    void DoubleClic();
    void PrepareMenu();
    void Choisit(QAction* a);
    void AfficheImage(const QString& nom);
    void LanceCompagnon();

    Horavox& m_f;
    const EtatConnexion& m_e;
    Dialogues& m_d;
    std::unique_ptr<QMenu> m_menu;
    QPointer<PorteImage> m_porte;
    LectureTouches m_touches = TouchesTenues;
    QString m_dossier;
};
