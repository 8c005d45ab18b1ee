// MiseEnVeille through logind on the system bus (QtDBus): the signal PrepareForSleep, and a
// "delay" inhibitor lock held while awake, so that the system waits for the program to
// have written what it must (released once it has, taken again at the wake).
#pragma once

#include "core/mise_en_veille.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

class MiseEnVeilleLogind : public QObject, public MiseEnVeille {
    Q_OBJECT
  public:
    // `adresse`: a bus's address (tests); empty: the system bus.
    explicit MiseEnVeilleLogind(QString adresse = {}, QObject* parent = nullptr);
    ~MiseEnVeilleLogind() override;
    void Suit(std::function<void()> avant, std::function<void()> apres) override;

  private slots:
    void SurVeille(bool entre);

  private:
    void PrendVerrou();

    QString m_adresse;
    QDBusConnection m_bus{QString()};
    std::function<void()> m_avant, m_apres;
    QDBusUnixFileDescriptor m_verrou; // the delay lock; invalid when none is held
    bool m_suivi = false;
    // Between the notice of sleep and the wake: a lock that comes in then is given back at
    // once (its reply can be handed over after the notice).
    bool m_endormi = false;
};
