// The program's entry in the notification area: one icon, one tooltip, and the two mouse
// actions the program answers (left double-click, right-button release). Three kinds of
// area are served and followed while the program runs: a StatusNotifierItem host over
// D-Bus, an XEmbed tray, and, where the desktop has neither, a small frameless window.
#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class ElementStatut;
class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The state icons by name ("TELVERTDEC", "TELROUGEDEC", "TELVERTRAC", "TELROUGERAC"),
// drawn at 16 and 32 pixels from the embedded pictures. Null for an unknown name.
QIcon IconeEtat(const QString& nom);

// The program runs natively on Wayland, where no window places itself on the screen and a
// menu opens as a popup only beside a window of the program.
bool SurWayland();

// The two mouse actions on the icon that the program answers.
enum class GesteIcone { DoubleClicGauche, BoutonDroitRelache };

class EntreeNotification : public QObject {
    Q_OBJECT
  public:
    static constexpr int LongueurInfobulle = 63;

    enum class Zone { Aucune, StatusNotifier, XEmbed, Remplacant };

    explicit EntreeNotification(QObject* parent = nullptr);
    // `bus`: where StatusNotifierWatchers are looked for (the session bus by default).
    EntreeNotification(QDBusConnection bus, QObject* parent);
    ~EntreeNotification() override;

    void Ajoute(const QIcon& icone, const QString& infobulle);
    // `detail`: lines shown under the tooltip (the description of a StatusNotifierItem's
    // tooltip), not cut; the tooltip itself is cut at LongueurInfobulle.
    void Modifie(const QIcon& icone, const QString& infobulle, const QString& detail = {});
    void Supprime();

    // The menu exported to StatusNotifierItem hosts, entry for entry, kept up to date.
    void DefinitMenu(QMenu* menu);

    bool Presente() const { return m_presente; }
    bool DansLaZone() const; // shown by the desktop's notification area
    Zone Genre() const { return m_zone; }
    QString Infobulle() const { return m_infobulle; }
    QString Detail() const { return m_detail; }
    // What a tooltip window shows: the tooltip, then the detail on lines of their own.
    QString TexteComplet() const;
    QWidget* Remplacant() const;
    ElementStatut& Element() const { return *m_element; }

  signals:
    void evenement(GesteIcone geste);
    // The host asked for the menu at this point of the screen.
    void menuDemande(QPoint position);
    // An entry chosen in the menu that the host drew itself.
    void entreeChoisie(QAction* entree);
    // The menu's entries are about to be seen: their states must be right.
    void menuAMettreAJour();

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private slots:
    // Where the entry goes, looked at again when an area comes or goes.
    void Place();

  private:
    void SurContexte();
    void Affiche();
    QSystemTrayIcon& Icone();

    ElementStatut* m_element;
    QSystemTrayIcon* m_icone = nullptr; // made only when an XEmbed tray is looked for
    QPointer<QWidget> m_remplacant;
    QIcon m_image;
    QString m_infobulle;
    QString m_detail;
    Zone m_zone = Zone::Aucune;
    bool m_presente = false;
    bool m_attenteRelache = false; // right button pressed on the icon, not yet released
};
