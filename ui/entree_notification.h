// The program's entry in the notification area: one icon, one tooltip, and the two mouse
// actions the program answers (left double-click, right-button release). Where the
// desktop has no notification area, a small frameless window stands in.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

class QSystemTrayIcon;
class QTimer;
class QWidget;

// The state icons by name ("TELVERTDEC", "TELROUGEDEC", "TELVERTRAC", "TELROUGERAC"),
// drawn at 16 and 32 pixels from the embedded pictures. Null for an unknown name.
QIcon IconeEtat(const QString& nom);

class EntreeNotification : public QObject {
    Q_OBJECT
  public:
    static constexpr int DoubleClicGauche = 515;
    static constexpr int BoutonDroitRelache = 517;
    static constexpr int LongueurInfobulle = 63;

    explicit EntreeNotification(QObject* parent = nullptr);
    ~EntreeNotification() override;

    void Ajoute(const QIcon& icone, const QString& infobulle);
    void Modifie(const QIcon& icone, const QString& infobulle);
    void Supprime();

    bool Presente() const { return m_presente; }
    bool DansLaZone() const; // shown by the desktop's notification area
    QString Infobulle() const { return m_infobulle; }
    QWidget* Remplacant() const;

  signals:
    void evenement(int message);

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    void SurContexte();
    void Place();
    void Affiche();

    QSystemTrayIcon* m_icone;
    QPointer<QWidget> m_remplacant;
    QTimer* m_veille;
    QIcon m_image;
    QString m_infobulle;
    bool m_presente = false;
    bool m_attenteRelache = false; // right button pressed on the icon, not yet released
};
