// LienMesure through NetworkManager on the system bus (QtDBus). Every question is
// asynchronous; its devices' signals (added, removed, properties changed) and the service
// coming or going make it ask again. Nothing is polled: only a reading that failed is made
// again, after 1 s, then 2, 4… up to a minute, until one is answered.
#pragma once

#include "core/lien_mesure.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class QTimer;

class LienMesureNM : public QObject, public LienMesure {
    Q_OBJECT
  public:
    // `adresse`: a bus's address (tests); empty: the system bus.
    explicit LienMesureNM(QString adresse = {}, QObject* parent = nullptr);
    ~LienMesureNM() override;
    void Suit(std::function<void()> change) override;
    EtatLienMesure Etat() const override { return m_etat; }

  private slots:
    void Relit();
    void SurProprietes(const QString& interface, const QVariantMap& changees,
                       const QStringList& perimees);
    void SurProprietesAnciennes(const QVariantMap& changees);

  private:
    struct Lecture;
    void Ecoute();
    void LitAppareils(QDBusPendingCallWatcher* appel, unsigned tour);
    void Conclut(const std::shared_ptr<Lecture>& l);
    void Repond(const ReponseNM& r);
    void Change(EtatLienMesure etat);

    QString m_adresse;
    QDBusConnection m_bus{QString()};
    QDBusServiceWatcher* m_service = nullptr;
    std::function<void()> m_change;
    EtatLienMesure m_etat;
    unsigned m_tour = 0; // answers of an earlier reading are passed over
    bool m_relectureDue = false;
    QTimer* m_reessai = nullptr; // reads again after a failed reading
    int m_delaiMs = 0;           // the last wait before reading again; 0 after an answer
};
